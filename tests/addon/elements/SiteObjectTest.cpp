// Tests of finding the host element that stands for the IFC site.
#include <gtest/gtest.h>

#include <filesystem>

#include "ElementsTestHost.h"
#include "LibPartTestSupport.h"
#include "addon/elements/ElementFields.h"
#include "addon/elements/ElementHostCalls.h"
#include "addon/elements/ElementTypeIds.h"
#include "addon/elements/SiteObject.h"
#include "addon/ui/CXOptions.h"

namespace site_object_test {

namespace {

class SiteObjectTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(host_.Started());
        folder_ = std::filesystem::temp_directory_path() / "site_object_test";
        std::filesystem::create_directories(folder_);
        Portway::SetSpecialFolder(kIOSpecialOptions, folder_.string().c_str());
        FreeOptions();
        HostState& state = host_.Host().State();
        AddHostPart(state, 4, "Tree");
        AddHostPart(state, 4, "ifc200site-old");
        AddHostPart(state, 4, "IFC_Site");
    }
    void TearDown() override {
        FreeOptions();
        Portway::SetSpecialFolder(kIOSpecialOptions, nullptr);
        std::filesystem::remove_all(folder_);
    }
    void CreateElement(std::int32_t type, std::int32_t libPart) {
        ElemRecords records = AllocRecords(1);
        GetElementDefaults(records, 0, type, false);
        WriteRecordField<std::int32_t>(GetRecordPtr(records, 0)->element, 208, libPart);
        ASSERT_EQ(CreateRecordElement(records, 0), 0);
        FreeRecords(&records);
    }

    ElementsTestHost host_;
    std::filesystem::path folder_;
};

}  // namespace

TEST_F(SiteObjectTest, ChoosesTheSiteElementByMode) {
    CreateElement(ObjectTypeId(), 1);
    CreateElement(ObjectTypeId(), 2);
    CreateElement(MeshTypeId(), 0);
    CreateElement(MeshTypeId(), 0);
    host_.Project().elements.SetFilter(MeshTypeId(), 1, false);

    struct Case {
        std::int32_t mode;
        bool found;
        std::int32_t type;
        std::int32_t index;
    };
    const Case cases[] = {
        {1, false, 0, 0}, {2, true, MeshTypeId(), 2}, {3, true, ObjectTypeId(), 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        GetOptions()->siteMode = c.mode;
        std::int32_t type = 0, index = 0;
        EXPECT_EQ(FindSiteObject(&type, &index), c.found);
        EXPECT_EQ(type, c.type);
        EXPECT_EQ(index, c.index);
    }
}

}  // namespace site_object_test
