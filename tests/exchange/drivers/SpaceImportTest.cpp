// Tests of the space import: the representation that decides, the zone's name and number from
// the property sets, the host element with its user data and registry link, and refusals.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "../ImportModelTest.h"
#include "../ProductExtrusionDouble.h"
#include "addon/elements/ElementBuilders.h"
#include "addon/elements/ElementHostCalls.h"
#include "addon/elements/ElementTypeIds.h"
#include "addon/elements/ElementUserData.h"
#include "exchange/drivers/SpaceImport.h"
#include "exchange/identity/UserData.h"
#include "exchange/properties/ElementParams.h"
#include "exchange/registry/CXElementRegistry.h"
#include "platform/host/HostLibrary.h"
#include "platform/host/HostProject.h"
#include "tests/addon/elements/LibPartTestSupport.h"

namespace {

// A space #30 whose product shape #20 holds one representation per listed type (each a
// bounding box of 4000 x 5000 x 2500 millimetres), or no shape for an empty list; the
// property sets given follow as instances from #40 on and are referenced as the lists say.
struct SpaceText {
    std::vector<const char*> representationTypes = {".STANDARD."};
    std::string typeDefinitions = "()";
    std::string occurrences = "()";
    std::string properties;
};

SpaceText Shaped(std::vector<const char*> types) {
    SpaceText space;
    space.representationTypes = std::move(types);
    return space;
}

std::string SpaceData(const SpaceText& space) {
    std::string data =
        "#1=IFCOWNERHISTORY(1,1,'TEST','Office',$);\n#2=IFCCARTESIANPOINT((1000.,2000.,0.));\n"
        "#3=IFCDIRECTION((0.,0.,1.));\n#4=IFCAXIS2PLACEMENT3D(#2,#3,$);\n"
        "#5=IFCLOCALPLACEMENT('2sSpaceImport0000001',$,#4);\n"
        "#6=IFCBOUNDINGBOX(#2,4000.,5000.,2500.);\n"
        "#7=IFCREPRESENTATIONCONTEXT('2sSpaceImport0000002',.DESIGN.,.ISOMETRIC.,4);\n"
        "#11=IFCSPACEBOUNDARY('2sSpaceImport0000003',#1,(),(),(),#5,$,$,$,.F.,$);\n";
    std::string representations;
    for (std::size_t k = 0; k < space.representationTypes.size(); ++k) {
        const std::string number = "#" + std::to_string(12 + k);
        data +=
            number + "=IFCSHAPEREPRESENTATION((#6),#7," + space.representationTypes[k] + ",$);\n";
        representations += (k == 0 ? "" : ",") + number;
    }
    const bool shaped = !space.representationTypes.empty();
    if (shaped)
        data += "#20=IFCPRODUCTSHAPE('2sSpaceImport0000004',(" + representations + "),$);\n";
    data += "#30=IFCSPACE('2sSpaceImport0000005',#1," + space.typeDefinitions + "," +
            space.occurrences + ",(),#5," + (shaped ? "#20" : "$") +
            ",$,$,.OCCUPIED.,(#11),$,$,$,$);\n";
    return data + space.properties;
}

// A "CommonSpaceProperties" set numbered n with the given members, each a property text.
std::string CommonSet(int n, const std::string& members) {
    return "#" + std::to_string(n) + "=IFCPROPERTYSET('2sSpaceProps" +
           std::to_string(10000000 + n) + "','CommonSpaceProperties',(" + members + "));\n";
}

class SpaceImportTest : public ImportModelTest {
protected:
    void SetUp() override {
        ImportModelTest::SetUp();
        ClearElementRegistry();
    }
    void TearDown() override {
        ClearElementRegistry();
        ImportModelTest::TearDown();
    }
    IFC_Space_Hnd TheSpace() { return Number<IFC_Space_Hnd>(30); }
    std::vector<HostLibPart>& Parts() { return host_.State().Part<HostLibrary>().parts; }
    std::int32_t HostCount(std::int32_t type) {
        return host_.State().Part<HostProject>().elements.Count(type);
    }

    ProductExtrusionInstall extrusion_;
    LibPartFolder folder_;
};

TEST_F(SpaceImportTest, TheFirstStandardAdvancedOrArbitraryRepresentationDecides) {
    struct Case {
        const char* name;
        std::vector<const char*> types;
        std::int32_t kind;  // handed to the extrusion model; 0 when none was built
        const char* kindText;
        std::size_t parts;
    };
    const Case cases[] = {
        {"bounding box then standard", {".BOUNDINGBOX.", ".STANDARD."}, 2, "IFCSPACE_STANDARD", 0},
        {"unset then standard", {"$", ".STANDARD."}, 2, "IFCSPACE_STANDARD", 0},
        {"advanced before standard", {".ADVANCED.", ".STANDARD."}, 3, "IFCSPACE_ADVANCED", 0},
        {"arbitrary", {".ARBITRARY."}, 0, "", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReadData(SpaceData(Shaped(c.types)), false);  // an unset type is not valid
        ProductExtrusionInstall fresh;
        const std::size_t partsBefore = Parts().size();
        ElemRecords records = AllocRecords(1);
        EXPECT_EQ(CreateSpaceElement(TheSpace(), records, 0), 0);
        EXPECT_EQ(gExtrusionLog.representationKind, c.kind);
        EXPECT_EQ(gExtrusionLog.kindText, c.kindText);
        EXPECT_EQ(GetRecordType(records, 0), ObjectTypeId());
        ASSERT_EQ(Parts().size() - partsBefore, c.parts);
        if (c.parts == 1) {
            EXPECT_EQ(Parts().back().name.rfind("IFC151SP", 0), 0u) << Parts().back().name;
            const HostLibSection* kind = Parts().back().Section(tectora::FourCc("IFCS"), 0xFFFF);
            ASSERT_NE(kind, nullptr);
            EXPECT_EQ(std::string(kind->data.begin(), kind->data.end()), "IFCSPACE_ARBITRARY");
        } else {
            EXPECT_EQ(gExtrusionLog.furtherText, "SP");
        }
        FreeRecordMemo(records, 0);
        FreeRecords(&records);
    }
}

TEST_F(SpaceImportTest, ASpaceWithoutUsableShapeCreatesAndReportsNothing) {
    const std::vector<std::vector<const char*>> shapes = {{".BOUNDINGBOX."}, {"$"}, {}};
    for (const std::vector<const char*>& types : shapes) {
        SCOPED_TRACE(types.size());
        ReadData(SpaceData(Shaped(types)), false);  // an unset type is not valid
        ImportSpace(TheSpace());
        EXPECT_TRUE(gExtrusionLog.calls.empty());
        EXPECT_EQ(HostCount(ObjectTypeId()) + HostCount(ZoneTypeId()), 0);
        EXPECT_EQ(ReportLines(), std::vector<std::string>{});
        const UserData* data = FindUserData(TheSpace());
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(data->Kind(), 17u);
        EXPECT_EQ(data->InstanceNumber(), 30u);
    }
}

TEST_F(SpaceImportTest, ABrepSpaceBecomesARegisteredObjectWithTheSpacesIdentity) {
    ReadData(SpaceData(Shaped({".ARBITRARY."})));
    ImportSpace(TheSpace());
    ASSERT_EQ(HostCount(ObjectTypeId()), 1);
    EXPECT_EQ(ReportLines(), std::vector<std::string>{});
    std::uint32_t key = 0;
    ASSERT_TRUE(FindElementKey(TheSpace(), ObjectTypeId(), &key));

    ElemRecords records = AllocRecords(1);
    SetRecordType(records, 0, ObjectTypeId());
    SetRecordElemId(records, 0, key);
    ASSERT_TRUE(GetRecordElement(records, 0));
    char globalId[21] = {};
    std::uint32_t instance = 0;
    ASSERT_TRUE(GetRecordUserData(records, 0, globalId, &instance));
    EXPECT_STREQ(globalId, "2sSpaceImport0000005");
    EXPECT_EQ(instance, 30u);
    FreeRecords(&records);
    const UserData* data = FindUserData(TheSpace());
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->Kind(), 17u);
}

TEST_F(SpaceImportTest, ARefusedCreationIsReportedAndNotRegistered) {
    ReadData(SpaceData(Shaped({".ARBITRARY."})));
    host_.Host().FailSlot(tectora::kSlotElementCreate, tectora::APIERR_FAILURE);
    ImportSpace(TheSpace());
    EXPECT_EQ(ReportLines(),
              std::vector<std::string>{"Error:   Creation of Space element failed !\r"});
    std::uint32_t key = 0;
    EXPECT_FALSE(FindElementKey(TheSpace(), ObjectTypeId(), &key));
    EXPECT_EQ(FindUserData(TheSpace())->Kind(), 17u);
}

// The name and number of a zone after ReadSpaceProperties, from the sets given.
struct PropertyCase {
    const char* name;
    SpaceText space;
    std::string zoneName;
    std::string zoneNumber;
};

TEST_F(SpaceImportTest, OccurrenceValuesOverrideTypeValuesAndLaterSetsEarlierOnes) {
    const std::string typeSets =
        "#40=IFCPROPERTYTYPEDEF('2sSpaceProps00000040',#1,'Pset_SpaceOccupied','IfcSpace',$,$,"
        ".CROSSDOMAIN.,(#41),$);\n#41=IFCSHAREDPROPERTYSET('2sSpaceProps00000041','Shared',"
        "(#42));\n" +
        CommonSet(42, "#43,#44") +
        "#43=IFCSIMPLEPROPERTY('SpaceName',IFCDESCRIPTIVEMEASURE('Type name'));\n"
        "#44=IFCSIMPLEPROPERTY('SpaceNumber',IFCDESCRIPTIVEMEASURE('T1'));\n";
    const std::string occurrence =
        [](int n, const char* members) {
            return "#" + std::to_string(n) + "=IFCOCCURRENCEPROPERTYSET('2sSpaceProps000000" +
                   std::to_string(n) + "','Pset_SpaceOccupied',(" + members + "),#40);\n";
        }(50, "#51") +
        CommonSet(51, "#52") +
        "#52=IFCSIMPLEPROPERTY('SpaceName',IFCDESCRIPTIVEMEASURE("
        "'Occurrence name'));\n";
    const std::string laterOccurrence =
        "#60=IFCOCCURRENCEPROPERTYSET('2sSpaceProps00000060','Pset_SpaceOccupied',(#61),#40);\n" +
        CommonSet(61, "#62,#63") +
        "#62=IFCSIMPLEPROPERTY('SpaceName',IFCSTRING('not descriptive'));\n"
        "#63=IFCSIMPLEPROPERTY('SpaceNumber',IFCDESCRIPTIVEMEASURE('"
        "A number longer than twenty-four'));\n";
    const PropertyCase cases[] = {
        {"type values", {{".STANDARD."}, "(#40)", "()", typeSets}, "Type name", "T1"},
        {"occurrence overrides type",
         {{".STANDARD."}, "(#40)", "(#50)", typeSets + occurrence},
         "Occurrence name",
         "T1"},
        {"a later set empties the name and cuts the number",
         {{".STANDARD."}, "(#40)", "(#50,#60)", typeSets + occurrence + laterOccurrence},
         "",
         "A number longer than twe"},
    };
    for (const PropertyCase& c : cases) {
        SCOPED_TRACE(c.name);
        ReadData(SpaceData(c.space));
        ElemRecords records = AllocRecords(1);
        ASSERT_TRUE(SetupImportElement(records, 0, ZoneTypeId()));
        EXPECT_TRUE(ReadSpaceProperties(TheSpace(), records, 0));
        EXPECT_EQ(std::string(GetZoneNameField(records, 0)), c.zoneName);
        EXPECT_EQ(std::string(GetZoneNumberField(records, 0)), c.zoneNumber);
        FreeRecordMemo(records, 0);
        FreeRecords(&records);
    }
}

TEST_F(SpaceImportTest, ALongSpaceNameIsCopiedOnlyWithinItsBuffer) {
    const std::string longName(300, 'N');
    ReadData(SpaceData({{".STANDARD."},
                        "()",
                        "(#50)",
                        "#40=IFCPROPERTYTYPEDEF('2sSpaceProps00000040',#1,'Pset_SpaceOccupied',"
                        "'IfcSpace',$,$,.CROSSDOMAIN.,(),$);\n"
                        "#50=IFCOCCURRENCEPROPERTYSET('2sSpaceProps00000050','Pset_SpaceOccupied',"
                        "(#51),#40);\n" +
                            CommonSet(51, "#52,#53") +
                            "#52=IFCSIMPLEPROPERTY('SpaceName',IFCDESCRIPTIVEMEASURE('" + longName +
                            "'));\n#53=IFCSIMPLEPROPERTY('SpaceNumber',"
                            "IFCDESCRIPTIVEMEASURE('7'));\n"}));
    ElemRecords records = AllocRecords(1);
    ASSERT_TRUE(SetupImportElement(records, 0, ZoneTypeId()));
    ReadSpaceProperties(TheSpace(), records, 0);
    EXPECT_EQ(std::string(GetZoneNameField(records, 0)), std::string(24, 'N'));
    EXPECT_EQ(std::string(GetZoneNumberField(records, 0)), "7");
    FreeRecordMemo(records, 0);
    FreeRecords(&records);

    const IFC_SimpleProperty_Hnd property = Number<IFC_SimpleProperty_Hnd>(52);
    char text[8];
    std::memset(text, 'x', sizeof text);
    EXPECT_TRUE(GetDescriptiveText(property, text, 5));
    EXPECT_STREQ(text, "NNNN");
    EXPECT_EQ(text[5], 'x') << "nothing past the buffer is written";
}

}  // namespace
