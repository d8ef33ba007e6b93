// End-to-end runs of the host at the edges of its file calls: options only the test host offers,
// calls a signal interrupts, attributes a new file cannot take, links that cannot be looked at
// and named pipes. Each answers its exit code and last line and leaves the user's files whole.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/xattr.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include "tests/tools/ToolRun.h"

// Named, so that the helpers meet no others' when the tests are compiled together.
namespace tectora_file_edges_test {

namespace {

namespace fs = std::filesystem;

const std::string kTool = std::string(LINTEL_BIN_DIR) + "/tectora";
// The test host: the tool's command line with the test-only fault options.
const std::string kTestHost = std::string(LINTEL_BIN_DIR) + "/tectora-test";
const std::string kHouse = std::string(LINTEL_SOURCE_DIR) + "/examples/house.ifc";
const std::string kSources = " --clock 2020-01-01T00:00:00 --guid-seed 1000";
constexpr const char* kUsersFile = "the user's file\n";
constexpr const char* kNote = "user.lintel-note";
// A run that waits for ever (on a named pipe) is ended after this long, and fails its row.
constexpr const char* kTimeout = "timeout -s KILL 120 ";
// The dialog answers of a save that writes every element anew ("No Reloading").
constexpr const char* kNoReloading = "32610 click 7\n32610 click 1\n";

void WriteText(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// A file of the folder as the tables state it: "-> NAME" for a link, "pipe" for a named pipe,
// "user's" for the user's text, "house" for the example as shipped, "model" for another IFC
// file.
std::string Describe(const fs::path& path) {
    if (fs::is_symlink(path)) return "-> " + fs::read_symlink(path).string();
    if (fs::is_fifo(path)) return "pipe";
    const std::string text = ReadFileText(path);
    if (text == kUsersFile) return "user's";
    if (text == ReadFileText(kHouse)) return "house";
    return text.rfind("ISO-10303-21;", 0) == 0 ? "model" : "other: " + text.substr(0, 20);
}

// The files of the folder, a new file's random name part ("NAME.XXXXXXXX.tmp") as '*'.
std::map<std::string, std::string> Folder(const fs::path& folder) {
    static const std::regex kNewFile(R"((.*)\.[A-Za-z0-9]{8}\.tmp)");
    std::map<std::string, std::string> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        std::string name = entry.path().filename().string();
        std::smatch parts;
        if (std::regex_match(name, parts, kNewFile)) name = parts[1].str() + ".*.tmp";
        files[name] = Describe(entry.path());
    }
    return files;
}

std::string LastLine(const std::string& text) {
    std::string_view rest(text);
    if (!rest.empty() && rest.back() == '\n') rest.remove_suffix(1);
    const std::size_t newline = rest.rfind('\n');
    return std::string(newline == std::string_view::npos ? rest : rest.substr(newline + 1));
}

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// Whether the folder's file system keeps user attributes; CI's does.
bool KeepsUserAttributes(const fs::path& folder) {
    const fs::path probe = folder / "probe";
    WriteText(probe, kUsersFile);
    const bool keeps = ::setxattr(probe.c_str(), kNote, "x", 1, 0) == 0;
    fs::remove(probe);
    return keeps;
}

// The user's out.ifc with a note in a user attribute.
void UsersFileWithNote(const fs::path& folder) {
    WriteText(folder / "out.ifc", kUsersFile);
    ASSERT_EQ(::setxattr((folder / "out.ifc").c_str(), kNote, "kept", 4, 0), 0)
        << std::strerror(errno);
}

}  // namespace

// The user's program offers none of the options that stand in for faults: each is an unknown
// option there, and the help lists none of them. The test host lists them apart.
TEST(TectoraFileEdgesTest, TheUsersProgramOffersNoTestOnlyOption) {
    const fs::path folder = FreshTestFolder("tectora-file-edges", "user-options");
    fs::copy_file(kHouse, folder / "h.ifc");
    const std::string open = "open h.ifc --save new.ifc --method 5 ";
    const char* const options[] = {
        "--cut-before-save 50",         "--fail-file-call write:1",
        "--interrupt-file-call read:1", "--write-limit 10",
        "--interrupt-after-polls 3",    "--terminate-after-polls 3",
        "--signal-after-polls HUP:3",   "--signal-twice-after-polls TERM:3",
    };
    for (const char* option : options) {
        SCOPED_TRACE(option);
        const ToolRun run = RunToolKeepingErrorsApart("cd " + folder.string() + " && " + kTool +
                                                      " " + open + option);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.out, "");
        const std::string word(option, std::strchr(option, ' '));
        EXPECT_TRUE(Contains(run.err, "tectora: unknown option " + word)) << run.err;
        EXPECT_EQ(Folder(folder), (std::map<std::string, std::string>{{"h.ifc", "house"}}));
    }
    for (const char* command : {"check", "open", "save"}) {
        SCOPED_TRACE(command);
        const ToolRun user = RunToolKeepingErrorsApart(kTool + " " + command + " --help");
        const ToolRun test = RunToolKeepingErrorsApart(kTestHost + " " + command + " --help");
        EXPECT_EQ(user.exitCode, 0);
        EXPECT_FALSE(Contains(user.out, "Test-only")) << user.out;
        EXPECT_FALSE(Contains(user.out, "--fail-file-call")) << user.out;
        EXPECT_TRUE(Contains(test.out, "Test-only")) << test.out;
        EXPECT_TRUE(Contains(test.out, "--interrupt-file-call")) << test.out;
    }
}

// Each row: the files the folder holds, the command line and its fault, and what the run answers
// and leaves. A call a signal interrupts is made again and the run goes on as without it; a user
// attribute the new file cannot take is named and the save completes; a link that cannot be
// looked at is never replaced by a file; a named pipe is refused at once, never waited on.
TEST(TectoraFileEdgesTest, EachEdgeOfTheFileCallsAnswersAndLeavesItsFiles) {
    using Files = std::map<std::string, std::string>;
    struct Case {
        const char* what;
        std::function<void(const fs::path& folder)> prepare;
        std::string arguments;  // of the test host, run in the folder
        int exitCode;
        std::string lastLine;  // of standard output
        Files left;
        std::string said = "";  // a part of standard output or error
        bool needsUserAttributes = false;
    };
    const auto house = [](const fs::path& f) { fs::copy_file(kHouse, f / "h.ifc"); };
    const auto houseAndUsersFile = [](const fs::path& f) {
        fs::copy_file(kHouse, f / "h.ifc");
        WriteText(f / "out.ifc", kUsersFile);
    };
    const auto noReloading = [](const fs::path& f) {
        fs::copy_file(kHouse, f / "h.ifc");
        WriteText(f / "d.txt", kNoReloading);
    };
    const auto linkToUsersFile = [](const fs::path& f) {
        fs::copy_file(kHouse, f / "h.ifc");
        WriteText(f / "real.ifc", kUsersFile);
        fs::create_symlink("real.ifc", f / "out.ifc");
    };
    const auto pipe = [](const fs::path& f) {
        fs::copy_file(kHouse, f / "h.ifc");
        ASSERT_EQ(::mkfifo((f / "p.ifc").c_str(), 0644), 0) << std::strerror(errno);
    };
    const auto noted = [](const fs::path& f) {
        fs::copy_file(kHouse, f / "h.ifc");
        UsersFileWithNote(f);
    };
    const std::string checked = "instances: 612, errors: 0, warnings: 0";
    const std::string notKept =
        "could not keep its extended attribute 'user.lintel-note': it is written without it";
    const Case cases[] = {
        {"the flush of the new file interrupted", houseAndUsersFile,
         "open h.ifc --save out.ifc --method 5 --interrupt-file-call fsync:1", 0, "save: written",
         Files{{"h.ifc", "house"}, {"out.ifc", "model"}}},
        {"No Reloading: a grid part's read-back interrupted", noReloading,
         "--dialogs d.txt open h.ifc --save h.ifc --interrupt-file-call part:1", 0, "save: written",
         Files{{"h.ifc", "model"}, {"d.txt", "other: 32610 click 7\n32610 "}}},
        {"the printed report interrupted after a save", house,
         "open h.ifc --save out.ifc --method 5 --interrupt-file-call print:1", 0, "save: written",
         Files{{"h.ifc", "house"}, {"out.ifc", "model"}}},
        {"a read of the opened file interrupted", house, "open h.ifc --interrupt-file-call read:2",
         0, "open: imported", Files{{"h.ifc", "house"}}},
        {"the check's write: the move interrupted", houseAndUsersFile,
         "check h.ifc --write out.ifc --interrupt-file-call move:1", 0, checked,
         Files{{"h.ifc", "house"}, {"out.ifc", "model"}}},
        {"save: the user's attribute not read", noted,
         "save out.ifc --method 5 --fail-file-call attr:3", 0, "save: written",
         Files{{"h.ifc", "house"}, {"out.ifc", "model"}}, "The file 'out.ifc' " + notKept, true},
        {"save: the user's attribute not set", noted,
         "open h.ifc --save out.ifc --method 5 --fail-file-call attr:5", 0, "save: written",
         Files{{"h.ifc", "house"}, {"out.ifc", "model"}}, "The file 'out.ifc' " + notKept, true},
        {"check --write: the user's attribute not set", noted,
         "check h.ifc --write out.ifc --fail-file-call attr:5", 0, checked,
         Files{{"h.ifc", "house"}, {"out.ifc", "model"}},
         "Warning: <out.ifc> could not keep its extended attribute user.lintel-note", true},
        {"save: a link that cannot be looked at", linkToUsersFile,
         "open h.ifc --save out.ifc --method 5 --fail-file-call stat:1", 1, "save: not written",
         Files{{"h.ifc", "house"}, {"out.ifc", "-> real.ifc"}, {"real.ifc", "user's"}},
         "The file 'out.ifc' cannot be replaced: Permission denied"},
        {"check --write: a link that cannot be looked at", linkToUsersFile,
         "check h.ifc --write out.ifc --fail-file-call stat:1", 1, checked,
         Files{{"h.ifc", "house"}, {"out.ifc", "-> real.ifc"}, {"real.ifc", "user's"}},
         "<out.ifc> cannot be replaced: Permission denied"},
        {"open: a named pipe", pipe, "open p.ifc", 1,
         "open: not imported (the file could not be read)",
         Files{{"h.ifc", "house"}, {"p.ifc", "pipe"}}},
        {"check: a named pipe", pipe, "check p.ifc", 1, "instances: 0, errors: 1, warnings: 0",
         Files{{"h.ifc", "house"}, {"p.ifc", "pipe"}}, "<p.ifc> is not a regular file"},
        {"save: a named pipe as the target", pipe, "save p.ifc --method 5", 1, "save: not written",
         Files{{"h.ifc", "house"}, {"p.ifc", "pipe"}},
         "The file 'p.ifc' cannot be replaced: it is not a regular file"},
        {"open --save: a named pipe as the target", pipe, "open h.ifc --save p.ifc --method 5", 1,
         "save: not written", Files{{"h.ifc", "house"}, {"p.ifc", "pipe"}},
         "The file 'p.ifc' cannot be replaced: it is not a regular file"},
        {"check --write: a named pipe as the target", pipe, "check h.ifc --write p.ifc", 1, checked,
         Files{{"h.ifc", "house"}, {"p.ifc", "pipe"}},
         "<p.ifc> cannot be replaced: it is not a regular file"},
    };
    const bool userAttributes = KeepsUserAttributes(FreshTestFolder("tectora-file-edges", "probe"));
    int row = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.needsUserAttributes && !userAttributes) continue;
        const fs::path folder = FreshTestFolder("tectora-file-edges", std::to_string(++row));
        c.prepare(folder);
        const ToolRun run = RunToolKeepingErrorsApart("cd " + folder.string() + " && " + kTimeout +
                                                      kTestHost + " " + c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.out << run.err;
        EXPECT_EQ(LastLine(run.out), c.lastLine) << run.out;
        EXPECT_EQ(Folder(folder), c.left);
        EXPECT_TRUE(Contains(run.out + run.err, c.said)) << run.out << run.err;
        EXPECT_FALSE(Contains(run.err, "was not reached")) << run.err;
        if (c.needsUserAttributes) {
            std::vector<char> value(16);
            EXPECT_LT(::getxattr((folder / "out.ifc").c_str(), kNote, value.data(), value.size()),
                      0)
                << "the note is said to be dropped, and is";
        }
    }
}

// Each row: the file --dialogs or --drafting names, which is no text the tool can read whole: a
// named pipe no one writes into, a device without end, a folder, a link that cannot be looked at
// (it names itself) and a file past the bound. Each is refused at once, never waited on or read
// (a run that waits is ended and fails its row): the tool exits with 1 and a line that names the
// file, and leaves no library folder of its run behind.
TEST(TectoraFileEdgesTest, ADialogsOrDraftingFileThatCannotBeReadWholeIsRefusedAtOnce) {
    struct Kind {
        const char* what;
        std::function<void(const fs::path& folder)> make;  // makes "x.txt" where it is one
        std::string name;                                  // the name given on the command line
        std::string said;                                  // the reason the line gives
    };
    const Kind kinds[] = {
        {"a named pipe without a writer",
         [](const fs::path& f) {
             ASSERT_EQ(::mkfifo((f / "x.txt").c_str(), 0644), 0) << std::strerror(errno);
         },
         "x.txt", "it is not a regular file"},
        {"a device without end", [](const fs::path&) {}, "/dev/zero", "it is not a regular file"},
        {"a folder", [](const fs::path& f) { fs::create_directory(f / "x.txt"); }, "x.txt",
         "Is a directory"},
        {"a link that cannot be looked at",
         [](const fs::path& f) { fs::create_symlink("x.txt", f / "x.txt"); }, "x.txt",
         "Too many levels of symbolic links"},
        {"a file past the bound",
         [](const fs::path& f) {
             WriteText(f / "x.txt", "");
             fs::resize_file(f / "x.txt", 64 * 1024 * 1024 + 1);
         },
         "x.txt", "it is larger than 67108864 bytes"},
    };
    int row = 0;
    for (const char* option : {"--dialogs", "--drafting"}) {
        for (const Kind& kind : kinds) {
            SCOPED_TRACE(std::string(option) + ": " + kind.what);
            const fs::path folder = FreshTestFolder("tectora-unreadable", std::to_string(++row));
            fs::copy_file(kHouse, folder / "h.ifc");
            kind.make(folder);
            const std::map<std::string, std::string> before = Folder(folder);
            // The run's library folder goes into the test's folder, where it can be seen.
            const ToolRun run = RunToolKeepingErrorsApart(
                "cd " + folder.string() + " && TMPDIR=" + folder.string() +
                " timeout -s KILL 20 " + kTool + " " + option + " " + kind.name + " open h.ifc");
            EXPECT_EQ(run.exitCode, 1) << run.out << run.err;
            const std::string line = std::string("tectora: ") + option + " " + kind.name + ": ";
            EXPECT_TRUE(Contains(run.out + run.err, line)) << run.out << run.err;
            EXPECT_TRUE(Contains(run.out + run.err, kind.said)) << run.out << run.err;
            EXPECT_FALSE(Contains(run.out, "open: ")) << "nothing is opened\n" << run.out;
            EXPECT_EQ(Folder(folder), before) << "no library folder is left behind";
        }
    }
}

// Every call of each kind the tool makes again when a signal interrupts it, interrupted in turn
// until the run has no such call left: the run answers, prints and writes as without the fault.
// The roads: the check's write, a held file saved "No Reloading" (its grid parts read back) and
// a new file saved over the user's, whose attributes it keeps; the host's clock and GUIDs fixed,
// so that the written files compare byte for byte.
TEST(TectoraFileEdgesTest, EachCallInterruptedInTurnIsMadeAgain) {
    struct Road {
        const char* name;
        std::string arguments;
        std::vector<const char*> kinds;
    };
    const Road roads[] = {
        {"check --write",
         "check h.ifc --write out.ifc",
         {"read", "open", "write", "fsync", "attr", "mode", "move", "stat", "print"}},
        {"No Reloading into the held file",
         kSources + " --dialogs d.txt open h.ifc --save h.ifc",
         {"open", "read", "part", "write", "fsync", "move", "stat", "remove", "print"}},
        {"open --save into the user's file",
         kSources + " open h.ifc --save out.ifc --method 5",
         {"attr", "mode", "write", "fsync", "move", "stat"}},
    };
    const auto prepare = [](const fs::path& folder) {
        fs::copy_file(kHouse, folder / "h.ifc");
        WriteText(folder / "d.txt", kNoReloading);
        WriteText(folder / "out.ifc", kUsersFile);
        ::setxattr((folder / "out.ifc").c_str(), kNote, "kept", 4, 0);
    };
    const auto run = [](const fs::path& folder, const std::string& arguments) {
        return RunToolKeepingErrorsApart("cd " + folder.string() + " && " + kTestHost + " " +
                                         arguments);
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        const fs::path soundFolder = FreshTestFolder("tectora-interrupted", "sound");
        prepare(soundFolder);
        const ToolRun sound = run(soundFolder, road.arguments);
        ASSERT_EQ(sound.exitCode, 0) << sound.out << sound.err;
        std::map<std::string, std::string> soundFiles;
        for (const auto& [name, kind] : Folder(soundFolder)) {
            soundFiles[name] = ReadFileText(soundFolder / name);
        }
        for (const char* kind : road.kinds) {
            bool reached = true;
            int call = 1;
            for (; call <= 400 && reached; ++call) {
                const std::string fault = std::string(kind) + ":" + std::to_string(call);
                SCOPED_TRACE("--interrupt-file-call " + fault);
                const fs::path folder = FreshTestFolder("tectora-interrupted", "run");
                prepare(folder);
                const ToolRun interrupted =
                    run(folder, road.arguments + " --interrupt-file-call " + fault);
                reached = !Contains(interrupted.err, "was not reached");
                EXPECT_EQ(interrupted.exitCode, 0) << interrupted.out << interrupted.err;
                EXPECT_EQ(interrupted.out, sound.out);
                std::map<std::string, std::string> files;
                for (const auto& [name, described] : Folder(folder)) {
                    files[name] = ReadFileText(folder / name);
                }
                EXPECT_EQ(files, soundFiles);
                if (::testing::Test::HasFailure()) return;
            }
            EXPECT_FALSE(reached) << kind << ": the run's calls outnumber the sweep";
            EXPECT_GT(call, 2) << kind << ": the road makes a call of the kind";
        }
    }
}

// Every system call of each kind that the tool makes on a file of the road, interrupted in turn
// by a signal (the system's own calls, a fault injected by the tracer, EINTR), until the run has
// no such call left: the run answers, prints and writes as without the fault. The calls are the
// toolkit's open and size query of the checked file, the looks and mode changes of the channel
// that opens and reads the IFC file, the check that the user may write the file saved into, the
// open and looks of the --dialogs file, the making of the run's library folder and of a named
// one, and the look-up of the add-ons beside the program.
TEST(TectoraFileEdgesTest, EachSystemCallASignalInterruptsIsMadeAgain) {
    struct Road {
        const char* name;
        std::string arguments;
        std::string path;  // the calls on this file are interrupted; empty: every call of a kind
        std::vector<const char*> calls;
    };
    const std::string addOn = std::string(LINTEL_BIN_DIR) + "/libLintel.so";
    const Road roads[] = {
        {"check --write", "check h.ifc --write out.ifc", "h.ifc",
         {"openat", "lseek", "newfstatat", "fcntl"}},
        {"open", kSources + " open h.ifc", "h.ifc", {"openat", "fcntl", "newfstatat"}},
        {"open --save into the held file",
         kSources + " open h.ifc --save h.ifc --method 5",
         "h.ifc",
         {"faccessat2", "fcntl", "newfstatat"}},
        {"the --dialogs file", kSources + " --dialogs d.txt open h.ifc --save h.ifc", "d.txt",
         {"openat", "newfstatat", "fcntl", "read"}},
        {"the run's library folder", kSources + " open h.ifc", "", {"mkdir"}},
        {"a named library folder", kSources + " --library-folder lib/parts open h.ifc", "",
         {"mkdir"}},
        {"the add-ons beside the program", kSources + " open h.ifc", addOn, {"newfstatat"}},
    };
    const auto prepare = [](const fs::path& folder) {
        fs::copy_file(kHouse, folder / "h.ifc");
        WriteText(folder / "d.txt", kNoReloading);
        WriteText(folder / "out.ifc", kUsersFile);
    };
    // The files of the folder, by name, with their bytes (a folder's as its own files).
    const std::function<std::map<std::string, std::string>(const fs::path&)> files =
        [&files](const fs::path& folder) {
            std::map<std::string, std::string> found;
            for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
                const std::string name = entry.path().filename().string();
                if (!entry.is_directory()) {
                    found[name] = ReadFileText(entry.path());
                    continue;
                }
                for (const auto& [inner, bytes] : files(entry.path())) {
                    found[name + "/" + inner] = bytes;
                }
            }
            return found;
        };
    // The tracer's leak checker cannot stop the traced program's threads, so it is off.
    const auto run = [](const fs::path& folder, const std::string& tracer,
                        const std::string& arguments) {
        return RunToolKeepingErrorsApart("cd " + folder.string() + " && TMPDIR=" +
                                         folder.parent_path().string() +
                                         " ASAN_OPTIONS=detect_leaks=0 " + tracer + kTestHost +
                                         " " + arguments);
    };
    const ToolRun tracer = RunToolKeepingErrorsApart("strace -qq -o /dev/null true");
    ASSERT_EQ(tracer.exitCode, 0) << "strace must be installed and allowed to trace\n"
                                  << tracer.out << tracer.err;
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        const fs::path soundFolder = FreshTestFolder("tectora-traced", "sound");
        prepare(soundFolder);
        const ToolRun sound = run(soundFolder, "", road.arguments);
        ASSERT_EQ(sound.exitCode, 0) << sound.out << sound.err;
        const std::map<std::string, std::string> soundFiles = files(soundFolder);
        for (const char* call : road.calls) {
            bool reached = true;
            int number = 1;
            for (; number <= 200 && reached; ++number) {
                const std::string fault = std::string(call) + ":error=EINTR:when=" +
                                          std::to_string(number);
                SCOPED_TRACE("inject=" + fault);
                const fs::path folder = FreshTestFolder("tectora-traced", "run");
                prepare(folder);
                const fs::path trace = folder.parent_path() / "trace.txt";
                const std::string filter = road.path.empty() ? "" : " -P " + road.path;
                const ToolRun interrupted =
                    run(folder,
                        "strace -f -qq -o " + trace.string() + filter + " -e trace=" + call +
                            " -e inject=" + fault + " ",
                        road.arguments);
                reached = Contains(ReadFileText(trace), "(INJECTED)");
                EXPECT_EQ(interrupted.exitCode, 0) << interrupted.out << interrupted.err;
                EXPECT_EQ(interrupted.out, sound.out);
                const std::map<std::string, std::string> left = files(folder);
                for (const auto& [name, bytes] : soundFiles) {
                    EXPECT_TRUE(left.count(name) != 0 && left.at(name) == bytes) << name;
                }
                EXPECT_EQ(left.size(), soundFiles.size());
                if (::testing::Test::HasFailure()) return;
            }
            EXPECT_FALSE(reached) << call << ": the run's calls outnumber the sweep";
            EXPECT_GT(number, 2) << call << ": the road makes a call of the kind";
        }
    }
}

}  // namespace tectora_file_edges_test
