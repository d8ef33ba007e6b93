// TectoraCommandLine: the tool's commands and options, declared once and parsed once.
#pragma once

#include <memory>
#include <optional>
#include <string>

struct CheckOptions;
struct OpenOptions;
struct SaveOptions;
struct TectoraOptions;
struct TestControls;

// The commands of the tool.
enum class TectoraCommand { Info, Check, Open, Save };

// The command line of the tool. The global options (dialog script, folders, --json, --select,
// the host's clock, GUIDs and version) are declared once, on the tool itself, and fill the given
// options; a host command takes them before or after its name. Each command's own options fill
// its options record. The parser stays inside this class's source: a new command is declared
// there, and run where Parse answers it.
class TectoraCommandLine {
public:
    // The option records filled by a parse; each must outlive the command line.
    struct Targets {
        TectoraOptions& options;
        CheckOptions& check;
        OpenOptions& open;
        SaveOptions& save;
        TestControls& controls;
    };

    // With testOnlyOptions (the test host's command line only), the check, open and save
    // commands also take the options that stand in for faults (TestControls, and open's
    // --cut-before-save), under a group of the help of their own; without them those words are
    // unknown options.
    explicit TectoraCommandLine(const Targets& targets, bool testOnlyOptions = false);
    ~TectoraCommandLine();
    TectoraCommandLine(const TectoraCommandLine&) = delete;
    TectoraCommandLine& operator=(const TectoraCommandLine&) = delete;

    // Parses the command line and answers the command it chose. Nothing when the run ends
    // here: exitCode 0 after the asked help on stdout, 2 after a message that names the faulty
    // word and the usage on stderr.
    std::optional<TectoraCommand> Parse(int argc, const char* const* argv, int& exitCode);
    // Writes "tectora: message" and the usage of command to stderr; answers 2.
    int Fail(TectoraCommand command, const std::string& message) const;

private:
    class Parser;
    std::unique_ptr<Parser> parser_;
};
