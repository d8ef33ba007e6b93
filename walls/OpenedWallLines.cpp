// OpenedWallLines: the reference lines of the host walls the last open joined, taken around the
// import of the file's connections.
#include "walls/OpenedWallLines.h"

#include <unordered_map>
#include <utility>
#include <vector>

#include "addon/elements/ElementViews.h"
#include "exchange/import/ConnectionImport.h"
#include "walls/KeyedHostWall.h"

namespace {

struct OpenedWalls {
    // The host walls the open in course made, by element key.
    std::vector<std::uint32_t> made;
    // The walls of the last open whose lines its joins moved.
    std::unordered_map<std::uint32_t, OpenedWallLine> joined;
    // The importer of connections that does the joins.
    ConnectionImporter joins = nullptr;
};

OpenedWalls& Opened() {
    static OpenedWalls walls;
    return walls;
}

bool IsSamePlace(const P3Vector& a, const P3Vector& b) { return a.x == b.x && a.y == b.y; }

// The reference line of the straight host wall of that key; false when the host has none.
bool ReadLine(std::uint32_t key, P3Vector* begin, P3Vector* end) {
    return ReadKeyedHostWall(key, [begin, end](ElemRecords records) {
        double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
        if (!GetWallRefLine(records, 0, &x1, &y1, &x2, &y2)) return false;
        *begin = P3Vector(x1, y1, 0.0);
        *end = P3Vector(x2, y2, 0.0);
        return true;
    });
}

// The joins of the file's connections, with the lines of the walls the open made taken before
// and after them.
bool JoinNotingLines(const std::vector<IFC_RelConnectsElems_Hnd>& connections) {
    OpenedWalls& walls = Opened();
    walls.joined.clear();
    std::vector<std::pair<std::uint32_t, OpenedWallLine>> before;
    for (const std::uint32_t key : walls.made) {
        OpenedWallLine line;
        if (ReadLine(key, &line.fileBegin, &line.fileEnd)) before.emplace_back(key, line);
    }
    walls.made.clear();
    const bool answer = walls.joins != nullptr && walls.joins(connections);
    for (auto& [key, line] : before) {
        if (!ReadLine(key, &line.joinedBegin, &line.joinedEnd)) continue;
        if (!IsSamePlace(line.joinedBegin, line.fileBegin) ||
            !IsSamePlace(line.joinedEnd, line.fileEnd)) {
            walls.joined.emplace(key, line);
        }
    }
    return answer;
}

}  // namespace

void NoteOpenedWall(ElemRecords records, std::int32_t i) {
    // The joins are installed at start-up; the first wall an open makes puts the noting around
    // them, before the open reaches the connections.
    static const bool kNoting = [] {
        Opened().joins = InstallConnectionImporter(&JoinNotingLines);
        return true;
    }();
    (void)kNoting;
    Opened().made.push_back(GetRecordElemId(records, i));
}

std::optional<OpenedWallLine> JoinedOpenedLine(std::uint32_t key) {
    const OpenedWalls& walls = Opened();
    const auto found = walls.joined.find(key);
    if (found == walls.joined.end()) return std::nullopt;
    return found->second;
}
