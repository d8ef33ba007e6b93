// TectoraCommandLine: the tool's commands and options, declared with CLI11, and the messages of a
// bad line.
#include "tools/tectora/TectoraCommandLine.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <array>
#include <charconv>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <vector>

#include "tools/tectora/TectoraCheck.h"
#include "tools/tectora/TectoraControls.h"
#include "tools/tectora/TectoraDelete.h"
#include "tools/tectora/TectoraOpen.h"
#include "tools/tectora/TectoraOptions.h"
#include "tools/tectora/TectoraSave.h"
#include "tools/tectora/TectoraSources.h"

namespace {

// The words that name what an option lacks, by the value name its usage shows.
std::string ValueNoun(const std::string& typeName) {
    static const std::pair<const char*, const char*> kNouns[] = {
        {"PATH", "a path"},   {"FILE", "a file"},
        {"TEXT", "a text"},   {"SCRIPT", "a script"},
        {"N", "a number"},    {"OUT", "a file name"},
        {"TIME", "a time"},   {"CODE,RELEASE", "a version"},
        {"CALL:N", "a call"}, {"SIGNAL:N", "a signal"},
    };
    for (const auto& [name, noun] : kNouns) {
        if (typeName == name) return noun;
    }
    return "a value";
}

// The group of the help under which the options that only tests use stand apart from the user's.
constexpr const char* kTestOnlyGroup = "Test-only faults (for the project's own tests)";

// The word after which every word is taken as a file name, even one that begins with '-'.
constexpr const char* kFileNamesFollow = "--";

bool IsOptionWord(const std::string& word) { return word.size() > 1 && word[0] == '-'; }

std::uint32_t ReadNumberWord(const std::string& name, const std::string& text) {
    std::uint32_t value = 0;
    const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || failure != std::errc{} || end != text.data() + text.size()) {
        throw CLI::ValidationError(name + " expects a number, found \"" + text + "\"");
    }
    return value;
}

// Declares an option of command whose value is a whole number from 0 to 2^32 - 1, handed to take;
// another word is refused with the option's name.
CLI::Option* AddNumberOption(CLI::App& command, const std::string& name,
                             std::function<void(std::uint32_t)> take,
                             const std::string& description) {
    return command
        .add_option_function<std::string>(
            name,
            [name, take = std::move(take)](const std::string& text) {
                take(ReadNumberWord(name, text));
            },
            description)
        ->type_name("N");
}

// Declares --menu N: the command runs command N of the add-ons' menu 32501 at the moment when
// says.
void AddMenuOption(CLI::App& command, std::optional<std::uint32_t>& menu, const std::string& when) {
    AddNumberOption(
        command, "--menu", [&menu](std::uint32_t n) { menu = n; },
        when + ", run command N of the add-ons' menu 32501");
}

constexpr std::uint32_t kSaveWithDialog = 4;
constexpr std::uint32_t kSaveWithoutDialog = 5;

CLI::Option* AddMethodOption(CLI::App& command, SaveOptions& saveOptions) {
    return AddNumberOption(
        command, "--method",
        [&saveOptions](std::uint32_t method) {
            if (method != kSaveWithDialog && method != kSaveWithoutDialog) {
                throw CLI::ValidationError("--method expects 4 or 5, found " +
                                           std::to_string(method));
            }
            saveOptions.method = method;
        },
        "the save method handed to the add-on: 4 with the options dialog (the default), "
        "5 without dialog");
}

// Declares --save OUT and --method on another command (open), which then saves after its work.
void AddSaveOptions(CLI::App& command, SaveOptions& saveOptions) {
    CLI::Option* save =
        command.add_option("--save", saveOptions.file, "after the other steps, save as OUT")
            ->type_name("OUT");
    AddMethodOption(command, saveOptions)->needs(save);
}

// Declares --interrupt-after-polls N and --terminate-after-polls N on a command whose reads and
// writes can be cancelled.
void AddInterruptOptions(CLI::App& command, TestControls& controls) {
    const auto addSignal = [&command, &controls](const std::string& name, int signal,
                                                 const std::string& description) {
        AddNumberOption(
            command, name,
            [&controls, signal](std::uint32_t polls) {
                controls.interruptAfterPolls = polls;
                controls.interruptSignal = signal;
            },
            description)
            ->group(kTestOnlyGroup);
    };
    addSignal("--interrupt-after-polls", SIGINT,
              "interrupt the tool at its cancel poll N (from 0), as Ctrl-C then would");
    addSignal("--terminate-after-polls", SIGTERM,
              "send the tool SIGTERM at its cancel poll N (from 0), as a request to end it then "
              "would");
    for (const int times : {1, 2}) {
        const std::string name = times == 1 ? "--signal-after-polls" : "--signal-twice-after-polls";
        command
            .add_option_function<std::string>(
                name,
                [&controls, name, times](const std::string& text) {
                    if (!ReadSignalText(text, controls)) {
                        throw CLI::ValidationError(name +
                                                   " expects INT, TERM, HUP, QUIT or PIPE, a "
                                                   "colon and a number, found \"" +
                                                   text + "\"");
                    }
                    controls.interruptTimes = times;
                },
                times == 1 ? "send the tool the signal at its cancel poll N (from 0)"
                           : "send the tool the signal twice in a row at its cancel poll N "
                             "(from 0), as a second request to end it right after the first")
            ->type_name("SIGNAL:N")
            ->group(kTestOnlyGroup);
    }
}

// Declares --write-limit N on a command that writes files.
void AddWriteLimitOption(CLI::App& command, TestControls& controls) {
    AddNumberOption(
        command, "--write-limit", [&controls](std::uint32_t bytes) { controls.writeLimit = bytes; },
        "make file writes fail, as a full disk does, once they have written N bytes")
        ->group(kTestOnlyGroup);
}

// Declares --fail-file-call CALL:N and --interrupt-file-call CALL:N on a command that opens,
// reads, writes and flushes files through the host's file channels and the platform's file
// calls.
void AddFileCallOptions(CLI::App& command, TestControls& controls) {
    const auto add = [&command](const std::string& name, std::vector<FileCallFailure>& calls,
                                const std::string& description) {
        command
            .add_option_function<std::vector<std::string>>(
                name,
                [&calls, name](const std::vector<std::string>& texts) {
                    for (const std::string& text : texts) {
                        FileCallFailure call;
                        if (!ReadFileCallText(text, call)) {
                            throw CLI::ValidationError(name + " expects " + FileCallTextForms() +
                                                       " with N from 1, found \"" + text + "\"");
                        }
                        calls.push_back(call);
                    }
                },
                description)
            ->type_name("CALL:N")
            ->expected(1)
            ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll)
            ->group(kTestOnlyGroup);
    };
    add("--fail-file-call", controls.failFileCalls,
        "make call N (from 1) of the run of one kind fail: \"open\" (an open of a file "
        "channel or of a folder flushed, as with too many files open), \"read\" "
        "(a read of a file channel), \"fsync\" (a flush of a file or folder to the disk), "
        "\"write\" (a write of a new file), \"attr\" (a list, read or set of a file's extended "
        "attributes), \"mode\" (a change of a new file's owner or mode), \"move\" (a move "
        "of a new file over its target), \"remove\" (a removal of a new file or of the "
        "run's library folder), \"part\" (an open of a saved library part's file to read the "
        "sections it keeps), \"stat\" (a look at a file a new file is to replace, or at a link "
        "on the way to it) or \"print\" (a write of the text the tool prints); repeated for "
        "calls of other kinds");
    add("--interrupt-file-call", controls.interruptFileCalls,
        "make call N (from 1) of the run of one kind, named as --fail-file-call names it, "
        "answer as a signal that interrupted it does (EINTR), without being made; the call "
        "made again counts as the next");
}

// Declares --cut-before-save N on the open command.
void AddCutOption(CLI::App& command, OpenOptions& openOptions) {
    AddNumberOption(
        command, "--cut-before-save",
        [&openOptions](std::uint32_t percent) {
            if (percent > 100) {
                throw CLI::ValidationError("--cut-before-save expects 0 to 100, found " +
                                           std::to_string(percent));
            }
            openOptions.cutBeforeSave = percent;
        },
        "before the save, cut FILE to N % of its bytes, as another program may between the open "
        "and the save")
        ->needs("--save")
        ->group(kTestOnlyGroup);
}

}  // namespace

// The tool's CLI11 application with its commands, and the messages of a parse that failed.
class TectoraCommandLine::Parser {
public:
    Parser(const Targets& targets, bool testOnlyOptions);

    std::optional<TectoraCommand> Parse(int argc, const char* const* argv, int& exitCode);
    int Fail(const CLI::App& command, const std::string& message) const;
    const CLI::App& Command(TectoraCommand command) const {
        return *commands_[static_cast<std::size_t>(command)];
    }

private:
    // --clock, --guid-seed and --host-version.
    void AddHostSourceOptions();
    // A command that loads add-ons and runs them on the simulated host: the global options apply
    // to it, and it takes --addon and --kind.
    CLI::App& AddHostCommand(TectoraCommand command, const std::string& name,
                             const std::string& description);
    // A command that does not run the host: a global option given with it is refused.
    CLI::App& AddCommand(TectoraCommand command, const std::string& name,
                         const std::string& description);
    // Declares --addon PATH (repeatable) and --kind N on a command that loads add-ons.
    void AddAddOnOptions(CLI::App& command);
    void AddInfoCommand();
    CLI::App& AddCheckCommand(CheckOptions& options);
    CLI::App& AddOpenCommand(OpenOptions& openOptions);
    CLI::App& AddSaveCommand(SaveOptions& saveOptions);
    // The fault of a parse that stopped, in the tool's words where CLI11's name no option.
    std::string Describe(const CLI::ParseError& error) const;
    // The first word that no command took, as a message; empty when there is none.
    std::string UnusedWord(const CLI::App* command) const;
    // A missing command, or a global option given to a command without the host, as a message;
    // empty when there is none.
    std::string MisplacedOption(const CLI::App* command) const;

    CLI::App app_;
    TectoraOptions& options_;
    std::array<CLI::App*, 4> commands_{};  // by TectoraCommand
    std::vector<const CLI::App*> commandsWithoutHost_;
};

TectoraCommandLine::Parser::Parser(const Targets& targets, bool testOnlyOptions)
    : app_("tectora: the command-line host that loads the add-ons and drives them", "tectora"),
      options_(targets.options) {
    app_.require_subcommand(0, 1);
    app_.allow_extras();
    // A repeated option takes its last value, as a later word overrides an earlier one.
    app_.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    app_.add_option("--dialogs", options_.dialogs,
                    "answers to the add-ons' dialogs, one action a line (\"<dialog> "
                    "click|doubleclick|value|text <item> ...\", \"file <path>|cancel\"); without "
                    "it every dialog ends with its default button and every file dialog is "
                    "cancelled")
        ->type_name("SCRIPT");
    app_.add_option(
            "--library-folder", options_.libraryFolder,
            "the folder of generated library parts (default: a folder of the run, removed when "
            "the tool ends)")
        ->type_name("PATH");
    app_.add_option("--options-folder", options_.optionsFolder,
                    "the folder of the options file \"IFC151Option.dat\"")
        ->type_name("PATH");
    app_.add_option("--json", options_.json,
                    "write the project (storeys, elements by type, attributes) as JSON to FILE "
                    "when the command ends")
        ->type_name("FILE");
    app_.add_option("--drafting", options_.drafting,
                    "put lines, arcs and circles into the project before the command, one a "
                    "line: \"line STOREY ATTRIBUTE X1 Y1 X2 Y2\", \"arc STOREY ATTRIBUTE CX CY R "
                    "BEGIN END\" (degrees, counterclockwise), \"circle STOREY ATTRIBUTE CX CY "
                    "R\" (metres; '#' starts a comment line)")
        ->type_name("FILE");
    app_.add_option("--select", options_.select,
                    "select elements in the host before the command runs: entries "
                    "\"kind:index\" or \"kind:index@storey\" separated by commas or blanks, "
                    "optionally after \"walk=N;\"")
        ->type_name("TEXT");
    AddHostSourceOptions();
    AddInfoCommand();
    CLI::App& check = AddCheckCommand(targets.check);
    CLI::App& open = AddOpenCommand(targets.open);
    CLI::App& save = AddSaveCommand(targets.save);
    if (!testOnlyOptions) return;
    for (CLI::App* command : {&check, &open, &save}) {
        AddInterruptOptions(*command, targets.controls);
        AddWriteLimitOption(*command, targets.controls);
        AddFileCallOptions(*command, targets.controls);
    }
    AddCutOption(open, targets.open);
}

void TectoraCommandLine::Parser::AddHostSourceOptions() {
    app_.add_option_function<std::string>(
            "--clock",
            [this](const std::string& text) {
                std::int64_t seconds = 0;
                if (!ReadClockText(text, seconds)) {
                    throw CLI::ValidationError("--clock expects YYYY-MM-DDTHH:MM:SS, found \"" +
                                               text + "\"");
                }
                options_.clock = seconds;
            },
            "fix the host's clock at this moment (local time is UTC)")
        ->type_name("TIME");
    AddNumberOption(
        app_, "--guid-seed", [this](std::uint32_t seed) { options_.guidSeed = seed; },
        "make the k-th GUID of the run (k from 0) hold N + k in its first 32-bit word and zero "
        "elsewhere, with the tick count at 0");
    app_.add_option_function<std::string>(
            "--host-version",
            [this](const std::string& text) {
                if (!ReadHostVersionText(text, options_.hostVersionCode, options_.hostRelease)) {
                    throw CLI::ValidationError("--host-version expects CODE,RELEASE, found \"" +
                                               text + "\"");
                }
            },
            "the version code and release the host answers to 'APPL' (default 3,15)")
        ->type_name("CODE,RELEASE");
}

CLI::App& TectoraCommandLine::Parser::AddHostCommand(TectoraCommand tool, const std::string& name,
                                                     const std::string& description) {
    CLI::App& command = *app_.add_subcommand(name, description);
    commands_[static_cast<std::size_t>(tool)] = &command;
    command.fallthrough();
    command.allow_extras();
    command.footer("The global options of \"tectora --help\" apply as well, before or after " +
                   name + ".");
    AddAddOnOptions(command);
    return command;
}

CLI::App& TectoraCommandLine::Parser::AddCommand(TectoraCommand tool, const std::string& name,
                                                 const std::string& description) {
    CLI::App& command = *app_.add_subcommand(name, description);
    commands_[static_cast<std::size_t>(tool)] = &command;
    command.allow_extras();
    commandsWithoutHost_.push_back(&command);
    return command;
}

void TectoraCommandLine::Parser::AddAddOnOptions(CLI::App& command) {
    command
        .add_option(
            "--addon", options_.addOns,
            "an add-on library to load, one for each --addon (default: the built Lintel and "
            "Plinth)")
        ->type_name("PATH")
        ->expected(1)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    AddNumberOption(
        command, "--kind", [this](std::uint32_t kind) { options_.kind = kind; },
        "the application kind the host answers (default 0, the full application)");
}

void TectoraCommandLine::Parser::AddInfoCommand() {
    AddHostCommand(
        TectoraCommand::Info, "info",
        "load the add-ons, run their entry protocol, print what they answered, registered and "
        "installed and the report window, then release them");
}

CLI::App& TectoraCommandLine::Parser::AddCheckCommand(CheckOptions& options) {
    CLI::App& command = AddCommand(
        TectoraCommand::Check, "check",
        "read an IFC 1.5.1 file, validate it and print every message of the toolkit, then "
        "\"instances: N, errors: E, warnings: W\"; exit code 0 without errors, 2 with errors, 1 "
        "when the file cannot be read or the model not written");
    command.add_option("FILE", options.input, "the IFC 1.5.1 file to read")->type_name("");
    command.add_option("--write", options.output, "write the model read to OUT")->type_name("OUT");
    command.callback([&options] {
        if (options.input.empty()) throw CLI::ValidationError("check needs a file name");
    });
    return command;
}

CLI::App& TectoraCommandLine::Parser::AddOpenCommand(OpenOptions& openOptions) {
    CLI::App& command = AddHostCommand(
        TectoraCommand::Open, "open",
        "start the add-ons and a new project, open FILE through the handler registered for "
        "opening \"ifc\" files, release the add-ons and print the report window, the alerts, "
        "the dialogs, the storeys, the elements and the library parts made");
    command.add_option("FILE", openOptions.file, "the IFC file to open")->required();
    command.add_flag("--without-plinth", openOptions.withoutPlinth,
                     "start Lintel alone and open the file through its own handler");
    command
        .add_option_function<std::string>(
            "--delete",
            [&openOptions](const std::string& text) {
                DeleteRequest request;
                if (std::string error; !ReadDeleteText(text, request, error)) {
                    throw CLI::ValidationError("--delete \"" + text + "\": " + error);
                }
                openOptions.deletion = std::move(request);
            },
            "after the open, remove host elements named as --select names them and storeys "
            "\"storey:<index>\" with everything on them")
        ->type_name("TEXT");
    AddMenuOption(command, openOptions.menu, "after the removals");
    command.add_flag("--reopen", openOptions.reopen,
                     "after the menu command, store the project and open it again from its own "
                     "store: the add-ons get the events of a project closed and opened");
    AddSaveOptions(command, openOptions.save);
    return command;
}

CLI::App& TectoraCommandLine::Parser::AddSaveCommand(SaveOptions& saveOptions) {
    CLI::App& command = AddHostCommand(
        TectoraCommand::Save, "save",
        "start the add-ons and a new project (one storey at level 0), save it as OUT through the "
        "handler registered for saving \"ifc\" files, release the add-ons and print the report "
        "window, the alerts, the dialogs, the storeys, the elements and the library parts made");
    command.add_option("OUT", saveOptions.file, "the IFC file to write")->required();
    AddMethodOption(command, saveOptions);
    AddMenuOption(command, saveOptions.menu, "before the save");
    return command;
}

std::optional<TectoraCommand> TectoraCommandLine::Parser::Parse(int argc, const char* const* argv,
                                                                int& exitCode) {
    std::string message;
    try {
        app_.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::fputs(app_.help().c_str(), stdout);
        exitCode = 0;
        return std::nullopt;
    } catch (const CLI::ParseError& error) {
        message = Describe(error);
    }
    const std::vector<CLI::App*> chosen = app_.get_subcommands();
    CLI::App* command = chosen.empty() ? nullptr : chosen.front();
    // A word no command took is named first: it is often why a later check failed.
    if (std::string unused = UnusedWord(command); !unused.empty()) message = std::move(unused);
    if (message.empty()) message = MisplacedOption(command);
    if (!message.empty()) {
        exitCode = Fail(command != nullptr ? *command : app_, message);
        return std::nullopt;
    }
    const auto found = std::find(commands_.begin(), commands_.end(), command);
    if (found == commands_.end()) {
        exitCode = Fail(*command, "the command is not run by this tool");
        return std::nullopt;
    }
    return static_cast<TectoraCommand>(found - commands_.begin());
}

int TectoraCommandLine::Parser::Fail(const CLI::App& command, const std::string& message) const {
    const std::string usage = &command == &app_ ? app_.help() : command.help(app_.get_name());
    std::fprintf(stderr, "tectora: %s\n%s", message.c_str(), usage.c_str());
    return 2;
}

// A missing value is reported by CLI11 as "NAME: 1 required TYPE missing"; it is said in the
// tool's words, with what the option needs.
std::string TectoraCommandLine::Parser::Describe(const CLI::ParseError& error) const {
    const std::string text = error.what();
    if (dynamic_cast<const CLI::ArgumentMismatch*>(&error) == nullptr) return text;
    const std::string name = text.substr(0, text.find(": "));
    const CLI::Option* option = app_.get_option_no_throw(name);
    for (const CLI::App* command : app_.get_subcommands()) {
        if (option == nullptr) option = command->get_option_no_throw(name);
    }
    if (option == nullptr) return text;
    return "option " + name + " needs " + ValueNoun(option->get_type_name());
}

std::string TectoraCommandLine::Parser::UnusedWord(const CLI::App* command) const {
    // CLI11 keeps "--", after which every word is a file name, among the words no option took.
    std::vector<std::string> rest = app_.remaining(true);
    std::erase(rest, kFileNamesFollow);
    if (rest.empty()) return "";
    const std::string& word = rest.front();
    if (IsOptionWord(word)) return "unknown option " + word;
    if (command == nullptr) return "unknown command \"" + word + "\"";
    return "unexpected argument \"" + word + "\"";
}

std::string TectoraCommandLine::Parser::MisplacedOption(const CLI::App* command) const {
    if (command == nullptr) return "no command given";
    if (std::find(commandsWithoutHost_.begin(), commandsWithoutHost_.end(), command) ==
        commandsWithoutHost_.end()) {
        return "";
    }
    for (const CLI::Option* option : app_.get_options()) {
        if (option != app_.get_help_ptr() && option->count() > 0) {
            return "option " + option->get_name() + " does not apply to " + command->get_name();
        }
    }
    return "";
}

TectoraCommandLine::TectoraCommandLine(const Targets& targets, bool testOnlyOptions)
    : parser_(std::make_unique<Parser>(targets, testOnlyOptions)) {}

TectoraCommandLine::~TectoraCommandLine() = default;

std::optional<TectoraCommand> TectoraCommandLine::Parse(int argc, const char* const* argv,
                                                        int& exitCode) {
    return parser_->Parse(argc, argv, exitCode);
}

int TectoraCommandLine::Fail(TectoraCommand command, const std::string& message) const {
    return parser_->Fail(parser_->Command(command), message);
}
