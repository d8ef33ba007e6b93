// Openings, doors and windows of walls written anew: a wall joined to another whose body lies off
// its placement (its profile's Position sets it beside the placement's line, or it is drawn from
// its other end), or not joined, or on its placement, saved with every element written anew ("No
// Reloading") into a new file and into itself: each opening of the wall lies in the wall's body,
// each leaf in its opening, and the file opens as the source did. And doors and windows in holes
// wider than their property sets that the other file of a reload deleted, or whose body it
// changed: written anew, each stands where "No Reloading" puts it from the same source, framed
// where the open read it.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/tools/RoundTripInvariant.h"
#include "tests/tools/SavedFileText.h"
#include "tests/tools/ToolRun.h"

namespace tectora_save_joined_wall_openings_test {

namespace {

namespace fs = std::filesystem;

const std::string kFixtures = std::string(LINTEL_TEST_DIR) + "/walls/fixtures/joined/";

// How the first wall's body stands to its placement.
enum class Body { kOnPlacement, kSetOff, kFlipped };
// What its opening holds.
enum class Fill { kHole, kDoor, kWindow };

// The first wall: kLength along its placement's X axis, kThickness thick, kHeight high (metres).
constexpr double kLength = 6.0;
constexpr double kThickness = 0.3;
constexpr double kHeight = 3.0;
// How far a set-off body lies from its placement's line.
constexpr double kSetOff = 0.25;
// The opening: its left edge along the wall and its width.
constexpr double kHoleFrom = 2.0;
constexpr double kHoleWidth = 1.0;

constexpr char kWall[] = "JoinedWallFirst00001";
constexpr char kLeaf[] = "JoinedWallLeaf000001";

struct Layout {
    Body body = Body::kOnPlacement;
    Fill fill = Fill::kHole;
    bool joined = false;
    // How much narrower than the hole the leaf's property set (and body) is; 0 writes no set.
    double narrower = 0.0;
    // The leaf left out, its opening kept: the file that deleted it.
    bool leafDeleted = false;
    // How much narrower than its set the leaf's body is: a file that changed the body.
    double bodyNarrower = 0.0;
};

// The first wall's placement: origin along world X and the direction of its X axis.
double WallOrigin(const Layout& l) { return l.body == Body::kFlipped ? kLength : 0.0; }
double WallDirection(const Layout& l) { return l.body == Body::kFlipped ? -1.0 : 1.0; }
// The body's near face across the wall, in the wall's frame (left of its line positive).
double NearFace(const Layout& l) {
    return l.body == Body::kOnPlacement ? -kThickness / 2.0 : -(kSetOff + kThickness);
}

std::string Number(double v) {
    std::ostringstream text;
    text.precision(10);
    text << v;
    std::string s = text.str();
    if (s.find_first_of(".e") == std::string::npos) s += ".";
    return s;
}

// A file of two walls on a storey, the second standing at the first's end, joined to it by a
// path connection where the layout asks; an opening through the first, holding a door or window
// framed at its edge, on its near face where the wall holds it.
std::string LayoutFile(const Layout& l) {
    const double height = l.fill == Fill::kDoor ? 2.1 : 1.2;
    const double sill = l.fill == Fill::kDoor ? 0.0 : 0.9;
    const double leafWidth = kHoleWidth - l.narrower;
    const double face = NearFace(l);
    const double end = WallOrigin(l) + WallDirection(l) * kLength;
    const bool leaf = l.fill != Fill::kHole && !l.leafDeleted;
    const bool door = l.fill == Fill::kDoor;
    std::ostringstream f;
    f << "ISO-10303-21;\nHEADER;\nFILE_DESCRIPTION(('joined walls'),'2;1');\n"
         "FILE_NAME('joined.ifc','2026-03-03T10:00:00',('author'),('office'),'writer','writer',"
         "'none');\nFILE_SCHEMA(('IFC151'));\nENDSEC;\nDATA;\n"
         "#1=IFCOWNERHISTORY(1,1,'WG',$,$);\n"
         "#2=IFCSIUNIT(*,.LENGTHUNIT.,$,.METRE.);\n"
         "#3=IFCSIUNIT(*,.PLANEANGLEUNIT.,$,.RADIAN.);\n"
         "#4=IFCUNITASSIGNMENT((#2,#3));\n"
         "#5=IFCCARTESIANPOINT((0.,0.,0.));\n"
         "#6=IFCDIRECTION((0.,0.,1.));\n"
         "#7=IFCDIRECTION((1.,0.,0.));\n"
         "#8=IFCAXIS2PLACEMENT3D(#5,#6,#7);\n"
         "#9=IFCPERSON('Tester','Tess',$,$,$,(),());\n"
         "#10=IFCADDRESS($,('Side Road 2'),'Elsewhere',$,'99999','Nowhere',(),(),"
         "('walls@example.invalid'),$,$,$);\n"
         "#11=IFCACTORROLE(.STRUCTURALENGINEER.,$);\n"
         "#12=IFCORGANIZATION('Wall Test Office',(#10),(#11),'wall writer');\n"
         "#13=IFCPERSONANDORGANIZATION(#9,#12,(#11));\n"
         "#14=IFCREGISTEREDAPPLICATION('WG','wall writer',#12);\n"
         "#15=IFCPROJECTTEAMREGISTRY((#13));\n"
         "#16=IFCPROJECTAPPREGISTRY((#14));\n"
         "#17=IFCMATERIAL('Concrete',$);\n"
         "#18=IFCPROJECTMATERIALREGISTRY((#17));\n"
         "#19=IFCPROJECT('JoinedWallProject0001',#1,(),(),(),#4,#15,#16,$,#8,#18);\n"
         "#20=IFCREPRESENTATIONCONTEXT('JoinedWallContext0001',.DESIGN.,.PLAN.,3);\n"
         "#21=IFCLOCALPLACEMENT('JoinedWallPlace000001',$,#8);\n"
         "#22=IFCSITE('JoinedWallSite0000001',#1,(),(),(),#21,$,$,$,.BUILDINGSITE.,(48,8,0),"
         "(11,34,0),0.,$,$);\n"
         "#23=IFCRELCONTAINS('JoinedWallRel00000001',#1,(),.F.,.F.,#19,(#22),"
         ".PROJECTCONTAINER.,.F.);\n"
         "#24=IFCLOCALPLACEMENT('JoinedWallPlace000002',#22,#8);\n"
         "#25=IFCBUILDING('JoinedWallBuilding001',#1,(),(),(),#24,$,$,$,.BUILDING.,$,$,$);\n"
         "#26=IFCLOCALPLACEMENT('JoinedWallPlace000003',#25,#8);\n"
         "#27=IFCBUILDINGSTOREY('JoinedWallStorey00001',#1,(),(),(),#26,$,$,$,.BUILDINGSTOREY.,"
         "0.,3.,$,$);\n"
         "#28=IFCRELCONTAINS('JoinedWallRel00000002',#1,(),.F.,.F.,#25,(#27),"
         ".BUILDINGCONTAINER.,.F.);\n"
         "#29=IFCRELCONTAINS('JoinedWallRel00000003',#1,(),.F.,.F.,#22,(#25),.SITECONTAINER.,"
         ".F.);\n";
    // The walls are extruded along their placement's X axis, the profile's X up and its Y to
    // the right of the line: its Position's Y is minus the body's far face.
    f << "#30=IFCAXIS2PLACEMENT3D(#5,#7,#6);\n"
         "#31=IFCDIRECTION((1.,0.));\n"
         "#32=IFCMATERIALLAYER(#17,0.," << Number(kThickness) << ",1);\n"
         "#33=IFCMATERIALLAYERSET('Set 1',(#32));\n"
         "#34=IFCMATERIALLAYERSETUSAGE(#33,0.,.F.);\n"
         "#40=IFCCARTESIANPOINT((" << Number(WallOrigin(l)) << ",0.,0.));\n"
         "#41=IFCDIRECTION((" << Number(WallDirection(l)) << ",0.,0.));\n"
         "#42=IFCAXIS2PLACEMENT3D(#40,#6,#41);\n"
         "#43=IFCLOCALPLACEMENT('JoinedWallPlace000004',#27,#42);\n"
         "#44=IFCCARTESIANPOINT((0.," << Number(-(face + kThickness)) << "));\n"
         "#45=IFCAXIS2PLACEMENT2D(#44,#31);\n"
         "#46=IFCRECTANGLEPROFILEDEF(#45,.AREA.," << Number(kHeight) << ","
      << Number(kThickness) << ");\n"
         "#47=IFCATTDRIVENEXTRUDEDSEGMENT(*,*," << Number(kLength) << ",#30,#46);\n"
         "#48=IFCATTDRIVENEXTRUDEDSOLID((#47));\n"
         "#49=IFCSHAPEREPRESENTATION((#48),#20,.STANDARD.,'Extruded');\n"
         "#50=IFCPRODUCTSHAPE('JoinedWallShape000001',(#49),'Wall');\n"
         "#51=IFCWALL('" << kWall << "',#1,(),(),(),#43,#50,$,$,*,.SOLIDWALL.,#34,$,$);\n"
         "#60=IFCCARTESIANPOINT((" << Number(end) << ",0.,0.));\n"
         "#61=IFCDIRECTION((0.,1.,0.));\n"
         "#62=IFCAXIS2PLACEMENT3D(#60,#6,#61);\n"
         "#63=IFCLOCALPLACEMENT('JoinedWallPlace000005',#27,#62);\n"
         "#64=IFCCARTESIANPOINT((0.," << Number(-kThickness / 2.0) << "));\n"
         "#65=IFCAXIS2PLACEMENT2D(#64,#31);\n"
         "#66=IFCRECTANGLEPROFILEDEF(#65,.AREA.," << Number(kHeight) << ","
      << Number(kThickness) << ");\n"
         "#67=IFCATTDRIVENEXTRUDEDSEGMENT(*,*,5.,#30,#66);\n"
         "#68=IFCATTDRIVENEXTRUDEDSOLID((#67));\n"
         "#69=IFCSHAPEREPRESENTATION((#68),#20,.STANDARD.,'Extruded');\n"
         "#70=IFCPRODUCTSHAPE('JoinedWallShape000002',(#69),'Wall');\n"
         "#71=IFCWALL('JoinedWallSecond00001',#1,(),(),(),#63,#70,$,$,*,.SOLIDWALL.,#34,$,$);\n";
    // The opening, through the wall from its near face, placed in the wall's placement.
    f << "#80=IFCLOCALPLACEMENT('JoinedWallPlace000006',#43,#8);\n"
         "#81=IFCCARTESIANPOINT((" << Number(kHoleFrom + kHoleWidth) << "," << Number(face)
      << "," << Number(sill) << "));\n"
         "#82=IFCDIRECTION((0.,1.,0.));\n"
         "#83=IFCDIRECTION((-1.,0.,0.));\n"
         "#84=IFCAXIS2PLACEMENT3D(#81,#82,#83);\n"
         "#85=IFCCARTESIANPOINT((0.,0.));\n"
         "#86=IFCAXIS2PLACEMENT2D(#85,#31);\n"
         "#87=IFCRECTANGLEPROFILEDEF(#86,.AREA.," << Number(kHoleWidth) << "," << Number(height)
      << ");\n"
         "#88=IFCATTDRIVENEXTRUDEDSEGMENT(*,*," << Number(kThickness) << ",#84,#87);\n"
         "#89=IFCATTDRIVENEXTRUDEDSOLID((#88));\n"
         "#90=IFCSHAPEREPRESENTATION((#89),#20,.STANDARD.,'Opening');\n"
         "#91=IFCPRODUCTSHAPE('JoinedWallShape000003',(#90),'Opening');\n"
         "#92=IFCOPENINGELEMENT('JoinedWallHole000001',#1,(),(),(),#80,#91,$,$,.OPENING.,$);\n"
         "#93=IFCRELVOIDSELEMENT('JoinedWallRel00000004',#1,(),.T.,.F.,#51,#92);\n";
    std::string contained = "#51,#71";
    if (leaf) {
        // The leaf at the hole's edge on the far face, facing back along the wall, its body as
        // wide as its set.
        const char* kind = door ? "Door" : "Window";
        f << "#100=IFCCARTESIANPOINT((" << Number(kHoleFrom + kHoleWidth) << ","
          << Number(face + kThickness) << "," << Number(sill) << "));\n"
             "#101=IFCAXIS2PLACEMENT3D(#100,#6,#83);\n"
             "#102=IFCLOCALPLACEMENT('JoinedWallPlace000007',#92,#101);\n"
             "#103=IFCRECTANGLEPROFILEDEF(#86,.AREA.," << Number(leafWidth - l.bodyNarrower)
          << ",0.06);\n"
             "#104=IFCATTDRIVENEXTRUDEDSEGMENT(*,*," << Number(height) << ",#8,#103);\n"
             "#105=IFCATTDRIVENEXTRUDEDSOLID((#104));\n"
             "#106=IFCSHAPEREPRESENTATION((#105),#20,.STANDARD.,'Extruded');\n"
             "#107=IFCPRODUCTSHAPE('JoinedWallShape000004',(#106),'" << kind << "');\n";
        std::string sets;
        if (l.narrower > 0.0) {
            const char* setName = door ? "Pset_DoorSglSwing" : "Pset_WindowCasement";
            const char* entity = door ? "IfcDoor" : "IfcWindow";
            f << "#110=IFCSIMPLEPROPERTY('NominalWidth',IFCPOSITIVELENGTHMEASURE("
              << Number(leafWidth) << "));\n"
                 "#111=IFCSIMPLEPROPERTY('NominalHeight',IFCPOSITIVELENGTHMEASURE("
              << Number(height) << "));\n"
                 "#112=IFCPROPERTYSET('JoinedWallSet00000001','Common" << kind
              << "Properties',(#110,#111));\n"
                 "#113=IFCSHAREDPROPERTYSET('JoinedWallSet00000002','" << setName
              << "',(#112));\n"
                 "#114=IFCPROPERTYTYPEDEF('JoinedWallSet00000003',#1,'" << setName << "','"
              << entity << "','" << entity << "',$,.CROSSDOMAIN.,(#113),$);\n";
            sets = "#114";
        }
        f << "#120=" << (door ? "IFCDOOR" : "IFCWINDOW") << "('" << kLeaf << "',#1,(" << sets
          << "),(),(),#102,#107,$,$,$," << (door ? ".SINGLESWING." : ".CASEMENT.") << ");\n"
             "#121=IFCRELFILLSELEMENT('JoinedWallRel00000005',#1,(),.T.,.F.,#92,#120);\n";
        contained += ",#120";
    }
    if (l.joined) {
        f << "#130=IFCRELCONNECTSPATHELEMENTS('JoinedWallRel00000006',#1,(),.F.,.F.,$,#51,#71,(),"
             "(),.ATEND.,.START.);\n";
    }
    f << "#131=IFCRELCONTAINS('JoinedWallRel00000007',#1,(),.F.,.F.,#27,(" << contained
      << "),.BUILDINGSTOREYCONTAINER.,.F.);\nENDSEC;\nEND-ISO-10303-21;\n";
    return f.str();
}

// Runs the host in the folder with its own options and library folders; answers the run.
ToolRun RunHost(const fs::path& folder, const std::string& arguments) {
    return RunTool("cd '" + folder.string() + "' && " + std::string(LINTEL_BIN_DIR) +
                   "/tectora --options-folder options --library-folder parts " + arguments);
}

// What the host holds after opening the file (its --json dump, summarised).
ProjectSummary OpenedSummary(const fs::path& folder, const std::string& file) {
    const std::string dump = fs::path(file).stem().string() + "-open.json";
    const ToolRun run = RunHost(folder, "--json " + dump + " open " + file);
    EXPECT_EQ(run.exitCode, 0) << run.out;
    return SummaryOfDump(nlohmann::json::parse(ReadFileText(folder / dump), nullptr, false));
}

// Saves the file with every element written anew into target (method 5).
void SaveAnew(const fs::path& folder, const std::string& file, const std::string& target) {
    std::ofstream(folder / "anew.txt") << "32610 click 7\n32610 click 1\n";
    const ToolRun run = RunHost(
        folder, "--dialogs anew.txt open " + file + " --save " + target + " --method 5");
    ASSERT_EQ(run.exitCode, 0) << run.out;
}

// The world points of a product, none when they cannot be followed.
std::vector<std::array<double, 3>> Points(const std::map<int, std::string>& records,
                                          const std::string& globalId) {
    const auto points = ProductWorldPoints(records, globalId);
    return points ? *points : std::vector<std::array<double, 3>>();
}

// "" when every point lies in the box of the others along the wall, across it and up (1e-4 m),
// else the first measure beyond it.
std::string Within(const std::vector<std::array<double, 3>>& points,
                   const std::vector<std::array<double, 3>>& box, double along) {
    constexpr double kReach = 1e-4;
    const double axes[3][3] = {{along, 0.0, 0.0}, {0.0, along, 0.0}, {0.0, 0.0, 1.0}};
    const char* names[3] = {"along", "across", "up"};
    if (points.empty() || box.empty()) return "no points";
    for (int k = 0; k < 3; ++k) {
        const auto [from, to] = ExtentAlong(points, axes[k]);
        const auto [boxFrom, boxTo] = ExtentAlong(box, axes[k]);
        if (from < boxFrom - kReach || to > boxTo + kReach) {
            return std::string(names[k]) + " " + std::to_string(from) + ".." +
                   std::to_string(to) + " beyond " + std::to_string(boxFrom) + ".." +
                   std::to_string(boxTo);
        }
    }
    return "";
}

struct AnewCase {
    const char* name;
    Layout layout;
};

const AnewCase kAnew[] = {
    {"joined_on_placement_hole", {Body::kOnPlacement, Fill::kHole, true}},
    {"joined_on_placement_door", {Body::kOnPlacement, Fill::kDoor, true}},
    {"joined_on_placement_window", {Body::kOnPlacement, Fill::kWindow, true}},
    {"joined_set_off_hole", {Body::kSetOff, Fill::kHole, true}},
    {"joined_set_off_door", {Body::kSetOff, Fill::kDoor, true}},
    {"joined_set_off_window", {Body::kSetOff, Fill::kWindow, true}},
    {"joined_flipped_hole", {Body::kFlipped, Fill::kHole, true}},
    {"joined_flipped_door", {Body::kFlipped, Fill::kDoor, true}},
    {"joined_flipped_window", {Body::kFlipped, Fill::kWindow, true}},
    {"apart_on_placement_hole", {Body::kOnPlacement, Fill::kHole, false}},
    {"apart_on_placement_door", {Body::kOnPlacement, Fill::kDoor, false}},
    {"apart_on_placement_window", {Body::kOnPlacement, Fill::kWindow, false}},
    {"apart_set_off_hole", {Body::kSetOff, Fill::kHole, false}},
    {"apart_set_off_door", {Body::kSetOff, Fill::kDoor, false}},
    {"apart_set_off_window", {Body::kSetOff, Fill::kWindow, false}},
    {"apart_flipped_hole", {Body::kFlipped, Fill::kHole, false}},
    {"apart_flipped_door", {Body::kFlipped, Fill::kDoor, false}},
    {"apart_flipped_window", {Body::kFlipped, Fill::kWindow, false}},
};

class WrittenAnew : public ::testing::TestWithParam<AnewCase> {};

TEST_P(WrittenAnew, EachOpeningLiesInItsWallAndEachLeafInItsOpening) {
    const AnewCase& c = GetParam();
    const fs::path folder = FreshTestFolder("joined-wall-openings", c.name);
    std::ofstream(folder / "source.ifc", std::ios::binary) << LayoutFile(c.layout);
    fs::copy_file(folder / "source.ifc", folder / "itself.ifc");
    const ProjectSummary opened = OpenedSummary(folder, "source.ifc");
    ASSERT_FALSE(opened.elements.empty());
    SaveAnew(folder, "source.ifc", "new.ifc");
    SaveAnew(folder, "itself.ifc", "itself.ifc");
    const double along = WallDirection(c.layout);
    for (const char* written : {"new.ifc", "itself.ifc"}) {
        SCOPED_TRACE(written);
        const std::map<int, std::string> records =
            CanonicalRecords(ReadTextWithoutCr(folder / written));
        const auto wall = Points(records, kWall);
        const std::vector<std::string> openings = VoidingOpenings(records, kWall);
        ASSERT_EQ(openings.size(), 1u);
        const auto opening = Points(records, openings[0]);
        EXPECT_EQ(Within(opening, wall, along), "") << "the opening in its wall";
        if (c.layout.fill != Fill::kHole) {
            EXPECT_EQ(FilledOpening(records, kLeaf), openings[0]);
            const std::optional<WorldFrame> frame = ProductWorldFrame(records, kLeaf);
            ASSERT_TRUE(frame.has_value());
            const std::vector<std::array<double, 3>> origin = {
                {frame->origin[0], frame->origin[1], frame->origin[2]}};
            EXPECT_EQ(Within(origin, opening, along), "") << "the leaf's frame in its opening";
            const std::optional<int> body = [&]() -> std::optional<int> {
                for (const auto& [number, record] : records) {
                    if (record.find("('" + std::string(kLeaf) + "',") == std::string::npos) continue;
                    return RecordAttributes(record).at(6) == "$" ? 0 : 1;
                }
                return std::nullopt;
            }();
            ASSERT_TRUE(body.has_value());
            if (*body != 0) {
                EXPECT_EQ(Within(Points(records, kLeaf), opening, along), "")
                    << "the leaf's box in its opening";
            }
        }
        EXPECT_EQ(SummaryDifference(opened, OpenedSummary(folder, written)), "");
    }
    if (!HasFailure()) fs::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(Layouts, WrittenAnew, ::testing::ValuesIn(kAnew),
                         [](const ::testing::TestParamInfo<AnewCase>& info) {
                             return std::string(info.param.name);
                         });

// The files of the fault: a window, and an empty hole beyond the wall's far face, in a joined
// wall whose body its profile sets off its placement.
TEST(WrittenAnewFiles, TheOpeningsOfAJoinedWallSetOffItsPlacementLieInIt) {
    struct FileCase {
        const char* file;
        const char* wall;
    };
    for (const FileCase c : {FileCase{"joined-wall-offset-window.ifc", "9uggsw$cwbz6QR7ui89E"},
                             FileCase{"joined-wall-profile-offset-hole.ifc",
                                      "LCwsBvOunrlmFLJxSE_F"}}) {
        SCOPED_TRACE(c.file);
        const fs::path folder = FreshTestFolder("joined-wall-openings", fs::path(c.file).stem());
        fs::copy_file(kFixtures + c.file, folder / "source.ifc");
        SaveAnew(folder, "source.ifc", "new.ifc");
        const std::map<int, std::string> source =
            CanonicalRecords(ReadTextWithoutCr(folder / "source.ifc"));
        const std::map<int, std::string> written =
            CanonicalRecords(ReadTextWithoutCr(folder / "new.ifc"));
        // The wall is written where the source has it; its opening where the source has it, as
        // deep as the wall where the source's runs deeper.
        EXPECT_LE(PointSetDistance(Points(source, c.wall), Points(written, c.wall)), 1e-6);
        const std::vector<std::string> before = VoidingOpenings(source, c.wall);
        const std::vector<std::string> after = VoidingOpenings(written, c.wall);
        ASSERT_EQ(before.size(), 1u);
        ASSERT_EQ(after.size(), 1u);
        const std::optional<WorldFrame> frame = ProductWorldFrame(source, c.wall);
        ASSERT_TRUE(frame.has_value());
        const double up[3] = {0.0, 0.0, 1.0};
        const auto wallPoints = Points(written, c.wall);
        const auto sourceOpening = Points(source, before[0]);
        const auto writtenOpening = Points(written, after[0]);
        for (const double* direction : {static_cast<const double*>(frame->xAxis), up}) {
            const auto [from, to] = ExtentAlong(sourceOpening, direction);
            const auto [writtenFrom, writtenTo] = ExtentAlong(writtenOpening, direction);
            EXPECT_NEAR(writtenFrom, from, 1e-6);
            EXPECT_NEAR(writtenTo, to, 1e-6);
        }
        const double across[3] = {-frame->xAxis[1], frame->xAxis[0], 0.0};
        const auto [wallFrom, wallTo] = ExtentAlong(wallPoints, across);
        const auto [holeFrom, holeTo] = ExtentAlong(writtenOpening, across);
        EXPECT_NEAR(holeFrom, wallFrom, 1e-6);
        EXPECT_NEAR(holeTo, wallTo, 1e-6);
        if (!HasFailure()) fs::remove_all(folder);
    }
}

// A reload into a file that deleted the joined wall with its opening and window writes the wall
// anew, on the file's line: its opening lies in it and the window in its opening.
TEST(WrittenAnewFiles, AReloadWritingAJoinedWallAnewPutsItsOpeningInIt) {
    const fs::path folder = FreshTestFolder("joined-wall-openings", "wall-deleted");
    fs::copy_file(kFixtures + std::string("joined-wall-offset-window.ifc"), folder / "source.ifc");
    fs::copy_file(kFixtures + std::string("joined-wall-offset-window-wall-deleted-twin.ifc"),
                  folder / "other.ifc");
    const ProjectSummary opened = OpenedSummary(folder, "source.ifc");
    std::ofstream(folder / "reload.txt") << "32610 click 6\n32610 click 1\nfile other.ifc\n";
    const ToolRun run =
        RunHost(folder, "--dialogs reload.txt open source.ifc --save written.ifc --method 5");
    ASSERT_EQ(run.exitCode, 0) << run.out;
    const std::map<int, std::string> written =
        CanonicalRecords(ReadTextWithoutCr(folder / "written.ifc"));
    const char* wall = "9uggsw$cwbz6QR7ui89E";
    const char* window = "scBWYTfiTr5CLsZmwjrl";
    const std::vector<std::string> openings = VoidingOpenings(written, wall);
    ASSERT_EQ(openings.size(), 1u);
    const auto opening = Points(written, openings[0]);
    EXPECT_EQ(Within(opening, Points(written, wall), 1.0), "");
    EXPECT_EQ(FilledOpening(written, window), openings[0]);
    const std::optional<WorldFrame> frame = ProductWorldFrame(written, window);
    ASSERT_TRUE(frame.has_value());
    EXPECT_EQ(Within({{frame->origin[0], frame->origin[1], frame->origin[2]}}, opening, 1.0), "");
    EXPECT_EQ(SummaryDifference(opened, OpenedSummary(folder, "written.ifc")), "");
    if (!HasFailure()) fs::remove_all(folder);
}

// What the other file of a reload did to the leaf.
enum class Edit { kDeleted, kBodyNarrowed };

struct ReloadCase {
    const char* name;
    // A generated source and its twin, or the fixture files.
    Layout layout;
    Edit edit = Edit::kDeleted;
    int method = 5;
    // The leaf written has a body or box: not with method 4 unless the file gave it a body that
    // the other file changed.
    bool boxed = true;
    const char* source = nullptr;
    const char* twin = nullptr;
    const char* leaf = kLeaf;
};

constexpr Layout kDoorInWiderHole = {Body::kSetOff, Fill::kDoor, false, 0.2};
constexpr Layout kWindowInWiderHole = {Body::kOnPlacement, Fill::kWindow, false, 0.2};

const ReloadCase kReloads[] = {
    {"door_deleted_method_4", kDoorInWiderHole, Edit::kDeleted, 4, false},
    {"door_deleted_method_5", kDoorInWiderHole, Edit::kDeleted, 5},
    {"window_deleted_method_4", kWindowInWiderHole, Edit::kDeleted, 4, false},
    {"window_deleted_method_5", kWindowInWiderHole, Edit::kDeleted, 5},
    {"door_body_narrowed_method_4", kDoorInWiderHole, Edit::kBodyNarrowed, 4},
    {"door_body_narrowed_method_5", kDoorInWiderHole, Edit::kBodyNarrowed, 5},
    {"window_body_narrowed_method_5", kWindowInWiderHole, Edit::kBodyNarrowed, 5},
    {"leaf_deleted_method_4", {}, Edit::kDeleted, 4, false, "leaf-deleted.ifc",
     "leaf-deleted-twin.ifc", "H2J7aeHAHhgjMHl55RDr"},
    {"leaf_deleted_method_5", {}, Edit::kDeleted, 5, true, "leaf-deleted.ifc",
     "leaf-deleted-twin.ifc", "H2J7aeHAHhgjMHl55RDr"},
};

class LeavesWrittenAnew : public ::testing::TestWithParam<ReloadCase> {};

TEST_P(LeavesWrittenAnew, ALeafWrittenAnewStandsWhereNoReloadingPutsIt) {
    const ReloadCase& c = GetParam();
    const fs::path folder = FreshTestFolder("joined-wall-leaves-anew", c.name);
    if (c.source != nullptr) {
        fs::copy_file(kFixtures + c.source, folder / "source.ifc");
        fs::copy_file(kFixtures + c.twin, folder / "other.ifc");
    } else {
        Layout edited = c.layout;
        edited.leafDeleted = c.edit == Edit::kDeleted;
        edited.bodyNarrower = c.edit == Edit::kBodyNarrowed ? 0.05 : 0.0;
        std::ofstream(folder / "source.ifc", std::ios::binary) << LayoutFile(c.layout);
        std::ofstream(folder / "other.ifc", std::ios::binary) << LayoutFile(edited);
    }
    const ProjectSummary opened = OpenedSummary(folder, "source.ifc");
    SaveAnew(folder, "source.ifc", "anew.ifc");
    std::ofstream(folder / "reload.txt") << "32610 click 6\n32610 click 1\nfile other.ifc\n";
    const ToolRun run = RunHost(folder, "--dialogs reload.txt open source.ifc --save written.ifc "
                                        "--method " + std::to_string(c.method));
    ASSERT_EQ(run.exitCode, 0) << run.out;
    const std::map<int, std::string> source =
        CanonicalRecords(ReadTextWithoutCr(folder / "source.ifc"));
    const std::map<int, std::string> anew = CanonicalRecords(ReadTextWithoutCr(folder / "anew.ifc"));
    const std::map<int, std::string> written =
        CanonicalRecords(ReadTextWithoutCr(folder / "written.ifc"));
    // Framed where the open read it, at the hole's edge: the host's leaf, its set narrower than
    // its hole, stands in the hole's middle.
    const auto sourceFrame = ProductWorldFrames(source, {"IFCDOOR", "IFCWINDOW"});
    const auto writtenFrame = ProductWorldFrames(written, {"IFCDOOR", "IFCWINDOW"});
    ASSERT_EQ(writtenFrame.count(c.leaf), 1u);
    const std::map<std::string, WorldFrame> leafFrame = {{c.leaf, sourceFrame.at(c.leaf)}};
    EXPECT_EQ(FrameDifference(leafFrame, writtenFrame), "");
    // Its box where "No Reloading" writes it, where it has one.
    const bool boxed = ProductWorldPoints(written, c.leaf).has_value() &&
                       ProductWorldPoints(written, c.leaf)->size() > 3;
    EXPECT_EQ(boxed, c.boxed);
    if (boxed) {
        EXPECT_LE(PointSetDistance(Points(anew, c.leaf), Points(written, c.leaf)), 1e-4);
    }
    EXPECT_EQ(SummaryDifference(opened, OpenedSummary(folder, "written.ifc")), "");
    if (!HasFailure()) fs::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(Reloads, LeavesWrittenAnew, ::testing::ValuesIn(kReloads),
                         [](const ::testing::TestParamInfo<ReloadCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace

}  // namespace tectora_save_joined_wall_openings_test
