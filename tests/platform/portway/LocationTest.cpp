// Tests of IO::Location, the file system object and the file type manager of the I/O library.
#include <gtest/gtest.h>

#include <string>

#include "platform/portway/FileTypeManager.h"
#include "platform/portway/IOFactory.h"
#include "platform/portway/Location.h"
#include "platform/portway/PortwayControl.h"
#include "platform/vxroot/bmManager.h"

namespace {

constexpr std::uint32_t kCreatorTtxt = 0x74747874;  // 'ttxt'
constexpr std::uint32_t kTypeText = 0x54455854;     // 'TEXT'

TEST(LocationTest, KeepsPathTextsInlineBelow256CharactersAndOnTheHeapFrom256) {
    struct Case {
        std::size_t length;
        bool onHeap;
    };
    const Case cases[] = {{1, false}, {255, false}, {256, true}, {600, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        const std::string path = "/" + std::string(c.length - 1, 'p');
        IO::CString<256> text;
        ASSERT_EQ(IO::Location(path.c_str()).ToPath(&text), kIOOk);
        EXPECT_EQ(text.Get(), path);
        EXPECT_EQ(text.HeapText() != nullptr, c.onHeap);
        bmManager::PtrDispose(text.HeapText());
        text.ForgetHeap();
    }
}

TEST(LocationTest, EditsNamesAndRefusesAnInvalidPath) {
    IO::Location location("/projects/a.b/house.ifc/");
    IO::Name last;
    EXPECT_EQ(location.GetLastLocalName(&last), kIOOk);
    EXPECT_STREQ(last.GetText(), "house.ifc");
    EXPECT_EQ(location.DeleteLastLocalName(), kIOOk);
    EXPECT_STREQ(location.PathText(), "/projects/a.b");
    EXPECT_EQ(location.AppendToLocal(IO::Name("x")), kIOOk);
    EXPECT_EQ(location.SetLastLocalName(IO::Name("y")), kIOOk);
    EXPECT_STREQ(location.PathText(), "/projects/a.b/y");
    EXPECT_NE(location.AppendToLocal(IO::Name("a/b")), kIOOk);

    IO::Location invalid("");
    EXPECT_NE(invalid.GetStatus(), kIOOk);
    IO::CString<256> text;
    EXPECT_NE(invalid.ToPath(&text), kIOOk);
    invalid.Clear();
    EXPECT_EQ(invalid.GetStatus(), kIOOk);
    EXPECT_TRUE(invalid.IsEmpty());
}

TEST(LocationTest, FileSystemAnswersTheFolderSetForASpecialLocation) {
    IO::Location location;
    Portway::SetSpecialFolder(kIOSpecialLibraryParts, nullptr);
    EXPECT_EQ(IO::fileSystem.GetSpecialLocation(kIOSpecialLibraryParts, &location), kIOErrNotFound);
    Portway::SetSpecialFolder(kIOSpecialLibraryParts, "/tmp/parts/");
    EXPECT_EQ(IO::fileSystem.GetSpecialLocation(kIOSpecialLibraryParts, &location), kIOOk);
    EXPECT_STREQ(location.PathText(), "/tmp/parts");
    Portway::SetSpecialFolder(kIOSpecialLibraryParts, nullptr);
}

TEST(FileTypeManagerTest, FindsAddedTypesByIdUntilRemoved) {
    FTM::TypeID id = FTM::UnknownType;
    {
        FTM::FileTypeManager manager("IFC man");
        id = manager.AddType(
            FTM::FileType("IFC files", "ifc", kCreatorTtxt, kTypeText, -1, nullptr, nullptr),
            FTM::RootGroup);
        ASSERT_NE(id, FTM::UnknownType);
        const FTM::FileType* type = FTM::FileTypeManager::FindType(id);
        ASSERT_NE(type, nullptr);
        EXPECT_EQ(type->GetExtension(), "ifc");
        EXPECT_EQ(type->GetType(), kTypeText);
        manager.RemoveType(id);
        EXPECT_EQ(FTM::FileTypeManager::FindType(id), nullptr);
        id = manager.AddType(FTM::FileType("x", "x", 0, 0, -1, nullptr, nullptr), FTM::RootGroup);
    }
    EXPECT_EQ(FTM::FileTypeManager::FindType(id), nullptr) << "types go with their manager";
}

}  // namespace
