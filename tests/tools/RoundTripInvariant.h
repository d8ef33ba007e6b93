// RoundTripInvariant: what a save must keep, checked end to end through the command-line host: a
// project opened from a file, saved and opened again, is the project it was.
#pragma once

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tests/tools/UnreferencedInstances.h"

// What a re-open is compared by: the element counts by kind and, per GlobalId, the element's kind
// and its geometry numbers (walls' ends, height, thickness and base offset; doors' and windows'
// sizes, place and owner wall; columns, beams and objects by their fields; slab, roof and zone
// outlines as point sets; each object's 3D script numbers).
struct ProjectSummary {
    std::map<std::string, int> counts;
    std::map<std::string, std::pair<std::string, std::vector<double>>> elements;
};

// The summary of a `tectora open --json` dump; without `objectBodies` objects give their frames
// alone.
ProjectSummary SummaryOfDump(const nlohmann::json& dump, bool objectBodies = true);
// "" when both summaries agree (numbers within 1e-6), else the first difference.
std::string SummaryDifference(const ProjectSummary& before, const ProjectSummary& after);

// The GlobalIds that more than one rooted instance of an IFC text holds (materials and
// properties, which begin with their names, left out).
std::vector<std::string> GlobalIdsWrittenTwice(const std::string& ifcText);
int WallConnectionCount(const std::string& ifcText);
int InstanceCount(const std::string& ifcText);

// Runs open → save into a new file (method 5) → open; save into the held file twice (method 5),
// opening after each. Every open must equal the first; no written file may hold a GlobalId twice,
// an error `tectora check` did not report of the source, or fewer wall connections than the
// source, or place a door or window of the source elsewhere (its frame in the world, 1e-6 m);
// the first save into the held file keeps every product of the source as it was (its record and
// all it refers to: placement, shape, owner history, material, property sets, texts);
// the second save into the held file writes as many instances as the first; every element other
// than a wall, door or window, and every design grid, of the source keeps its frame in the world
// in each written file. No save may leave an instance that nothing references and that the
// source did not hold so (see UnreferencedNewInstances; that fault, which begins with
// kUnreferencedFault, is reported only when every other invariant holds). "" when every
// invariant holds, else a text naming the first broken one. The folder holds the files of the run.
std::string CheckSaveRoundTrip(const std::filesystem::path& source,
                               const std::filesystem::path& folder);
// The same over "Reload other IFC file": the source opened and saved (method 4) into a copy of
// twin, which is then opened and must equal the source's open, and saved into itself (method 5)
// once more with the same result (each door and window along its wall and up by the save's rule
// of the same value, not within 1e-6); neither save may leave an instance nothing references that
// neither the source nor the twin held so. The frames of doors and windows are not compared:
// what the twin holds differently is written in the export's own frames. With kUneditedProducts,
// every product the twin holds as the source has it (with all it refers to: a door placed in a
// wall the twin changed is left out) also keeps the twin's instance in the first written file.
enum class TwinKeep { kNotChecked, kUneditedProducts };
// With kFrameOnly the objects' part bodies are left out of the comparison of the opens, their
// frames kept: an object the save writes anew as faceted faces from a body the source gave as
// extruded segments opens as a part listing the same body in another order, so the caller
// measures that body in the world instead.
enum class ObjectBodies { kCompared, kFrameOnly };
std::string CheckReloadOtherRoundTrip(const std::filesystem::path& source,
                                      const std::filesystem::path& twin,
                                      const std::filesystem::path& folder,
                                      TwinKeep keep = TwinKeep::kNotChecked,
                                      ObjectBodies bodies = ObjectBodies::kCompared);
// The save that writes every element anew from the host ("No Reloading" in the synchronize
// dialog) into a new file, which is then opened: it must equal the source's open, and the written
// file must keep the invariants of CheckSaveRoundTrip (doors and windows where the source has
// them) and place each design grid of the source, and each site and building it writes under a
// GlobalId of the source, where the source has it (its frame in the world, 1e-6 m, by
// GlobalId). "" when it holds, else the first fault.
// Leaves named in lostLeaves are those whose frame the host does not hold (see the table that
// names them): each must stand elsewhere in the written file, so that one which starts to hold
// is noticed, and all else of the check holds as for any other source. A source that rounds its
// numbers places a door or window by several of them, which the host cannot all keep: its leaves
// are compared within leafTolerance (metres), the rounding they add up to.
std::string CheckNoReloadingSave(const std::filesystem::path& source,
                                 const std::filesystem::path& folder,
                                 const std::set<std::string>& lostLeaves = {},
                                 double leafTolerance = 1e-6);
