// tectora-test: the command-line host as the project's own tests run it, with the test-only
// options that stand in for faults. It is built for the tests only; the tool users run is tectora.
#include "tools/tectora/TectoraRun.h"

int main(int argc, char** argv) { return RunTectora(argc, argv, TectoraProgramKind::TestHost); }
