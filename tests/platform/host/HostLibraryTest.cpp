// Tests of the host's library of parts: search, read, parameters, creation with sections, the
// saved part file, the JSON member, and element user data.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/host/HostHandleBlocks.h"
#include "platform/host/HostLibrary.h"
#include "platform/host/HostProject.h"
#include "platform/host/HostSlotRegistry.h"
#include "platform/host/HostUserData.h"
#include "platform/host/TectoraHost.h"
#include "platform/portway/IOFactory.h"
#include "platform/vxroot/bmManager.h"

namespace host_library_test {

namespace fs = std::filesystem;
using tectora::FourCc;
using tectora::Handle;

namespace {

// A location object of our own whose path is a fixed text.
struct TestLocation {
    IOLocation base;
    std::string path;
};

std::int32_t TestLocationPath(const IOLocation* self, IOPathSink* sink) {
    sink->assign(sink, reinterpret_cast<const TestLocation*>(self)->path.c_str());
    return kIOOk;
}

const IOLocationTable& TestLocationTable() {
    static IOLocationTable table = [] {
        IOLocationTable t{};
        t.GetPath = &TestLocationPath;
        return t;
    }();
    return table;
}

// The bytes of a section as text, "(none)" for no section.
std::string SectionText(const HostLibSection* section) {
    return section == nullptr ? std::string("(none)")
                              : std::string(section->data.begin(), section->data.end());
}

struct LibPartRecord {
    alignas(8) std::uint8_t bytes[tectora::LibPartField::kRecordSize] = {};

    LibPartRecord(std::int32_t type, const char* name) {
        std::memcpy(bytes + tectora::LibPartField::kType, &type, 4);
        std::strncpy(reinterpret_cast<char*>(bytes + tectora::LibPartField::kName), name,
                     tectora::LibPartField::kNameSize - 1);
    }
    std::int32_t Index() const {
        std::int32_t index = 0;
        std::memcpy(&index, bytes + tectora::LibPartField::kIndex, 4);
        return index;
    }
    void SetParent(std::uint32_t parent) {
        std::memcpy(bytes + tectora::LibPartField::kParent, &parent, 4);
    }
    void SetLocation(const TestLocation* location) {
        const IOLocation* pointer = &location->base;
        std::memcpy(bytes + tectora::LibPartField::kLocation, &pointer, sizeof pointer);
    }
};

struct SectionHeader {
    alignas(8) std::uint8_t bytes[12] = {};
    SectionHeader(const char (&code)[5], std::uint16_t subIdent) {
        const std::uint32_t value = FourCc(code);
        std::memcpy(bytes, &value, 4);
        std::memcpy(bytes + 4, &subIdent, 2);
    }
};

class HostLibraryTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() / "host_library_test";
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        location_.base.ops = &TestLocationTable();
        location_.path = (folder_ / "tmp").string();
    }
    void TearDown() override { fs::remove_all(folder_); }

    template <int Slot, typename... A>
    auto Call(A... args) {
        const auto table = BuildHostTable(host_.State());
        const auto function = reinterpret_cast<tectora::SlotFunc<Slot>>(table[Slot]);
        return function(0u, args...);
    }

    HostLibrary& Library() { return host_.State().Part<HostLibrary>(); }

    // Starts a new part of that type and name, placed in the test folder.
    std::int32_t Create(LibPartRecord& record) {
        record.SetParent(4);
        record.SetLocation(&location_);
        return Call<tectora::kSlotLibPartCreate>(static_cast<const void*>(record.bytes));
    }

    std::int32_t WriteTextSection(const char (&code)[5], std::uint16_t subIdent,
                                  const std::string& text) {
        const SectionHeader header(code, subIdent);
        std::int32_t answer =
            Call<tectora::kSlotLibPartNewSection>(static_cast<const void*>(header.bytes));
        answer |= Call<tectora::kSlotLibPartWriteSection>(static_cast<std::int32_t>(text.size()),
                                                          text.c_str());
        return answer | Call<tectora::kSlotLibPartEndSection>();
    }

    TectoraHost host_;
    fs::path folder_;
    TestLocation location_;
};

tectora::LibPartParam NumberParam(const char* name, double value) {
    tectora::LibPartParam param{};
    param.type = 1;
    std::strncpy(param.name, name, sizeof param.name - 1);
    param.value.real = value;
    return param;
}

}  // namespace

TEST(HostLibraryFindTest, FindsTheFirstPartOfTypeAndNameAddedEitherWay) {
    HostLibrary library;
    auto part = [](std::int32_t type, const char* name) {
        HostLibPart made;
        made.type = type;
        made.name = name;
        return made;
    };
    library.Add(part(HostLibPartType::kDoor, "Door 90"));
    library.Add(part(HostLibPartType::kWindow, "Door 90"));
    EXPECT_EQ(library.Find(HostLibPartType::kWindow, "DOOR 90"), 2);
    // Parts added to the list itself, after a look-up, are found as well; of two parts of the
    // same type and name the first answers.
    library.parts.push_back(part(HostLibPartType::kDoor, "door 90"));
    library.parts.push_back(part(HostLibPartType::kDoor, "Door 120"));
    EXPECT_EQ(library.Find(HostLibPartType::kDoor, "Door 90"), 1);
    EXPECT_EQ(library.Find(HostLibPartType::kDoor, "door 120"), 4);
    EXPECT_EQ(library.Find(HostLibPartType::kDoor, "Door 12"), 0);
}

TEST_F(HostLibraryTest, SearchFindsPartsByTypeAndNameIgnoringCase) {
    HostLibPart door;
    door.type = HostLibPartType::kDoor;
    door.name = "Door 90";
    HostLibPart gone = door;
    gone.name = "Old Door";
    gone.missing = true;
    Library().Add(door);
    Library().Add(gone);

    struct Case {
        std::int32_t type;
        const char* name;
        bool found;
        std::int32_t index;
        std::uint8_t missing;
    };
    const Case cases[] = {
        {HostLibPartType::kDoor, "door 90", true, 1, 0},
        {HostLibPartType::kDoor, "Old Door", true, 2, 1},
        {HostLibPartType::kWindow, "Door 90", false, 0, 0},
        {HostLibPartType::kDoor, "Door 9", false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LibPartRecord record(c.type, c.name);
        const std::int32_t answer =
            Call<tectora::kSlotLibPartSearch>(static_cast<void*>(record.bytes), 0);
        EXPECT_EQ(answer == 0, c.found);
        EXPECT_EQ(record.Index(), c.index);
        EXPECT_EQ(record.bytes[tectora::LibPartField::kMissing], c.missing);
    }
}

TEST_F(HostLibraryTest, CreatesSavesAndListsAPartWithItsSections) {
    host_.State().Part<HostProject>();
    LibPartRecord record(HostLibPartType::kObject, "Brep1");
    ASSERT_EQ(Create(record), 0);
    EXPECT_EQ(WriteTextSection("2DSC", 0, "PROJECT2 3, 270, 2\n"), 0);
    EXPECT_EQ(WriteTextSection("3DSC", 0, ""), 0);
    EXPECT_EQ(WriteTextSection("IFCS", 0xFFFF, "IFCBREP"), 0);

    // Parameters travel as the parameter section and come back as the part's defaults.
    Handle params = bmManager::HandleNew(sizeof(tectora::LibPartParam), 0, 0);
    const tectora::LibPartParam width = NumberParam("IFC_Width", 2.5);
    std::memcpy(*params, &width, sizeof width);
    double a = 1.0, b = 1.0;
    Handle section = nullptr;
    ASSERT_EQ(Call<tectora::kSlotLibPartParamsToSection>(static_cast<void*>(record.bytes), params,
                                                         &a, &b, 0, &section),
              0);
    const SectionHeader pard("PARD", 0);
    EXPECT_EQ(Call<tectora::kSlotLibPartAddSection>(static_cast<const void*>(pard.bytes), section),
              0);
    bmManager::HandleDispose(&section);
    bmManager::HandleDispose(&params);
    ASSERT_EQ(Call<tectora::kSlotLibPartSave>(static_cast<void*>(record.bytes)), 0);
    EXPECT_EQ(record.Index(), 1);

    const HostLibPart* part = Library().Get(1);
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->sections.size(), 4u);
    EXPECT_EQ(part->savedPath, (folder_ / "Brep1.lpart").string());
    const HostLibSection* script = part->Section(FourCc("2DSC"), 0);
    ASSERT_NE(script, nullptr);
    EXPECT_EQ(std::string(script->data.begin(), script->data.end()), "PROJECT2 3, 270, 2\n");

    std::int32_t count = 0;
    Handle defaults = nullptr;
    ASSERT_EQ(Call<tectora::kSlotLibPartGetParams>(1, &a, &b, &count, &defaults), 0);
    ASSERT_EQ(count, 1);
    EXPECT_EQ(reinterpret_cast<tectora::LibPartParam*>(*defaults)->value.real, 2.5);
    bmManager::HandleDispose(&defaults);

    // The file: magic, version, type, parent, name, then the sections in the order written.
    std::ifstream in(part->savedPath, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    ASSERT_GE(bytes.size(), 40u);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "LPRT");
    const std::vector<std::uint8_t> head = {1,   0,   0,   0,   4,   0,   0,   0,   4, 0, 0, 0, 5,
                                            0,   0,   0,   'B', 'r', 'e', 'p', '1', 4, 0, 0, 0, 'C',
                                            'S', 'D', '2', 0,   0,   0,   0,   19,  0, 0, 0};
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + 4, bytes.begin() + 4 + head.size()), head);
    EXPECT_FALSE(fs::exists(part->savedPath + ".tmp"));

    const auto sameText = [](std::string_view text) { return std::string(text); };
    const nlohmann::json json = nlohmann::json::parse(HostStateJson(host_.State(), sameText));
    const nlohmann::json& parts = json.at("libraryParts");
    ASSERT_EQ(parts.size(), 1u) << json.dump(2);
    EXPECT_EQ(parts[0].at("index"), 1);
    EXPECT_EQ(parts[0].at("type"), 4);
    EXPECT_EQ(parts[0].at("name"), "Brep1");
    const nlohmann::json& sections = parts[0].at("sections");
    const nlohmann::json expected[] = {
        {{"code", "2DSC"}, {"subIdent", 0}, {"bytes", 19}, {"text", "PROJECT2 3, 270, 2\n"}},
        {{"code", "IFCS"}, {"subIdent", 65535}, {"bytes", 7}, {"text", "IFCBREP"}},
    };
    for (const nlohmann::json& section : expected) {
        EXPECT_NE(std::find(sections.begin(), sections.end(), section), sections.end())
            << section.dump() << " in " << sections.dump(2);
    }
}

// A saved part's large sections lie in its file only and are read back when asked for; a part of
// another type saved under the same name first takes the earlier part's sections back.
TEST_F(HostLibraryTest, KeepsLargeSectionsInThePartFileAndReadsThemBack) {
    const std::string body(1000, 'b');
    const std::string other(600, 'o');
    struct Saved {
        std::int32_t type;
        const std::string& body;
    };
    for (const Saved& saved :
         {Saved{HostLibPartType::kObject, body}, Saved{HostLibPartType::kWindow, other}}) {
        LibPartRecord record(saved.type, "Big");
        ASSERT_EQ(Create(record), 0);
        EXPECT_EQ(WriteTextSection("3DSC", 0, saved.body), 0);
        EXPECT_EQ(WriteTextSection("IFCS", 0xFFFF, "IFCBREP"), 0);
        ASSERT_EQ(Call<tectora::kSlotLibPartSave>(static_cast<void*>(record.bytes)), 0);
    }
    HostLibPart& first = Library().parts[0];
    const HostLibPart& second = Library().parts[1];
    EXPECT_FALSE(first.sections[0].onDisk);  // taken back before its file was replaced
    EXPECT_TRUE(second.sections[0].onDisk);
    EXPECT_TRUE(second.sections[0].data.empty());
    EXPECT_FALSE(second.sections[1].onDisk);  // too small to be let go
    EXPECT_EQ(SectionText(first.Section(FourCc("3DSC"), 0)), body);
    EXPECT_EQ(SectionText(second.Section(FourCc("3DSC"), 0)), other);
    EXPECT_EQ(SectionText(second.Section(FourCc("IFCS"), 0xFFFF)), "IFCBREP");

    // The host's answer and the JSON member read the same bytes back.
    const SectionHeader header("3DSC", 0);
    Handle data = nullptr;
    ASSERT_EQ(Call<tectora::kSlotLibPartGetSection>(
                  2, static_cast<void*>(const_cast<std::uint8_t*>(header.bytes)), &data),
              0);
    EXPECT_EQ(std::string(*data, bmManager::HandleSize(data)), other);
    bmManager::HandleDispose(&data);
    const auto sameText = [](std::string_view text) { return std::string(text); };
    const nlohmann::json json = nlohmann::json::parse(HostStateJson(host_.State(), sameText));
    EXPECT_EQ(json.at("libraryParts").at(1).at("sections").at(0).at("text"), other);

    // Held in memory again, the sections can be edited and the edit is what is read.
    HostLibPart& held = Library().parts[1];
    ASSERT_TRUE(held.HoldSections());
    EXPECT_FALSE(held.sections[0].onDisk);
    held.sections[0].data.push_back('!');
    EXPECT_EQ(SectionText(held.Section(FourCc("3DSC"), 0)), other + "!");

    // A file gone: nothing is read rather than wrong bytes.
    LibPartRecord record(HostLibPartType::kObject, "Gone");
    ASSERT_EQ(Create(record), 0);
    EXPECT_EQ(WriteTextSection("3DSC", 0, body), 0);
    ASSERT_EQ(Call<tectora::kSlotLibPartSave>(static_cast<void*>(record.bytes)), 0);
    fs::remove(Library().parts[2].savedPath);
    EXPECT_EQ(Library().parts[2].Section(FourCc("3DSC"), 0), nullptr);
    EXPECT_FALSE(Library().parts[2].HoldSections());
}

// Parts made one after another write their sections into the room the larger sections of the
// parts saved before let go; each part still reads its own bytes, and a short section does not
// keep the larger room it was written into.
TEST_F(HostLibraryTest, PartsMadeOneAfterAnotherKeepTheirOwnSectionBytes) {
    struct Case {
        const char* name;
        std::string script;
        std::string tag;
    };
    const Case cases[] = {
        {"First", std::string(1000, 'a'), "IFCBREP"},
        {"Second", std::string(300, 'b'), std::string(2000, 'c')},
        {"Third", "short", std::string(900, 't')},
        {"Fourth", "", "x"},
    };
    for (const Case& c : cases) {
        LibPartRecord record(HostLibPartType::kObject, c.name);
        ASSERT_EQ(Create(record), 0);
        EXPECT_EQ(WriteTextSection("3DSC", 0, c.script), 0);
        EXPECT_EQ(WriteTextSection("IFCS", 0xFFFF, c.tag), 0);
        ASSERT_EQ(Call<tectora::kSlotLibPartSave>(static_cast<void*>(record.bytes)), 0);
    }
    for (std::size_t k = 0; k < std::size(cases); ++k) {
        SCOPED_TRACE(cases[k].name);
        const HostLibPart& part = Library().parts[k];
        EXPECT_EQ(SectionText(part.Section(FourCc("3DSC"), 0)), cases[k].script);
        EXPECT_EQ(SectionText(part.Section(FourCc("IFCS"), 0xFFFF)), cases[k].tag);
        for (const HostLibSection& section : part.sections) {
            if (!section.onDisk) {
                EXPECT_LE(section.data.capacity(), 256u);
            }
        }
    }
}

// Repeated requests for the sections a part keeps on disk read its file once: with the file gone
// they still answer the bytes read, until another part's sections are asked for.
TEST_F(HostLibraryTest, ReadsAPartFileOnceForRepeatedRequests) {
    const std::string plan(800, 'p');
    const std::string body(1000, 'b');
    for (const char* name : {"One", "Two"}) {
        LibPartRecord record(HostLibPartType::kObject, name);
        ASSERT_EQ(Create(record), 0);
        EXPECT_EQ(WriteTextSection("2DSC", 0, plan), 0);
        EXPECT_EQ(WriteTextSection("3DSC", 0, body + name), 0);
        EXPECT_EQ(WriteTextSection("IFCS", 0xFFFF, "IFCBREP"), 0);
        ASSERT_EQ(Call<tectora::kSlotLibPartSave>(static_cast<void*>(record.bytes)), 0);
    }
    const auto hostAnswer = [this](std::int32_t index, const char(&code)[5]) {
        const SectionHeader header(code, 0);
        Handle data = nullptr;
        const std::int32_t answer = Call<tectora::kSlotLibPartGetSection>(
            index, static_cast<void*>(const_cast<std::uint8_t*>(header.bytes)), &data);
        if (answer != 0) return "(answer " + std::to_string(answer) + ")";
        std::string bytes(*data, bmManager::HandleSize(data));
        bmManager::HandleDispose(&data);
        return bytes;
    };
    EXPECT_EQ(SectionText(Library().Section(1, FourCc("3DSC"), 0)), body + "One");
    ASSERT_TRUE(fs::remove(Library().parts[0].savedPath));
    // Every section the part keeps on disk came with the first request; small ones were never
    // let go.
    EXPECT_EQ(SectionText(Library().Section(1, FourCc("3DSC"), 0)), body + "One");
    EXPECT_EQ(hostAnswer(1, "2DSC"), plan);
    EXPECT_EQ(hostAnswer(1, "3DSC"), body + "One");
    EXPECT_EQ(SectionText(Library().Section(1, FourCc("IFCS"), 0xFFFF)), "IFCBREP");
    EXPECT_EQ(Library().Section(1, FourCc("PARD"), 0), nullptr);
    EXPECT_EQ(Library().Section(3, FourCc("3DSC"), 0), nullptr);

    // Only the last part's sections are held: asking for another's lets the first part's go.
    EXPECT_EQ(hostAnswer(2, "3DSC"), body + "Two");
    EXPECT_EQ(Library().Section(1, FourCc("3DSC"), 0), nullptr);
    EXPECT_EQ(
        hostAnswer(1, "2DSC"),
        "(answer " + std::to_string(static_cast<std::int32_t>(HostError::kBadParameter)) + ")");
    EXPECT_EQ(SectionText(Library().Section(2, FourCc("2DSC"), 0)), plan);
}

TEST_F(HostLibraryTest, RefusesCreationWithoutLibraryOrWithAnUnusableName) {
    HostLibPart existing;
    existing.type = HostLibPartType::kObject;
    existing.name = "Taken";
    Library().Add(existing);

    struct Case {
        const char* name;
        bool noLibrary;
        std::int32_t answer;
    };
    const Case cases[] = {
        {"Fresh", true, tectora::APIERR_NOLIB},
        {"taken", false, static_cast<std::int32_t>(HostError::kNameInUse)},
        {"../escape", false, static_cast<std::int32_t>(HostError::kBadName)},
        {"", false, static_cast<std::int32_t>(HostError::kBadName)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Library().noLibrary = c.noLibrary;
        LibPartRecord record(HostLibPartType::kObject, c.name);
        EXPECT_EQ(Create(record), c.answer);
        EXPECT_FALSE(Library().pending.has_value());
    }
    EXPECT_EQ(Library().refusals, std::size(cases));
}

TEST_F(HostLibraryTest, RefusesSectionCallsOutsideACreationAndAFailedWrite) {
    const SectionHeader header("2DSC", 0);
    const auto bad = static_cast<std::int32_t>(HostError::kBadParameter);
    EXPECT_EQ(Call<tectora::kSlotLibPartNewSection>(static_cast<const void*>(header.bytes)), bad);
    EXPECT_EQ(Call<tectora::kSlotLibPartWriteSection>(3, "abc"), bad);
    EXPECT_EQ(Call<tectora::kSlotLibPartEndSection>(), bad);

    // A folder that cannot be written: the save fails and the part is not in the library.
    LibPartRecord record(HostLibPartType::kObject, "Lost");
    location_.path = (folder_ / "missing" / "tmp").string();
    ASSERT_EQ(Create(record), 0);
    EXPECT_EQ(Call<tectora::kSlotLibPartSave>(static_cast<void*>(record.bytes)),
              tectora::APIERR_FAILURE);
    EXPECT_TRUE(Library().parts.empty());
    EXPECT_EQ(Library().refusals, 1u);
}

// The bytes of a file, empty when it cannot be read.
std::vector<std::uint8_t> FileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>((std::istreambuf_iterator<char>(in)),
                                     std::istreambuf_iterator<char>());
}

// A part of many sections, more than one write call takes pieces, some of them empty.
HostLibPart ManySectionPart(const std::string& name, std::uint8_t fill) {
    HostLibPart part;
    part.type = HostLibPartType::kObject;
    part.name = name;
    part.parent = 189;
    for (std::uint16_t k = 0; k < 700; ++k) {
        part.sections.push_back(
            {FourCc("IFCS"), k,
             std::vector<std::uint8_t>(static_cast<std::size_t>(k % 3) * 5, fill)});
    }
    part.sections.push_back({FourCc("3DSC"), 0, std::vector<std::uint8_t>(5000, fill)});
    return part;
}

void ExpectSameSections(const std::optional<HostLibPart>& read, const HostLibPart& saved) {
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->name, saved.name);
    ASSERT_EQ(read->sections.size(), saved.sections.size());
    for (std::size_t k = 0; k < saved.sections.size(); ++k) {
        EXPECT_EQ(read->sections[k].subIdent, saved.sections[k].subIdent) << k;
        EXPECT_EQ(read->sections[k].data, saved.sections[k].data) << k;
    }
}

// A new name is written in place; a file already there is replaced through a file beside it, so
// that whoever still holds the old file keeps its bytes, and no temporary file is left.
TEST_F(HostLibraryTest, WritesANewPartInPlaceAndReplacesAnExistingFileWhole) {
    const HostLibPart first = ManySectionPart("Many", 'a');
    const fs::path path = folder_ / "Many.lpart";
    ASSERT_EQ(SaveLibPartFile(first, folder_.string()), path.string());
    ExpectSameSections(ReadLibPartFile(path.string()), first);
    EXPECT_FALSE(fs::exists(path.string() + ".tmp"));

    const fs::path held = folder_ / "held";
    fs::create_hard_link(path, held);
    const std::vector<std::uint8_t> before = FileBytes(path);
    const HostLibPart second = ManySectionPart("Many", 'b');
    ASSERT_EQ(SaveLibPartFile(second, folder_.string()), path.string());
    ExpectSameSections(ReadLibPartFile(path.string()), second);
    EXPECT_EQ(FileBytes(held), before);
    EXPECT_EQ(fs::hard_link_count(path), 1u);
    EXPECT_FALSE(fs::exists(path.string() + ".tmp"));
}

// A failed write leaves no partial file behind and the file already there whole; a file of the
// user's beside it, even of the name a temporary file once had, is none of the save's business.
TEST_F(HostLibraryTest, AFailedWriteLeavesNoPartialFile) {
    const HostLibPart part = ManySectionPart("Cut", 'c');
    const fs::path path = folder_ / "Cut.lpart";
    // Writes stop at 1000 bytes, as on a full disk.
    const auto saveCut = [&] {
        struct rlimit limit {};
        EXPECT_EQ(getrlimit(RLIMIT_FSIZE, &limit), 0);
        const struct rlimit small = {1000, limit.rlim_max};
        const auto previous = std::signal(SIGXFSZ, SIG_IGN);
        EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
        const std::optional<std::string> saved = SaveLibPartFile(part, folder_.string());
        setrlimit(RLIMIT_FSIZE, &limit);
        std::signal(SIGXFSZ, previous);
        return saved;
    };
    const auto namesOfCut = [&] {
        std::set<std::string> names;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder_)) {
            const std::string name = entry.path().filename().string();
            if (name.rfind("Cut", 0) == 0) names.insert(name);
        }
        return names;
    };
    EXPECT_FALSE(saveCut().has_value());
    EXPECT_FALSE(fs::exists(path));
    EXPECT_EQ(namesOfCut(), std::set<std::string>{});

    // The file beside an existing one cannot take the bytes: the existing file stays.
    std::ofstream(path, std::ios::binary) << "old";
    fs::create_symlink("/dev/full", path.string() + ".tmp");
    EXPECT_FALSE(saveCut().has_value());
    EXPECT_EQ(FileBytes(path), std::vector<std::uint8_t>({'o', 'l', 'd'}));
    EXPECT_EQ(namesOfCut(), (std::set<std::string>{"Cut.lpart", "Cut.lpart.tmp"}));
    EXPECT_EQ(fs::read_symlink(path.string() + ".tmp"), "/dev/full");
}

// A folder parts were saved into that is gone by a later save is made again; one that never
// was stays a refused save.
TEST_F(HostLibraryTest, MakesAgainTheFolderOfEarlierSavesWhenItIsGone) {
    const fs::path inner = folder_ / "inner";
    fs::create_directories(inner);
    location_.path = (inner / "tmp").string();
    LibPartRecord first(HostLibPartType::kObject, "First");
    ASSERT_EQ(Create(first), 0);
    ASSERT_EQ(Call<tectora::kSlotLibPartSave>(static_cast<void*>(first.bytes)), 0);
    fs::remove_all(inner);
    LibPartRecord second(HostLibPartType::kObject, "Second");
    ASSERT_EQ(Create(second), 0);
    ASSERT_EQ(Call<tectora::kSlotLibPartSave>(static_cast<void*>(second.bytes)), 0);
    EXPECT_TRUE(fs::exists(inner / "Second.lpart"));
    EXPECT_EQ(Library().refusals, 0u);
}

TEST_F(HostLibraryTest, StartsWithThePartsOfItsFolder) {
    HostLibPart saved;
    saved.type = HostLibPartType::kObject;
    saved.name = "Brep1";
    saved.parent = 189;
    tectora::LibPartParam param{};
    param.type = 1;
    std::strcpy(param.name, "A");
    const HostBlock params(std::vector<std::uint8_t>(reinterpret_cast<std::uint8_t*>(&param),
                                                     reinterpret_cast<std::uint8_t*>(&param + 1)));
    saved.sections.push_back({FourCc("PARD"), 0, EncodeParamSection(2.0, 3.0, params, {{}})});
    saved.sections.push_back({FourCc("IFCS"), 0xFFFF, {'I', 'F', 'C'}});
    const std::string body(1000, 'b');
    saved.sections.push_back({FourCc("3DSC"), 0, {body.begin(), body.end()}});
    const fs::path inner = folder_ / "IFC_LIB_OBJ";
    fs::create_directories(inner);
    ASSERT_TRUE(SaveLibPartFile(saved, inner.string()).has_value());
    const std::vector<std::uint8_t> whole = [&] {
        std::ifstream in(inner / "Brep1.lpart", std::ios::binary);
        return std::vector<std::uint8_t>((std::istreambuf_iterator<char>(in)),
                                         std::istreambuf_iterator<char>());
    }();

    // Files that are not whole part files are passed over, and so is a second file of a name
    // the library holds.
    struct Case {
        const char* file;
        std::vector<std::uint8_t> bytes;
    };
    std::vector<std::uint8_t> wrongMagic = whole;
    wrongMagic[0] = 'X';
    std::vector<std::uint8_t> wrongVersion = whole;
    wrongVersion[4] = 2;
    std::vector<std::uint8_t> trailing = whole;
    trailing.push_back(0);
    const Case cases[] = {
        {"Magic.lpart", wrongMagic},
        {"Version.lpart", wrongVersion},
        {"Cut.lpart", std::vector<std::uint8_t>(whole.begin(), whole.end() - 1)},
        {"Trailing.lpart", trailing},
        {"Empty.lpart", {}},
        {"Again.lpart", whole},
        {"Other.txt", whole},
    };
    for (const Case& c : cases) {
        std::ofstream(folder_ / c.file, std::ios::binary)
            .write(reinterpret_cast<const char*>(c.bytes.data()),
                   static_cast<std::streamsize>(c.bytes.size()));
        EXPECT_EQ(ReadLibPartFile((folder_ / c.file).string()).has_value(),
                  std::string(c.file) == "Again.lpart" || std::string(c.file) == "Other.txt")
            << c.file;
    }

    HostLibrary library;
    EXPECT_EQ(LoadLibPartFolder(library, folder_.string()), 1u);
    ASSERT_EQ(library.parts.size(), 1u);
    const HostLibPart& part = library.parts[0];
    EXPECT_EQ(part.type, HostLibPartType::kObject);
    EXPECT_EQ(part.name, "Brep1");
    EXPECT_EQ(part.parent, 189u);
    EXPECT_TRUE(part.preinstalled);
    EXPECT_EQ(part.a, 2.0);
    EXPECT_EQ(part.b, 3.0);
    EXPECT_EQ(part.params, params);
    ASSERT_EQ(part.sections.size(), 3u);
    EXPECT_EQ(part.sections[1].data, saved.sections[1].data);
    // The larger sections stay in the file and are read back when asked for.
    EXPECT_TRUE(part.sections[2].onDisk);
    EXPECT_TRUE(part.sections[2].data.empty());
    const HostLibSection* script = library.Section(1, FourCc("3DSC"), 0);
    ASSERT_NE(script, nullptr);
    EXPECT_EQ(script->data, saved.sections[2].data);
    EXPECT_EQ(library.Find(HostLibPartType::kObject, "BREP1"), 1);
    EXPECT_EQ(LoadLibPartFolder(library, (folder_ / "absent").string()), 0u);
}

TEST_F(HostLibraryTest, KeepsUserDataWithTheElementThroughRenumbering) {
    HostElementStore& store = host_.State().Part<HostProject>().elements;
    for (int k = 0; k < 2; ++k) {
        HostElementBytes record{};
        WriteRecordField<std::int32_t>(record, ElementField::kType, HostType::kObject);
        ASSERT_EQ(store.Create(record, HostMemoData{}), 0u);
    }
    tectora::ElementHead head{};
    head.type = HostType::kObject;
    head.index = 2;
    tectora::ElementUserData data{};
    data.version = 2;
    data.platform = 0x5757;
    data.block = bmManager::HandleNew(4, 0, 0);
    std::memcpy(*data.block, "WW\2\0", 4);
    ASSERT_EQ(Call<tectora::kSlotElementUserDataSet>(
                  &head, static_cast<const tectora::ElementUserData*>(&data)),
              0);
    bmManager::HandleDispose(&data.block);

    ASSERT_EQ(store.Delete(HostType::kObject, 1), 0u);
    head.index = 1;
    tectora::ElementUserData read{};
    ASSERT_EQ(Call<tectora::kSlotElementUserDataGet>(
                  static_cast<const tectora::ElementHead*>(&head), &read),
              0);
    ASSERT_NE(read.block, nullptr);
    EXPECT_EQ(read.version, 2);
    EXPECT_EQ(std::memcmp(*read.block, "WW\2\0", 4), 0);
    bmManager::HandleDispose(&read.block);

    head.index = 5;
    EXPECT_EQ(Call<tectora::kSlotElementUserDataGet>(
                  static_cast<const tectora::ElementHead*>(&head), &read),
              static_cast<std::int32_t>(HostError::kBadIndex));
}

}  // namespace host_library_test
