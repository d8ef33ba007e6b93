// Tests of finding, naming and creating library parts through element records.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "ElementsTestHost.h"
#include "LibPartTestSupport.h"
#include "addon/elements/ElementFields.h"
#include "addon/elements/ElementTypeIds.h"
#include "addon/elements/LibPartRecords.h"
#include "addon/elements/LibPartSections.h"
#include "platform/vxroot/rsManager.h"

namespace lib_part_records_test {

namespace {

class LibPartRecordsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(host_.Started());
        host_.Host().FixClock(1700000000);
        records_ = AllocRecords(1);
    }
    void TearDown() override {
        ReleaseLibPartLocation(records_, 0);
        FreeRecordParams();
        FreeRecords(&records_);
        EXPECT_EQ(host_.NewLiveHandles(), 0);
    }
    void FreeRecordParams() {
        FreeParamArrayHandle(&GetRecordPtr(records_, 0)->memo.handles[tectora::kMemoParamsHandle]);
    }
    HostLibrary& Library() { return host_.Host().State().Part<HostLibrary>(); }
    std::string PartName() {
        return reinterpret_cast<const char*>(GetRecordPtr(records_, 0)->libPart +
                                             tectora::LibPartField::kName);
    }
    // The name the next part made from base will have.
    static std::string NextName(const char* base) {
        char probe[kLibPartNameSize] = "";
        AppendTimeCounter(probe, sizeof probe);
        const std::string suffix = probe;
        // The probe used one counter value: the next part takes the one after it.
        const std::string seconds = "1700000000";
        return base + seconds + std::to_string(std::stol(suffix.substr(seconds.size())) + 1);
    }

    ElementsTestHost host_;
    LibPartFolder folder_;
    ElemRecords records_ = nullptr;
};

}  // namespace

TEST_F(LibPartRecordsTest, MapsElementTypesToLibraryPartTypes) {
    struct Case {
        std::int32_t element;
        bool known;
        std::int32_t libPart;
    };
    const Case cases[] = {{WindowTypeId(), true, 2}, {DoorTypeId(), true, 3},
                          {ObjectTypeId(), true, 4}, {LampTypeId(), true, 5},
                          {ZoneTypeId(), true, 6},   {WallTypeId(), false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.element);
        std::int32_t type = 0;
        EXPECT_EQ(LibPartTypeOfElement(c.element, &type), c.known);
        EXPECT_EQ(type, c.libPart);
    }
}

TEST_F(LibPartRecordsTest, FindsAndNamesPartsWithFallbacks) {
    HostState& state = host_.Host().State();
    AddHostPart(state, 3, "Door 90");
    const std::int32_t gone = AddHostPart(state, 3, "Old Door");
    Library().parts[static_cast<std::size_t>(gone) - 1].missing = true;

    EXPECT_EQ(FindLibPartIndex(3, "door 90"), 1);
    EXPECT_EQ(FindLibPartIndex(3, "Old Door"), 0);
    EXPECT_EQ(FindLibPartIndex(2, "Door 90"), 0);

    char name[kLibPartNameSize] = {};
    EXPECT_TRUE(GetLibPartName(3, 1, nullptr, name));
    EXPECT_STREQ(name, "Door 90");
    EXPECT_FALSE(GetLibPartName(3, 9, nullptr, name));
    EXPECT_STREQ(name, "MissingLibraryPart");
    EXPECT_FALSE(GetLibPartName(3, 9, "Fallback", name));
    EXPECT_STREQ(name, "Fallback");

    SetRecordType(records_, 0, DoorTypeId());
    WriteRecordField<std::int32_t>(GetRecordPtr(records_, 0)->element, 208, 1);
    char cut[5] = {};
    ASSERT_TRUE(GetRecordLibPartName(records_, 0, cut, 4));
    EXPECT_STREQ(cut, "Door");
    SetRecordType(records_, 0, WallTypeId());
    EXPECT_FALSE(GetRecordLibPartName(records_, 0, cut, 4));
}

TEST_F(LibPartRecordsTest, CutsTheNameSoThatTheUniqueSuffixFits) {
    char name[kLibPartNameSize];
    std::memset(name, 'n', sizeof name - 1);
    name[sizeof name - 1] = '\0';
    AppendTimeCounter(name, sizeof name);
    const std::string text = name;
    EXPECT_EQ(text.size(), 63u);
    EXPECT_NE(text.find("1700000000"), std::string::npos);
}

TEST_F(LibPartRecordsTest, CreatesPartsUnderUniqueNamesInTheirFolder) {
    const rsManager::ModuleId before = rsManager::CurrentModule();
    const std::int32_t live = Portway::LiveObjectCount();
    SetRecordType(records_, 0, DoorTypeId());
    ASSERT_EQ(CreateLibPart(records_, 0, DoorTypeId(), "Door"), 0);
    const std::string first = PartName();
    ASSERT_EQ(SaveLibPart(records_, 0, DoorTypeId()), 0);
    ASSERT_EQ(CreateLibPart(records_, 0, DoorTypeId(), "Door"), 0);
    ASSERT_EQ(SaveLibPart(records_, 0, DoorTypeId()), 0);
    EXPECT_NE(PartName(), first);
    EXPECT_EQ(first.rfind("Door1700000000", 0), 0u);

    EXPECT_EQ(rsManager::CurrentModule(), before);
    ASSERT_EQ(Library().parts.size(), 2u);
    EXPECT_EQ(Library().parts[0].type, 3);
    EXPECT_EQ(Library().parts[0].parent, 3u);  // the door descriptor, resource 187
    EXPECT_TRUE(std::filesystem::exists(folder_.Path() / "IFC_LIB_OBJ" / (first + ".lpart")));
    ReleaseLibPartLocation(records_, 0);
    EXPECT_EQ(Portway::LiveObjectCount(), live);
}

TEST_F(LibPartRecordsTest, AnswersItsOwnCodesForRefusedCreations) {
    SetRecordType(records_, 0, ObjectTypeId());
    EXPECT_EQ(CreateLibPart(records_, 0, WindowTypeId(), "Brep"), kLibPartWrongType);

    // A taken name gives way to the next counter value; a long run of taken names does not.
    const std::string taken = NextName("Brep");
    AddHostPart(host_.Host().State(), 4, taken);
    EXPECT_EQ(CreateLibPart(records_, 0, ObjectTypeId(), "Brep"), 0);
    const char* name =
        reinterpret_cast<const char*>(GetRecordPtr(records_, 0)->libPart + tectora::LibPartField::kName);
    EXPECT_EQ(std::string(name).rfind("Brep1700000000", 0), 0u);
    EXPECT_NE(std::string(name), taken);
    const long next = std::stol(NextName("").substr(10));
    for (long value = next; value < next + 100; ++value) {
        AddHostPart(host_.Host().State(), 4, "Brep1700000000" + std::to_string(value));
    }
    EXPECT_EQ(CreateLibPart(records_, 0, ObjectTypeId(), "Brep"), kLibPartNameExists);

    Library().noLibrary = true;
    EXPECT_EQ(CreateLibPart(records_, 0, ObjectTypeId(), "Brep"), kLibPartNoLibrary);
}

TEST_F(LibPartRecordsTest, PreparesRecordsThatPlaceAPart) {
    AddHostPart(host_.Host().State(), 4, "Chair",
                {MakeNumberParam("IFC_Height", 1, 0.8), MakeTextParam("IFC_Make", "Oak")});
    SetRecordType(records_, 0, ObjectTypeId());
    ASSERT_TRUE(PrepareLibPartParams(records_, 0, "chair"));
    EXPECT_EQ(GetRecordLibIndex(records_, 0), 1);
    CXElemRecord* record = GetRecordPtr(records_, 0);
    ASSERT_NE(record->memo.handles[tectora::kMemoParamsHandle], nullptr);
    EXPECT_FALSE(LoadRecordMemoIfNoParams(records_, 0));
    EXPECT_FALSE(PrepareLibPartParams(records_, 0, "Table"));

    WriteRecordField<std::int32_t>(record->libPart, tectora::LibPartField::kType, 4);
    std::strcpy(reinterpret_cast<char*>(record->libPart + tectora::LibPartField::kName), "Chair");
    WriteRecordField<double>(record->element, 120, 5.0);
    EXPECT_EQ(PrepareLibPartElement(records_, 0, WallTypeId(), false), -1);
    ASSERT_EQ(PrepareLibPartElement(records_, 0, ObjectTypeId(), false), 0);
    EXPECT_EQ(GetRecordLibIndex(records_, 0), 1);
    EXPECT_EQ(ReadRecordField<double>(GetRecordPtr(records_, 0)->element, 120), 0.0);

    WriteRecordField<double>(GetRecordPtr(records_, 0)->element, 104, 2.0);
    char name[kLibPartNameSize] = {};
    double a = 0.0, b = 0.0;
    ASSERT_TRUE(GetElementLibPartInfo(records_, 0, name, &a, &b));
    EXPECT_STREQ(name, "Chair");
    EXPECT_EQ(a, 2.0);
}

TEST_F(LibPartRecordsTest, ReadsSectionsOfThePlacedPartWithinTheBuffer) {
    HostLibPart part;
    part.type = 4;
    part.name = "Scripted";
    const std::string script = "BLOCK 1, 1, 1\n";
    part.sections.push_back({tectora::FourCc("3DSC"), 0, {script.begin(), script.end()}});
    const std::int32_t index = Library().Add(part);
    SetRecordType(records_, 0, ObjectTypeId());
    WriteRecordField<std::int32_t>(GetRecordPtr(records_, 0)->element, 208, index);

    struct Case {
        std::int32_t size;
        const char* text;
    };
    const Case cases[] = {{5, "BLOCK"}, {14, "BLOCK 1, 1, 1\n"}, {40, "BLOCK 1, 1, 1\n"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        char text[41];
        std::memset(text, 'x', sizeof text);
        EXPECT_EQ(GetSection3D(records_, 0, ObjectTypeId(), text, c.size), 14);
        EXPECT_STREQ(text, c.text);
    }
    char text[8] = {};
    EXPECT_EQ(GetSection2D(records_, 0, ObjectTypeId(), text, 7), -1);
    EXPECT_EQ(GetSectionIfc(records_, 0, LampTypeId(), text, 7), -1);
}

}  // namespace lib_part_records_test
