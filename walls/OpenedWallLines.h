// OpenedWallLines: the reference lines the last open gave the host walls whose ends the joins of
// the file's connections moved, before and after those joins.
#pragma once

#include <cstdint>
#include <optional>

#include "addon/elements/CXElemRecord.h"
#include "geometry/P3Vector.h"

// A host wall's reference line (host units, plan) as the open made it from its IfcWall alone,
// and as the joins of the file's connections left it.
struct OpenedWallLine {
    P3Vector fileBegin;
    P3Vector fileEnd;
    P3Vector joinedBegin;
    P3Vector joinedEnd;
};

// Notes the host wall of record i, made by the open from an IfcWall: its line is taken before
// and after the open joins the walls of the file's connections.
void NoteOpenedWall(ElemRecords records, std::int32_t i);
// The lines of the host wall of that key whose ends the last open's joins moved; none for a
// wall they left as the file made it.
std::optional<OpenedWallLine> JoinedOpenedLine(std::uint32_t key);
