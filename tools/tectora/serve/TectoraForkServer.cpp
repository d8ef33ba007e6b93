// The host started once for a test harness: each command it is sent runs in a fork of it.
#include "tools/tectora/serve/TectoraForkServer.h"

#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int kStandardDescriptors = 3;
// A request holds a folder and a command line: paths and options, far below this.
constexpr std::size_t kLargestRequest = 1 << 20;
// The wait status sent back for a request that ran nothing.
constexpr int kNotRun = -1;

struct Request {
    std::vector<std::string> words;  // the working folder, then the arguments
    std::array<int, kStandardDescriptors> descriptors{-1, -1, -1};
};

void CloseAll(const Request& request) {
    for (const int descriptor : request.descriptors) {
        if (descriptor >= 0) close(descriptor);
    }
}

// Receives one request; false at the end of the harness's side or on a broken socket. A message
// without its three descriptors, or cut short, leaves the request's words empty.
bool ReceiveRequest(int socket, std::vector<char>& buffer, Request& request) {
    request = Request{};
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int) * kStandardDescriptors)];
    iovec part{buffer.data(), buffer.size()};
    msghdr message{};
    message.msg_iov = &part;
    message.msg_iovlen = 1;
    message.msg_control = control;
    message.msg_controllen = sizeof control;
    const ssize_t length = recvmsg(socket, &message, MSG_CMSG_CLOEXEC);
    if (length <= 0) return false;
    for (cmsghdr* header = CMSG_FIRSTHDR(&message); header != nullptr;
         header = CMSG_NXTHDR(&message, header)) {
        if (header->cmsg_level != SOL_SOCKET || header->cmsg_type != SCM_RIGHTS) continue;
        const std::size_t count = (header->cmsg_len - CMSG_LEN(0)) / sizeof(int);
        for (std::size_t k = 0; k < count; ++k) {
            int descriptor = -1;
            std::memcpy(&descriptor, CMSG_DATA(header) + k * sizeof(int), sizeof(int));
            if (k < kStandardDescriptors) {
                request.descriptors[k] = descriptor;
            } else {
                close(descriptor);
            }
        }
    }
    const bool whole = (message.msg_flags & (MSG_TRUNC | MSG_CTRUNC)) == 0;
    const bool described = request.descriptors[kStandardDescriptors - 1] >= 0;
    if (!whole || !described || buffer[static_cast<std::size_t>(length) - 1] != '\0') {
        return true;
    }
    for (const char* word = buffer.data(); word < buffer.data() + length;
         word += std::strlen(word) + 1) {
        request.words.emplace_back(word);
    }
    return true;
}

// In the forked child: becomes the process the harness would have started, and never returns.
[[noreturn]] void RunInChild(int socket, const Request& request, CommandLineRunner run) {
    close(socket);
    for (int k = 0; k < kStandardDescriptors; ++k) {
        if (dup2(request.descriptors[k], k) < 0) _exit(127);
    }
    CloseAll(request);
    if (chdir(request.words[0].c_str()) != 0) _exit(127);
    std::vector<char*> arguments;
    for (std::size_t k = 1; k < request.words.size(); ++k) {
        arguments.push_back(const_cast<char*>(request.words[k].c_str()));
    }
    arguments.push_back(nullptr);
    // exit, not _exit: the standard streams are flushed and the statics destroyed as at the end
    // of any run, and a sanitizer runtime makes its checks at the end as well.
    std::exit(run(static_cast<int>(arguments.size()) - 1, arguments.data()));
}

// Runs the request in a child and closes the request's descriptors here, so that the harness sees
// the end of the output once the child is done.
int RunRequest(int socket, const Request& request, CommandLineRunner run) {
    const pid_t child = request.words.size() < 2 ? -1 : fork();
    if (child == 0) RunInChild(socket, request, run);
    CloseAll(request);
    if (child < 0) return kNotRun;
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) return kNotRun;
    }
    return status;
}

}  // namespace

int ServedSocket(const char* word) {
    if (word == nullptr || *word == '\0') return -1;
    long descriptor = 0;
    for (const char* digit = word; *digit != '\0'; ++digit) {
        if (*digit < '0' || *digit > '9') return -1;
        descriptor = descriptor * 10 + (*digit - '0');
        if (descriptor > INT_MAX) return -1;
    }
    const int socket = static_cast<int>(descriptor);
    struct stat status {};
    if (fstat(socket, &status) != 0 || !S_ISSOCK(status.st_mode)) return -1;
    int type = 0;
    socklen_t length = sizeof type;
    if (getsockopt(socket, SOL_SOCKET, SO_TYPE, &type, &length) != 0 || type != SOCK_SEQPACKET) {
        return -1;
    }
    return socket;
}

int ServeCommands(int socket, CommandLineRunner run) {
    // The server lives no longer than the harness that started it.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    std::vector<char> buffer(kLargestRequest);
    Request request;
    while (ReceiveRequest(socket, buffer, request)) {
        const int status = RunRequest(socket, request, run);
        if (send(socket, &status, sizeof status, MSG_NOSIGNAL) != sizeof status) break;
    }
    close(socket);
    return 0;
}
