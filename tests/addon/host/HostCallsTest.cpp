// Tests of the call layer: the protocol for empty slots, outputs cleared first, required
// arguments, the token, and the records built for the host.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "AddOnTestHost.h"
#include "addon/host/AddOnState.h"
#include "addon/host/HostCalls.h"

using namespace tectora;

namespace {

// Installs a host table of nulls in the shell.
void UseEmptyHostTable() {
    std::vector<HostFunc> table(kHostSlotCount, nullptr);
    ASSERT_EQ(TestSetImportedFuncAddrs(table.data()), 0);
}

char** Garbage() { return reinterpret_cast<char**>(static_cast<std::uintptr_t>(0xDEADBEEF)); }

struct Outputs {
    std::int32_t count = 77;
    std::uint32_t word = 77;
    std::uint32_t word2 = 77;
    double a = 7.5;
    double b = 7.5;
    Handle handle = Garbage();
    std::int32_t bodies[2] = {7, 7};
    AttributeDefs defs;
    ElementMemo memo;
    ElementUserData userData;
    SelectionInfo selection;
    Outputs() {
        std::memset(&defs, 0x5A, sizeof defs);
        std::memset(&memo, 0x5A, sizeof memo);
        std::memset(&userData, 0x5A, sizeof userData);
        std::memset(&selection, 0x5A, sizeof selection);
    }
};

template <typename T>
bool IsZero(const T& record) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(&record);
    for (std::size_t i = 0; i < sizeof record; ++i) {
        if (bytes[i] != 0) return false;
    }
    return true;
}

}  // namespace

TEST(HostCallsTest, EmptySlotsAnswerMissingFunctionAndOutputsAreClearedEvenThen) {
    AddOnTestHost test;
    UseEmptyHostTable();
    Outputs o;
    std::uint8_t mask[kChangeMaskSize] = {};
    WallEditRecord edit{};
    ElementHead head{};
    struct Case {
        const char* name;
        std::function<std::int32_t()> call;
    };
    const Case cases[] = {
        {"ModuleCommand_Register", [] { return Host_ModuleCommand_Register(FourCc("IFCI"), 1); }},
        {"Menu_Register", [] { return Host_Menu_Register(32501, 32501, 5, 0); }},
        {"FileType_Register", [] { return Host_FileType_Register(1, 1, 1, "ifc", 1, 1, 1, 8); }},
        {"Registration_Finish", [] { return Host_Registration_Finish(); }},
        {"ModuleCommand_InstallHandler",
         [] { return Host_ModuleCommand_InstallHandler(1, 1, nullptr); }},
        {"Menu_InstallHandler", [] { return Host_Menu_InstallHandler(1, nullptr); }},
        {"FileType_InstallHandler", [] { return Host_FileType_InstallHandler(1, nullptr); }},
        {"Notify_InstallProjectHandler",
         [] { return Host_Notify_InstallProjectHandler(0x7F, nullptr); }},
        {"ModuleCommand_Call",
         [] { return Host_ModuleCommand_Call(nullptr, 1, 1, nullptr, 0, 0); }},
        {"AddonData_Write", [] { return Host_AddonData_Write(1, 0, nullptr); }},
        {"AddonData_Read", [&] { return Host_AddonData_Read(&o.word, &o.word2, nullptr); }},
        {"Dialog_Register", [] { return Host_Dialog_Register(32530, 0, 1); }},
        {"Dialog_Unregister", [] { return Host_Dialog_Unregister(32530); }},
        {"Operation_Begin", [] { return Host_Operation_Begin("t"); }},
        {"Operation_End", [] { return Host_Operation_End(); }},
        {"Environment_Request", [] { return Host_Environment_Request(1, nullptr, nullptr); }},
        {"Interface_Request", [] { return Host_Interface_Request(1, nullptr, nullptr); }},
        {"LibPart_Request", [&] { return Host_LibPart_Request(FourCc("GLUI"), 187, &o.word); }},
        {"View_Request", [] { return Host_View_Request(1, nullptr, nullptr); }},
        {"Attribute_GetCount", [&] { return Host_Attribute_GetCount(1, &o.count); }},
        {"Attribute_Get", [] { return Host_Attribute_Get(nullptr); }},
        {"Attribute_GetDefs", [&] { return Host_Attribute_GetDefs(1, 1, &o.defs); }},
        {"Attribute_Create", [] { return Host_Attribute_Create(nullptr, nullptr); }},
        {"Attribute_Modify", [] { return Host_Attribute_Modify(nullptr, nullptr); }},
        {"LibPart_Search", [] { return Host_LibPart_Search(nullptr, 0); }},
        {"LibPart_Get", [] { return Host_LibPart_Get(nullptr); }},
        {"LibPart_GetParams",
         [&] { return Host_LibPart_GetParams(1, &o.a, &o.b, &o.count, &o.handle); }},
        {"LibPart_GetSection", [&] { return Host_LibPart_GetSection(1, nullptr, &o.handle); }},
        {"LibPart_ParamsToSection",
         [&] { return Host_LibPart_ParamsToSection(nullptr, nullptr, &o.a, &o.b, 0, &o.handle); }},
        {"LibPart_Create", [] { return Host_LibPart_Create(nullptr); }},
        {"LibPart_AddSection", [] { return Host_LibPart_AddSection(nullptr, nullptr); }},
        {"LibPart_NewSection", [] { return Host_LibPart_NewSection(nullptr); }},
        {"LibPart_WriteSection", [] { return Host_LibPart_WriteSection(1, "x"); }},
        {"LibPart_EndSection", [] { return Host_LibPart_EndSection(); }},
        {"LibPart_Save", [] { return Host_LibPart_Save(nullptr); }},
        {"Element_GetCount", [&] { return Host_Element_GetCount(1, &o.count); }},
        {"Element_GetDefaults", [&] { return Host_Element_GetDefaults(nullptr, &o.memo); }},
        {"Element_Get", [] { return Host_Element_Get(nullptr); }},
        {"Element_GetMemo", [&] { return Host_Element_GetMemo(1, 1, &o.memo); }},
        {"Element_GetRelations", [] { return Host_Element_GetRelations(2, 1, 1, nullptr); }},
        {"Element_Create", [] { return Host_Element_Create(nullptr, nullptr); }},
        {"Element_Change", [&] { return Host_Element_Change(nullptr, 1, nullptr, nullptr, mask); }},
        {"Element_Change without mask",
         [] { return Host_Element_Change(nullptr, 1, nullptr, nullptr, nullptr); }},
        {"Element_Edit", [&] { return Host_Element_Edit(nullptr, 1, &edit); }},
        {"ElementUserData_Get", [&] { return Host_ElementUserData_Get(&head, &o.userData); }},
        {"ElementUserData_Set", [&] { return Host_ElementUserData_Set(&head, &o.userData); }},
        {"Model3D_GetElementBodies", [&] { return Host_Model3D_GetElementBodies(1, 1, o.bodies); }},
        {"Model3D_GetCount", [&] { return Host_Model3D_GetCount(1, &o.count); }},
        {"Model3D_GetComponent", [] { return Host_Model3D_GetComponent(nullptr); }},
        {"Selection_Get", [&] { return Host_Selection_Get(&o.selection, &o.handle, 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        o = Outputs();
        EXPECT_EQ(c.call(), APIERR_MISSINGFUNC);
    }
    // The last writers of each output ran against an empty slot and cleared it all the same.
    EXPECT_EQ(o.handle, nullptr);
    EXPECT_TRUE(IsZero(o.selection));
    o = Outputs();
    Host_LibPart_GetParams(1, &o.a, &o.b, &o.count, &o.handle);
    EXPECT_EQ(o.a, 0.0);
    EXPECT_EQ(o.b, 0.0);
    EXPECT_EQ(o.count, 0);
    EXPECT_EQ(o.handle, nullptr);
    Host_Attribute_GetDefs(1, 1, &o.defs);
    EXPECT_TRUE(IsZero(o.defs));
    Host_Element_GetMemo(1, 1, &o.memo);
    EXPECT_TRUE(IsZero(o.memo));
    Host_ElementUserData_Get(&head, &o.userData);
    EXPECT_TRUE(IsZero(o.userData));
    Host_AddonData_Read(&o.word, &o.word2, nullptr);
    EXPECT_EQ(o.word, 0u);
    EXPECT_EQ(o.word2, 0u);
    Host_Model3D_GetElementBodies(1, 1, o.bodies);
    EXPECT_EQ(o.bodies[0], 0);
    EXPECT_EQ(o.bodies[1], 0);
}

TEST(HostCallsTest, ThreeSlotsAnswerTheirOwnWayWhenEmpty) {
    AddOnTestHost test;
    UseEmptyHostTable();
    EXPECT_EQ(Host_Addon_SetEntryFlag(true), 0);
    Host_Report_WriteLine("dropped", false);
    EXPECT_FALSE(Host_Element_Filter(1, 1, 0));
    EXPECT_TRUE(test.State().reportWindow.empty());
}

TEST(HostCallsTest, RequiredArgumentsAreCheckedAfterTheSlot) {
    AddOnTestHost test;
    ASSERT_TRUE(test.Start());
    const std::size_t before = test.State().calls.Calls().size();
    EXPECT_EQ(Host_FileType_Register(1, 1, 1, nullptr, 1, 1, 1, 8), APIERR_NULLARG);
    EXPECT_EQ(test.State().calls.Calls().size(), before) << "the host is not called";
    UseEmptyHostTable();
    EXPECT_EQ(Host_FileType_Register(1, 1, 1, nullptr, 1, 1, 1, 8), APIERR_MISSINGFUNC);
}

TEST(HostCallsTest, AMissingChangeMaskIsRefusedBeforeTheHostIsAsked) {
    AddOnTestHost test;
    static int calls = 0;
    calls = 0;
    std::vector<HostFunc> table(kHostSlotCount, nullptr);
    const SlotFunc<kSlotElementChange> change = [](std::uint32_t, Handle, std::int32_t, void*,
                                                   ElementMemo*, const std::uint8_t*) {
        ++calls;
        return std::int32_t{0};
    };
    table[kSlotElementChange] = reinterpret_cast<HostFunc>(change);
    ASSERT_EQ(TestSetImportedFuncAddrs(table.data()), 0);
    std::uint8_t mask[kChangeMaskSize] = {};
    EXPECT_EQ(Host_Element_Change(nullptr, 1, nullptr, nullptr, nullptr), APIERR_NULLARG);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(Host_Element_Change(nullptr, 1, nullptr, nullptr, mask), 0);
    EXPECT_EQ(calls, 1);
}

TEST(HostCallsTest, RelationRecordIsClearedByElementType) {
    AddOnTestHost test;
    UseEmptyHostTable();
    struct Case {
        std::int32_t type;
        std::size_t cleared;
    };
    const Case cases[] = {
        {1, sizeof(WallRelationRecord)}, {3, sizeof(WallRelationRecord)}, {17, 104}, {2, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        std::vector<unsigned char> record(sizeof(WallRelationRecord) + 16, 0xEE);
        Host_Element_GetRelations(c.type, 1, 1, record.data());
        std::size_t zeros = 0;
        while (zeros < record.size() && record[zeros] == 0) ++zeros;
        EXPECT_EQ(zeros, c.cleared);
    }
}

TEST(HostCallsTest, CallsPassTheTokenFirstExceptRegistration) {
    AddOnTestHost test;
    ASSERT_TRUE(test.Start());
    const std::string token = std::to_string(test.State().addOns[0].token);
    test.State().calls.Clear();
    Host_Report_WriteLine("line", false);
    Host_ModuleCommand_Register(FourCc("ABCD"), 2);
    const std::vector<HostCall>& calls = test.State().calls.Calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].args, (std::vector<std::string>{token, "\"line\"", "false"}));
    EXPECT_EQ(calls[1].args, (std::vector<std::string>{std::to_string(FourCc("ABCD")), "2"}));
    ASSERT_EQ(test.State().reportWindow.size(), 1u);
    EXPECT_EQ(test.State().reportWindow[0].text, "line");
}

TEST(HostCallsTest, RecordBuildersLayOutTheirFieldsAndCutTheExtension) {
    AddOnTestHost test;
    ASSERT_TRUE(test.Start());
    test.State().activeAddOn = test.AddOn();  // registering, as in RegisterInterface
    ASSERT_EQ(Host_FileType_Register(2, FourCc("TEXT"), FourCc("?!?!"), "toolongext", 7, 8, 1, 16),
              0);
    const FileTypeRegistration& r = test.State().fileTypes.back().record;
    const auto* bytes = reinterpret_cast<const unsigned char*>(&r);
    EXPECT_STREQ(r.extension, "toolong");
    EXPECT_EQ(bytes[0], 2);
    EXPECT_EQ(bytes[20], 7);
    EXPECT_EQ(bytes[22], 8);
    EXPECT_EQ(bytes[24], 1);
    EXPECT_EQ(bytes[28], 16);
    for (std::size_t i = 30; i < sizeof r; ++i) EXPECT_EQ(bytes[i], 0) << i;
}
