// HostServer: runs the built host's commands in forks of one started host instead of a shell.
#include "tests/tools/HostServer.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

extern char** environ;

namespace {

const std::string kTool = std::string(LINTEL_BIN_DIR) + "/tectora";
// The test host, whose command line the server runs as well.
const std::string kTestHost = std::string(LINTEL_BIN_DIR) + "/tectora-test";
// The server: the same command line as the tool, built for the tests beside it
// (tools/tectora/serve/TectoraForkServer.h).
const std::string kServer = std::string(LINTEL_BIN_DIR) + "/tectora-serve";
// The descriptor the server finds its end of the socket at, named on its command line.
constexpr int kServeDescriptor = 3;
// The status the server answers for a request it could not run.
constexpr int kNotRun = -1;
// Characters the shell gives a meaning of its own anywhere outside quotes.
constexpr char kShellSpecial[] = "|&;<>()$`\\*?[\n\r";

struct Word {
    std::string text;
    bool chains = false;  // an unquoted "&&"
};

// Reads a double-quoted part from just after its opening quote; false where the shell would
// expand something in it or the quote is not closed.
bool ReadDoubleQuoted(const std::string& command, std::size_t& k, std::string& word) {
    while (k < command.size()) {
        const char c = command[k++];
        if (c == '"') return true;
        if (c == '$' || c == '`') return false;
        if (c == '\\' && k < command.size()) {
            const char next = command[k];
            if (next == '$' || next == '`' || next == '\n') return false;
            if (next == '"' || next == '\\') {
                word += next;
                ++k;
                continue;
            }
        }
        word += c;
    }
    return false;
}

std::optional<std::vector<Word>> SplitWords(const std::string& command) {
    std::vector<Word> words;
    std::string word;
    bool inWord = false;
    std::size_t k = 0;
    while (k < command.size()) {
        const char c = command[k];
        if (c == ' ' || c == '\t') {
            if (inWord) words.push_back({std::move(word)});
            word.clear();
            inWord = false;
            ++k;
        } else if (c == '\'') {
            const std::size_t end = command.find('\'', k + 1);
            if (end == std::string::npos) return std::nullopt;
            word.append(command, k + 1, end - k - 1);
            inWord = true;
            k = end + 1;
        } else if (c == '"') {
            ++k;
            if (!ReadDoubleQuoted(command, k, word)) return std::nullopt;
            inWord = true;
        } else if (!inWord && command.compare(k, 2, "&&") == 0 &&
                   (k + 2 == command.size() || command[k + 2] == ' ')) {
            words.push_back({"&&", true});
            k += 2;
        } else if (std::strchr(kShellSpecial, c) != nullptr ||
                   (!inWord && (c == '#' || c == '~' || c == '!'))) {
            return std::nullopt;
        } else {
            word += c;
            inWord = true;
            ++k;
        }
    }
    if (inWord) words.push_back({std::move(word)});
    return words;
}

// The one host server of this test program, started on first use.
class Server {
public:
    ~Server() { Stop(); }

    // The socket to the server, or -1 when it cannot serve.
    int Socket() {
        if (!tried_) {
            tried_ = true;
            Start();
        }
        // A forked copy of the test program must not talk over its parent's socket.
        return owner_ == getpid() ? socket_ : -1;
    }

    void Stop() {
        if (socket_ < 0 || owner_ != getpid()) return;
        close(socket_);
        socket_ = -1;
        int status = 0;
        while (waitpid(server_, &status, 0) < 0 && errno == EINTR) {
        }
    }

private:
    void Start() {
        std::array<int, 2> ends{};
        if (socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, ends.data()) != 0) return;
        std::string program = kServer;
        std::string descriptor = std::to_string(kServeDescriptor);
        std::array<char*, 3> arguments{program.data(), descriptor.data(), nullptr};

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, ends[1], kServeDescriptor);
        const int failure = posix_spawn(&server_, kServer.c_str(), &actions, nullptr,
                                        arguments.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(ends[1]);
        if (failure != 0) {
            close(ends[0]);
            return;
        }
        socket_ = ends[0];
        owner_ = getpid();
    }

    bool tried_ = false;
    int socket_ = -1;
    pid_t server_ = -1;
    pid_t owner_ = -1;
};

Server& TheServer() {
    static Server server;
    return server;
}

bool IsDisabled() {
    const char* setting = std::getenv("LINTEL_TEST_HOST_SERVER");
    return setting != nullptr && std::strcmp(setting, "0") == 0;
}

// Sends the request: the folder and the words, each ended by a zero byte, with the standard
// input, output and error attached.
bool SendRequest(int socket, const SimpleCommand& command, const std::array<int, 3>& streams) {
    std::string payload = command.folder + '\0';
    for (const std::string& word : command.words) payload += word + '\0';
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof streams)] = {};
    iovec part{payload.data(), payload.size()};
    msghdr message{};
    message.msg_iov = &part;
    message.msg_iovlen = 1;
    message.msg_control = control;
    message.msg_controllen = sizeof control;
    cmsghdr* header = CMSG_FIRSTHDR(&message);
    header->cmsg_level = SOL_SOCKET;
    header->cmsg_type = SCM_RIGHTS;
    header->cmsg_len = CMSG_LEN(sizeof streams);
    std::memcpy(CMSG_DATA(header), streams.data(), sizeof streams);
    return sendmsg(socket, &message, MSG_NOSIGNAL) == static_cast<ssize_t>(payload.size());
}

int ShellExitCode(int status) {
    if (status == kNotRun) return -1;
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return -1;
}

}  // namespace

std::optional<SimpleCommand> ParseSimpleCommand(const std::string& command) {
    std::optional<std::vector<Word>> words = SplitWords(command);
    if (!words) return std::nullopt;
    SimpleCommand parsed;
    std::size_t first = 0;
    if (words->size() >= 3 && !(*words)[0].chains && (*words)[0].text == "cd" &&
        !(*words)[1].chains && (*words)[2].chains) {
        parsed.folder = (*words)[1].text;
        first = 3;
    }
    for (std::size_t k = first; k < words->size(); ++k) {
        if ((*words)[k].chains) return std::nullopt;
        parsed.words.push_back((*words)[k].text);
    }
    if (parsed.words.empty()) return std::nullopt;
    return parsed;
}

std::optional<HostRunResult> RunOnHostServer(const std::string& command,
                                             const ErrorTarget& errors) {
    if (IsDisabled()) return std::nullopt;
    std::optional<SimpleCommand> parsed = ParseSimpleCommand(command);
    if (!parsed || (parsed->words[0] != kTool && parsed->words[0] != kTestHost)) {
        return std::nullopt;
    }
    std::error_code failure;
    const std::filesystem::path folder =
        parsed->folder.empty() ? std::filesystem::current_path(failure)
                               : std::filesystem::absolute(parsed->folder, failure);
    if (failure) return std::nullopt;
    parsed->folder = folder.string();
    const int socket = TheServer().Socket();
    if (socket < 0) return std::nullopt;

    // What the server cannot be given is left to the shell, which reports it as it would.
    if (fcntl(0, F_GETFD) < 0) return std::nullopt;
    const int error = errors.intoOutput
                          ? -1
                          : open(errors.file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC,
                                 0666);
    if (!errors.intoOutput && error < 0) return std::nullopt;
    std::array<int, 2> output{};
    if (pipe2(output.data(), O_CLOEXEC) != 0) {
        if (error >= 0) close(error);
        return std::nullopt;
    }
    const bool sent =
        SendRequest(socket, *parsed, {0, output[1], errors.intoOutput ? output[1] : error});
    close(output[1]);
    if (error >= 0) close(error);
    if (!sent) {
        close(output[0]);
        TheServer().Stop();
        return std::nullopt;
    }

    HostRunResult run;
    char buffer[4096];
    ssize_t read = 0;
    while ((read = ::read(output[0], buffer, sizeof buffer)) != 0) {
        if (read > 0) {
            run.out.append(buffer, static_cast<std::size_t>(read));
        } else if (errno != EINTR) {
            break;
        }
    }
    close(output[0]);
    int status = 0;
    if (recv(socket, &status, sizeof status, 0) == sizeof status) {
        run.exitCode = ShellExitCode(status);
    } else {
        TheServer().Stop();
    }
    return run;
}
