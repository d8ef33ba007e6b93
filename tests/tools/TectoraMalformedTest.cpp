// End-to-end runs of `tectora open` on files of bad geometry: each ends in time and in bounded
// memory, reports what it passed over and imports everything else.
#include <sys/resource.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "tests/tools/ToolRun.h"

namespace tectora_malformed_test {

namespace {

const std::string kTool = std::string(LINTEL_BIN_DIR) + "/tectora";
const std::string kFixtures = std::string(LINTEL_TEST_DIR) + "/tools/fixtures/malformed/";
// Every run ends within this many seconds; the shell's timeout answers 124 when it does not.
constexpr int kRunSeconds = 120;
// The largest resident memory a run may reach.
constexpr long kMemoryLimitKb = 1500L * 1024L;

// The project, its site, building and storey #16, and the sound box wall #86 that every file of
// the corpus holds; the body goes between them and the end of the DATA section.
std::string CorpusFile(const std::string& name, const std::string& body) {
    std::ifstream preamble(kFixtures + "huge_coordinates.ifc", std::ios::binary);
    std::string text;
    std::string line;
    while (std::getline(preamble, line) && line.rfind("#86=", 0) != 0) {
        if (line.rfind("FILE_NAME(", 0) == 0) {
            line = "FILE_NAME('" + name +
                   "','2026-01-01T00:00:00',('test'),('test'),'generated','test','none');";
        }
        text += line + "\n";
    }
    return text + line + "\n" + body + "ENDSEC;\nEND-ISO-10303-21;\n";
}

std::string GlobalId(const std::string& prefix, std::int64_t n) {
    const std::string number = std::to_string(n);
    return prefix + std::string(20 - prefix.size() - number.size(), '0') + number;
}

std::string StoreyHolds(const std::string& elements) {
    return "#99=IFCRELCONTAINS('0BadStoreyRel0000099',#1,(),.F.,.F.,#16,(" + elements +
           "),.BUILDINGSTOREYCONTAINER.,.F.);\n";
}

// A wall placed at the end of a chain of `links` openings, each placed relative to the one
// before it, the first relative to the storey.
std::string DeepPlacementChain(int links) {
    std::ostringstream body;
    std::string previous = "#16";
    for (int i = 0; i < links; ++i) {
        const int n = 1000 + 2 * i;
        body << '#' << n << "=IFCLOCALPLACEMENT('" << GlobalId("0BadPlace", n) << "',"
             << previous << ",#8);\n#" << n + 1 << "=IFCOPENINGELEMENT('"
             << GlobalId("0BadLink", n + 1) << "',#1,(),(),(),#" << n
             << ",$,$,$,.OPENING.,$);\n";
        previous = "#" + std::to_string(n + 1);
    }
    body << "#100=IFCLOCALPLACEMENT('0BadPlace00000000100'," << previous << ",#8);\n"
         << "#101=IFCWALL('0BadDeepWall00000101',#1,(),(),(),#100,#82,$,$,*,.SOLIDWALL.,#23,$,$);\n"
         << StoreyHolds("#86,#101");
    return body.str();
}

// One wall extruded along X with `count` openings 5 wide, 10 apart, through its thickness.
std::string WallOfOpenings(int count) {
    std::ostringstream body;
    body << "#29=IFCAXIS2PLACEMENT3D(#5,#7,#6);\n"
            "#30=IFCCARTESIANPOINT((0.,-150.));\n"
            "#31=IFCDIRECTION((1.,0.));\n"
            "#32=IFCAXIS2PLACEMENT2D(#30,#31);\n"
            "#33=IFCRECTANGLEPROFILEDEF(#32,.AREA.,3000.,300.);\n"
         << "#34=IFCATTDRIVENEXTRUDEDSEGMENT(*,*," << 10 * count + 1000 << ".,#29,#33);\n"
         << "#35=IFCATTDRIVENEXTRUDEDSOLID((#34));\n"
            "#36=IFCSHAPEREPRESENTATION((#35),#10,.STANDARD.,'Extruded');\n"
            "#37=IFCPRODUCTSHAPE('0BadShape00000000037',(#36),'Wall');\n"
            "#38=IFCLOCALPLACEMENT('0BadPlace00000000038',#16,#8);\n"
            "#39=IFCWALL('0BadLongWall00000039',#1,(),(),(),#38,#37,$,$,*,.LAYEREDWALL.,#23,$,$);\n"
            "#40=IFCDIRECTION((0.,-1.,0.));\n"
            "#41=IFCCARTESIANPOINT((0.,0.));\n"
            "#42=IFCAXIS2PLACEMENT2D(#41,#31);\n"
            "#43=IFCRECTANGLEPROFILEDEF(#42,.AREA.,5.,2100.);\n"
            "#45=IFCCARTESIANPOINT((0.,150.,0.));\n"
            "#46=IFCAXIS2PLACEMENT3D(#45,#40,#7);\n"
            "#47=IFCATTDRIVENEXTRUDEDSEGMENT(*,*,300.,#46,#43);\n"
            "#48=IFCATTDRIVENEXTRUDEDSOLID((#47));\n"
            "#49=IFCSHAPEREPRESENTATION((#48),#10,.STANDARD.,'Opening');\n"
            "#50=IFCPRODUCTSHAPE('0BadShape00000000050',(#49),'Opening');\n";
    for (int i = 0; i < count; ++i) {
        const int n = 1000 + 5 * i;
        body << '#' << n << "=IFCCARTESIANPOINT((" << 500 + 10 * i << ".,0.,0.));\n#" << n + 1
             << "=IFCAXIS2PLACEMENT3D(#" << n << ",#6,#7);\n#" << n + 2 << "=IFCLOCALPLACEMENT('"
             << GlobalId("0BadPlace", n + 2) << "',#39,#" << n + 1 << ");\n#" << n + 3
             << "=IFCOPENINGELEMENT('" << GlobalId("0BadOpening", n + 3) << "',#1,(),(),(),#"
             << n + 2 << ",#50,$,$,.OPENING.,$);\n#" << n + 4 << "=IFCRELVOIDSELEMENT('"
             << GlobalId("0BadVoids", n + 4) << "',#1,(),.T.,.F.,#39,#" << n + 3 << ");\n";
    }
    body << StoreyHolds("#86,#39");
    return body.str();
}

// A faceted B-rep wall #wall of `count` triangles in a strip `depth` deep that zigzags along X
// (an open shell): its points numbered from `point`, its faces from `face`, its shell, solid,
// representation, shape and placement #wall-5 to #wall-1.
std::string StripWall(int count, int depth, int point, std::int64_t face, int wall) {
    std::ostringstream body;
    const int columns = count / 2 + 1;
    for (int i = 0; i < columns; ++i) {
        body << '#' << point + 2 * i << "=IFCCARTESIANPOINT((" << i << ".,0.,0.));\n#"
             << point + 1 + 2 * i << "=IFCCARTESIANPOINT((" << i << ".," << depth
             << ".,3000.));\n";
    }
    std::ostringstream faces;
    std::int64_t n = face;
    for (int i = 0; i < count; ++i, n += 3) {
        const int low = point + 2 * (i / 2);
        const int a = i % 2 == 0 ? low : low + 1;
        const int b = i % 2 == 0 ? low + 1 : low + 3;
        body << '#' << n << "=IFCPOLYLOOP((#" << a << ",#" << b << ",#" << low + 2 << "));\n#"
             << n + 1 << "=IFCFACEOUTERBOUND(#" << n << ",.T.);\n#" << n + 2 << "=IFCFACE((#"
             << n + 1 << "));\n";
        faces << (i == 0 ? "#" : ",#") << n + 2;
    }
    body << '#' << wall - 5 << "=IFCCLOSEDSHELL((" << faces.str() << "));\n#" << wall - 4
         << "=IFCFACETEDBREP(#" << wall - 5 << ");\n#" << wall - 3
         << "=IFCSHAPEREPRESENTATION((#" << wall - 4 << "),#10,.ARBITRARY.,'Brep');\n#"
         << wall - 2 << "=IFCPRODUCTSHAPE('" << GlobalId("0BadShape", wall - 2) << "',(#"
         << wall - 3 << "),'Wall');\n#" << wall - 1 << "=IFCLOCALPLACEMENT('"
         << GlobalId("0BadPlace", wall - 1) << "',#16,#8);\n#" << wall << "=IFCWALL('"
         << GlobalId("0BadFaces", wall) << "',#1,(),(),(),#" << wall - 1 << ",#" << wall - 2
         << ",$,$,*,.SOLIDWALL.,#23,$,$);\n";
    return body.str();
}

std::string StripOfFaces(int count) {
    return StripWall(count, 300, 1000, 10000000, 95) + StoreyHolds("#86,#95");
}

// The faces of the many_faces case: fewer where the build checks every access.
#if defined(NDEBUG) && !defined(__SANITIZE_ADDRESS__)
constexpr int kManyFaces = 100000;
#else
constexpr int kManyFaces = 20000;
#endif

// The lines the import wrote to the report window: those between the toolkit's counts and the
// storeys, blank lines left out.
std::string ImportReport(const std::string& out) {
    const std::size_t counts = out.find("  Toolbox Warning:");
    const std::size_t storeys = out.find("\nstoreys:");
    if (counts == std::string::npos || storeys == std::string::npos) return "<no report>";
    std::istringstream lines(out.substr(counts, storeys - counts));
    std::string line;
    std::getline(lines, line);
    std::string report;
    while (std::getline(lines, line)) {
        if (!line.empty()) report += line + "\n";
    }
    return report;
}

// The element counts of the run: from "elements:" up to the library parts.
std::string ElementCounts(const std::string& out) {
    const std::size_t begin = out.find("\nelements:");
    const std::size_t end = out.find("\nlibrary parts:");
    if (begin == std::string::npos || end == std::string::npos) return "<no counts>";
    return out.substr(begin + 1, end - begin);
}

// Whether the dump holds a null anywhere: the dump writes a number that is not finite as null.
bool HoldsNull(const nlohmann::json& value) {
    if (value.is_null()) return true;
    if (!value.is_structured()) return false;
    for (const nlohmann::json& item : value) {
        if (HoldsNull(item)) return true;
    }
    return false;
}

long LargestChildMemoryKb() {
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return usage.ru_maxrss;
}

}  // namespace

TEST(TectoraMalformedTest, BadGeometryIsReportedAndEverythingElseImported) {
    const std::string tooDeep = "  Error:   Too deep or circular LocalPlacement references !\n";
    const auto noFloor = [](int instance) {
        return "  Not imported: #" + std::to_string(instance) +
               " IFCFLOOR, no element could be made of its shape\n";
    };
    const auto noVoid = [](int instance) {
        return "  Not imported: #" + std::to_string(instance) +
               " IFCOPENINGELEMENT, it voids no element\n";
    };
    const auto chainLinks = [&noVoid](int links) {
        std::string lines;
        for (int i = 0; i < links; ++i) lines += noVoid(1001 + 2 * i);
        return lines;
    };
    struct Case {
        const char* file;
        std::function<std::string()> body;  // generates the file when set
        int toolboxErrors;
        std::string report;
        const char* counts;
    };
    const Case cases[] = {
        // Each wall's chain runs round the cycle until the depth limit stops it.
        {"placement_cycle.ifc", nullptr, 0, tooDeep + tooDeep, "elements: 3\n  wall (1): 3\n"},
        // The links of the chain are openings that void nothing.
        {"placement_too_deep.ifc", [] { return DeepPlacementChain(150); }, 0,
         tooDeep + chainLinks(150), "elements: 2\n  wall (1): 2\n"},
        // A wall box under a placement none of whose axes stands upright has no wall
        // direction of its own: it is reported and read as it lies.
        {"directions.ifc", nullptr, 0, "  Warning: Unknown Wall direction !\n",
         "elements: 4\n  wall (1): 4\n"},
        {"huge_coordinates.ifc", nullptr, 0, "", "elements: 3\n  wall (1): 3\n"},
        // The curve's own segment is passed over: its outline stays open.
        {"composite_curve_in_itself.ifc", nullptr, 0, noFloor(126),
         "elements: 1\n  wall (1): 1\n"},
        // The reader already finds the polylines of fewer than two points.
        {"short_polylines.ifc", nullptr, 2, noFloor(116) + noFloor(126) + noFloor(136),
         "elements: 1\n  wall (1): 1\n"},
        {"self_intersecting_floor.ifc", nullptr, 0, "",
         "elements: 2\n  wall (1): 1\n  slab (8): 1\n"},
        // A faceted wall that is no closed solid comes in as an object of its faces.
        {"collinear_face.ifc", nullptr, 0, "  Warning: Item #172 is not MANIFOLD 2 !\n",
         "elements: 2\n  wall (1): 1\n  object (6): 1\n"},
        // The opening in no container is met after the storeys.
        {"opening_voids_no_wall.ifc", nullptr, 0, noVoid(106) + noVoid(107),
         "elements: 1\n  wall (1): 1\n"},
        {"element_in_no_storey.ifc", nullptr, 0, "", "elements: 3\n  wall (1): 3\n"},
        {"storey_in_no_building.ifc", nullptr, 0,
         "  Warning: This kind of IfcObject #101 (LeafType = 26, LeafName = 'IFCBUILDINGSTOREY') "
         "is not processed yet !\n",
         "elements: 2\n  wall (1): 2\n"},
        // Lengths stay in the millimetres the import starts with.
        {"zero_length_unit.ifc", nullptr, 0,
         "  Not used: #2 IFCCONVERSIONBASEDUNIT, its conversion factor is not a positive "
         "number\n",
         "elements: 1\n  wall (1): 1\n"},
        {"many_openings.ifc", [] { return WallOfOpenings(10000); }, 0, "",
         "elements: 10002\n  wall (1): 2\n  door (5): 10000\n"},
        {"many_faces.ifc", [] { return StripOfFaces(kManyFaces); }, 0,
         "  Warning: Item #91 is not MANIFOLD 2 !\n",
         "elements: 2\n  wall (1): 1\n  object (6): 1\n"},
    };
    const std::filesystem::path folder = FreshTestFolder("tectora-malformed", "files");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        std::string path = kFixtures + c.file;
        if (c.body) {
            path = (folder / c.file).string();
            std::ofstream(path, std::ios::binary) << CorpusFile(c.file, c.body());
        }
        const std::string json = (folder / "project.json").string();
        const ToolRun run =
            RunToolKeepingErrorsApart("timeout " + std::to_string(kRunSeconds) + " " + kTool +
                                      " open --json " + json + " " + path);
        ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
        EXPECT_NE(run.out.find("\n  Toolbox Error:     " + std::to_string(c.toolboxErrors) + "\n"),
                  std::string::npos)
            << run.out;
        EXPECT_EQ(ImportReport(run.out), c.report);
        EXPECT_EQ(ElementCounts(run.out), c.counts);
        EXPECT_NE(run.out.find("\nopen: imported\n"), std::string::npos);
        EXPECT_LT(LargestChildMemoryKb(), kMemoryLimitKb);
        // Every coordinate and size of the elements made is a finite number.
        const nlohmann::json dump = nlohmann::json::parse(ReadFileText(json), nullptr, false);
        ASSERT_FALSE(dump.is_discarded());
        EXPECT_FALSE(HoldsNull(dump.at("elements")));
    }
    std::filesystem::remove_all(folder);
}

// Two faceted walls come in as objects whose generated part names start alike (the same type,
// the same clock): each gets a part of its own and places it.
TEST(TectoraMalformedTest, PartsOfOneGeneratedNameStayApart) {
    const std::filesystem::path folder = FreshTestFolder("tectora-malformed", "parts");
    const std::string path = (folder / "two_parts_one_name.ifc").string();
    std::ofstream(path, std::ios::binary) << CorpusFile(
        "two_parts_one_name.ifc", StripWall(2, 300, 1000, 2000, 95) +
                                      StripWall(2, 600, 1100, 2100, 195) +
                                      StoreyHolds("#86,#95,#195"));
    const std::string json = (folder / "project.json").string();
    const std::string parts = (folder / "parts").string();
    std::filesystem::create_directories(parts);
    const ToolRun run = RunToolKeepingErrorsApart(kTool + " open --clock 2026-01-01T00:00:00" +
                                                  " --library-folder " + parts + " --json " +
                                                  json + " " + path);
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_EQ(ImportReport(run.out), "  Warning: Item #91 is not MANIFOLD 2 !\n"
                                     "  Warning: Item #191 is not MANIFOLD 2 !\n");
    EXPECT_EQ(ElementCounts(run.out), "elements: 3\n  wall (1): 1\n  object (6): 2\n");
    const nlohmann::json dump = nlohmann::json::parse(ReadFileText(json), nullptr, false);
    ASSERT_FALSE(dump.is_discarded());
    const nlohmann::json& objects = dump.at("elements").at("object");
    ASSERT_EQ(objects.size(), 2u);
    std::vector<std::string> texts;
    for (const nlohmann::json& object : objects) {
        const auto part = std::find_if(
            dump.at("libraryParts").begin(), dump.at("libraryParts").end(),
            [&object](const nlohmann::json& p) { return p.at("index") == object.at("libPart"); });
        ASSERT_NE(part, dump.at("libraryParts").end()) << object;
        EXPECT_EQ(part->at("name"), object.at("libPartName"));
        texts.push_back(part->at("sections").dump());
    }
    EXPECT_NE(objects[0].at("libPartName"), objects[1].at("libPartName"));
    EXPECT_NE(texts[0], texts[1]);
    std::filesystem::remove_all(folder);
}

namespace {

// A faceted wall that comes in as an object of a generated part, with the sound box wall.
std::string OneStripObjectFile(const std::string& name) {
    return CorpusFile(name, StripWall(2, 300, 1000, 2000, 95) + StoreyHolds("#86,#95"));
}

std::string OpenIntoLibrary(const std::string& parts, const std::string& json,
                            const std::string& path) {
    return kTool + " open --clock 2026-01-01T00:00:00 --library-folder " + parts + " --json " +
           json + " " + path;
}

}  // namespace

// A library folder named but not there yet is made with its parents, as `mkdir -p` would, and
// takes the part.
TEST(TectoraMalformedTest, AMissingLibraryFolderIsMadeWithItsParents) {
    const std::filesystem::path folder = FreshTestFolder("tectora-malformed", "newlibrary");
    const std::string path = (folder / "one_part.ifc").string();
    std::ofstream(path, std::ios::binary) << OneStripObjectFile("one_part.ifc");
    const std::string json = (folder / "project.json").string();
    const std::filesystem::path parts = folder / "new" / "parts";
    const ToolRun run = RunToolKeepingErrorsApart(OpenIntoLibrary(parts.string(), json, path));
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_NE(run.out.find("library parts: 1\nopen: imported\n"), std::string::npos) << run.out;
    const nlohmann::json dump = nlohmann::json::parse(ReadFileText(json), nullptr, false);
    ASSERT_FALSE(dump.is_discarded());
    const nlohmann::json& objects = dump.at("elements").at("object");
    ASSERT_EQ(objects.size(), 1u);
    const std::filesystem::path file =
        parts / "IFC_LIB_OBJ" / (objects[0].at("libPartName").get<std::string>() + ".lpart");
    EXPECT_TRUE(std::filesystem::exists(file)) << file;
    std::filesystem::remove_all(folder);
}

// A library folder that cannot be made, because a file stands where a folder of its path
// should, takes no part: the object that needed one is reported as not made, and the open
// does not claim to have imported everything.
TEST(TectoraMalformedTest, PartRefusedByALibraryFolderThatCannotBeMadeIsReported) {
    const std::filesystem::path folder = FreshTestFolder("tectora-malformed", "nolibrary");
    const std::string path = (folder / "one_part.ifc").string();
    std::ofstream(path, std::ios::binary) << OneStripObjectFile("one_part.ifc");
    std::ofstream(folder / "blocker", std::ios::binary) << "a file, not a folder\n";
    const std::string json = (folder / "project.json").string();
    const ToolRun run = RunToolKeepingErrorsApart(
        OpenIntoLibrary((folder / "blocker" / "parts").string(), json, path));
    EXPECT_NE(run.exitCode, 0) << run.out << run.err;
    EXPECT_EQ(run.out.find("open: imported\n"), std::string::npos) << run.out;
    EXPECT_EQ(ImportReport(run.out), "  Warning: Item #91 is not MANIFOLD 2 !\n"
                                     "  ERROR: (Do_LibObjectFromCStr) err = 0x81060074\n");
    EXPECT_NE(run.out.find("library parts: 0\nopen: imported in part (library parts refused)\n"),
              std::string::npos)
        << run.out;
    EXPECT_TRUE(std::filesystem::is_regular_file(folder / "blocker"));
    std::filesystem::remove_all(folder);
}

// A second run with the same clock into the same library folder finds the first run's part
// there: its new part takes another name, both files stay, and each project places its own.
TEST(TectoraMalformedTest, SecondRunIntoOneLibraryKeepsBothParts) {
    const std::filesystem::path folder = FreshTestFolder("tectora-malformed", "tworuns");
    const std::string parts = (folder / "parts").string();
    std::filesystem::create_directories(parts);
    std::vector<std::string> placed;
    for (const char* name : {"first.ifc", "second.ifc"}) {
        const std::string path = (folder / name).string();
        std::ofstream(path, std::ios::binary) << OneStripObjectFile(name);
        const std::string json = (folder / (std::string(name) + ".json")).string();
        const ToolRun run = RunToolKeepingErrorsApart(OpenIntoLibrary(parts, json, path));
        ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
        EXPECT_NE(run.out.find("library parts: 1\n"), std::string::npos) << run.out;
        const nlohmann::json dump = nlohmann::json::parse(ReadFileText(json), nullptr, false);
        ASSERT_FALSE(dump.is_discarded());
        const nlohmann::json& objects = dump.at("elements").at("object");
        ASSERT_EQ(objects.size(), 1u);
        placed.push_back(objects[0].at("libPartName").get<std::string>());
    }
    EXPECT_NE(placed[0], placed[1]);
    for (const std::string& name : placed) {
        const std::filesystem::path file =
            std::filesystem::path(parts) / "IFC_LIB_OBJ" / (name + ".lpart");
        EXPECT_TRUE(std::filesystem::exists(file)) << file;
    }
    std::filesystem::remove_all(folder);
}

}  // namespace tectora_malformed_test
