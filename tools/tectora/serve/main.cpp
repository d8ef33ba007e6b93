// tectora-serve: the command-line host as a test harness starts it, once, to run each command it
// is sent in a fork of itself (tools/tectora/serve/TectoraForkServer.h). It is built for the tests
// only; the tool users run is tectora.
#include <cstdio>
#include <cstring>

#include "tools/tectora/TectoraRun.h"
#include "tools/tectora/serve/TectoraForkServer.h"

namespace {

// Runs a command as the program it names would: the test host's command line for a command of
// tectora-test, the user's for any other.
int RunAsNamed(int argc, char** argv) {
    const char* slash = argc > 0 ? std::strrchr(argv[0], '/') : nullptr;
    const char* name = slash != nullptr ? slash + 1 : argc > 0 ? argv[0] : "";
    const bool testHost = std::strcmp(name, kTestHostName) == 0;
    return RunTectora(argc, argv,
                      testHost ? TectoraProgramKind::TestHost : TectoraProgramKind::User);
}

}  // namespace

int main(int argc, char** argv) {
    const int socket = argc == 2 ? ServedSocket(argv[1]) : -1;
    if (socket < 0) {
        std::fputs("usage: tectora-serve DESCRIPTOR\n"
                   "  serves the commands a test harness sends over the local socket of sequenced\n"
                   "  packets open at DESCRIPTOR, each in a fork running the tectora command line\n",
                   stderr);
        return 2;
    }
    return ServeCommands(socket, RunAsNamed);
}
