// Tests of entity-only select values: sharing of cells, comparison, membership checks, swap form.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "step/store/IFC_ValidationContext.h"
#include "step/values/IFC_Select.h"
#include "tests/step/values/SchemaText.h"
#include "tests/step/values/ValueTestSupport.h"

namespace ifc_select_test {

namespace {

constexpr std::uint32_t kPerson = 106;
constexpr std::uint32_t kWall = 181;

struct SelectType {
    const char* schemaName;
    const IFC_SelectMembers& members;
};

const SelectType kSelectTypes[] = {
    {"IfcActorSelect", IFC_ActorSelect::MemberList()},
    {"IfcAxis2Placement", IFC_Axis2Placement::MemberList()},
    {"IfcBooleanOperand", IFC_BooleanOperand::MemberList()},
    {"IfcCsgSelect", IFC_CsgSelect::MemberList()},
    {"IfcDateTimeSelect", IFC_DateTimeSelect::MemberList()},
    {"IfcMaterialSelect", IFC_MaterialSelect::MemberList()},
    {"IfcObjectWithPlacementSelect", IFC_ObjectWithPlacementSelect::MemberList()},
    {"IfcReferenceCurveSelect", IFC_ReferenceCurveSelect::MemberList()},
    {"IfcReferencePointSelect", IFC_ReferencePointSelect::MemberList()},
    {"IfcUnit", IFC_Unit::MemberList()},
};

std::vector<std::string> Messages(const IFC_ActorSelect& value, bool* passed) {
    CapturedMessages messages;
    IFC_ValidationContext context;
    context.Set(30, 4);
    *passed = value.Validate(context);
    return messages.Texts();
}

}  // namespace

TEST(IFC_SelectTest, MemberListsAndCodesAgreeWithTheSchemaSource) {
    const SchemaText schema = SchemaText::Load();
    for (const SelectType& type : kSelectTypes) {
        SCOPED_TRACE(type.schemaName);
        const auto declared = schema.selects.find(type.schemaName);
        ASSERT_NE(declared, schema.selects.end());
        std::string text;
        for (const std::string& member : declared->second) {
            text += (text.empty() ? "" : ", ") + member;
        }
        EXPECT_EQ(text, type.members.text);
        ASSERT_EQ(type.members.count, declared->second.size());
        for (std::uint32_t i = 0; i < type.members.count; ++i) {
            EXPECT_EQ(type.members.entities[i], schema.EntityCode(declared->second[i]));
        }
    }
}

TEST(IFC_SelectTest, CopiesShareTheCellUntilItIsSaturated) {
    TestInstances instances;
    IFC_ActorSelect first{IFC_Hnd(instances.Make(1, {kPerson}))};
    std::vector<IFC_ActorSelect> copies(255, first);
    EXPECT_EQ(first.ShareCount(), 255);
    IFC_ActorSelect extra = first;
    EXPECT_NE(extra.GetCell(), first.GetCell());
    EXPECT_EQ(extra.ShareCount(), 0);
    EXPECT_EQ(extra.Reference(), first.Reference());
    copies.clear();
    EXPECT_EQ(first.ShareCount(), 0);
    // Releasing all holders frees each cell once (checked by the sanitizer build).
}

TEST(IFC_SelectTest, AssigningTheHeldValueKeepsTheCount) {
    TestInstances instances;
    IFC_ActorSelect value{IFC_Hnd(instances.Make(1, {kPerson}))};
    IFC_ActorSelect holder = value;
    holder = value;
    EXPECT_EQ(value.ShareCount(), 1);
    holder.Release();
    holder.Release();
    EXPECT_FALSE(holder.IsSet());
    EXPECT_EQ(value.ShareCount(), 0);
}

TEST(IFC_SelectTest, SelectFromUnsetReferenceIsSetWithoutInstance) {
    IFC_ActorSelect value{IFC_Hnd()};
    EXPECT_TRUE(value.IsSet());
    EXPECT_FALSE(value.Reference().IsSet());
    EXPECT_EQ(value.ByteSize(), 6u);
    EXPECT_EQ(IFC_ActorSelect().ByteSize(), 0u);
}

TEST(IFC_SelectTest, ComparesThreeValued) {
    TestInstances instances;
    IFC_Instance* a = instances.Make(1, {kPerson});
    IFC_Instance* b = instances.Make(2, {kPerson});
    IFC_Instance* gone = instances.Make(3, {kPerson});
    IFC_Hnd(gone).MarkDeleted();
    const IFC_Select sa{IFC_Hnd(a)};
    struct Case {
        IFC_Select other;
        std::uint32_t result;
    };
    const Case cases[] = {
        {IFC_Select(IFC_Hnd(a)), kCompareTrue},   {IFC_Select(IFC_Hnd(b)), kCompareFalse},
        {IFC_Select(), kCompareUnknown},          {IFC_Select(IFC_Hnd(gone)), kCompareUnknown},
        {IFC_Select(IFC_Hnd()), kCompareUnknown},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(sa.Compare(c.other), c.result);
    }
}

TEST(IFC_SelectTest, MembershipCheckAcceptsMembersAndNamesTheOffender) {
    TestInstances instances;
    // A subtype instance holds its supertype's entity as well.
    IFC_Instance* personSubtype = instances.Make(11, {kPerson, 7});
    IFC_Instance* wall = instances.Make(12, {kWall});
    IFC_Instance* deleted = instances.Make(13, {kPerson});
    IFC_Hnd(deleted).MarkDeleted();
    const std::string lead =
        "Error     20047: Instance #30, attribute 4: Expecting a reference to an instance of type "
        "<IfcOrganization, IfcPerson, IfcPersonAndOrganization>; ";
    struct Case {
        const char* name;
        IFC_ActorSelect value;
        std::string message;  // empty: passes
    };
    const Case cases[] = {
        {"unset", IFC_ActorSelect(), ""},
        {"member subtype", IFC_ActorSelect(IFC_Hnd(personSubtype)), ""},
        {"wrong entity", IFC_ActorSelect(IFC_Hnd(wall)), lead + "#12 is not of the required type!"},
        {"deleted", IFC_ActorSelect(IFC_Hnd(deleted)), lead + "$ is not of the required type!"},
        {"no instance", IFC_ActorSelect(IFC_Hnd()), lead + "$ is not of the required type!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool passed = false;
        const std::vector<std::string> texts = Messages(c.value, &passed);
        EXPECT_EQ(passed, c.message.empty());
        if (c.message.empty()) {
            EXPECT_TRUE(texts.empty());
        } else {
            ASSERT_EQ(texts.size(), 1u);
            EXPECT_EQ(texts[0], c.message);
        }
    }
}

TEST(IFC_SelectTest, SwapFormRoundTrips) {
    TestInstances instances;
    IFC_Instance* person = instances.Make(1, {kPerson});
    SwapStream stream;
    IFC_Select().SwapWrite(stream.Get());
    IFC_Select(IFC_Hnd(person)).SwapWrite(stream.Get());
    const std::vector<unsigned char> bytes = stream.Bytes();
    ASSERT_EQ(bytes.size(), 1u + 9u);
    EXPECT_EQ(bytes[0], 0xFF);
    EXPECT_EQ(bytes[1], 0x00);

    IFC_Select unset;
    IFC_Select set;
    EXPECT_TRUE(unset.SwapRead(stream.Get()));
    EXPECT_TRUE(set.SwapRead(stream.Get()));
    EXPECT_FALSE(unset.IsSet());
    EXPECT_EQ(set.Reference().Instance(), person);
    IFC_Select past;
    EXPECT_FALSE(past.SwapRead(stream.Get()));
    EXPECT_FALSE(past.IsSet());
}

}  // namespace ifc_select_test
