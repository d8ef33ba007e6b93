// Tests of creating library parts from script texts and loading their scripts back.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "addon/elements/ElementFields.h"
#include "addon/elements/ElementTypeIds.h"
#include "addon/elements/LibPartRecords.h"
#include "addon/libparts/LibObjectFromScript.h"
#include "addon/libparts/ScriptSectionText.h"
#include "addon/text/CXReportLog.h"
#include "tests/addon/elements/ElementsTestHost.h"
#include "tests/addon/elements/LibPartTestSupport.h"

namespace lib_object_from_script_test {

namespace {

class LibObjectFromScriptTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(host_.Started());
        host_.Host().FixClock(1700000000);
        records_ = AllocRecords(1);
        SetRecordType(records_, 0, ObjectTypeId());
        SetRecordParams(records_, 0, {MakeNumberParam("IFC_Depth", 1, 0.3)});
        gReportLog.FlushLine();
    }
    void TearDown() override {
        FreeParamArrayHandle(&GetRecordPtr(records_, 0)->memo.handles[tectora::kMemoParamsHandle]);
        FreeRecords(&records_);
        EXPECT_EQ(host_.NewLiveHandles(), 0);
    }
    HostLibrary& Library() { return host_.Host().State().Part<HostLibrary>(); }
    std::int32_t Make(const char* name) {
        return Do_LibObjectFromCStr(records_, 0, ObjectTypeId(), name, script2D_, script3D_,
                                    "IFCBREP", false);
    }
    std::string LastReportLine() {
        const auto& window = host_.Host().State().reportWindow;
        return window.empty() ? "<none>" : window.back().text;
    }
    static std::string Text(const HostLibSection* section) {
        return section == nullptr ? "<none>"
                                  : std::string(section->data.begin(), section->data.end());
    }

    ElementsTestHost host_;
    LibPartFolder folder_;
    ElemRecords records_ = nullptr;
    ScriptTextBuffer script2D_;
    ScriptTextBuffer script3D_;
};

}  // namespace

TEST_F(LibObjectFromScriptTest, CreatesThePartAndPreparesItsElement) {
    CXString line;
    for (int k = 0; k < 200; ++k) {
        line.Assign("LIN_ ");
        line.AppendDouble(k * 0.5);
        line.Append(", 0, 1, 1\n");
        AppendScriptLine(script2D_, line);
    }
    std::string expected2D;
    for (std::int32_t k = 0; k < script2D_.Count(); ++k) expected2D += script2D_.GetAt(k).CStr();
    ASSERT_GT(script2D_.Count(), 1);

    ASSERT_EQ(Make("Brep"), 0);
    ASSERT_EQ(Library().parts.size(), 1u);
    const HostLibPart& part = Library().parts[0];
    EXPECT_EQ(part.name.rfind("Brep1700000000", 0), 0u);
    const std::string firstName = part.name;
    EXPECT_EQ(Text(part.Section(tectora::FourCc("2DSC"), 0)), expected2D);
    EXPECT_EQ(Text(part.Section(tectora::FourCc("3DSC"), 0)), "");  // empty buffer, empty section
    EXPECT_EQ(Text(part.Section(tectora::FourCc("IFCS"), 0xFFFF)), "IFCBREP");
    ASSERT_TRUE(part.params.has_value());
    EXPECT_EQ(part.params->size(), sizeof(tectora::LibPartParam));

    // The record now places the new part, and its scripts read back whole.
    EXPECT_EQ(GetRecordLibIndex(records_, 0), 1);
    CXString read("unchanged");
    ASSERT_TRUE(LoadScript2DText(records_, 0, ObjectTypeId(), read));
    EXPECT_EQ(std::string(read.CStr()), expected2D);
    EXPECT_EQ(LoadSectionText(records_, 0, ObjectTypeId()), nullptr);
    EXPECT_EQ(LoadSectionText(records_, 0, LampTypeId()), nullptr);

    // A second part of the same name in the same second gets a name of its own.
    ASSERT_EQ(Make("Brep"), 0);
    ASSERT_EQ(Library().parts.size(), 2u);
    EXPECT_NE(Library().parts[1].name, firstName);
}

TEST_F(LibObjectFromScriptTest, ReportsRefusedCreations) {
    char probe[kLibPartNameSize] = "";
    AppendTimeCounter(probe, sizeof probe);
    const long counter = std::stol(std::string(probe).substr(10));
    const auto nameAt = [](long value) { return "Brep1700000000" + std::to_string(value); };
    // A name the library holds gives way to the next one.
    AddHostPart(host_.Host().State(), 4, nameAt(counter + 1));
    ASSERT_EQ(Make("Brep"), 0);
    EXPECT_EQ(Library().parts.back().name, nameAt(counter + 2));
    // A whole run of taken names gives up.
    for (long value = counter + 3; value < counter + 103; ++value) {
        AddHostPart(host_.Host().State(), 4, nameAt(value));
    }
    const std::size_t partsBefore = Library().parts.size();
    EXPECT_EQ(Make("Brep"), -2);
    EXPECT_STREQ(gReportLog.PendingLine(), "ERROR: (Do_LibObjectFromCStr) err = tmplib99");

    gReportLog.FlushLine();
    Library().noLibrary = true;
    EXPECT_EQ(Make("Brep"), -3);
    EXPECT_STREQ(gReportLog.PendingLine(), "ERROR: (Do_LibObjectFromCStr) err = APIERR_NOLIB");
    gReportLog.FlushLine();
    Library().noLibrary = false;

    // Any other refusal of the host is reported with its code.
    host_.Host().FailSlot(tectora::kSlotLibPartCreate, 0x10);
    EXPECT_EQ(Make("Brep"), 0x10);
    EXPECT_EQ(LastReportLine(), "ERROR: (Do_LibObjectFromCStr) err = 0x00000010");
    gReportLog.FlushLine();
    host_.Host().HealSlot(tectora::kSlotLibPartCreate);

    EXPECT_EQ(
        Do_LibObjectFromCStr(records_, 0, DoorTypeId(), "Brep", script2D_, script3D_, "", false),
        -1);
    EXPECT_STREQ(gReportLog.PendingLine(), "");
    EXPECT_EQ(Library().parts.size(), partsBefore);
}

TEST_F(LibObjectFromScriptTest, AnswersTheCombinedSectionFailures) {
    // Every write fails; each section is still opened and closed and the part is saved as far
    // as it was written, but the element is not prepared.
    host_.Host().FailSlot(tectora::kSlotLibPartWriteSection, 0x10);
    AppendScriptLine(script3D_, CXString("BLOCK 1, 1, 1\n"));
    EXPECT_EQ(Make("Brep"), 0x10);
    EXPECT_EQ(LastReportLine(), "ERROR: (Do_LibObjectFromCStr) err = 0x00000010");
    EXPECT_EQ(GetRecordLibIndex(records_, 0), 0);
    ASSERT_EQ(Library().parts.size(), 1u);
    EXPECT_EQ(Library().parts[0].sections.size(), 4u);
}

TEST_F(LibObjectFromScriptTest, LoadsTheThreeDimensionalScriptWhole) {
    AppendScriptLine(script3D_, CXString("BLOCK 1, 2, 3\n"));
    ASSERT_EQ(Make("Block"), 0);
    char* text = LoadSectionText(records_, 0, ObjectTypeId());
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text, "BLOCK 1, 2, 3\n");
    FreeSectionText(text);
    CXString read("unchanged");
    EXPECT_FALSE(LoadScript2DText(records_, 0, ObjectTypeId(), read));
    EXPECT_STREQ(read.CStr(), "unchanged");
}

}  // namespace lib_object_from_script_test
