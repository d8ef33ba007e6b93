// TectoraRun: the whole command line of the tool, as its main runs it.
#pragma once

// Parses the command line, runs the command it names and prints what the command answered;
// answers the tool's exit code. The program's main, and each command the test harness's host
// server runs in a fork of its own, go through here.
int RunTectora(int argc, char** argv);
