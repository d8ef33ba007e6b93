// The host started once for a test harness: each command it is sent runs in a fork of it.
#pragma once

// The descriptor a word names when it is a decimal number and the descriptor is open on a local
// socket of sequenced packets, the kind the harness's socket pair is; -1 otherwise.
int ServedSocket(const char* word);

// The function that runs one command line, as the host's main would.
using CommandLineRunner = int (*)(int argc, char** argv);

// Serves the commands sent over the socket until the harness closes its end; answers 0.
//
// A test suite runs the host thousands of times, and much of each run is the program's start:
// mapping and relocating the program and its libraries and, in a sanitizer build, setting up the
// checking runtime and registering every global. Started once, the server forks for every
// command: the child takes the harness's standard input, output and error and working folder,
// runs the command line as a freshly started host would, and exits. The add-ons are not loaded
// ahead: a host that releases an add-on and loads it again within one command must find it
// started afresh. The harness gets the child's wait status back. A request is one message: the
// working folder and the arguments, each ended by a zero byte, with the three descriptors
// attached.
int ServeCommands(int socket, CommandLineRunner run);
