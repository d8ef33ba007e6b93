// Tests of the import dispatcher: translators by exact leaf entity, reported object kinds, and
// the codes that are skipped in silence.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exchange/import/ImportDispatcher.h"
#include "exchange/import/ImportReports.h"
#include "tests/addon/host/AddOnTestHost.h"
#include "tests/entities/EntitiesTestSupport.h"

namespace {

std::vector<const IFC_Instance*> gTranslated;

void RecordTranslated(CXImportContext& context, const IFC_Obj_Hnd& object) {
    EXPECT_EQ(context.storey.Instance(), nullptr);
    gTranslated.push_back(object.Instance());
}

class ImportDispatcherTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(host_.Start());
        gTranslated.clear();
    }
    std::vector<std::string> ReportLines() {
        std::vector<std::string> lines;
        for (const HostReportLine& line : host_.State().reportWindow) lines.push_back(line.text);
        return lines;
    }
    // Dispatches a stand-alone instance of the leaf with that instance number.
    void Dispatch(std::uint32_t leaf, std::uint32_t number) {
        TestInstance instance(leaf);
        instance.Record().number_ = number;
        DispatchImportObject(IFC_Obj_Hnd(&instance.Record()), context_);
    }

    AddOnTestHost host_;
    CXImportContext context_;
};

TEST_F(ImportDispatcherTest, ReportsTheObjectKindsAnImportDoesNotProcess) {
    Dispatch(185, 7);
    Dispatch(162, 3);
    Dispatch(118, 1);
    // The report window gets each line without its LF.
    EXPECT_EQ(ReportLines(),
              (std::vector<std::string>{
                  "Warning: This kind of IfcObject #7 (LeafType = 185, LeafName = 'IFCZONE') is "
                  "not processed yet !\r",
                  "Warning: This kind of IfcObject #3 (LeafType = 162, LeafName = 'IFCSITE') is "
                  "not processed yet !\r",
                  "Warning: This kind of IfcObject #1 (LeafType = 118, LeafName = 'IFCPROJECT') "
                  "is not processed yet !\r"}));
}

TEST_F(ImportDispatcherTest, SkipsOtherCodesAndNullHandlesInSilence) {
    // An opening, a containment, a placement, a plain product and a building element that is no
    // wall: no translator, no message.
    for (std::uint32_t leaf : {103u, 139u, 88u, 116u, 30u, 0u}) {
        SCOPED_TRACE(leaf);
        Dispatch(leaf, 9);
    }
    DispatchImportObject(IFC_Obj_Hnd(), context_);
    TestInstance untyped(IFC_InstanceTypeRegistry::ForLeaf(185));
    untyped.Record().type_ = nullptr;
    DispatchImportObject(IFC_Obj_Hnd(&untyped.Record()), context_);
    untyped.Record().type_ = IFC_InstanceTypeRegistry::ForLeaf(185);
    EXPECT_TRUE(ReportLines().empty());
}

TEST_F(ImportDispatcherTest, CallsAnInstalledTranslatorOnceForItsCodeOnly) {
    EXPECT_FALSE(InstallImportTranslator(18, &RecordTranslated));
    EXPECT_FALSE(InstallImportTranslator(186, &RecordTranslated));
    EXPECT_FALSE(InstallImportTranslator(181, nullptr));
    ASSERT_TRUE(InstallImportTranslator(181, &RecordTranslated));
    TestInstance wall(181);
    DispatchImportObject(IFC_Obj_Hnd(&wall.Record()), context_);
    Dispatch(30, 2);  // its supertype, IfcBuildingElement, has no translator
    ASSERT_EQ(gTranslated.size(), 1u);
    EXPECT_EQ(gTranslated[0], &wall.Record());
    EXPECT_TRUE(ReportLines().empty());
}

TEST_F(ImportDispatcherTest, ReportsAnObjectWithoutEntityAsNone) {
    ReportUnprocessedObject(context_, IFC_Obj_Hnd());
    TestInstance zone(185);
    zone.Record().number_ = 5;
    zone.Record().flags_ |= IFC_Instance::kDeleted;
    ReportUnprocessedObject(context_, IFC_Obj_Hnd(&zone.Record()));
    const std::string none =
        "Warning: This kind of IfcObject #0 (LeafType = 187, LeafName = 'IFC__NONE_PIT') is not "
        "processed yet !\r";
    EXPECT_EQ(ReportLines(), (std::vector<std::string>{none, none}));
}

}  // namespace
