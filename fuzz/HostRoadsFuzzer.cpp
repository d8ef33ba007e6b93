// Fuzz target: the roads that follow an open, run by the add-on on the stand-in host in-process:
// the tool's option parsers, a drafting text, deletions, the menu commands (the design grids
// among them), saves that reload the file into a twin or keep it held, and the JSON dump.
//
// The input is a prelude of directives, one a line, then the IFC file from its first line that
// starts with "ISO-10303-21". A step the prelude does not give runs as a user commonly runs it:
//   args WORDS      the words parsed as the tool's command line (nothing is run)
//   draft LINE      a line of the drafting text put in before the open
//   select TEXT     the host's selection, as --select gives it
//   delete TEXT     what is removed after the open, as --delete names it
//   menu N          command N of the add-on's menu, after the deletions (more than one: in order)
//   dialog LINE     a line of the dialog script the saves play ("twin" in a file line is the twin)
//   save N          a save with method N, after the menu commands (more than one: in order)
//   twin FROM|TO    the twin has its first FROM replaced by TO (more than one: in order), so that
//                   a reload meets a file another program edited
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "fuzz/StandInHost.h"
#include "platform/host/HostDrafting.h"
#include "platform/host/HostProject.h"
#include "platform/vitrine/VitrineControl.h"
#include "tools/tectora/TectoraCheck.h"
#include "tools/tectora/TectoraCommandLine.h"
#include "tools/tectora/TectoraControls.h"
#include "tools/tectora/TectoraDelete.h"
#include "tools/tectora/TectoraJson.h"
#include "tools/tectora/TectoraOpen.h"
#include "tools/tectora/TectoraOptions.h"
#include "tools/tectora/TectoraSave.h"
#include "tools/tectora/TectoraSelect.h"

namespace {

constexpr std::int16_t kMethodOpen = 1;
constexpr std::int16_t kMethodSaveWithDialog = 4;
constexpr std::int16_t kMethodSaveHeld = 5;
constexpr std::int32_t kIfcMenu = 32501;
constexpr std::uint32_t kGlobalIdReportCommand = 1;
constexpr std::uint32_t kDesignGridCommand = 3;

// The steps of one run, as the prelude gives them or a user commonly takes them.
struct Road {
    std::vector<std::string> args;
    std::string drafting = "line 0 1 0 0 2 0\narc 0 2 1 1 0.5 0 270\ncircle 0 3 4 4 0.25\n";
    std::optional<std::string> select = std::string("1:1,5:1");
    std::string deletion = "1:1,4:1,8:1,storey:1";
    std::vector<std::uint32_t> menus{kGlobalIdReportCommand, kDesignGridCommand};
    // The first save reloads the file into its twin; the second keeps the written file held,
    // and the third writes into it.
    std::string dialogs = "32610 click 6\n32610 click 1\nfile twin\n";
    std::vector<std::int16_t> saves{kMethodSaveWithDialog, kMethodSaveHeld, kMethodSaveWithDialog};
    // The edits of the twin, each its text and what replaces it; none: the twin is a copy.
    std::vector<std::pair<std::string, std::string>> twinEdits;
};

std::uint32_t NumberOf(std::string_view text) {
    std::uint32_t number = 0;
    for (const char c : text) {
        if (c < '0' || c > '9' || number > 100000) break;
        number = number * 10 + static_cast<std::uint32_t>(c - '0');
    }
    return number;
}

// The line at the start of text, which then starts after its line end.
std::string_view TakeLine(std::string_view& text) {
    const std::size_t end = std::min(text.find('\n'), text.size());
    const std::string_view line = text.substr(0, end);
    text.remove_prefix(std::min(end + 1, text.size()));
    return line;
}

std::vector<std::string> Words(std::string_view text) {
    std::vector<std::string> words;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = std::min(text.find(' ', at), text.size());
        if (end > at) words.emplace_back(text.substr(at, end - at));
        at = end + 1;
    }
    return words;
}

// Reads the prelude into road; every step it names replaces the common one.
void ReadPrelude(std::string_view prelude, Road& road) {
    bool drafted = false, menus = false, dialogs = false, saves = false;
    while (!prelude.empty()) {
        const std::string_view line = TakeLine(prelude);
        const std::size_t blank = std::min(line.find(' '), line.size());
        const std::string_view word = line.substr(0, blank);
        const std::string_view rest = line.substr(std::min(blank + 1, line.size()));
        if (word == "args") {
            road.args = Words(rest);
        } else if (word == "draft") {
            if (!drafted) road.drafting.clear();
            drafted = true;
            road.drafting.append(rest).push_back('\n');
        } else if (word == "select") {
            road.select = std::string(rest);
        } else if (word == "delete") {
            road.deletion = std::string(rest);
        } else if (word == "menu") {
            if (!menus) road.menus.clear();
            menus = true;
            road.menus.push_back(NumberOf(rest));
        } else if (word == "dialog") {
            if (!dialogs) road.dialogs.clear();
            dialogs = true;
            road.dialogs.append(rest).push_back('\n');
        } else if (word == "twin") {
            const std::size_t bar = std::min(rest.find('|'), rest.size());
            road.twinEdits.emplace_back(rest.substr(0, bar),
                                        rest.substr(std::min(bar + 1, rest.size())));
        } else if (word == "save") {
            if (!saves) road.saves.clear();
            saves = true;
            road.saves.push_back(NumberOf(rest) == 5 ? kMethodSaveHeld : kMethodSaveWithDialog);
        }
    }
}

std::string TemporaryPath(const char* suffix) {
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::temp_directory_path(error);
    return (folder / ("lintel-fuzz-roads-" + std::to_string(::getpid()) + suffix)).string();
}

void WriteFile(const std::string& path, std::string_view bytes) {
    if (std::FILE* file = std::fopen(path.c_str(), "wb")) {
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
    }
}

// The words parsed as the tool's command line, when there are any; help is not asked for, which
// would print it.
void ParseCommandLine(const std::vector<std::string>& words) {
    if (words.empty()) return;
    std::vector<const char*> argv{"tectora"};
    for (const std::string& word : words) {
        if (word == "-h" || word.starts_with("--help")) return;
        argv.push_back(word.c_str());
    }
    TectoraOptions options;
    CheckOptions check;
    OpenOptions open;
    SaveOptions save;
    TestControls controls;
    TectoraCommandLine commandLine({options, check, open, save, controls});
    int exitCode = 0;
    (void)commandLine.Parse(static_cast<int>(argv.size()), argv.data(), exitCode);
}

// The steps of the road, one after another, on a new project of the host.
class HostRoads {
public:
    void Run(const Road& road, const std::string& input, const std::string& twin,
             const std::string& output, const std::string& json) {
        ParseCommandLine(road.args);
        HostProject& project = host_.NewProject();
        HostState& state = host_.Host().State();
        std::string error;
        AddHostDrafting(road.drafting, project, &error);
        SelectIfAsked(state, road.select, error);
        host_.Call(kMethodOpen, input);
        DeleteRequest request;
        if (ReadDeleteText(road.deletion, request, error)) {
            DeleteFromProject(state.Part<HostProject>(), request, error);
        }
        for (const std::uint32_t command : road.menus) {
            host_.Host().ChooseMenuCommand(kIfcMenu, command);
        }
        Vitrine::LoadScriptText(TwinNamed(road.dialogs, twin), &error);
        for (const std::int16_t method : road.saves) host_.Call(method, output);
        WriteProjectJsonIfAsked(state, json, error);
    }

private:
    // The script with "twin" as a file dialog's answer made the twin's path.
    static std::string TwinNamed(const std::string& script, const std::string& twin) {
        std::string named;
        for (std::string_view rest = script; !rest.empty();) {
            const std::string_view line = TakeLine(rest);
            named += line == "file twin" ? "file " + twin : std::string(line);
            named.push_back('\n');
        }
        return named;
    }

    StandInAddOn& host_ = StartedAddOn();
};

// The file's text with the road's edits of the twin made, each at its first place.
std::string TwinText(const Road& road, std::string_view file) {
    std::string text(file);
    for (const auto& [from, to] : road.twinEdits) {
        const std::size_t at = from.empty() ? std::string::npos : text.find(from);
        if (at != std::string::npos) text.replace(at, from.size(), to);
    }
    return text;
}

HostRoads& Roads() {
    static HostRoads roads;
    return roads;
}

}  // namespace

// The add-on is loaded before the first input, so that its coverage counts from the start.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Roads();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string input = TemporaryPath(".ifc");
    static const std::string twin = TemporaryPath("-twin.ifc");
    static const std::string output = TemporaryPath("-saved.ifc");
    static const std::string json = TemporaryPath(".json");
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::size_t start = bytes.starts_with("ISO-10303-21") ? 0 : bytes.find("\nISO-10303-21");
    start = start == std::string_view::npos ? 0 : start + (start == 0 ? 0 : 1);
    Road road;
    ReadPrelude(bytes.substr(0, start), road);
    WriteFile(input, bytes.substr(start));
    WriteFile(twin, TwinText(road, bytes.substr(start)));
    Roads().Run(road, input, twin, output, json);
    for (const std::string* path : {&input, &twin, &output, &json}) std::remove(path->c_str());
    return 0;
}
