// The command-line host: parses the command line and runs the command on the simulated host.
#include "tools/tectora/TectoraRun.h"

int main(int argc, char** argv) { return RunTectora(argc, argv); }
