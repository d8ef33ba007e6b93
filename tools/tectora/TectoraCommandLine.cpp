// TectoraCommandLine: the tool's commands and global options, and the messages of a bad line.
#include "tools/tectora/TectoraCommandLine.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "tools/tectora/TectoraSources.h"

namespace {

// The words that name what an option lacks, by the value name its usage shows.
std::string ValueNoun(const std::string& typeName) {
    static const std::pair<const char*, const char*> kNouns[] = {
        {"PATH", "a path"}, {"FILE", "a file"},
        {"TEXT", "a text"}, {"SCRIPT", "a script"},
        {"N", "a number"},  {"OUT", "a file name"},
        {"TIME", "a time"}, {"CODE,RELEASE", "a version"},
    };
    for (const auto& [name, noun] : kNouns) {
        if (typeName == name) return noun;
    }
    return "a value";
}

bool IsOptionWord(const std::string& word) { return word.size() > 1 && word[0] == '-'; }

std::uint32_t ReadNumberWord(const std::string& name, const std::string& text) {
    std::uint32_t value = 0;
    const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || failure != std::errc{} || end != text.data() + text.size()) {
        throw CLI::ValidationError(name + " expects a number, found \"" + text + "\"");
    }
    return value;
}

}  // namespace

TectoraCommandLine::TectoraCommandLine(TectoraOptions& options)
    : app_("tectora: the command-line host that loads the add-ons and drives them", "tectora"),
      options_(options) {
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
}

void TectoraCommandLine::AddHostSourceOptions() {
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

CLI::App& TectoraCommandLine::AddHostCommand(const std::string& name,
                                             const std::string& description) {
    CLI::App& command = *app_.add_subcommand(name, description);
    command.fallthrough();
    command.allow_extras();
    command.footer("The global options of \"tectora --help\" apply as well, before or after " +
                   name + ".");
    return command;
}

CLI::App& TectoraCommandLine::AddCommand(const std::string& name, const std::string& description) {
    CLI::App& command = *app_.add_subcommand(name, description);
    command.allow_extras();
    commandsWithoutHost_.push_back(&command);
    return command;
}

void TectoraCommandLine::AddAddOnOptions(CLI::App& command) {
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

CLI::Option* TectoraCommandLine::AddNumberOption(CLI::App& command, const std::string& name,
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

CLI::App* TectoraCommandLine::Parse(int argc, const char* const* argv, int& exitCode) {
    std::string message;
    try {
        app_.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::fputs(app_.help().c_str(), stdout);
        exitCode = 0;
        return nullptr;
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
        return nullptr;
    }
    return command;
}

int TectoraCommandLine::Fail(const CLI::App& command, const std::string& message) const {
    const std::string usage = &command == &app_ ? app_.help() : command.help(app_.get_name());
    std::fprintf(stderr, "tectora: %s\n%s", message.c_str(), usage.c_str());
    return 2;
}

// A missing value is reported by CLI11 as "NAME: 1 required TYPE missing"; it is said in the
// tool's words, with what the option needs.
std::string TectoraCommandLine::Describe(const CLI::ParseError& error) const {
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

std::string TectoraCommandLine::UnusedWord(const CLI::App* command) const {
    const std::vector<std::string> rest = app_.remaining(true);
    if (rest.empty()) return "";
    const std::string& word = rest.front();
    if (IsOptionWord(word)) return "unknown option " + word;
    if (command == nullptr) return "unknown command \"" + word + "\"";
    return "unexpected argument \"" + word + "\"";
}

std::string TectoraCommandLine::MisplacedOption(const CLI::App* command) const {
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
