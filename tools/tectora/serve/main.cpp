// tectora-serve: the command-line host as a test harness starts it, once, to run each command it
// is sent in a fork of itself (tools/tectora/serve/TectoraForkServer.h). It is built for the tests
// only; the tool users run is tectora.
#include <cstdio>

#include "tools/tectora/TectoraRun.h"
#include "tools/tectora/serve/TectoraForkServer.h"

int main(int argc, char** argv) {
    const int socket = argc == 2 ? ServedSocket(argv[1]) : -1;
    if (socket < 0) {
        std::fputs("usage: tectora-serve DESCRIPTOR\n"
                   "  serves the commands a test harness sends over the local socket of sequenced\n"
                   "  packets open at DESCRIPTOR, each in a fork running the tectora command line\n",
                   stderr);
        return 2;
    }
    return ServeCommands(socket, RunTectora);
}
