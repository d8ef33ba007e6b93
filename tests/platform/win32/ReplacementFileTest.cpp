// Tests of the file written beside the file it replaces and moved over it.
#include "platform/win32/ReplacementFile.h"

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <sstream>
#include <string>

#include "platform/vxroot/SystemFiles.h"
#include "tests/platform/vxroot/RecordingFileCalls.h"

namespace fs = std::filesystem;

// Named, so that the helpers meet no others' when the tests are compiled together.
namespace replacement_file_test {

std::string Text(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

struct stat Status(const fs::path& path) {
    struct stat status {};
    ::stat(path.c_str(), &status);
    return status;
}

mode_t Mode(const fs::path& path) { return Status(path).st_mode & 07777; }

// The names in the folder, links not followed.
std::set<std::string> Names(const fs::path& folder) {
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

fs::path FreshFolder(const std::string& name) {
    const fs::path folder =
        fs::path(testing::TempDir()) / ("replacement-" + std::to_string(::getpid())) / name;
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

void WriteText(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

void WriteAll(int descriptor, const std::string& text) {
    ASSERT_EQ(::write(descriptor, text.data(), text.size()), static_cast<ssize_t>(text.size()));
}

mode_t NewFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}


// What the path names before the replacement decides where the new file lies, which file it
// replaces and the mode it takes; the replaced file is whole, and nothing but the files of the
// case is left in the folder.
TEST(ReplacementFileTest, ReplacesTheFileThePathNamesKeepingItsMode) {
    struct Case {
        const char* name;
        // Prepares the folder; answers the path given to the replacement.
        std::function<fs::path(const fs::path& folder)> prepare;
        const char* replaced;  // the file that holds the new text afterwards
        mode_t mode;           // its mode afterwards (0: that of a new file)
        std::set<std::string> names;  // the folder afterwards
        const char* untouched = nullptr;  // a file that keeps the text "user's"
    };
    const Case cases[] = {
        {"a new file", [](const fs::path& f) { return f / "model.ifc"; }, "model.ifc", 0,
         {"model.ifc"}},
        {"a private file",
         [](const fs::path& f) {
             WriteText(f / "model.ifc", "old");
             fs::permissions(f / "model.ifc", fs::perms(0600));
             return f / "model.ifc";
         },
         "model.ifc", 0600, {"model.ifc"}},
        {"a link through two links to a file in another folder",
         [](const fs::path& f) {
             fs::create_directory(f / "real");
             WriteText(f / "real" / "model.ifc", "old");
             fs::permissions(f / "real" / "model.ifc", fs::perms(0640));
             fs::create_symlink("real/model.ifc", f / "inner");
             fs::create_symlink(f / "inner", f / "link.ifc");
             return f / "link.ifc";
         },
         "real/model.ifc", 0640, {"real", "inner", "link.ifc"}},
        {"a link to a file not there yet",
         [](const fs::path& f) {
             fs::create_symlink("later.ifc", f / "link.ifc");
             return f / "link.ifc";
         },
         "later.ifc", 0, {"later.ifc", "link.ifc"}},
        {"the user's own file of the name a temporary file would take",
         [](const fs::path& f) {
             WriteText(f / "model.ifc", "old");
             fs::permissions(f / "model.ifc", fs::perms(0604));
             WriteText(f / "model.ifc.tmp", "user's");
             return f / "model.ifc";
         },
         "model.ifc", 0604, {"model.ifc", "model.ifc.tmp"}, "model.ifc.tmp"},
    };
    const mode_t newFileMode = NewFileMode();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path folder = FreshFolder("replace");
        const fs::path path = c.prepare(folder);
        std::optional<ReplacementFile> replacement = ReplacementFile::Create(path.string());
        ASSERT_TRUE(replacement.has_value()) << std::strerror(errno);
        EXPECT_EQ(fs::path(replacement->Target()), folder / c.replaced);
        const fs::path made = replacement->Path();
        EXPECT_EQ(made.parent_path(), (folder / c.replaced).parent_path());
        EXPECT_EQ(made.extension(), ".tmp");
        EXPECT_EQ(Mode(made), c.mode != 0 ? c.mode : newFileMode) << "before a byte is written";
        ASSERT_TRUE(replacement->Write("new", 3));
        ASSERT_TRUE(replacement->Commit());
        EXPECT_EQ(Text(folder / c.replaced), "new");
        EXPECT_EQ(Mode(folder / c.replaced), c.mode != 0 ? c.mode : newFileMode);
        EXPECT_EQ(Names(folder / fs::path(c.replaced).parent_path()).count(made.filename()), 0u);
        EXPECT_EQ(Names(folder), c.names);
        if (c.untouched != nullptr) {
            EXPECT_EQ(Text(folder / c.untouched), "user's");
        }
        if (fs::is_symlink(path)) {
            EXPECT_EQ(Text(path), "new") << "the link still names it";
        }
        fs::remove_all(folder);
    }
}

// Each replacement has a file of its own, also for one target; one that is not committed goes
// and leaves the target as it was.
TEST(ReplacementFileTest, FilesOfOneTargetAreDistinctAndGoUnlessCommitted) {
    const fs::path folder = FreshFolder("distinct");
    const fs::path target = folder / "model.ifc";
    WriteText(target, "old");
    {
        std::optional<ReplacementFile> first = ReplacementFile::Create(target.string());
        std::optional<ReplacementFile> second = ReplacementFile::Create(target.string());
        ASSERT_TRUE(first.has_value() && second.has_value());
        EXPECT_NE(first->Path(), second->Path());
        EXPECT_EQ(Names(folder).size(), 3u);
        WriteAll(first->Descriptor(), "half");
        ReplacementFile moved = std::move(*second);
        second.reset();
        EXPECT_TRUE(fs::exists(moved.Path())) << "a moved-from replacement removes nothing";
    }
    EXPECT_EQ(Names(folder), std::set<std::string>{"model.ifc"});
    EXPECT_EQ(Text(target), "old");
    fs::remove_all(folder);
}

// A path that names no file cannot be replaced: nothing is made.
TEST(ReplacementFileTest, RefusesWhatIsNoFile) {
    const fs::path folder = FreshFolder("refused");
    fs::create_directory(folder / "folder");
    fs::create_symlink("loop", folder / "loop");
    for (const fs::path& path : {folder / "folder", folder / "loop", folder / "missing" / "x",
                                 fs::path()}) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(ReplacementFile::Create(path.string()).has_value());
    }
    EXPECT_EQ(Names(folder), (std::set<std::string>{"folder", "loop"}));
    EXPECT_TRUE(fs::is_empty(folder / "folder"));
    fs::remove_all(folder);
}

// The superuser's replacement keeps another user's file theirs.
TEST(ReplacementFileTest, KeepsTheOwnerOfTheFile) {
    if (::geteuid() != 0) GTEST_SKIP() << "only the superuser gives a file away";
    const fs::path folder = FreshFolder("owner");
    const fs::path target = folder / "model.ifc";
    WriteText(target, "old");
    fs::permissions(target, fs::perms(0640));
    ASSERT_EQ(::chown(target.c_str(), 4321, 4322), 0);
    std::optional<ReplacementFile> replacement = ReplacementFile::Create(target.string());
    ASSERT_TRUE(replacement.has_value());
    ASSERT_TRUE(replacement->Commit());
    EXPECT_EQ(Status(target).st_uid, 4321u);
    EXPECT_EQ(Status(target).st_gid, 4322u);
    EXPECT_EQ(Mode(target), 0640u);
    fs::remove_all(folder);
}

// The new file is written through the descriptor it was made with, reaches the disk before it
// takes the target's name, and its folder is flushed after the move.
TEST(ReplacementFileTest, FlushesTheFileBeforeTheMoveAndTheFolderAfterIt) {
    const fs::path folder = FreshFolder("flush");
    const fs::path target = folder / "model.ifc";
    WriteText(target, "old");
    RecordingFileCalls calls;
    std::optional<ReplacementFile> replacement = ReplacementFile::Create(target.string());
    ASSERT_TRUE(replacement.has_value());
    ASSERT_TRUE(replacement->Write("new ", 4));
    ASSERT_TRUE(replacement->Write("text", 4));
    const std::string made = replacement->Path();
    ASSERT_TRUE(replacement->Commit());
    EXPECT_EQ(Text(target), "new text");
    ASSERT_EQ(calls.Names(), (std::vector<std::string>{"open", "write", "sync", "close", "rename",
                                                       "open", "sync", "close"}));
    EXPECT_EQ(calls.calls[0].path, made);
    EXPECT_EQ(calls.calls[0].flags & (O_CREAT | O_EXCL | O_NOFOLLOW), O_CREAT | O_EXCL | O_NOFOLLOW)
        << "made exclusively";
    const int descriptor = calls.calls[0].descriptor;
    std::size_t k = 1;
    for (; calls.calls[k].name != "rename"; ++k) {
        EXPECT_EQ(calls.calls[k].descriptor, descriptor) << calls.calls[k].name;
    }
    EXPECT_EQ(calls.calls[k].path, made);
    EXPECT_EQ(calls.calls[k].to, target.string());
    EXPECT_EQ(fs::path(calls.calls[k + 1].path), folder);
    EXPECT_EQ(calls.calls[k + 2].descriptor, calls.calls[k + 1].descriptor) << "the folder's";
    fs::remove_all(folder);
}

// A failure before the move (the new file's flush) leaves the target as it was and the commit
// fails; once the move has succeeded the commit holds, and a folder that could not be flushed
// after it (its open or its flush failing) is told apart.
TEST(ReplacementFileTest, AFolderNotFlushedAfterTheMoveLeavesTheCommitDone) {
    struct Case {
        const char* what;
        SystemFiles::FileCallKind call;
        std::uint32_t number;
        bool committed;
        bool folderFlushed;
    };
    const Case cases[] = {
        {"nothing failing", SystemFiles::FileCallKind::Sync, 0, true, true},
        {"the new file's flush", SystemFiles::FileCallKind::Sync, 1, false, true},
        {"the folder's flush", SystemFiles::FileCallKind::Sync, 2, true, false},
        {"the folder's open", SystemFiles::FileCallKind::Open, 1, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path folder = FreshFolder("folder-flush");
        const fs::path target = folder / "model.ifc";
        WriteText(target, "old");
        std::optional<ReplacementFile> replacement = ReplacementFile::Create(target.string());
        ASSERT_TRUE(replacement.has_value());
        ASSERT_TRUE(replacement->Write("new", 3));
        SystemFiles::FailCallNumber(c.call, c.number);
        EXPECT_EQ(replacement->Commit(), c.committed);
        SystemFiles::FailCallNumber(c.call, 0);
        EXPECT_EQ(replacement->IsFolderFlushed(), c.folderFlushed);
        EXPECT_EQ(Text(target), c.committed ? "new" : "old");
        replacement.reset();
        EXPECT_EQ(Names(folder), std::set<std::string>{"model.ifc"});
        fs::remove_all(folder);
    }
}

// A file its user may not write, or one marked read-only (its owner may not write it), is
// refused, whoever asks: nothing is made and the file keeps its text and mode.
TEST(ReplacementFileTest, RefusesAFileTheUserMayNotWriteOrThatIsMarkedReadOnly) {
    const uid_t self = ::geteuid();
    const gid_t group = ::getegid();
    struct Case {
        const char* what;
        mode_t mode;
        std::optional<FileUser> user;  // the user the file calls check for
        bool replaced;
    };
    const Case cases[] = {
        {"the user's own 644 file", 0644, FileUser{self, group, {}}, true},
        {"another user's 644 file in the user's folder", 0644, FileUser{self + 1, group + 1, {}},
         false},
        {"another user's 664 file of the user's group", 0664, FileUser{self + 1, group + 1, {group}},
         true},
        {"the user's own 444 file", 0444, FileUser{self, group, {}}, false},
        {"a 444 file of the process's own user", 0444, std::nullopt, false},
        {"a 464 file of the process's own user", 0464, std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path folder = FreshFolder("permission");
        const fs::path target = folder / "model.ifc";
        WriteText(target, "old");
        ::chmod(target.c_str(), c.mode);
        SystemFiles::SetUser(c.user);
        errno = 0;
        std::optional<ReplacementFile> replacement = ReplacementFile::Create(target.string());
        SystemFiles::SetUser(std::nullopt);
        EXPECT_EQ(replacement.has_value(), c.replaced);
        if (replacement.has_value()) {
            ASSERT_TRUE(replacement->Write("new", 3));
            EXPECT_TRUE(replacement->Commit());
        } else {
            EXPECT_EQ(errno, EACCES);
        }
        EXPECT_EQ(Text(target), c.replaced ? "new" : "old");
        EXPECT_EQ(Mode(target), c.mode);
        EXPECT_EQ(Names(folder), std::set<std::string>{"model.ifc"});
        fs::remove_all(folder);
    }
}

// A user who is not the superuser cannot replace another user's file in a folder of their
// own, though the folder would let them move a file over it.
TEST(ReplacementFileTest, AnotherUsersFileIsRefusedToAUserOfTheSystem) {
    if (::geteuid() != 0) GTEST_SKIP() << "only the superuser runs a check as another user";
    constexpr uid_t kUser = 4321;
    constexpr gid_t kGroup = 4321;
    const fs::path folder = FreshFolder("other-user");
    ASSERT_EQ(::chown(folder.c_str(), kUser, kGroup), 0);
    fs::permissions(folder.parent_path(), fs::perms(0755));
    const fs::path target = folder / "model.ifc";
    WriteText(target, "old");
    fs::permissions(target, fs::perms(0644));
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // 0: refused with EACCES; 1: made; 2: refused otherwise; 3: not run as the user.
        if (::setgroups(0, nullptr) != 0 || ::setgid(kGroup) != 0 || ::setuid(kUser) != 0) {
            ::_exit(3);
        }
        const std::optional<ReplacementFile> replacement = ReplacementFile::Create(target.string());
        ::_exit(replacement.has_value() ? 1 : errno == EACCES ? 0 : 2);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(Text(target), "old");
    EXPECT_EQ(Status(target).st_uid, 0u);
    EXPECT_EQ(Mode(target), 0644u);
    EXPECT_EQ(Names(folder), std::set<std::string>{"model.ifc"});
    fs::remove_all(folder);
}

}  // namespace replacement_file_test
