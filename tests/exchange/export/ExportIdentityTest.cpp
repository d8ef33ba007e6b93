// Tests of the placement of library-part objects and meshes as exported, and of the GlobalId
// an exported element is written under.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "../ImportModelTest.h"
#include "addon/elements/ElementPlacement.h"
#include "addon/elements/ElementHostCalls.h"
#include "addon/elements/ElementTypeIds.h"
#include "addon/elements/ElementUserData.h"
#include "addon/ui/CXOptions.h"
#include "exchange/export/ExportIdentity.h"

namespace {

class ExportIdentityTest : public ImportModelTest {
protected:
    void SetUp() override {
        ImportModelTest::SetUp();
        records_ = AllocRecords(1);
        ASSERT_NE(records_, nullptr);
    }
    void TearDown() override {
        FreeRecords(&records_);
        SetOptionKeepGlobalIds(false);
        ImportModelTest::TearDown();
    }
    // A new host element of the type, with user data under the GlobalId when one is given;
    // answers its index.
    std::int32_t NewElement(std::int32_t type, const char* globalId = nullptr) {
        EXPECT_TRUE(GetElementDefaults(records_, 0, type, false));
        if (type == ObjectTypeId()) {
            EXPECT_TRUE(SetRecordPlacement(records_, 0, 0.0, 0.0, 0.0, 1.0, 2.0, 3.0, 1.0));
        }
        const std::int32_t created =
            globalId == nullptr ? CreateRecordElement(records_, 0)
                                : CreateRecordElementWithUserData(records_, 0, globalId, 8);
        EXPECT_EQ(created, 0);
        return GetRecordIndex(records_, 0);
    }
    static void ExpectRows(const Matrix3x4& m, const double (&rows)[3][4]) {
        for (int r = 0; r < 3; ++r) {
            for (int c = 0; c < 4; ++c) EXPECT_NEAR(m.rows[r][c], rows[r][c], 1e-12) << r << c;
        }
    }
    ElemRecords records_ = nullptr;
};

constexpr double kIdentity[3][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}};

TEST_F(ExportIdentityTest, ObjectPlacementTurnsAboutZAndMovesToItsPlace) {
    const std::int32_t index = NewElement(ObjectTypeId());
    ObjectView view{};
    Matrix3x4 placement;
    ASSERT_TRUE(GetLibPartPlacement(&view, index, ObjectTypeId(), &placement));
    ExpectRows(placement, {{0, -1, 0, 2}, {1, 0, 0, 3}, {0, 0, 1, 1}});
    EXPECT_EQ(view.posX, 2.0);
    EXPECT_EQ(view.level, 1.0);
}

TEST_F(ExportIdentityTest, OtherTypesAndMissingElementsKeepTheIdentityAndTheView) {
    const std::int32_t wall = NewElement(WallTypeId());
    ObjectView view{};
    view.posX = 7.0;
    Matrix3x4 placement;
    placement.SetRotationZ(1, 2, 3, 0.5);
    ASSERT_TRUE(GetLibPartPlacement(&view, wall, WallTypeId(), &placement));
    ExpectRows(placement, kIdentity);
    EXPECT_EQ(view.posX, 7.0) << "a wall has no object view";
    ASSERT_TRUE(GetLibPartPlacement(&view, 999, ObjectTypeId(), &placement));
    ExpectRows(placement, kIdentity);
    EXPECT_EQ(view.posX, 7.0);

    const std::int32_t mesh = NewElement(MeshTypeId());
    MeshView meshView{};
    meshView.furtherAttribute = 77;
    placement.SetRotationZ(1, 2, 3, 0.5);
    ASSERT_TRUE(GetMeshPlacement(&meshView, mesh, MeshTypeId(), &placement));
    ExpectRows(placement, kIdentity);
    EXPECT_NE(meshView.furtherAttribute, 77) << "the mesh's own view is copied";
}

// GUIDs of the test host are numbered; a kept GlobalId is the one stored with the element.
TEST_F(ExportIdentityTest, GlobalIdIsTheStoredOneOnlyWhenKeptAndTheElementsOwn) {
    const char kStored[] = "3vHRQ8oT0Hsm00051Mm0";
    NewElement(ObjectTypeId(), kStored);
    const std::string stored(kStored, 20);

    SetOptionKeepGlobalIds(false);
    const std::string first = GetElementGlobalId(records_, 0).Text();
    const std::string second = GetElementGlobalId(records_, 0).Text();
    EXPECT_NE(first, stored);
    EXPECT_NE(first, second) << "every export makes a new one";

    SetOptionKeepGlobalIds(true);
    EXPECT_EQ(std::string(GetElementGlobalId(records_, 0).Text()), stored);

    NewElement(ObjectTypeId());
    EXPECT_NE(std::string(GetElementGlobalId(records_, 0).Text()), stored)
        << "an element without user data of its own gets a new one";
}

// An element read from a product without a GlobalId holds an empty one: no product is written
// under it, and two such elements are written under two.
TEST_F(ExportIdentityTest, AnEmptyStoredGlobalIdGivesANewOneEachTime) {
    SetOptionKeepGlobalIds(true);
    NewElement(WallTypeId(), "");
    const std::string first = GetElementGlobalId(records_, 0).Text();
    NewElement(WallTypeId(), "");
    const std::string second = GetElementGlobalId(records_, 0).Text();
    EXPECT_EQ(first.size(), 20u);
    EXPECT_EQ(second.size(), 20u);
    EXPECT_NE(first, second);
}

}  // namespace
