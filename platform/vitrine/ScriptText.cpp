// ScriptText: reading the user's actions and file answers from a script text or file.
#include <cerrno>
#include <charconv>
#include <cstring>

#include "platform/vitrine/VitrineControl.h"
#include "platform/vitrine/VitrineState.h"
#include "platform/vxroot/SystemFiles.h"

namespace Vitrine {
namespace {

// Splits off the next blank-separated word of a line.
std::string_view NextWord(std::string_view& rest) {
    const std::size_t start = rest.find_first_not_of(" \t");
    if (start == std::string_view::npos) {
        rest = {};
        return {};
    }
    rest.remove_prefix(start);
    const std::size_t end = rest.find_first_of(" \t");
    const std::string_view word = rest.substr(0, end);
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end);
    return word;
}

bool ToNumber(std::string_view word, std::int32_t* value) {
    if (word.empty()) return false;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), *value);
    return error == std::errc() && end == word.data() + word.size();
}

struct Parsed {
    std::vector<ScriptAction> actions;
    std::vector<FileAnswer> files;
};

// Reads one line into parsed; answers what was expected when it is malformed, else "".
std::string ReadLine(std::string_view line, Parsed& parsed) {
    std::string_view rest = line;
    const std::string_view first = NextWord(rest);
    if (first.empty() || first.front() == '#') return {};
    if (first == "file") {
        const std::size_t start = rest.find_first_not_of(" \t");
        if (start == std::string_view::npos) return "expected a path or \"cancel\" after \"file\"";
        const std::string_view path = rest.substr(start);
        if (path == "cancel")
            parsed.files.push_back({false, {}});
        else
            parsed.files.push_back({true, std::string(path)});
        return {};
    }
    std::int32_t dialog = 0;
    if (!ToNumber(first, &dialog)) return "expected a dialog id or \"file\"";
    const std::string_view verb = NextWord(rest);
    std::int32_t item = 0;
    if (!ToNumber(NextWord(rest), &item)) return "expected an item number";
    ScriptAction action;
    action.dialogId = static_cast<std::int16_t>(dialog);
    action.item = static_cast<std::int16_t>(item);
    if (verb == "text") {
        action.kind = ActionKind::SetText;
        const std::size_t start = rest.find_first_not_of(" \t");
        if (start != std::string_view::npos) action.text = std::string(rest.substr(start));
    } else if (verb == "value" || verb == "doubleclick") {
        action.kind = verb == "value" ? ActionKind::SetValue : ActionKind::DoubleClick;
        if (!ToNumber(NextWord(rest), &action.value)) return "expected a number after the item";
    } else if (verb == "click") {
        action.kind = ActionKind::Click;
        const std::string_view row = NextWord(rest);
        if (!row.empty() && !ToNumber(row, &action.value)) return "expected a row number";
    } else {
        return "expected click, doubleclick, value or text";
    }
    parsed.actions.push_back(std::move(action));
    return {};
}

}  // namespace

bool LoadScriptText(std::string_view script, std::string* error) {
    Parsed parsed;
    std::size_t lineNumber = 0;
    while (!script.empty()) {
        ++lineNumber;
        const std::size_t end = script.find('\n');
        std::string_view line = script.substr(0, end);
        script.remove_prefix(end == std::string_view::npos ? script.size() : end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const std::string problem = ReadLine(line, parsed);
        if (!problem.empty()) {
            if (error != nullptr) *error = "line " + std::to_string(lineNumber) + ": " + problem;
            return false;
        }
    }
    PlayActions(parsed.actions);
    for (const FileAnswer& answer : parsed.files) {
        AnswerFileDialog(answer.confirmed ? answer.path.c_str() : nullptr);
    }
    return true;
}

bool LoadScriptFile(const char* path, std::string* error) {
    // A script that cannot be read whole (a folder, a read error) is refused: taken as empty,
    // every dialog would end with its default and the run go on as the user did not ask. A named
    // pipe, a device or a file past the bound is refused at once, never waited on or read.
    std::string text;
    if (!SystemFiles::ReadWholeFile(path != nullptr ? path : "", text)) {
        if (error != nullptr) {
            *error = std::string(path != nullptr ? path : "") +
                     ": cannot be read: " + SystemFiles::ReadFailureText(errno);
        }
        return false;
    }
    std::string problem;
    if (LoadScriptText(text, &problem)) return true;
    if (error != nullptr) *error = std::string(path) + ", " + problem;
    return false;
}

}  // namespace Vitrine
