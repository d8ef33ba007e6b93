// The info command: load the add-ons, run the entry protocol and describe what happened.
#pragma once

#include <string>

#include "platform/host/HostState.h"
#include "tools/tectora/TectoraOptions.h"

// Runs the info command and answers its text; exit code 0 when every add-on loaded and started.
int RunInfo(const TectoraOptions& options, std::string& out);

// Describes the environment answers, registrations, handlers and the report window of a host.
std::string DescribeStartedHost(const HostState& state);

// "report window:" and one line per entry of the host's report window: the entry indented by
// two blanks without its trailing CR and LF, or an empty line when nothing else is left.
std::string DescribeReportWindow(const HostState& state);
