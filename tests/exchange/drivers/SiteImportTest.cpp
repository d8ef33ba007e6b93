// Tests of the site import: the site's B-rep as one host element linked to the site, and the
// site's contents imported whatever became of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../ImportModelTest.h"
#include "addon/elements/ElementHostCalls.h"
#include "addon/elements/ElementTypeIds.h"
#include "addon/elements/ElementUserData.h"
#include "exchange/drivers/ProjectImport.h"
#include "exchange/registry/CXElementRegistry.h"
#include "platform/host/HostLibrary.h"
#include "tests/addon/elements/LibPartTestSupport.h"

namespace {

// Generated parts go to a library folder of the test.
class SiteImportTest : public ImportModelTest {
protected:
    void TearDown() override {
        ClearElementRegistry();
        ImportModelTest::TearDown();
    }
    void ImportFixture(const char* name) {
        ReadFixture(name);
        GetProjectData();
        CXImportContext context;
        context.project = First<IFC_Project_Hnd>();
        ImportProject(context);
    }
    std::int32_t HostCount(std::int32_t type) {
        return host_.State().Part<HostProject>().elements.Count(type);
    }
    std::vector<HostLibPart>& Parts() { return host_.State().Part<HostLibrary>().parts; }
    bool Reported(const std::string& text) {
        const std::vector<std::string> lines = ReportLines();
        return std::find(lines.begin(), lines.end(), text) != lines.end();
    }

    LibPartFolder folder_;
};

// The user data of host element 1 of the type: GlobalId and instance number.
std::pair<std::string, std::uint32_t> ElementUserData(std::int32_t type) {
    ElemRecords records = AllocRecords(1);
    SetRecordType(records, 0, type);
    SetRecordIndex(records, 0, 1);
    char globalId[kGlobalIdLength + 1] = {};
    std::uint32_t instance = 0;
    const bool read =
        GetRecordElement(records, 0) && GetRecordUserData(records, 0, globalId, &instance);
    FreeRecords(&records);
    return read ? std::make_pair(std::string(globalId), instance)
                : std::make_pair(std::string("<none>"), 0u);
}

TEST_F(SiteImportTest, ASiteBrepBecomesAnObjectOfAGeneratedPartLinkedToTheSite) {
    ImportFixture("site-brep.ifc");

    ASSERT_EQ(HostCount(ObjectTypeId()), 1);
    EXPECT_EQ(HostCount(MeshTypeId()), 0);
    EXPECT_EQ(ElementUserData(ObjectTypeId()),
              std::make_pair(std::string("2sSiteBrep0000000007"), 53u));
    const CXElementTable& objects = *FindElementTable(ObjectTypeId());
    ASSERT_EQ(objects.Count(), 1);
    EXPECT_EQ(objects.LinkAt(0).handle.GetNumber(), 53u);

    ASSERT_EQ(Parts().size(), 1u);
    EXPECT_EQ(Parts()[0].name.rfind("IFC151SI", 0), 0u) << Parts()[0].name;
    const HostLibSection* kind = Parts()[0].Section(tectora::FourCc("IFCS"), 0xFFFF);
    ASSERT_NE(kind, nullptr);
    EXPECT_EQ(std::string(kind->data.begin(), kind->data.end()), "IFCSITE_ARBITRARY");
    EXPECT_EQ(HostStoreys().size(), 1u) << "the site's building and storey";
}

// A site whose product shape gives no B-rep makes no element; its building is imported.
TEST_F(SiteImportTest, ASiteWithoutBrepCreatesNoElement) {
    ImportFixture("two-storeys.ifc");
    EXPECT_EQ(HostCount(ObjectTypeId()), 0);
    EXPECT_TRUE(Parts().empty());
    EXPECT_EQ(HostStoreys().size(), 2u);
    EXPECT_EQ(ReportLines(), std::vector<std::string>{});
}

TEST_F(SiteImportTest, ARefusedCreationIsReportedAndTheContentsStillImported) {
    host_.Host().FailSlot(tectora::kSlotElementCreate, tectora::APIERR_FAILURE);
    ImportFixture("site-brep.ifc");

    EXPECT_TRUE(Reported("ERROR CreateAPI_Element: " +
                         std::to_string(static_cast<long>(tectora::APIERR_FAILURE))))
        << ::testing::PrintToString(ReportLines());
    EXPECT_EQ(HostCount(ObjectTypeId()), 0);
    EXPECT_EQ(FindElementTable(ObjectTypeId())->Count(), 0);
    EXPECT_EQ(HostStoreys().size(), 1u);
}

TEST_F(SiteImportTest, AMeshParameterSetMakesTheSiteAHostMesh) {
    ImportFixture("site-mesh.ifc");
    EXPECT_EQ(HostCount(MeshTypeId()), 1);
    EXPECT_EQ(HostCount(ObjectTypeId()), 0);
    EXPECT_TRUE(Parts().empty());
    EXPECT_EQ(ElementUserData(MeshTypeId()),
              std::make_pair(std::string("2sSiteBrep0000000007"), 53u));
}

}  // namespace
