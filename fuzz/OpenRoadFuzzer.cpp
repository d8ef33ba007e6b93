// Fuzz target: the whole open road of the add-on on the stand-in host. The bytes are opened as an
// IFC file into a fresh project, the project is saved through the options dialog (method 4), and
// the written file is read again: every error or warning it reads with was already found, at the
// same instance and attribute, in the source (see WrittenFindingsAreTheSourcesOwn).
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <tuple>

#include "entities/IFC151Exchange.h"
#include "fuzz/StandInHost.h"
#include "step/file/IFC_File.h"
#include "step/file/IFC_Report.h"

namespace {

constexpr std::int16_t kMethodOpen = 1;
constexpr std::int16_t kMethodSaveWithDialog = 4;

std::string TemporaryPath(const char* suffix) {
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::temp_directory_path(error);
    return (folder / ("lintel-fuzz-open-" + std::to_string(::getpid()) + suffix)).string();
}

// The open and the save of one input, on the add-on started once for the whole run.
class OpenRoad {
public:
    // Opens input into a fresh project and saves it as output.
    void OpenAndSave(const std::string& input, const std::string& output) {
        host_.NewProject();
        host_.Call(kMethodOpen, input);
        host_.Call(kMethodSaveWithDialog, output);
    }

private:
    StandInHost host_;
};

OpenRoad& Road() {
    static OpenRoad road;
    return road;
}

}  // namespace

// The add-on is loaded before the first input, so that its coverage counts from the start.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Road();
    return 0;
}

namespace {

// One finding of a read, as its message names it: the code, the instance number the message
// leads with (0 when it names none) and the place within that instance or the file: "attribute 3",
// "partial entity IFCROOT, attribute 2", "" for the instance as a whole, "type" for a check of its
// entity set, "referenced" for a number referenced and never defined; for a message that names no
// instance the lead-in ("Header entity <FILE_NAME>, attribute <name>") or the whole text.
struct Finding {
    int code = 0;
    std::uint32_t instance = 0;
    std::string place;
    // A scanning or parsing finding, placed by line and column (0 for the others).
    std::uint32_t line = 0;
    // A finding on the referrers of an inverse attribute: how many it counted (not part of the
    // finding's identity, so that a count that moved towards the rule is the same finding).
    std::uint32_t referrers = 0;

    friend bool operator<(const Finding& a, const Finding& b) {
        return std::tie(a.code, a.instance, a.place) < std::tie(b.code, b.instance, b.place);
    }
};

// Each finding with how many times a read reported it.
using Findings = std::map<Finding, std::uint32_t>;

// The number at the start of `text`, which then starts after it; 0 when there is none.
std::uint32_t TakeNumber(std::string_view& text) {
    std::uint64_t number = 0;
    std::size_t n = 0;
    while (n < text.size() && text[n] >= '0' && text[n] <= '9' && number <= 0xFFFFFFFFu) {
        number = number * 10 + static_cast<std::uint64_t>(text[n] - '0');
        ++n;
    }
    text.remove_prefix(n);
    return number <= 0xFFFFFFFFu ? static_cast<std::uint32_t>(number) : 0;
}

bool TakePrefix(std::string_view& text, std::string_view prefix) {
    if (text.substr(0, prefix.size()) != prefix) return false;
    text.remove_prefix(prefix.size());
    return true;
}

// The findings on the number of an instance's referrers through an inverse attribute: exactly
// one required and two or more found, none found, fewer than the least, more than the most.
constexpr int kInverseNotUnique = 10032;
constexpr int kInverseUnreferenced = 10033;
constexpr int kInverseBelowMinimum = 10034;
constexpr int kInverseAboveMaximum = 10035;

bool IsInverseFinding(int code) {
    return code >= kInverseNotUnique && code <= kInverseAboveMaximum;
}

// An inverse finding states its rule, then "#<instance> is referenced by <count> ...": it is
// placed at that instance, by its rule, with the count kept apart.
void ParseInverseFinding(std::string_view text, Finding& finding) {
    const std::size_t at = text.rfind("). #");
    if (at == std::string_view::npos) {
        finding.place = std::string(text);
        return;
    }
    finding.place = std::string(text.substr(0, at + 1));
    text.remove_prefix(at + 4);
    finding.instance = TakeNumber(text);
    if (finding.code == kInverseUnreferenced) return;
    const std::size_t count = text.find_first_of("0123456789");
    if (count != std::string_view::npos) {
        text.remove_prefix(count);
        finding.referrers = TakeNumber(text);
    }
}

// The finding a logged message states: a 10-character severity prefix, the code, ": " and the
// text with its lead-in.
Finding ParseFinding(std::string_view message) {
    Finding finding;
    std::string_view text = message.size() > 10 ? message.substr(10) : std::string_view();
    finding.code = static_cast<int>(TakeNumber(text));
    TakePrefix(text, ": ");
    if (IsInverseFinding(finding.code)) {
        ParseInverseFinding(text, finding);
        return finding;
    }
    if (TakePrefix(text, "Instance #") || TakePrefix(text, "Reading instance #")) {
        const bool typeCheck = message.find(": Reading instance #") != std::string_view::npos;
        finding.instance = TakeNumber(text);
        if (typeCheck) {
            finding.place = "type";
        } else if (TakePrefix(text, ", ")) {
            finding.place = std::string(text.substr(0, text.find(": ")));
        } else if (TakePrefix(text, " is referenced")) {
            finding.place = "referenced";
        }
        return finding;
    }
    const std::size_t at = text.find(">, line ");
    if (!text.empty() && text.front() == '<' && at != std::string_view::npos) {
        std::string_view line = text.substr(at + 8);
        finding.line = TakeNumber(line);
    }
    finding.place = std::string(text.substr(0, text.find(": ")));
    return finding;
}

// The plain reader declines every character \X2\ names outside ASCII (the add-on maps them
// through its code page), and the writer escapes every such character so: the note that it was
// read as a blank is the reader's, not a fault of the written file.
constexpr int kCodedCharacterReplaced = 10023;

// A read of a file with the program's own reader: the model and the errors and warnings that
// reading and validating it reported. Information messages are left out: they note how a value
// was taken (an integer where a real stands), not a fault.
struct ReadBack {
    IFC_File model;
    Findings findings;
    std::map<std::uint32_t, const IFC_Instance*> byNumber;  // the instances the read built
    std::uint32_t dataLine = 0;  // the line of "DATA;", 0 when there is none
    // The file defines or references the last instance number, so that a save which adds a
    // record finds no number above it and numbers every instance anew.
    bool namesLastNumber = false;

    explicit ReadBack(const std::string& path) {
        static IFC_MessageLog log;
        IFC_SetMessageLog(&log);
        IFC_MessageHook = nullptr;
        static const bool installed = [] {
            IFC_InstallIfc151Exchange();
            return true;
        }();
        (void)installed;
        log.Clear();
        model.Read(path.c_str(), false);
        for (std::uint32_t m = 0; m < log.MessageCount(); ++m) {
            const Finding finding = ParseFinding(log.Message(m).View());
            const int severity = IFC_SeverityOf(finding.code);
            if (finding.code != kCodedCharacterReplaced &&
                (severity == static_cast<int>(IFC_Severity::Warning) ||
                 severity == static_cast<int>(IFC_Severity::Error))) {
                ++findings[finding];
            }
        }
        log.Clear();
        for (IFC_Instance* i = model.LeastRecent(); i != nullptr; i = IFC_File::Newer(*i)) {
            byNumber.emplace(i->number_, i);
        }
        namesLastNumber = model.IsUnresolved(0xFFFFFFFFu) ||
                          (!byNumber.empty() && byNumber.rbegin()->first == 0xFFFFFFFFu);
        if (std::FILE* file = std::fopen(path.c_str(), "rb")) {
            char text[4096];
            for (std::uint32_t line = 1; dataLine == 0 && std::fgets(text, sizeof text, file);
                 ++line) {
                if (std::strncmp(text, "DATA;", 5) == 0) dataLine = line;
            }
            std::fclose(file);
        }
    }

    const IFC_Instance* Find(std::uint32_t number) const {
        const auto found = byNumber.find(number);
        return found != byNumber.end() ? found->second : nullptr;
    }
};

std::string Describe(const Finding& finding) {
    return std::to_string(finding.code) + " at instance #" + std::to_string(finding.instance) +
           (finding.place.empty() ? std::string() : ", " + finding.place) +
           (IsInverseFinding(finding.code)
                ? " (" + std::to_string(finding.referrers) + " referrers)"
                : std::string());
}

// The rule of the written file's check. A save writes the model it read again from the source,
// changed by the export: instances it kept keep their numbers and their entities, instances it
// made get numbers the source did not use for a built instance (below the lowest or above the
// highest in use, never one referenced and left undefined), and a reference to a number the
// source never defined still names that number. So a written instance is the source's instance of
// the same number when the source read built one with the same entity set, and new otherwise.
// Every error and warning of the written file must then be the source's own:
// - at a kept instance, the source reported the same code at the same instance and place, at
//   least as many times: a dropped finding never pays for an added one;
// - at a new instance, there is none: what the export made reads clean;
// - a finding on the count of an instance's referrers through an inverse attribute is placed at
//   that instance, by its rule: the source's finding there counted at least as far from the rule,
//   or the source read missed referrers the save kept (see SourceReadMissedReferrers);
// - a number referenced and never defined is one the source left so as well;
// - a finding that names no instance (the header) was the source's too, and a scanning or
//   parsing finding occurs in the DATA section only where the source's DATA section had as many
//   of that code: the writer's own records always read, and a text the save keeps is written
//   as the source had it, a broken escape included. The HEADER section is the export's own text
//   (its FILE_DESCRIPTION ends in a line break, which a read reports as 10023 at its place), and
//   its scanning findings are not judged.
// Answers the first finding that breaks the rule, or an empty text.
// The scanning and parsing findings of a read's DATA section, counted by code.
std::map<int, std::uint32_t> DataScanningCodes(const ReadBack& read) {
    std::map<int, std::uint32_t> codes;
    for (const auto& [finding, count] : read.findings) {
        if (finding.line != 0 && (read.dataLine == 0 || finding.line >= read.dataLine)) {
            codes[finding.code] += count;
        }
    }
    return codes;
}

// The first scanning finding of the written DATA section the source's did not have as often.
std::string UnreadableWrittenData(const ReadBack& written, const ReadBack& source) {
    const std::map<int, std::uint32_t> before = DataScanningCodes(source);
    for (const auto& [code, count] : DataScanningCodes(written)) {
        const auto found = before.find(code);
        if (found == before.end() || found->second < count) {
            for (const auto& [finding, n] : written.findings) {
                if (finding.code == code && finding.line != 0) {
                    return "the written file does not read: " + finding.place;
                }
            }
        }
    }
    return std::string();
}

// A source that names the last instance number is numbered anew by a save that adds a record:
// no written number then tells a kept instance from a new one, and each finding is the source's
// own when the source reported it as often at some instance, at the same place.
std::string RenumberedFindingsAreTheSourcesOwn(const ReadBack& written, const ReadBack& source) {
    const auto byPlace = [](const Findings& findings) {
        std::map<std::pair<int, std::string>, std::uint32_t> counts;
        for (const auto& [finding, count] : findings) {
            if (finding.line == 0) counts[{finding.code, finding.place}] += count;
        }
        return counts;
    };
    if (std::string fault = UnreadableWrittenData(written, source); !fault.empty()) return fault;
    const auto before = byPlace(source.findings);
    for (const auto& [key, count] : byPlace(written.findings)) {
        const auto found = before.find(key);
        if (found == before.end() || found->second < count) {
            return "the save, numbering the file anew, added " + std::to_string(key.first) +
                   " at " + key.second;
        }
    }
    return std::string();
}

// The codes of a number given to a second record and of a record cut short.
constexpr int kNumberGivenTwice = 20014;
constexpr int kMissingAttribute = 20028;

// Whether the source read reported `code` at instance `number`.
bool Reported(const ReadBack& read, int code, std::uint32_t number) {
    Finding first;
    first.code = code;
    first.instance = number;
    const auto found = read.findings.lower_bound(first);
    return found != read.findings.end() && found->first.code == code &&
           found->first.instance == number;
}

// A read counts an instance's referrers by the references it linked, and links fewer than the
// file holds in two cases: a record cut short (20028) links none of its references, and a
// reference read while its number named a record of other entities stays unlinked when a later
// record of that number (20014) makes the instance. The save writes every kept record whole, and
// the written file counts them all. So a finding of too many referrers is the source's own when
// each referrer in the written file is the source's record of the same number and entities, and
// the source read missed some: the instance's number was given twice, or a referrer was cut short.
bool SourceReadMissedReferrers(const ReadBack& written, const ReadBack& source,
                               const Finding& finding) {
    if (finding.code != kInverseNotUnique && finding.code != kInverseAboveMaximum) return false;
    const IFC_Instance* target = written.Find(finding.instance);
    if (target == nullptr) return false;
    bool missed = Reported(source, kNumberGivenTwice, finding.instance);
    for (const IFC_BackRef* node = target->backRefs_; node != nullptr; node = node->next_) {
        if (node->referrer_ == nullptr) continue;
        const std::uint32_t number = node->referrer_->number_;
        const IFC_Instance* kept = source.Find(number);
        if (kept == nullptr || kept->type_ != node->referrer_->type_) return false;
        missed = missed || Reported(source, kMissingAttribute, number);
    }
    return missed;
}

// An inverse finding the source had at the same instance and rule, its count of referrers at
// least as far from the rule as the written file's.
bool SourceCountedAsBadly(const Finding& written, const Finding& source) {
    switch (written.code) {
        case kInverseNotUnique:
        case kInverseAboveMaximum:
            return source.referrers >= written.referrers;
        case kInverseBelowMinimum:
            return source.referrers <= written.referrers;
        default:
            return true;
    }
}

std::string WrittenFindingsAreTheSourcesOwn(const ReadBack& written, const ReadBack& source) {
    if (source.namesLastNumber) return RenumberedFindingsAreTheSourcesOwn(written, source);
    if (std::string fault = UnreadableWrittenData(written, source); !fault.empty()) return fault;
    for (const auto& [finding, count] : written.findings) {
        if (finding.line != 0) continue;
        if (finding.instance != 0 && finding.place != "referenced") {
            const IFC_Instance* kept = source.Find(finding.instance);
            const IFC_Instance* made = written.Find(finding.instance);
            if (kept == nullptr || made == nullptr || kept->type_ != made->type_) {
                return "an instance the save made reads with " + Describe(finding);
            }
        }
        const auto found = source.findings.find(finding);
        std::uint32_t before = found != source.findings.end() ? found->second : 0;
        if (IsInverseFinding(finding.code)) {
            if (before != 0 && !SourceCountedAsBadly(finding, found->first)) before = 0;
            if (before < count && SourceReadMissedReferrers(written, source, finding)) continue;
        }
        if (before < count) {
            return "the save added " + Describe(finding) + " (" + std::to_string(count) +
                   " in the written file, " + std::to_string(before) + " in the source)";
        }
    }
    return std::string();
}

bool Exists(const std::string& path) {
    std::error_code error;
    return std::filesystem::exists(path, error);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    OpenRoad& road = Road();
    static const std::string input = TemporaryPath(".ifc");
    static const std::string output = TemporaryPath("-saved.ifc");
    if (std::FILE* file = std::fopen(input.c_str(), "wb")) {
        std::fwrite(data, 1, size, file);
        std::fclose(file);
    }
    std::remove(output.c_str());
    road.OpenAndSave(input, output);
    if (Exists(output)) {
        ReadBack written(output);
        if (!written.findings.empty()) {
            ReadBack source(input);
            const std::string fault = WrittenFindingsAreTheSourcesOwn(written, source);
            if (!fault.empty()) {
                std::fprintf(stderr, "%s\n", fault.c_str());
                std::abort();
            }
        }
    }
    std::remove(input.c_str());
    std::remove(output.c_str());
    return 0;
}
