// TectoraRun: the whole command line of the tool, as its main runs it.
#pragma once

// The programs of the tool: the one users run, and the test host, built for the project's own
// tests only, whose command line also takes the test-only options that stand in for faults
// (signals at a poll, a full disk, file calls that fail or are interrupted, the opened file cut
// before the save). The user's program offers none of them.
enum class TectoraProgramKind { User, TestHost };

// The file name of the test host's program, beside the user's tectora.
inline constexpr const char* kTestHostName = "tectora-test";

// Parses the command line, runs the command it names and prints what the command answered;
// answers the tool's exit code. The programs' mains, and each command the test harness's host
// server runs in a fork of its own, go through here.
int RunTectora(int argc, char** argv, TectoraProgramKind kind = TectoraProgramKind::User);
