// Tests of the system's file calls behind the platform's file functions: whole writes under the
// write faults, flushes of a file and its folder, and the user's write permission.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "platform/vxroot/SystemFiles.h"
#include "tests/platform/vxroot/RecordingFileCalls.h"

namespace fs = std::filesystem;

namespace system_files_test {

fs::path FreshFolder(const std::string& name) {
    const fs::path folder =
        fs::path(testing::TempDir()) / ("system-files-" + std::to_string(::getpid())) / name;
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

std::string Text(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Calls whose writes put at most `most` bytes at a time, and are interrupted once first.
class ShortWrites : public RecordingFileCalls {
public:
    explicit ShortWrites(std::size_t most) : most_(most) {}
    ssize_t Write(int descriptor, const void* bytes, std::size_t count) override {
        if (!interrupted_) {
            interrupted_ = true;
            errno = EINTR;
            return -1;
        }
        return RecordingFileCalls::Write(descriptor, bytes, std::min(count, most_));
    }

private:
    std::size_t most_;
    bool interrupted_ = false;
};

TEST(SystemFilesTest, WritesEveryByteUnlessAFailureOrTheLimitStopsIt) {
    struct Case {
        const char* what;
        std::int32_t failures;  // pending write failures
        std::int64_t limit;     // bytes the limit lets through, -1 without
        bool written;
        int error;
        const char* text;  // the file afterwards
    };
    const Case cases[] = {
        {"no fault", 0, -1, true, 0, "0123456789"},
        {"a failure asked for", 1, -1, false, EIO, ""},
        {"a limit of four bytes", 0, 4, false, ENOSPC, "0123"},
        {"a limit the bytes just meet", 0, 10, true, 0, "0123456789"},
    };
    const fs::path folder = FreshFolder("write");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path path = folder / "file";
        const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ASSERT_GE(descriptor, 0);
        SystemFiles::FailNextWrites(c.failures);
        SystemFiles::FailWritesAfter(c.limit);
        {
            ShortWrites calls(3);
            errno = 0;
            EXPECT_EQ(SystemFiles::WriteAll(descriptor, "0123456789", 10), c.written);
            if (!c.written) {
                EXPECT_EQ(errno, c.error);
            }
        }
        SystemFiles::ClearWriteFaults();
        ::close(descriptor);
        EXPECT_EQ(Text(path), c.text);
    }
    fs::remove_all(folder);
}

TEST(SystemFilesTest, FlushesAFileAndTheFolderThatHoldsAName) {
    const fs::path folder = FreshFolder("sync");
    const fs::path path = folder / "file";
    const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(descriptor, 0);
    RecordingFileCalls calls;
    EXPECT_TRUE(SystemFiles::SyncFile(descriptor));
    EXPECT_TRUE(SystemFiles::SyncFolderOf(path.string()));
    EXPECT_FALSE(SystemFiles::SyncFolderOf((folder / "missing" / "file").string()));
    ::close(descriptor);
    ASSERT_EQ(calls.Names(), (std::vector<std::string>{"sync", "open", "sync", "close", "open"}));
    EXPECT_EQ(calls.calls[0].descriptor, descriptor);
    EXPECT_EQ(fs::path(calls.calls[1].path), folder);
    EXPECT_NE(calls.calls[1].flags & O_DIRECTORY, 0);
    EXPECT_EQ(calls.calls[2].descriptor, calls.calls[1].descriptor) << "the folder is flushed";
    fs::remove_all(folder);
}

// A user named to the file calls gets the permission that the owner, group and mode bits give a
// user other than the superuser; the process's own user gets the system's answer.
TEST(SystemFilesTest, DecidesTheWritePermissionOfTheUser) {
    const uid_t self = ::geteuid();
    const gid_t group = ::getegid();
    const FileUser owner{self, group, {}};
    const FileUser stranger{self + 1, group + 1, {}};
    const FileUser member{self + 1, group + 2, {group}};
    struct Case {
        const char* what;
        mode_t mode;
        std::optional<FileUser> user;
        bool mayWrite;
    };
    const Case cases[] = {
        {"the owner of a 644 file", 0644, owner, true},
        {"the owner of a 444 file", 0444, owner, false},
        {"the owner of a 464 file", 0464, owner, false},
        {"another user of a 644 file", 0644, stranger, false},
        {"another user of a 646 file", 0646, stranger, true},
        {"a member of the file's group of a 664 file", 0664, member, true},
        {"a member of the file's group of a 646 file", 0646, member, false},
        {"the process's own user of a 644 file", 0644, std::nullopt, true},
    };
    const fs::path folder = FreshFolder("permission");
    const fs::path path = folder / "file";
    std::ofstream(path) << "text";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ::chmod(path.c_str(), c.mode);
        SystemFiles::SetUser(c.user);
        EXPECT_EQ(SystemFiles::MayWrite(path.c_str()), c.mayWrite);
    }
    SystemFiles::SetUser(stranger);
    errno = 0;
    EXPECT_FALSE(SystemFiles::MayWrite((folder / "missing").c_str()));
    EXPECT_EQ(errno, ENOENT);
    SystemFiles::SetUser(std::nullopt);
    fs::remove_all(folder);
}

}  // namespace system_files_test
