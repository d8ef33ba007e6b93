// Tests of the I/O library's factory: names, locations, folders, file channels and special
// locations.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/portway/IOFactory.h"
#include "platform/portway/PortwayControl.h"

extern "C" IOFactory* GetFactory();

namespace {

namespace fs = std::filesystem;

struct TextSink : IOPathSink {
    std::string text;
    TextSink() {
        assign = [](IOPathSink* self, const char* value) {
            static_cast<TextSink*>(self)->text = value;
        };
    }
};

class PortwayFactoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        factory_ = GetFactory();
        folder_ = fs::temp_directory_path() /
                  ("portway_" +
                   std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        liveBefore_ = Portway::LiveObjectCount();
    }
    void TearDown() override {
        Portway::ClearFaults();
        EXPECT_EQ(Portway::LiveObjectCount(), liveBefore_) << "every factory object is given back";
        fs::remove_all(folder_);
    }

    IOLocation* NewLocation(const fs::path& path) {
        return factory_->ops->NewLocationFromPath(factory_, path.string().c_str());
    }

    IOFactory* factory_ = nullptr;
    fs::path folder_;
    std::int32_t liveBefore_ = 0;
};

TEST_F(PortwayFactoryTest, ChecksAsUsableAndCountsCallsOfTheExport) {
    const std::int32_t calls = Portway::GetFactoryCallCount();
    ASSERT_NE(GetFactory(), nullptr);
    EXPECT_EQ(Portway::GetFactoryCallCount(), calls + 1);
    EXPECT_EQ(factory_->ops->Check(factory_), kIOOk);
    Portway::FailNext(Portway::FaultKind::Check, 1);
    EXPECT_NE(factory_->ops->Check(factory_), kIOOk);
}

TEST_F(PortwayFactoryTest, WritesReadsSeeksAndMeasuresARealFile) {
    IOLocation* location = NewLocation(folder_ / "data.bin");
    IOChannel* writer = factory_->ops->NewFileChannel(factory_, location, kIOAccessWrite);
    ASSERT_EQ(writer->ops->Status(writer), kIOOk);
    EXPECT_EQ(writer->ops->IsOpen(writer), 0);
    ASSERT_EQ(writer->ops->Open(writer, kIOModeWrite), kIOOk);
    std::uint32_t written = 0;
    EXPECT_EQ(writer->ops->Write(writer, "0123456789", 10, &written), kIOOk);
    EXPECT_EQ(written, 10u);
    EXPECT_EQ(writer->ops->Close(writer), kIOOk);
    factory_->ops->DeleteFileChannel(factory_, writer);

    IOChannel* reader = factory_->ops->NewFileChannel(factory_, location, kIOAccessRead);
    ASSERT_EQ(reader->ops->Open(reader, kIOModeRead), kIOOk);
    std::uint32_t length = 0;
    EXPECT_EQ(reader->ops->GetLength(reader, reinterpret_cast<IOWord>(&length), 0), kIOOk);
    EXPECT_EQ(length, 10u);
    EXPECT_EQ(reader->ops->Seek(reader, kIOSeekEnd, -3), kIOOk);
    char buffer[8] = {};
    std::uint32_t got = 0;
    EXPECT_EQ(reader->ops->Read(reader, buffer, 8, &got), kIOOk);
    EXPECT_EQ(std::string(buffer, got), "789");
    EXPECT_EQ(reader->ops->SeekLarge(reader, kIOSeekStart, 2), kIOOk);
    std::uint32_t position = 99;
    EXPECT_EQ(reader->ops->GetPosition(reader, reinterpret_cast<IOWord>(&position), 0), kIOOk);
    EXPECT_EQ(position, 2u);
    EXPECT_EQ(reader->ops->Op24(reader, 0), kIOErrNotSupported);
    factory_->ops->DeleteFileChannel(factory_, reader);  // closes the open file as well
    factory_->ops->DeleteLocation(factory_, location);
}

TEST_F(PortwayFactoryTest, RefusesWhatAChannelCannotDo) {
    IOLocation* missing = NewLocation(folder_ / "missing.bin");
    IOChannel* reader = factory_->ops->NewFileChannel(factory_, missing, kIOAccessRead);
    EXPECT_EQ(reader->ops->Open(reader, kIOModeRead), kIOErrNotFound);
    EXPECT_EQ(reader->ops->Status(reader), kIOErrNotFound) << "a failed open makes it unusable";
    EXPECT_EQ(reader->ops->Open(reader, kIOModeWrite), kIOErrAccess)
        << "a read channel never writes";
    EXPECT_EQ(reader->ops->Open(reader, 5), kIOErrBadArgument);
    std::uint32_t got = 7;
    EXPECT_EQ(reader->ops->Read(reader, &got, 4, &got), kIOErrNotOpen);
    factory_->ops->DeleteFileChannel(factory_, reader);

    IOLocation* invalid = factory_->ops->NewLocationFromPath(factory_, "");
    EXPECT_NE(invalid->ops->Status(invalid), kIOOk);
    IOChannel* broken = factory_->ops->NewFileChannel(factory_, invalid, kIOAccessRead);
    EXPECT_NE(broken->ops->Status(broken), kIOOk);
    factory_->ops->DeleteFileChannel(factory_, broken);
    factory_->ops->DeleteLocation(factory_, invalid);

    IOChannel* writer = factory_->ops->NewFileChannel(factory_, missing, kIOAccessWrite);
    ASSERT_EQ(writer->ops->Open(writer, kIOModeWrite), kIOOk);
    Portway::FailNext(Portway::FaultKind::Write, 1);
    std::uint32_t written = 5;
    EXPECT_EQ(writer->ops->Write(writer, "abc", 3, &written), kIOErrWriteFailed);
    EXPECT_EQ(written, 0u);
    factory_->ops->DeleteFileChannel(factory_, writer);
    factory_->ops->DeleteLocation(factory_, missing);
}

TEST_F(PortwayFactoryTest, WritesFailOnceTheWriteLimitIsReached) {
    const fs::path path = folder_ / "full.txt";
    IOLocation* location = NewLocation(path);
    IOChannel* writer = factory_->ops->NewFileChannel(factory_, location, kIOAccessWrite);
    ASSERT_EQ(writer->ops->Open(writer, kIOModeWrite), kIOOk);
    Portway::FailWritesAfter(5);
    std::uint32_t written = 0;
    EXPECT_EQ(writer->ops->Write(writer, "abc", 3, &written), kIOOk);
    EXPECT_EQ(written, 3u);
    EXPECT_EQ(writer->ops->Write(writer, "defg", 4, &written), kIOErrWriteFailed);
    EXPECT_EQ(written, 2u) << "the write that passes the limit puts what still fits";
    EXPECT_EQ(writer->ops->Write(writer, "h", 1, &written), kIOErrWriteFailed);
    EXPECT_EQ(written, 0u);
    Portway::ClearFaults();
    EXPECT_EQ(writer->ops->Write(writer, "i", 1, &written), kIOOk);
    EXPECT_EQ(writer->ops->Close(writer), kIOOk);
    factory_->ops->DeleteFileChannel(factory_, writer);
    factory_->ops->DeleteLocation(factory_, location);
    std::ifstream file(path, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), {}), "abcdei");
}

TEST_F(PortwayFactoryTest, EditsTheNamesOfALocation) {
    IOLocation* location = NewLocation(folder_ / "a.b" / "file.ifc");
    IOName* name = factory_->ops->NewName(factory_);
    EXPECT_EQ(location->ops->GetLastName(location, name), kIOOk);
    EXPECT_STREQ(name->ops->Text(name), "file.ifc");

    IOName* other = factory_->ops->NewNameFromText(factory_, "other.ifc");
    EXPECT_EQ(location->ops->SetLastName(location, other), kIOOk);
    TextSink sink;
    EXPECT_EQ(location->ops->GetPath(location, &sink), kIOOk);
    EXPECT_EQ(sink.text, (folder_ / "a.b" / "other.ifc").string());

    EXPECT_EQ(location->ops->DeleteLastName(location), kIOOk);
    EXPECT_EQ(location->ops->AppendName(location, name), kIOOk);
    location->ops->GetPath(location, &sink);
    EXPECT_EQ(sink.text, (folder_ / "a.b" / "file.ifc").string());

    IOLocation* copy = factory_->ops->CopyLocation(factory_, location);
    EXPECT_EQ(location->ops->Clear(location), kIOOk);
    EXPECT_NE(location->ops->IsEmpty(location), 0);
    copy->ops->GetPath(copy, &sink);
    EXPECT_EQ(sink.text, (folder_ / "a.b" / "file.ifc").string()) << "a copy stands on its own";

    factory_->ops->DeleteName(factory_, name);
    factory_->ops->DeleteName(factory_, other);
    factory_->ops->DeleteLocation(factory_, location);
    factory_->ops->DeleteLocation(factory_, copy);
}

TEST_F(PortwayFactoryTest, AnswersSpecialLocationsOnlyOnceTheyAreSet) {
    IOFileSystem* fileSystem = factory_->ops->NewFileSystem(factory_);
    IOLocation* location = factory_->ops->NewEmptyLocation(factory_);
    EXPECT_EQ(location->ops->Status(location), kIOOk);
    Portway::SetSpecialFolder(kIOSpecialOptions, nullptr);
    EXPECT_EQ(fileSystem->ops->GetSpecialLocation(fileSystem, kIOSpecialOptions, location),
              kIOErrNotFound);

    Portway::SetSpecialFolder(kIOSpecialOptions, folder_.string().c_str());
    EXPECT_EQ(fileSystem->ops->GetSpecialLocation(fileSystem, kIOSpecialOptions, location), kIOOk);
    TextSink sink;
    location->ops->GetPath(location, &sink);
    EXPECT_EQ(sink.text, folder_.string());
    Portway::SetSpecialFolder(kIOSpecialOptions, nullptr);

    factory_->ops->DeleteLocation(factory_, location);
    factory_->ops->DeleteFileSystem(factory_, fileSystem);
}

TEST_F(PortwayFactoryTest, FindsAndCreatesSubFolders) {
    IOLocation* location = NewLocation(folder_);
    IOFolder* folder = factory_->ops->NewFolder(factory_, location);
    ASSERT_EQ(folder->ops->Status(folder), kIOOk);
    IOName* name = factory_->ops->NewNameFromText(factory_, "IFC_LIB_OBJ");
    std::int32_t exists = 7;
    EXPECT_EQ(folder->ops->Contains(folder, name, &exists), kIOOk);
    EXPECT_EQ(exists, 0);
    EXPECT_EQ(folder->ops->CreateFolder(folder, name), kIOOk);
    EXPECT_EQ(folder->ops->Contains(folder, name, &exists), kIOOk);
    EXPECT_EQ(exists, 1);
    EXPECT_TRUE(fs::is_directory(folder_ / "IFC_LIB_OBJ"));
    factory_->ops->DeleteName(factory_, name);
    factory_->ops->DeleteFolder(factory_, folder);
    factory_->ops->DeleteLocation(factory_, location);
}

TEST_F(PortwayFactoryTest, FailsAllocationsAndNewObjectsOnRequest) {
    Portway::FailNext(Portway::FaultKind::Alloc, 2);
    EXPECT_EQ(factory_->ops->Alloc(factory_, 12), nullptr);
    EXPECT_EQ(factory_->ops->NewEmptyLocation(factory_), nullptr);
    void* block = factory_->ops->Alloc(factory_, 12);
    EXPECT_NE(block, nullptr);
    factory_->ops->Free(factory_, block);
    factory_->ops->Free(factory_, nullptr);
}

}  // namespace
