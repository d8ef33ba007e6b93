// TectoraCommandLine: the tool's commands and options, declared with CLI11 and parsed once.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "tools/tectora/TectoraOptions.h"

// The command line of the tool. The global options (dialog script, folders, --json, --select,
// the host's clock, GUIDs and version) are declared once, on the tool itself, and fill the given
// options; a host command takes them before or after its name. A new command is a few lines: add
// it, declare its own options on the answered command, and run it when Parse answers it.
class TectoraCommandLine {
public:
    explicit TectoraCommandLine(TectoraOptions& options);
    TectoraCommandLine(const TectoraCommandLine&) = delete;
    TectoraCommandLine& operator=(const TectoraCommandLine&) = delete;

    // A command that runs add-ons on the simulated host: the global options apply to it.
    CLI::App& AddHostCommand(const std::string& name, const std::string& description);
    // A command that does not run the host: a global option given with it is refused.
    CLI::App& AddCommand(const std::string& name, const std::string& description);
    // Declares --addon PATH (repeatable) and --kind N on a command that loads add-ons.
    void AddAddOnOptions(CLI::App& command);
    // Declares an option of command whose value is a whole number from 0 to 2^32 - 1, handed to
    // take; another word is refused with the option's name.
    static CLI::Option* AddNumberOption(CLI::App& command, const std::string& name,
                                        std::function<void(std::uint32_t)> take,
                                        const std::string& description);

    // Parses the command line and answers the command it chose. Nothing when the run ends
    // here: exitCode 0 after the asked help on stdout, 2 after a message that names the faulty
    // word and the usage on stderr.
    CLI::App* Parse(int argc, const char* const* argv, int& exitCode);
    // Writes "tectora: message" and the usage of command to stderr; answers 2.
    int Fail(const CLI::App& command, const std::string& message) const;

private:
    // --clock, --guid-seed and --host-version.
    void AddHostSourceOptions();
    // The fault of a parse that stopped, in the tool's words where CLI11's name no option.
    std::string Describe(const CLI::ParseError& error) const;
    // The first word that no command took, as a message; empty when there is none.
    std::string UnusedWord(const CLI::App* command) const;
    // A missing command, or a global option given to a command without the host, as a message;
    // empty when there is none.
    std::string MisplacedOption(const CLI::App* command) const;

    CLI::App app_;
    TectoraOptions& options_;
    std::vector<const CLI::App*> commandsWithoutHost_;
};
