// Tests of the wall contacts: path connections written on export and host walls joined on import.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "addon/elements/ElementFields.h"
#include "addon/elements/ElementHostCalls.h"
#include "addon/elements/ElementTypeIds.h"
#include "exchange/export/CXExportBuilder.h"
#include "exchange/file/FileRaster.h"
#include "exchange/file/ImportFile.h"
#include "exchange/import/ConnectionImport.h"
#include "exchange/registry/CXElementRegistry.h"
#include "platform/host/HostProject.h"
#include "step/values/IFC_AggrIter.h"
#include "tests/exchange/ExportModelSupport.h"
#include "tests/geometry/ArrayOf.h"
#include "walls/WallConnections.h"

namespace {

// Wall A at the origin, wall B 4000 along X, both along X (millimetres); #16 connects A's end
// with B's start.
const char kTwoWalls[] =
    "#1=IFCOWNERHISTORY(1,1,'TEST',$,$);\n"
    "#2=IFCCARTESIANPOINT((0.,0.,0.));\n"
    "#3=IFCDIRECTION((0.,0.,1.));\n"
    "#4=IFCDIRECTION((1.,0.,0.));\n"
    "#5=IFCAXIS2PLACEMENT3D(#2,#3,#4);\n"
    "#6=IFCLOCALPLACEMENT('0ConnPlace0000000006',$,#5);\n"
    "#7=IFCWALL('0ConnWallA0000000007',#1,(),(),(),#6,$,$,$,*,.SOLIDWALL.,#15,$,$);\n"
    "#8=IFCCARTESIANPOINT((4000.,0.,0.));\n"
    "#9=IFCAXIS2PLACEMENT3D(#8,#3,#4);\n"
    "#10=IFCLOCALPLACEMENT('0ConnPlace0000000010',$,#9);\n"
    "#11=IFCWALL('0ConnWallB0000000011',#1,(),(),(),#10,$,$,$,*,.SOLIDWALL.,#15,$,$);\n"
    "#12=IFCMATERIAL('Brick',$);\n"
    "#13=IFCMATERIALLAYER(#12,0.,300.,1);\n"
    "#14=IFCMATERIALLAYERSET('Brick 300',(#13));\n"
    "#15=IFCMATERIALLAYERSETUSAGE(#14,0.,.T.);\n";
const char kConnection[] =
    "#16=IFCRELCONNECTSPATHELEMENTS('0ConnRel000000000016',#1,(),.F.,.F.,$,#7,#11,(),(),.ATEND.,"
    ".START.);\n";
// The same two walls on a plan turned by 72 degrees, written on a 0.1 mm raster with directions
// of 6 decimals: B starts on A's left face, 3000 along A.
const char kTurnedWalls[] =
    "#1=IFCOWNERHISTORY(1,1,'TEST',$,$);\n"
    "#2=IFCCARTESIANPOINT((0.,0.,0.));\n"
    "#3=IFCDIRECTION((0.,0.,1.));\n"
    "#4=IFCDIRECTION((0.309017,0.951057,0.));\n"
    "#5=IFCAXIS2PLACEMENT3D(#2,#3,#4);\n"
    "#6=IFCLOCALPLACEMENT('0ConnPlace0000000006',$,#5);\n"
    "#7=IFCWALL('0ConnWallA0000000007',#1,(),(),(),#6,$,$,$,*,.SOLIDWALL.,#15,$,$);\n"
    "#8=IFCCARTESIANPOINT((641.7,2945.9,0.));\n"
    "#9=IFCAXIS2PLACEMENT3D(#8,#3,#17);\n"
    "#10=IFCLOCALPLACEMENT('0ConnPlace0000000010',$,#9);\n"
    "#11=IFCWALL('0ConnWallB0000000011',#1,(),(),(),#10,$,$,$,*,.SOLIDWALL.,#15,$,$);\n"
    "#12=IFCMATERIAL('Brick',$);\n"
    "#13=IFCMATERIALLAYER(#12,0.,300.,1);\n"
    "#14=IFCMATERIALLAYERSET('Brick 300',(#13));\n"
    "#15=IFCMATERIALLAYERSETUSAGE(#14,0.,.T.);\n"
    "#17=IFCDIRECTION((-0.951057,0.309017,0.));\n";
constexpr std::uint32_t kWallA = 7;
constexpr std::uint32_t kWallB = 11;

struct Line {
    double x1, y1, x2, y2;
};

// Writes a 0.3 thick wall lying left of its reference line into record i.
void SetWallFields(ElemRecords records, std::int32_t i, const Line& line) {
    std::uint8_t* wall = GetRecordPtr(records, i)->element;
    WriteRecordField<double>(wall, ElementField::kWallThickness, 0.3);
    WriteRecordField<std::int32_t>(wall, ElementField::kWallReferenceCode, 0);
    WriteRecordField<double>(wall, ElementField::kWallOffset, 0.0);
    WriteRecordField<double>(wall, ElementField::kWallBeginX, line.x1);
    WriteRecordField<double>(wall, ElementField::kWallBeginY, line.y1);
    WriteRecordField<double>(wall, ElementField::kWallEndX, line.x2);
    WriteRecordField<double>(wall, ElementField::kWallEndY, line.y2);
}

// A new straight host wall; answers its index.
std::int32_t NewHostWall(const Line& line) {
    ElemRecords records = AllocRecords(1);
    EXPECT_TRUE(GetElementDefaults(records, 0, WallTypeId(), false));
    SetWallFields(records, 0, line);
    EXPECT_EQ(CreateRecordElement(records, 0), 0);
    const std::int32_t index = GetRecordIndex(records, 0);
    FreeRecords(&records);
    return index;
}

// Gives the host wall of that index the line.
void MoveHostWall(std::int32_t index, const Line& line) {
    ElemRecords records = AllocRecords(1);
    SetRecordType(records, 0, WallTypeId());
    SetRecordIndex(records, 0, index);
    ASSERT_TRUE(GetRecordElement(records, 0));
    SetWallFields(records, 0, line);
    EXPECT_TRUE(ChangeRecordElement(records, 0));
    FreeRecords(&records);
}

Line HostWallLine(std::int32_t index) {
    double begin[2] = {}, end[2] = {};
    EXPECT_TRUE(GetWallLine(index, begin, end));
    return {begin[0], begin[1], end[0], end[1]};
}

void ExpectLine(const Line& actual, const Line& expected) {
    EXPECT_NEAR(actual.x1, expected.x1, 1e-9);
    EXPECT_NEAR(actual.y1, expected.y1, 1e-9);
    EXPECT_NEAR(actual.x2, expected.x2, 1e-9);
    EXPECT_NEAR(actual.y2, expected.y2, 1e-9);
}

class WallConnectionsTest : public ExportModelTest {
protected:
    void TearDown() override {
        SetImportFile(nullptr);
        ClearElementRegistry();
        ExportModelTest::TearDown();
    }

    IFC_Wall_Hnd Wall(std::uint32_t number) {
        return InstanceNumbered<IFC_Wall_Hnd>(file_, number);
    }

    // Links the host wall of that index to the IfcWall #number.
    void Register(std::int32_t index, std::uint32_t number) {
        AddElementLink(GetElemIdByIndex(index, WallTypeId()), WallTypeId(),
                       IFC_Root_Hnd(Wall(number).Instance()));
    }

    // Exports the connections of host wall `index` as those of IfcWall #number.
    bool Export(std::int32_t index, std::uint32_t number) {
        ElemRecords records = AllocRecords(1);
        SetRecordType(records, 0, WallTypeId());
        SetRecordIndex(records, 0, index);
        EXPECT_TRUE(GetRecordElement(records, 0));
        const bool answer = ExportWallConnections(builder_, records, 0, Wall(number));
        FreeRecords(&records);
        return answer;
    }

    // The live path connections that name the IfcWall #number, either way.
    std::vector<IFC_RelConnectsPathElements_Hnd> ConnectionsOf(std::uint32_t number) {
        std::vector<IFC_RelConnectsPathElements_Hnd> found;
        const IFC_Elem_Hnd element(Wall(number).Instance());
        for (const IFC_Set<IFC_RelConnectsElems_Hnd>& set :
             {element.GetConnectedTo(), element.GetConnectedFrom()}) {
            for (IFC_ISet<IFC_RelConnectsElems_Hnd> walk(set); walk.HasCurrent(); walk.Next()) {
                IFC_RelConnectsElems_Hnd connection;
                walk.Current(connection);
                if (connection.IsLive()) found.emplace_back(connection.Instance());
            }
        }
        return found;
    }

    CXExportBuilder builder_{&file_, nullptr, nullptr};
};

}  // namespace

TEST_F(WallConnectionsTest, TheFirstWallOfAContactWritesNothingAndTheSecondOneConnection) {
    ASSERT_TRUE(ReadInto(kTwoWalls));
    const std::int32_t a = NewHostWall({0, 0, 4, 0});
    const std::int32_t b = NewHostWall({4, 0, 4, 3});
    Register(a, kWallA);
    EXPECT_TRUE(Export(a, kWallA));
    EXPECT_TRUE(ConnectionsOf(kWallA).empty()) << "B has no IfcWall yet";

    Register(b, kWallB);
    EXPECT_TRUE(Export(b, kWallB));
    const std::vector<IFC_RelConnectsPathElements_Hnd> connections = ConnectionsOf(kWallA);
    ASSERT_EQ(connections.size(), 1u);
    EXPECT_EQ(connections[0].GetRelatingElement().GetNumber(), kWallB);
    EXPECT_EQ(connections[0].GetRelatedElement().GetNumber(), kWallA);
    EXPECT_EQ(ConnectionsOf(kWallB).size(), 1u);
}

// Walls 1 to 6 stand apart; wall 7 (IfcWall A) and wall 8 (IfcWall B) meet as each case puts
// them. B is exported each time: its earlier connection goes, one new one takes its place.
TEST_F(WallConnectionsTest, EachListOfTheHostGivesItsConnectionTypes) {
    ASSERT_TRUE(ReadInto(kTwoWalls));
    for (int k = 1; k <= 6; ++k) NewHostWall({0.0, 100.0 * k, 4.0, 100.0 * k});
    const std::int32_t other = NewHostWall({0, 0, 4, 0});
    const std::int32_t self = NewHostWall({4, 0, 4, 3});
    ASSERT_EQ(other, 7);
    Register(other, kWallA);
    Register(self, kWallB);
    struct Case {
        const char* contact;
        Line otherLine;
        Line selfLine;
        std::uint32_t relating;
        std::uint32_t relatingType;
        std::uint32_t relatedType;
        bool relatedCurve;
    };
    const Case cases[] = {
        // -7 in B's start list; the outlines, cut on the mitre of the corner, share it whole
        {"start on the other's end",
         {0, 0, 4, 0},
         {4, 0, 4, 3},
         kWallB,
         kConnectionStart,
         kConnectionAtEnd,
         true},
        // +7 in B's end list; the end faces coincide
        {"end on the other's start",
         {4, 0, 8, 0},
         {0, 0, 4, 0},
         kWallB,
         kConnectionAtEnd,
         kConnectionStart,
         true},
        // B's end on A's reference line: the shared piece is B's whole end face
        {"end on the other's path",
         {0, 0, 8, 0},
         {4, -3, 4, 0},
         kWallB,
         kConnectionAtEnd,
         kConnectionAtPath,
         false},
        // A's end on B's reference line: A relates, only its curve is made
        {"the other's end on the path",
         {4, -3, 4, 0},
         {0, 0, 8, 0},
         kWallA,
         kConnectionAtEnd,
         kConnectionAtPath,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.contact);
        MoveHostWall(other, c.otherLine);
        MoveHostWall(self, c.selfLine);
        EXPECT_TRUE(Export(self, kWallB));
        const std::vector<IFC_RelConnectsPathElements_Hnd> connections = ConnectionsOf(kWallB);
        ASSERT_EQ(connections.size(), 1u);
        const IFC_RelConnectsPathElements_Hnd& connection = connections[0];
        EXPECT_EQ(connection.GetRelatingElement().GetNumber(), c.relating);
        EXPECT_EQ(connection.GetRelatedElement().GetNumber(),
                  c.relating == kWallA ? kWallB : kWallA);
        EXPECT_EQ(connection.GetRelatingConnectionType(), c.relatingType);
        EXPECT_EQ(connection.GetRelatedConnectionType(), c.relatedType);
        const std::string geometry = Record(Data(), connection.GetConnectionGeometry().GetNumber());
        EXPECT_EQ(geometry.rfind(",$)") == std::string::npos, c.relatedCurve) << geometry;
    }
}

TEST_F(WallConnectionsTest, TheSharedPieceIsWrittenInEachWallsOwnFrame) {
    ASSERT_TRUE(ReadInto(kTwoWalls));
    Register(NewHostWall({0, 0, 4, 0}), kWallA);
    Register(NewHostWall({4, 0, 8, 0}), kWallB);
    EXPECT_TRUE(Export(2, kWallB));
    const std::string data = Data();
    EXPECT_EQ(data.substr(data.find("#16=")),
              "#16=IFCCARTESIANPOINT((0.,300.));\n"
              "#17=IFCCARTESIANPOINT((0.,0.));\n"
              "#18=IFCPOLYLINE((#16,#17));\n"
              "#19=IFCCARTESIANPOINT((4000.,300.));\n"
              "#20=IFCCARTESIANPOINT((4000.,0.));\n"
              "#21=IFCPOLYLINE((#19,#20));\n"
              "#22=IFCLINECONNECTIONGEOMETRY('00001000000000000000',$,(),(),(),#18,#21);\n"
              "#23=IFCRELCONNECTSPATHELEMENTS('00002000000000000000',$,(),.F.,.F.,#22,#11,#7,(),"
              "(),.START.,.ATEND.);\n");
}

// The file joins A and B where the host holds no contact (a crossing, an end a rounding off the
// other's line): exported again into it, B keeps the file's connection while both walls stand
// and their lines touch at the file's raster (half a millimetre for its whole millimetres), and
// drops it once they do not, as when A no longer stands in the host.
struct FileJoinCase {
    const char* join;
    Line selfLine;
    bool deleteOther;
    bool stays;
};

class FileConnectionTest : public WallConnectionsTest,
                           public ::testing::WithParamInterface<FileJoinCase> {};

TEST_P(FileConnectionTest, StaysWhileBothWallsStandAndMeet) {
    const FileJoinCase& c = GetParam();
    ASSERT_TRUE(ReadInto(std::string(kTwoWalls) + kConnection));
    SetImportFile(&file_);
    const std::int32_t other = NewHostWall({0, 0, 6, 0});
    std::int32_t self = NewHostWall(c.selfLine);
    Register(other, kWallA);
    Register(self, kWallB);
    if (c.deleteOther) {
        ASSERT_EQ(host_.State().Part<HostProject>().elements.Delete(WallTypeId(), other), 0u);
        --self;
    }
    EXPECT_TRUE(Export(self, kWallB));
    const std::vector<IFC_RelConnectsPathElements_Hnd> connections = ConnectionsOf(kWallB);
    ASSERT_EQ(connections.size(), c.stays ? 1u : 0u);
    if (c.stays) {
        EXPECT_EQ(connections[0].GetNumber(), 16u) << "the file's own";
    }
}

const FileJoinCase kFileJoins[] = {
    {"CrossingWithinBoth", {3, -1.5, 3, 3}, false, true},
    {"StartARoundingBesideTheLine", {3, 3e-5, 3, 3}, false, true},
    {"EndARoundingPastTheOthersEnd", {6.0004, -1.5, 6.0004, 3}, false, true},
    {"EndPastTheFilesRaster", {6.0008, -1.5, 6.0008, 3}, false, false},
    {"CrossingBeyondTheOthersEnd", {7, -1.5, 7, 3}, false, false},
    {"StartAwayFromTheLine", {3, 0.5, 3, 3}, false, false},
    {"Parallel", {0, 1, 6, 1}, false, false},
    {"OtherWallDeleted", {3, -1.5, 3, 3}, true, false},
};

INSTANTIATE_TEST_SUITE_P(Joins, FileConnectionTest, ::testing::ValuesIn(kFileJoins),
                         [](const ::testing::TestParamInfo<FileJoinCase>& info) {
                             return std::string(info.param.join);
                         });

TEST_F(WallConnectionsTest, AnExportedWallDeletesItsOldConnectionsBothWays) {
    ASSERT_TRUE(ReadInto(std::string(kTwoWalls) + kConnection +
                         "#17=IFCRELCONNECTSPATHELEMENTS('0ConnRel000000000017',#1,(),.F.,.F.,$,"
                         "#11,#7,(),(),.START.,.ATEND.);\n"));
    EXPECT_TRUE(DeleteWallConnections(Wall(kWallA)));
    EXPECT_TRUE(ConnectionsOf(kWallA).empty());
    EXPECT_TRUE(ConnectionsOf(kWallB).empty());
    const std::string data = Data();
    EXPECT_EQ(Record(data, 16), "");
    EXPECT_EQ(Record(data, 17), "");
    EXPECT_TRUE(DeleteWallConnections(IFC_Wall_Hnd())) << "nothing to delete";
}

TEST_F(WallConnectionsTest, AWallWithoutRelationsWritesNothing) {
    ASSERT_TRUE(ReadInto(kTwoWalls));
    PagedArray<P3Vector> outline;
    EXPECT_FALSE(
        ReadWallRelations(5, &outline, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr));
    EXPECT_EQ(outline.Count(), 0);
    Register(NewHostWall({0, 0, 4, 0}), kWallA);
    EXPECT_FALSE(ExportWallConnection(builder_, Wall(kWallB), outline, kConnectionStart,
                                      kConnectionAtEnd, 5))
        << "no host wall 5";
    EXPECT_FALSE(ExportWallConnection(builder_, Wall(kWallB), outline, kConnectionStart,
                                      kConnectionAtEnd, std::numeric_limits<std::int32_t>::min()));
}

TEST_F(WallConnectionsTest, JoiningMovesTheNearerEndsOntoTheCrossing) {
    ASSERT_TRUE(ReadInto(kTwoWalls));
    const std::int32_t first = NewHostWall({0, 0, 1, 0});
    const std::int32_t second = NewHostWall({0, 1, 1, 1});
    Register(first, kWallA);
    Register(second, kWallB);
    struct Case {
        const char* join;
        Line wall1, wall2;
        std::uint32_t type1, type2;
        bool answer;
        Line moved1, moved2;
    };
    const Case cases[] = {
        {"both ends move",
         {0, 0, 3.95, 0},
         {4, 0.5, 4, 3},
         kConnectionAtEnd,
         kConnectionStart,
         true,
         {0, 0, 4, 0},
         {4, 0, 4, 3}},
        {"too far: nothing moves",
         {0, 0, 3.95, 0},
         {4, 1.5, 4, 3},
         kConnectionAtEnd,
         kConnectionStart,
         false,
         {0, 0, 3.95, 0},
         {4, 1.5, 4, 3}},
        {"the crossing snaps to a start",
         {0, 0, 3.95, 0},
         {4, 0.05, 4, 3},
         kConnectionAtEnd,
         kConnectionStart,
         true,
         {0, 0, 4, 0.05},
         {4, 0.05, 4, 3}},
        {"a path wall stays",
         {0, 0, 4, 0},
         {2, 0.5, 2, 3},
         kConnectionAtPath,
         kConnectionStart,
         true,
         {0, 0, 4, 0},
         {2, 0, 2, 3}},
        {"parallel",
         {0, 0, 4, 0},
         {0, 1, 4, 1},
         kConnectionAtEnd,
         kConnectionStart,
         false,
         {0, 0, 4, 0},
         {0, 1, 4, 1}},
        {"already met",
         {0, 0, 4, 0},
         {4, 0, 4, 3},
         kConnectionAtEnd,
         kConnectionStart,
         true,
         {0, 0, 4, 0},
         {4, 0, 4, 3}},
    };
    ElemRecords records = AllocRecords(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.join);
        MoveHostWall(first, c.wall1);
        MoveHostWall(second, c.wall2);
        EXPECT_EQ(JoinHostWalls(records, Wall(kWallA), Wall(kWallB), c.type1, c.type2), c.answer);
        ExpectLine(HostWallLine(first), c.moved1);
        ExpectLine(HostWallLine(second), c.moved2);
    }
    FreeRecords(&records);
}

TEST_F(WallConnectionsTest, AWallWithoutHostElementJoinsNothing) {
    ASSERT_TRUE(ReadInto(kTwoWalls));
    Register(NewHostWall({0, 0, 3.95, 0}), kWallA);
    NewHostWall({4, 0.5, 4, 3});
    ElemRecords records = AllocRecords(2);
    EXPECT_TRUE(
        JoinHostWalls(records, Wall(kWallA), Wall(kWallB), kConnectionAtEnd, kConnectionStart));
    FreeRecords(&records);
    ExpectLine(HostWallLine(1), {0, 0, 3.95, 0});
}

// The import hands the file's connections through the exchange's slot to the walls; a plain
// element connection (#17) joins nothing.
TEST_F(WallConnectionsTest, TheImportJoinsTheWallsOfEachPathConnection) {
    ASSERT_TRUE(
        ReadInto(std::string(kTwoWalls) + kConnection +
                 "#17=IFCRELCONNECTSELEMENTS('0ConnRel000000000017',#1,(),.F.,.F.,$,#11,#7);\n"));
    Register(NewHostWall({0, 0, 3.95, 0}), kWallA);
    Register(NewHostWall({4, 0.5, 4, 3}), kWallB);
    const std::vector<IFC_RelConnectsElems_Hnd> connections = {
        InstanceNumbered<IFC_RelConnectsElems_Hnd>(file_, 16),
        InstanceNumbered<IFC_RelConnectsElems_Hnd>(file_, 17), IFC_RelConnectsElems_Hnd()};
    EXPECT_TRUE(ImportElementConnections(connections));
    ExpectLine(HostWallLine(1), {0, 0, 4, 0});
    ExpectLine(HostWallLine(2), {4, 0, 4, 3});
    EXPECT_FALSE(ImportWallConnections({IFC_RelConnectsElems_Hnd()})) << "no join tried";
}

// The host's outlines of the turned walls (metres), each corner on the file's raster: B's start
// edge lies along A's left face 6e-5 off its line, which only the file's raster takes as along.
TEST_F(WallConnectionsTest, WallsOfATurnedPlanMeetAlongEdgesAtTheFilesRaster) {
    ASSERT_TRUE(ReadInto(kTurnedWalls));
    const TouchRaster fileRaster = MeasureTouchRaster(file_, 1000.0, 0.0);
    EXPECT_NEAR(fileRaster.length, std::sqrt(2.0) * 1e-4, 1e-12);
    EXPECT_NEAR(fileRaster.angle, 1e-6, 1e-18);
    const PagedArray<P3Vector> outlineA = ArrayOf<P3Vector>(
        {{0, 0, 0}, {1.8541, 5.7063, 0}, {1.5688, 5.799, 0}, {-0.2853, 0.0927, 0}, {0, 0, 0}});
    const PagedArray<P3Vector> outlineB =
        ArrayOf<P3Vector>({{0.6417, 2.9459, 0},
                           {-3.1625, 4.1819, 0},
                           {-3.2552, 3.8966, 0},
                           {0.549, 2.6606, 0},
                           {0.6417, 2.9459, 0}});
    struct Case {
        const char* raster;
        TouchRaster touch;
        std::size_t connections;
    };
    const Case cases[] = {{"the host's own touch", TouchRaster(), 0}, {"the file's", fileRaster, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.raster);
        EXPECT_EQ(WriteWallConnection(builder_, Wall(kWallB), Wall(kWallA), kConnectionStart,
                                      kConnectionAtPath, outlineB, outlineA, c.touch),
                  c.connections == 1);
        const std::vector<IFC_RelConnectsPathElements_Hnd> connections = ConnectionsOf(kWallB);
        ASSERT_EQ(connections.size(), c.connections);
    }
    // B relates: the shared piece is its whole start edge.
    const IFC_RelConnectsPathElements_Hnd connection = ConnectionsOf(kWallB)[0];
    EXPECT_EQ(connection.GetRelatingElement().GetNumber(), kWallB);
    EXPECT_EQ(connection.GetRelatingConnectionType(), kConnectionStart);
    EXPECT_EQ(connection.GetRelatedConnectionType(), kConnectionAtPath);
}

// The turned walls placed 1 km out in a file with a direction of four decimals: each outline turns
// by up to 1e-4 about its own wall's placement, a few metres off, not about the origin 1 km away.
// B's start edge on A's left face makes a connection; 3 cm off it, none.
TEST_F(WallConnectionsTest, WallsFarOutMeetOnlyWithinTheTurnOverTheirReachFromTheirPlacements) {
    std::string data = kTurnedWalls;
    data.replace(data.find("#2=IFCCARTESIANPOINT((0.,0.,0.))"), 32,
                 "#2=IFCCARTESIANPOINT((1000000.,0.,0.))");
    data.replace(data.find("((641.7,2945.9,0.))"), 19, "((1000641.7,2945.9,0.))");
    ASSERT_TRUE(ReadInto(data + "#18=IFCDIRECTION((0.7071,0.7071,0.));\n"));
    const TouchRaster fileRaster = MeasureTouchRaster(file_, 1000.0, 0.0);
    EXPECT_NEAR(fileRaster.angle, 1e-4, 1e-18);
    auto far = [](double x, double y, double off) {
        // Off A's left face along its normal, on the file's 0.1 mm raster.
        return P3Vector(std::round((1000.0 + x - 0.951057 * off) * 1e4) / 1e4,
                        std::round((y + 0.309017 * off) * 1e4) / 1e4, 0.0);
    };
    const PagedArray<P3Vector> outlineA =
        ArrayOf<P3Vector>({far(0, 0, 0), far(1.8541, 5.7063, 0), far(1.5688, 5.799, 0),
                           far(-0.2853, 0.0927, 0), far(0, 0, 0)});
    struct Case {
        const char* what;
        double off;
        std::size_t connections;
    };
    const Case cases[] = {{"3 cm off A's face", 0.03, 0}, {"on A's face", 0.0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const PagedArray<P3Vector> outlineB = ArrayOf<P3Vector>(
            {far(0.6417, 2.9459, c.off), far(-3.1625, 4.1819, c.off), far(-3.2552, 3.8966, c.off),
             far(0.549, 2.6606, c.off), far(0.6417, 2.9459, c.off)});
        EXPECT_EQ(WriteWallConnection(builder_, Wall(kWallB), Wall(kWallA), kConnectionStart,
                                      kConnectionAtPath, outlineB, outlineA, fileRaster),
                  c.connections == 1);
        EXPECT_EQ(ConnectionsOf(kWallB).size(), c.connections);
    }
}
