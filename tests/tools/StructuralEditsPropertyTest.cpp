// Seeded buildings (with or without a storey at level 0, products the site and the building hold)
// and twins of them with one to three structural edits (storeys raised and lowered across level 0
// among them): the unedited file saved into itself twice keeps its storeys and its project reloads
// into the original; after "Reload other IFC
// file" every product stands where the host has it and on the host's storey, nothing only the
// twin has and nothing hanging on a deleted product is live, and a second save adds nothing; a
// twin the reload refuses (it lacks a storey of the host's) is checked again without that edit.
// After a storey is deleted on the held file, all on it and hanging on it is marked deleted and
// nothing else is touched; the file opened again, with a column deleted from it too, and
// reloaded into the building as it was leaves both deletions in place, at level 0 too; and a grid
// the grid command makes beside the deletion stands on the storey of its lines. A failing seed
// names its files, which stay in the test folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "exchange/file/FilePrecision.h"
#include "geometry/P3Vector.h"
#include "tests/tools/RoundTripInvariant.h"
#include "tests/tools/SavedFileText.h"
#include "tests/tools/StructuralEditsBuilding.h"
#include "tests/tools/ToolRun.h"

namespace structural_edits_property_test {

namespace {

namespace fs = std::filesystem;
using namespace structural_edits;

// The significant digits that keep every real of a file as a double read from it holds it.
constexpr int kExactDigits = 17;

#ifdef LINTEL_SANITIZE
constexpr std::uint32_t kSeeds = 6;
#else
constexpr std::uint32_t kSeeds = 40;
#endif

// The buildings with a second building beside them, the draws of an element moved to another
// building's storey and the grid made by the grid command wait for the reload to put each
// element back in the storey of its own building where two buildings have storeys at one level,
// and for the command to make its grid on the storey of its lines rather than on the last
// storey the open made or on one deleted.
constexpr bool kCrossBuildingAndGridRows = true;

// The edit kinds the twins are drawn from: every one, but the move to another building unless
// its rows are on.
std::vector<EditKind> DrawnKinds() {
    std::vector<EditKind> kinds;
    for (int k = 0; k < kEditKindCount; ++k) {
        const EditKind kind = static_cast<EditKind>(k);
        if (kind != EditKind::ElementOnOtherBuilding || kCrossBuildingAndGridRows) {
            kinds.push_back(kind);
        }
    }
    return kinds;
}

// The fields of a canonical record's attribute list, split at its top-level commas.
std::vector<std::string> Fields(const std::string& record) {
    std::vector<std::string> fields;
    const std::size_t open = record.find('(');
    if (open == std::string::npos) return fields;
    int depth = 0;
    bool quoted = false;
    std::string field;
    for (std::size_t i = open + 1; i < record.size(); ++i) {
        const char c = record[i];
        if (quoted) {
            field += c;
            if (c == '\'') quoted = false;
            continue;
        }
        if (c == '\'') quoted = true;
        if (c == '(') ++depth;
        if (c == ')' && depth-- == 0) break;
        if (c == ',' && depth == 0) {
            fields.push_back(field);
            field.clear();
            continue;
        }
        field += c;
    }
    fields.push_back(field);
    return fields;
}

// The entity of a canonical record ("#12=IFCWALL(...").
std::string EntityOf(const std::string& record) {
    const std::size_t start = record.find('=') + 1;
    return record.substr(start, record.find('(') - start);
}

int RefOf(const std::string& field) {
    return field.size() > 1 && field[0] == '#' ? std::atoi(field.c_str() + 1) : 0;
}

std::vector<int> RefsOf(const std::string& list) {
    std::vector<int> refs;
    for (std::size_t at = list.find('#'); at != std::string::npos; at = list.find('#', at + 1)) {
        refs.push_back(std::atoi(list.c_str() + at + 1));
    }
    return refs;
}

// What the checks read of a written file: its products by GlobalId (entity, instance number,
// whether marked deleted), the storeys each is listed in and the voids and fillings.
struct WrittenFile {
    std::map<int, std::string> records;
    // The records with every real as read, whose frames the rule of the same value compares.
    std::map<int, std::string> exact;
    struct Product {
        std::string entity;
        int number = 0;
        bool deleted = false;
    };
    std::map<std::string, std::vector<Product>> products;
    std::map<int, std::string> idOf;
    std::map<std::string, std::set<std::string>> listedIn;   // product to live storeys
    std::vector<std::pair<std::string, std::string>> voids;  // wall, opening
    std::vector<std::pair<std::string, std::string>> fills;  // opening, filling
    std::map<std::string, std::vector<std::string>> storeyMembers;
    // The axes of every design grid, as "name (x y)" from the first point of each, sorted.
    std::multiset<std::string> gridAxes;

    bool Live(const std::string& id) const {
        const auto found = products.find(id);
        if (found == products.end()) return false;
        for (const Product& product : found->second) {
            if (!product.deleted) return true;
        }
        return false;
    }
};

bool MarkedDeleted(const std::map<int, std::string>& records, const std::string& record) {
    const std::vector<std::string> fields = Fields(record);
    if (fields.size() < 2) return false;
    const auto owner = records.find(RefOf(fields[1]));
    if (owner == records.end()) return false;
    const std::vector<std::string> history = Fields(owner->second);
    if (history.size() < 5) return false;
    const auto trail = records.find(RefOf(history[4]));
    if (trail == records.end()) return false;
    const std::vector<std::string> audit = Fields(trail->second);
    return audit.size() > 5 && audit[1] != "$" && audit[3] != "$" && audit[5] != "$";
}

// "name (x y)": a grid axis by its name and the first point of its line, in millimetres.
std::string AxisText(const std::string& name, double x, double y) {
    char text[80];
    std::snprintf(text, sizeof text, "%s (%.0f %.0f)", name.c_str(), x * 1000.0, y * 1000.0);
    return text;
}

std::string GridAxisText(const std::map<int, std::string>& records,
                         const std::vector<std::string>& fields) {
    const std::string name =
        fields[2].size() >= 2 ? fields[2].substr(1, fields[2].size() - 2) : fields[2];
    const auto line = records.find(RefOf(fields[3]));
    if (line == records.end()) return name + " (no line)";
    const std::vector<int> points = RefsOf(Fields(line->second)[0]);
    const auto point = points.empty() ? records.end() : records.find(points[0]);
    if (point == records.end()) return name + " (no point)";
    const std::vector<std::string> xy = Fields(point->second.substr(point->second.find('(') + 1));
    if (xy.size() < 2) return name + " (no point)";
    return AxisText(name, std::atof(xy[0].c_str()), std::atof(xy[1].c_str()));
}

WrittenFile ReadWritten(const fs::path& path) {
    static const std::set<std::string> kProducts = {
        "IFCSITE",           "IFCBUILDING", "IFCBUILDINGSTOREY", "IFCWALL",      "IFCCOLUMN",
        "IFCOPENINGELEMENT", "IFCWINDOW",   "IFCDOOR",           "IFCFURNITURE", "IFCFLOOR"};
    WrittenFile file;
    file.records = CanonicalRecords(ReadTextWithoutCr(path));
    file.exact = CanonicalRecords(ReadTextWithoutCr(path), kExactDigits);
    for (const auto& [number, record] : file.records) {
        if (!kProducts.contains(EntityOf(record))) continue;
        const std::vector<std::string> fields = Fields(record);
        const std::string id = fields.empty() ? "" : fields[0].substr(1, 20);
        file.products[id].push_back(
            {EntityOf(record), number, MarkedDeleted(file.records, record)});
        file.idOf[number] = id;
    }
    const auto idOf = [&](int number) {
        const auto found = file.idOf.find(number);
        return found == file.idOf.end() ? std::string("#" + std::to_string(number)) : found->second;
    };
    for (const auto& [number, record] : file.records) {
        const std::string entity = EntityOf(record);
        const std::vector<std::string> fields = Fields(record);
        if (entity == "IFCRELVOIDSELEMENT" && fields.size() >= 7) {
            file.voids.emplace_back(idOf(RefOf(fields[5])), idOf(RefOf(fields[6])));
        } else if (entity == "IFCRELFILLSELEMENT" && fields.size() >= 7) {
            file.fills.emplace_back(idOf(RefOf(fields[5])), idOf(RefOf(fields[6])));
        } else if (entity == "IFCGRIDAXIS" && fields.size() >= 4) {
            file.gridAxes.insert(GridAxisText(file.records, fields));
        } else if (entity == "IFCRELCONTAINS" && fields.size() >= 8 &&
                   fields[7] == ".BUILDINGSTOREYCONTAINER.") {
            const int storey = RefOf(fields[5]);
            const auto storeyRecord = file.records.find(storey);
            const bool live = storeyRecord != file.records.end() &&
                              !MarkedDeleted(file.records, storeyRecord->second);
            for (const int member : RefsOf(fields[6])) {
                file.storeyMembers[idOf(storey)].push_back(idOf(member));
                if (live) file.listedIn[idOf(member)].insert(idOf(storey));
            }
        }
    }
    return file;
}

// The fixed parts of every run: a folder of its own for options and parts, a clock and a seed of
// GUIDs per step.
class Host {
public:
    explicit Host(const fs::path& folder) : folder_(folder) {
        fs::create_directories(folder_ / "options");
        fs::create_directories(folder_ / "parts");
    }
    ToolRun Run(const std::string& command) {
        ++step_;
        char clock[32];
        std::snprintf(clock, sizeof clock, "2003-07-04T10:%02d:30", step_ % 60);
        return RunToolKeepingErrorsApart(
            "cd '" + folder_.string() + "' && " + std::string(LINTEL_BIN_DIR) + "/tectora " +
            command + " --options-folder options --library-folder parts --clock " + clock +
            " --guid-seed " + std::to_string(1000 * step_));
    }

private:
    fs::path folder_;
    int step_ = 0;
};

P3Vector Vector(const double (&xyz)[3]) { return P3Vector(xyz[0], xyz[1], xyz[2]); }

// Whether a product stands where the host has it by the saves' rule of the same value, at the
// building's reach (metres): its origin, and both its axes.
bool SameFrame(const WorldFrame& a, const WorldFrame& b, double reach) {
    return IsSamePoint(Vector(a.origin), Vector(b.origin), reach) &&
           IsSameDirection(Vector(a.xAxis), Vector(b.xAxis)) &&
           IsSameDirection(Vector(a.zAxis), Vector(b.zAxis));
}

// The farthest coordinate (metres) of the frames of the products, sites and buildings of the
// records from the world's origin, never less than 1: the reach of the values a save compares.
double BuildingReach(const std::map<int, std::string>& records) {
    double reach = 1.0;
    for (const auto& [id, frame] :
         ProductWorldFrames(records, {"IFCSITE", "IFCBUILDING", "IFCBUILDINGSTOREY", "IFCWALL",
                                      "IFCCOLUMN", "IFCFURNITURE", "IFCFLOOR"})) {
        for (const double coordinate : frame.origin) reach = std::max(reach, std::fabs(coordinate));
    }
    return reach;
}

std::string FrameText(const std::optional<WorldFrame>& frame) {
    if (!frame) return "none";
    char text[256];
    std::snprintf(text, sizeof text, "(%.15g %.15g %.15g) x(%.15g %.15g %.15g)", frame->origin[0],
                  frame->origin[1], frame->origin[2], frame->xAxis[0], frame->xAxis[1],
                  frame->xAxis[2]);
    return text;
}

// The storey's height above its building in the world of the records; none when either frame
// cannot be followed.
std::optional<double> HeightAboveBuilding(const std::map<int, std::string>& records,
                                          const std::string& storeyId,
                                          const std::string& buildingId) {
    const std::optional<WorldFrame> storey = ProductWorldFrame(records, storeyId);
    const std::optional<WorldFrame> building = ProductWorldFrame(records, buildingId);
    if (!storey || !building) return std::nullopt;
    return storey->origin[2] - building->origin[2];
}

// The faults of the file written by the reload of the host's building into the twin. The site
// and building may keep the frames the twin gives them (the host holds none of its own for a
// file reloaded); the elements must stand where the host has them in the world, each storey at
// the host's height above the building.
std::vector<std::string> ReloadFaults(const Building& host, const Building& twin,
                                      const WrittenFile& out) {
    std::vector<std::string> faults;
    const std::map<std::string, int> hostProducts = ProductStoreys(host);
    const std::map<int, std::string> hostExact =
        CanonicalRecords(WriteBuilding(host), kExactDigits);
    const double reach = std::max(BuildingReach(hostExact), BuildingReach(out.exact));
    for (const auto& [id, storeyKey] : hostProducts) {
        const std::string kind = id.substr(0, 4);
        // A hole may be written anew for the host's filling under a GlobalId of its own: it is
        // checked through the filling.
        if (kind == "OPEN") continue;
        if (!out.Live(id)) {
            faults.push_back(id + " of the host is not live");
            continue;
        }
        if (kind == "WALL" || kind == "COLU" || kind == "SITP" || kind == "BLDP") {
            const std::optional<WorldFrame> before = ProductWorldFrame(hostExact, id);
            const std::optional<WorldFrame> after = ProductWorldFrame(out.exact, id);
            if (!before || !after || !SameFrame(*before, *after, reach)) {
                faults.push_back(id + " stands at " + FrameText(after) + ", the host has it at " +
                                 FrameText(before));
            }
        }
        if (kind == "WALL" || kind == "COLU") {
            const auto found = out.listedIn.find(id);
            const std::set<std::string> listed =
                found == out.listedIn.end() ? std::set<std::string>() : found->second;
            if (listed != std::set<std::string>{StoreyId(storeyKey)}) {
                std::string names;
                for (const std::string& storey : listed) names += " " + storey;
                faults.push_back(id + " is listed in" + (names.empty() ? " no storey" : names) +
                                 ", the host has it on " + StoreyId(storeyKey));
            }
        }
        if (kind == "STOR") {
            const std::string building = BuildingIdOf(host, storeyKey);
            const std::optional<double> before = HeightAboveBuilding(hostExact, id, building);
            const std::optional<double> after = HeightAboveBuilding(out.exact, id, building);
            if (!before || !after || !IsSameValue(*before, *after, reach)) {
                faults.push_back(id + " stands " + (after ? std::to_string(*after) : "nowhere") +
                                 " m above the building, the host has it " +
                                 (before ? std::to_string(*before) : "nowhere"));
            }
        }
    }
    // The grid has the host's axes, no more and no fewer; none when the host has no grid.
    std::multiset<std::string> axes;
    if (!host.gridAxes.empty()) axes.insert(AxisText("Y0", -1.0, 0.0));
    for (std::size_t i = 0; i < host.gridAxes.size(); ++i) {
        axes.insert(AxisText("X" + std::to_string(i), host.gridAxes[i], -1.0));
    }
    if (out.gridAxes != axes) {
        std::string found;
        for (const std::string& axis : out.gridAxes) found += " " + axis;
        faults.push_back("the grid has the axes" + found + ", the host has " +
                         std::to_string(axes.size()));
    }
    // Each filling of the host fills a live hole of its wall.
    for (const WallDef& wall : host.walls) {
        bool filled = false;
        for (const auto& [voided, opening] : out.voids) {
            if (voided != WallId(wall.key) || !out.Live(opening)) continue;
            for (const auto& [hole, filling] : out.fills) {
                filled = filled || (hole == opening && filling == FillingId(wall.fillingKey));
            }
        }
        if (!filled)
            faults.push_back(FillingId(wall.fillingKey) + " fills no live hole of its wall");
    }
    for (const auto& [id, storeyKey] : ProductStoreys(twin)) {
        if (!hostProducts.contains(id) && out.Live(id)) {
            faults.push_back(id + ", which only the twin has, is live");
        }
    }
    // What hangs on a deleted product: the holes of a wall, the fillings of a hole, all a storey
    // lists.
    const auto hangs = [&](const std::string& on, const std::string& what, const char* how) {
        if (!out.Live(on) && out.products.contains(on) && out.Live(what)) {
            faults.push_back(what + " " + how + " " + on + ", which is marked deleted, is live");
        }
    };
    for (const auto& [wall, opening] : out.voids) hangs(wall, opening, "voids");
    for (const auto& [opening, filling] : out.fills) hangs(opening, filling, "fills");
    for (const auto& [storey, members] : out.storeyMembers) {
        for (const std::string& member : members) hangs(storey, member, "is listed in");
    }
    return faults;
}

// The faults of the held file after the host storey of the file's storeys of those keys was
// deleted on it: all on them and hanging on them marked deleted, every other product untouched.
std::vector<std::string> DeletionFaults(const Building& host, const std::set<int>& storeyKeys,
                                        const std::map<int, std::string>& hostRecords,
                                        const WrittenFile& out) {
    std::vector<std::string> faults;
    const std::map<std::string, std::string> before = ResolvedProducts(hostRecords);
    const std::map<std::string, std::string> after = ResolvedProducts(out.records);
    for (const auto& [id, storey] : ProductStoreys(host)) {
        const bool gone = storeyKeys.contains(storey);
        if (gone && out.Live(id)) faults.push_back(id + ", on the deleted storey, is live");
        if (gone || storey < 0) continue;
        if (!out.Live(id)) {
            faults.push_back(id + ", on another storey, is not live");
            continue;
        }
        const auto was = before.find(id);
        const auto is = after.find(id);
        if (was != before.end() && (is == after.end() || is->second != was->second)) {
            faults.push_back(id + ", on another storey, was touched");
        }
    }
    for (const auto& [wall, opening] : out.voids) {
        if (!out.Live(wall) && out.Live(opening))
            faults.push_back(opening + " of a deleted wall is live");
    }
    for (const auto& [opening, filling] : out.fills) {
        if (!out.Live(opening) && out.Live(filling))
            faults.push_back(filling + " in a deleted hole is live");
    }
    return faults;
}

// The faults of the file in which the grid command made a grid of lines drawn on the host's
// storey at level 0: one grid besides the file's, placed on a live storey of the file at that
// level, or, where the file has none there, on a storey written for it at level 0.
std::vector<std::string> MadeGridFaults(const Building& host, const WrittenFile& out) {
    std::set<std::string> groundStoreys;
    std::set<std::string> fileStoreys;
    for (const auto* storeys : {&host.storeys, &host.secondStoreys}) {
        for (const StoreyDef& storey : *storeys) {
            fileStoreys.insert(StoreyId(storey.key));
            if (storey.elevation == 0.0) groundStoreys.insert(StoreyId(storey.key));
        }
    }
    if (groundStoreys.empty()) {
        for (const auto& [number, record] : out.records) {
            const std::vector<std::string> fields = Fields(record);
            if (EntityOf(record) == "IFCBUILDINGSTOREY" && fields.size() > 10 &&
                !fileStoreys.contains(out.idOf.at(number)) && std::atof(fields[10].c_str()) == 0.0) {
                groundStoreys.insert(out.idOf.at(number));
            }
        }
    }
    std::vector<std::string> faults;
    int made = 0;
    for (const auto& [number, record] : out.records) {
        const std::vector<std::string> fields = Fields(record);
        if (EntityOf(record) != "IFCDESIGNGRID" || fields.size() < 3 ||
            fields[0] == "'GRID0000000000000001'") {
            continue;
        }
        ++made;
        const auto placement = out.records.find(RefOf(fields[2]));
        const int relativeTo =
            placement == out.records.end() ? 0 : RefOf(Fields(placement->second).at(1));
        std::string storey = "no storey";
        for (const auto& [n, other] : out.records) {
            const std::vector<std::string> storeyFields = Fields(other);
            if (EntityOf(other) == "IFCBUILDINGSTOREY" && storeyFields.size() > 5 &&
                (n == relativeTo || RefOf(storeyFields[5]) == relativeTo)) {
                storey = out.idOf.at(n);
            }
        }
        if (!groundStoreys.contains(storey) || !out.Live(storey)) {
            faults.push_back("the grid made stands on " + storey +
                             (out.Live(storey) ? "" : ", which is not live") +
                             ", not on a storey at the level of its lines");
        }
    }
    if (made != 1) faults.push_back(std::to_string(made) + " grids made, not one");
    return faults;
}

std::string Joined(const std::vector<std::string>& faults) {
    std::string text;
    for (std::size_t i = 0; i < faults.size() && i < 8; ++i) text += "\n  " + faults[i];
    if (faults.size() > 8) text += "\n  and " + std::to_string(faults.size() - 8) + " more";
    return text;
}

int CountInstances(const fs::path& path) { return InstanceCount(ReadTextWithoutCr(path)); }

// Saves "Reload other IFC file" from the held file into a copy of the twin file as out, and
// checks the file written against the host's building, and that a second save of it adds
// nothing.
void CheckReload(Host& run, const fs::path& folder, const std::string& held,
                 const std::string& twinFile, const Building& host, const Building& twin,
                 const std::string& out) {
    SCOPED_TRACE("reload of " + held + " into " + twinFile + " as " + out);
    fs::copy_file(folder / twinFile, folder / ("into-" + out));
    std::ofstream(folder / "R.txt", std::ios::binary)
        << "32610 click 6\n32610 click 1\nfile " + (folder / ("into-" + out)).string() + "\n";
    const ToolRun reload = run.Run("--dialogs R.txt open " + held + " --save " + out);
    ASSERT_EQ(reload.exitCode, 0) << reload.out << reload.err;
    const WrittenFile written = ReadWritten(folder / out);
    const std::vector<std::string> faults = ReloadFaults(host, twin, written);
    EXPECT_TRUE(faults.empty()) << "the reload:" << Joined(faults);
    const int first = CountInstances(folder / out);
    const ToolRun again = run.Run("open " + out + " --save " + out + " --method 5");
    ASSERT_EQ(again.exitCode, 0) << again.out << again.err;
    EXPECT_EQ(CountInstances(folder / out), first) << "the second save adds";
}

TEST(StructuralEditsPropertyTest, ReloadAndStoreyDeletionLeaveOnlyTheHostsBuilding) {
    const std::vector<EditKind> kinds = DrawnKinds();
    ASSERT_FALSE(kinds.empty());
    for (std::uint32_t seed = 1; seed <= kSeeds; ++seed) {
        std::mt19937 random(seed);
        const Building host = RandomBuilding(random, kCrossBuildingAndGridRows);
        Building twin = host;
        // The twin with the edits a reload takes: all but the removal of a storey.
        Building taken = host;
        std::string edits;
        bool storeyRemoved = false;
        const int editCount = std::uniform_int_distribution<int>(1, 3)(random);
        for (int e = 0; e < editCount; ++e) {
            const EditKind kind =
                kinds[std::uniform_int_distribution<std::size_t>(0, kinds.size() - 1)(random)];
            std::mt19937 replay = random;
            if (!ApplyEdit(kind, random, twin)) continue;
            edits += std::string(edits.empty() ? "" : ", ") + NameOf(kind);
            if (kind == EditKind::StoreyRemoved) {
                storeyRemoved = true;
            } else {
                ApplyEdit(kind, replay, taken);
            }
        }
        const fs::path folder = FreshTestFolder("structural-edits", "seed-" + std::to_string(seed));
        const std::string hostText = WriteBuilding(host);
        std::ofstream(folder / "A.ifc", std::ios::binary) << hostText;
        std::ofstream(folder / "B.ifc", std::ios::binary) << WriteBuilding(twin);
        fs::copy_file(folder / "A.ifc", folder / "held.ifc");
        SCOPED_TRACE("seed " + std::to_string(seed) + " (" + edits + "), files in " +
                     folder.string());
        const std::map<int, std::string> hostRecords = CanonicalRecords(hostText);

        Host run(folder);
        // The unedited file saved into itself keeps its storeys, whatever the site and the
        // building hold beside them, and its project reloads into the original.
        const auto storeyIds = [](const fs::path& file) {
            std::set<std::string> ids;
            const WrittenFile written = ReadWritten(file);
            for (const auto& [id, products] : written.products) {
                if (products.front().entity == "IFCBUILDINGSTOREY" && written.Live(id)) {
                    ids.insert(id);
                }
            }
            return ids;
        };
        const std::set<std::string> hostStoreys = storeyIds(folder / "A.ifc");
        for (int save = 0; save < 2; ++save) {
            const ToolRun held = run.Run("open held.ifc --save held.ifc --method 5");
            ASSERT_EQ(held.exitCode, 0) << held.out << held.err;
            EXPECT_EQ(storeyIds(folder / "held.ifc"), hostStoreys) << "held save " << save;
        }
        fs::copy_file(folder / "A.ifc", folder / "original.ifc");
        std::ofstream(folder / "R.txt", std::ios::binary)
            << "32610 click 6\n32610 click 1\nfile " + (folder / "original.ifc").string() + "\n";
        const ToolRun original = run.Run("--dialogs R.txt open held.ifc --save original.ifc");
        EXPECT_EQ(original.exitCode, 0) << "the reload of the original: " << original.out;
        if (storeyRemoved) {
            // A twin missing a storey of the host's is refused; the other edits are checked on
            // a twin without that one.
            fs::copy_file(folder / "B.ifc", folder / "twin.ifc");
            std::ofstream(folder / "R.txt", std::ios::binary)
                << "32610 click 6\n32610 click 1\nfile " + (folder / "twin.ifc").string() + "\n";
            const ToolRun refused = run.Run("--dialogs R.txt open held.ifc --save out.ifc");
            EXPECT_NE(refused.exitCode, 0) << refused.out;
            EXPECT_NE(refused.out.find("save: not written"), std::string::npos) << refused.out;
            std::ofstream(folder / "C.ifc", std::ios::binary) << WriteBuilding(taken);
            CheckReload(run, folder, "held.ifc", "C.ifc", host, taken, "taken.ifc");
        } else {
            CheckReload(run, folder, "held.ifc", "B.ifc", host, twin, "out.ifc");
        }

        // The host storey deleted holds the storeys of both buildings at its level.
        const std::size_t index =
            std::uniform_int_distribution<std::size_t>(0, host.storeys.size() - 1)(random);
        std::set<int> deletedKeys;
        Building left = host;
        for (const auto* storeys : {&host.storeys, &host.secondStoreys}) {
            for (const StoreyDef& storey : *storeys) {
                if (storey.elevation != host.storeys[index].elevation) continue;
                deletedKeys.insert(storey.key);
                left = WithoutStorey(left, storey.key);
            }
        }
        // The design grid stands on the first storey and goes with it.
        if (index == 0) left.gridAxes.clear();
        fs::copy_file(folder / "A.ifc", folder / "deleted.ifc");
        const int hostIndex = HostStoreyIndex(host, host.storeys[index].key);
        const ToolRun deletion =
            run.Run("open deleted.ifc --delete storey:" + std::to_string(hostIndex) +
                    " --save deleted.ifc --method 5");
        ASSERT_EQ(deletion.exitCode, 0) << deletion.out << deletion.err;
        const std::vector<std::string> faults =
            DeletionFaults(host, deletedKeys, hostRecords, ReadWritten(folder / "deleted.ifc"));
        EXPECT_TRUE(faults.empty()) << "storey " << index << " deleted:" << Joined(faults);
        // A column deleted from the file opened again and saved into it too; the file, opened
        // once more and reloaded into the building as it was, leaves both deletions in place.
        const ToolRun column =
            run.Run("open deleted.ifc --delete 2:1 --save deleted.ifc --method 5");
        ASSERT_EQ(column.exitCode, 0) << column.out << column.err;
        const WrittenFile pruned = ReadWritten(folder / "deleted.ifc");
        const std::size_t columns = left.columns.size();
        std::erase_if(left.columns,
                      [&pruned](const ColumnDef& c) { return !pruned.Live(ColumnId(c.key)); });
        EXPECT_EQ(left.columns.size() + 1, columns) << "one column is deleted";
        CheckReload(run, folder, "deleted.ifc", "A.ifc", left, host, "restored.ifc");

        // The grid command beside the deletion of a storey that its lines do not stand on. The
        // lines are drawn on the new project's ground storey before the open, so the deletion of
        // the storey at level 0 would take them with it.
        if (kCrossBuildingAndGridRows && hostIndex != 0) {
            fs::copy_file(folder / "A.ifc", folder / "gridded.ifc");
            std::ofstream(folder / "lines.txt", std::ios::binary)
                << "line 0 1 0 0 6 0\nline 0 1 3 -2 3 4\n";
            const ToolRun grid =
                run.Run("open gridded.ifc --delete storey:" + std::to_string(hostIndex) +
                        " --drafting lines.txt --select \"39:1 39:2\" --menu 3"
                        " --save gridded.ifc --method 5");
            ASSERT_EQ(grid.exitCode, 0) << grid.out << grid.err;
            const std::vector<std::string> gridFaults =
                MadeGridFaults(host, ReadWritten(folder / "gridded.ifc"));
            EXPECT_TRUE(gridFaults.empty())
                << "grid beside storey " << index << " deleted:" << Joined(gridFaults);
        }
        if (HasFailure()) return;
    }
}

}  // namespace

}  // namespace structural_edits_property_test
