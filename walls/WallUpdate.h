// WallUpdate: what a save writes of an IfcWall the file holds, decided in memory from the host
// wall and the wall read from the file before anything is written.
#pragma once

#include <cstdint>
#include <optional>

#include "addon/elements/CXElemRecord.h"
#include "entities/IFC151Handles.gen.h"
#include "geometry/LocalTran.h"

class CXWall;

// The placement the IfcWall ends with.
enum class WallPlacementChoice : std::uint8_t {
    kKeep,   // the file's placement stands
    kCarry,  // the file's placement, carried with the wall that moved: a new placement that lies
             // in the host wall's frame where the file's lay in the frame of the wall it held
    kOwn,    // a new placement at the host wall's own frame
};

// The decision for one IfcWall: which of its shape, placement and layer-set usage are written
// anew, and the frame within the host wall's frame that a new shape or a carried placement is
// written for.
struct WallUpdate {
    bool shape = false;
    WallPlacementChoice placement = WallPlacementChoice::kKeep;
    bool usage = false;
    // The file's placement within the host wall's frame (file units), where a new shape is
    // written for it or it is carried; none where the wall's own frame is meant.
    std::optional<LocalTran> frame;
    // A reload of another file writes the wall as the host has it, its body anew.
    bool bodyFromHost = false;

    // Whether anything is written: the wall's connections are then written anew too.
    bool Changed() const { return shape || usage || placement != WallPlacementChoice::kKeep; }
    // Whether the IfcWall ends with a placement the file gave it, kept or carried, rather than
    // the host wall's frame.
    bool KeepsFilePlacement() const { return placement != WallPlacementChoice::kOwn; }
};

// Where the IfcWall's placement lies within one wall frame, and whether a new shape of the host
// wall can be written for it there.
struct FilePlacementInFrame {
    // Within the frame (file units); none when it was not measured or cannot be.
    std::optional<LocalTran> placement;
    // It is the frame itself: any shape the host writes fits it.
    bool atFrame = false;
    // A new shape of the host wall can be written for it (only shifted for a straight wall,
    // only turned about the vertical through the start and raised for a curved one).
    bool fits = false;
};

// What comparing the host wall with the wall read from its IfcWall finds.
struct WallComparison {
    bool sameShape = false;
    // The wall stands where the file's does (a faceted wall: the same solid where it stands).
    bool samePlacement = false;
    // A straight wall of another thickness whose line alone moved across: the wall stands where
    // the file's does, and so does the file's placement.
    bool movedAcrossOnly = false;
    bool sameMaterial = false;
    // The file's placement within the host wall's frame, and within the frame of the wall read
    // from the file; measured for a single straight or curved piece only.
    FilePlacementInFrame inHostFrame;
    FilePlacementInFrame inFileFrame;
};

// Compares host wall i of the records (wall) with the wall read from its IfcWall (read, lowered
// to the storey at storeyLevel, host units). A trapezoid or polygonal wall, written as faces in
// its own frame, is compared by its solid where it stands. A wall whose ends the open's joins
// moved, still where they left it, is compared as the open made it of the file alone; the host
// wall is left as it was.
WallComparison CompareWallWithFile(CXWall& wall, const CXWall& read, const IFC_Wall_Hnd& wallHnd,
                                   ElemRecords records, std::int32_t i, double storeyLevel);

// The decision from the comparison. Nothing is written of a wall that stands where it did with
// the same shape. Else the file's placement may stand apart from the wall's frame (a base offset
// or a body beside the line held by the shape): a straight wall keeps it where the wall stands
// (a thicker wall only moves its line across) and carries it with a wall that moved, and a new
// shape is written for it, so that what the file places relative to the wall stays. Where no
// such shape can be written, the wall gets its own frame as placement and a shape for it. A
// faceted wall keeps or replaces shape and placement together.
WallUpdate DecideWallUpdate(const WallComparison& found);
