// The host server of the test harness: which command lines it takes from the shell, and that a
// command it runs prints, writes and ends as the same command run through the shell.
#include "tests/tools/HostServer.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/tools/ToolRun.h"
#include "tools/tectora/serve/TectoraForkServer.h"

namespace {

namespace fs = std::filesystem;

const std::string kHostTool = std::string(LINTEL_BIN_DIR) + "/tectora";
const std::string kHostHouse = std::string(LINTEL_TEST_DIR) + "/../examples/house.ifc";
// The names of the library parts an open makes follow the host's clock.
const std::string kHostFixed = " --clock 2003-07-04T10:20:30 --guid-seed 1";

TEST(HostServerTest, TakesPlainAndQuotedWordsAfterOneChangeOfFolder) {
    struct Case {
        const char* line;
        std::string folder;
        std::vector<std::string> words;
    };
    const Case cases[] = {
        {"/bin/tool open a.ifc", "", {"/bin/tool", "open", "a.ifc"}},
        {"  tool   open\ta.ifc  ", "", {"tool", "open", "a.ifc"}},
        {"tool open 'a b.ifc' \"c d.ifc\"", "", {"tool", "open", "a b.ifc", "c d.ifc"}},
        {"tool --clock 2003-07-04T10:20:30 --x=1 a'b'\"c\"",
         "",
         {"tool", "--clock", "2003-07-04T10:20:30", "--x=1", "abc"}},
        {"tool \"say \\\"so\\\" \\\\ \\n\"", "", {"tool", "say \"so\" \\ \\n"}},
        {"tool '$HOME' '*' 'a|b'", "", {"tool", "$HOME", "*", "a|b"}},
        {"tool a#b a!b a~b", "", {"tool", "a#b", "a!b", "a~b"}},
        {"cd /tmp/x && tool open a.ifc", "/tmp/x", {"tool", "open", "a.ifc"}},
        {"cd 'a b' && tool", "a b", {"tool"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const std::optional<SimpleCommand> parsed = ParseSimpleCommand(c.line);
        ASSERT_TRUE(parsed.has_value());
        EXPECT_EQ(parsed->folder, c.folder);
        EXPECT_EQ(parsed->words, c.words);
    }
}

TEST(HostServerTest, LeavesToTheShellWhatTheShellWouldExpandRedirectOrChain) {
    for (const char* line : {
             "", "   ", "tool $HOME", "tool \"$HOME\"", "tool `date`", "tool \"`date`\"",
             "tool *.ifc", "tool a?", "tool [ab]", "tool | cat", "tool > out", "tool < in",
             "tool 2>&1", "tool; tool", "tool && tool", "cd a && cd b && tool", "cd a &&",
             "cd a b && tool", "tool &", "tool (a)", "tool 'open", "tool \"open", "tool a\\ b",
             "#tool", "tool ~/a", "! tool", "tool\nother", "A=1 && tool",
         }) {
        SCOPED_TRACE(line);
        EXPECT_FALSE(ParseSimpleCommand(line).has_value());
    }
}

// The built host's commands, each run through the server and through the shell: the same output
// and errors, the same file written and the same exit code, a failing command's included.
TEST(HostServerTest, ACommandRunsAsTheShellWouldRunIt) {
    if (const char* setting = std::getenv("LINTEL_TEST_HOST_SERVER");
        setting != nullptr && std::string(setting) == "0") {
        GTEST_SKIP() << "the host server is turned off";
    }
    const fs::path folder = FreshTestFolder("host-server", "same-as-shell");
    const fs::path json = folder / "open.json";
    struct Case {
        std::string arguments;
        bool writes;
    };
    const Case cases[] = {
        {"open '" + kHostHouse + "'" + kHostFixed, false},
        {"open '" + kHostHouse + "' --json open.json" + kHostFixed, true},
        {"open no-such-file.ifc", false},
        {"--no-such-option", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        const std::string line = "cd '" + folder.string() + "' && " + kHostTool + " " + c.arguments;
        const ErrorTarget apart{false, (folder / "errors.txt").string()};
        const std::optional<HostRunResult> served = RunOnHostServer(line, apart);
        ASSERT_TRUE(served.has_value());
        const std::string servedErrors = ReadFileText(folder / "errors.txt");
        const std::string servedJson = ReadFileText(json);
        EXPECT_EQ(fs::exists(json), c.writes);
        fs::remove(json);

        setenv("LINTEL_TEST_HOST_SERVER", "0", 1);
        const ToolRun shell = RunToolKeepingErrorsApart(line);
        unsetenv("LINTEL_TEST_HOST_SERVER");
        EXPECT_EQ(served->out, shell.out);
        EXPECT_EQ(servedErrors, shell.err);
        EXPECT_EQ(served->exitCode, shell.exitCode);
        EXPECT_EQ(servedJson, ReadFileText(json));
        fs::remove(json);
    }
}

}  // namespace

namespace {

const std::string kHostServer = std::string(LINTEL_BIN_DIR) + "/tectora-serve";

// The server takes only a local socket of sequenced packets, the kind of the harness's pair.
TEST(HostServerTest, TheServerTakesOnlyADescriptorOfASocketOfItsKind) {
    std::array<int, 2> packets{};
    std::array<int, 2> stream{};
    std::array<int, 2> pipeEnds{};
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, packets.data()), 0);
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, stream.data()), 0);
    ASSERT_EQ(pipe2(pipeEnds.data(), O_CLOEXEC), 0);
    const int closed = dup(pipeEnds[0]);
    ASSERT_GE(closed, 0);
    close(closed);
    EXPECT_EQ(ServedSocket(std::to_string(packets[0]).c_str()), packets[0]);
    for (const std::string& word :
         {std::to_string(stream[0]), std::to_string(pipeEnds[0]), std::to_string(closed),
          std::string("abc"), std::string(""), std::string("-1"), std::string(" 3"),
          std::to_string(packets[0]) + "x", std::string("99999999999999999999")}) {
        SCOPED_TRACE(word);
        EXPECT_EQ(ServedSocket(word.c_str()), -1);
    }
    EXPECT_EQ(ServedSocket(nullptr), -1);
    for (const int descriptor : {packets[0], packets[1], stream[0], stream[1], pipeEnds[0],
                                 pipeEnds[1]}) {
        close(descriptor);
    }
}

// Started by hand without such a socket, the server runs nothing and says how it is started.
TEST(HostServerTest, TheServerStartedWithoutItsSocketFailsWithItsUsage) {
    for (const char* arguments : {"", " abc", " 0", " 3", " 3 4", " check"}) {
        SCOPED_TRACE(arguments);
        const ToolRun run = RunToolKeepingErrorsApart(kHostServer + arguments);
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find("usage: tectora-serve DESCRIPTOR"), std::string::npos) << run.err;
        EXPECT_EQ(run.exitCode, 2);
    }
}

}  // namespace
