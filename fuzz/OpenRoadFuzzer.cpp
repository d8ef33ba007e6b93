// Fuzz target: the whole open road of the add-on on the stand-in host. The bytes are opened as an
// IFC file into a fresh project, the project is saved through the options dialog (method 4), and
// the written file is read again: every error or warning it reads with was already found, at the
// same record and attribute, in the source, and its header reads as that of a clean source saved
// under the same name (see WrittenFindingsAreTheSourcesOwn).
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "entities/IFC151Exchange.h"
#include "entities/IFC151Handles.gen.h"
#include "fuzz/FileBytes.h"
#include "fuzz/ReadFindings.h"
#include "fuzz/RecordText.h"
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
    StandInAddOn& host_ = StartedAddOn();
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

// The plain reader declines every character \X2\ names (the add-on maps them through its code
// page), and the add-on's writer escapes every character outside printable ASCII so: the note
// that one was read as a blank is the source's own where the source's record held as many such
// characters, however its text spelled them, or had as many of the note itself.
constexpr int kCodedCharacterReplaced = 10023;

// The line of "DATA;" at the start of a line of `bytes`, 0 when there is none.
std::uint32_t DataLine(std::string_view bytes) {
    std::uint32_t line = 1;
    for (std::size_t at = 0; at < bytes.size(); ++line) {
        if (bytes.substr(at, 5) == "DATA;") return line;
        const std::size_t end = bytes.find('\n', at);
        if (end == std::string_view::npos) break;
        at = end + 1;
    }
    return 0;
}

// A read of a file with the program's own reader: the model and the errors and warnings that
// reading and validating it reported. Information messages are left out: they note how a value
// was taken (an integer where a real stands), not a fault.
struct ReadBack {
    IFC_File model;
    Findings findings;
    std::map<std::uint32_t, IFC_Instance*> byNumber;  // the instances the read built
    std::uint32_t dataLine = 0;                       // the line of "DATA;", 0 when there is none
    std::vector<RecordText> records;                  // the DATA section's records as written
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
            if (severity == static_cast<int>(IFC_Severity::Warning) ||
                severity == static_cast<int>(IFC_Severity::Error)) {
                ++findings[finding];
            }
        }
        log.Clear();
        for (IFC_Instance* i = model.LeastRecent(); i != nullptr; i = IFC_File::Newer(*i)) {
            byNumber.emplace(i->number_, i);
        }
        namesLastNumber = model.IsUnresolved(0xFFFFFFFFu) ||
                          (!byNumber.empty() && byNumber.rbegin()->first == 0xFFFFFFFFu);
        const std::string bytes = FileBytes(path);
        dataLine = DataLine(bytes);
        // A read finds the records of a file whose "DATA;" line is damaged, and so does the scan.
        records = ScanRecords(bytes, dataLine != 0 ? dataLine : 1);
    }

    IFC_Instance* Find(std::uint32_t number) const {
        const auto found = byNumber.find(number);
        return found != byNumber.end() ? found->second : nullptr;
    }

    // A scanning or parsing finding of the HEADER section, or a finding on a header entity.
    bool IsHeaderFinding(const Finding& finding) const {
        if (finding.line != 0) return dataLine != 0 && finding.line < dataLine;
        return finding.instance == 0 && (finding.place.starts_with("Header") ||
                                         finding.place.find("header section") != std::string::npos);
    }
};

std::string Describe(const Finding& finding) {
    return std::to_string(finding.code) + " at instance #" + std::to_string(finding.instance) +
           (finding.place.empty() ? std::string() : ", " + finding.place) +
           (IsInverseFinding(finding.code)
                ? " (" + std::to_string(finding.referrers) + " referrers)"
                : std::string());
}

// The GlobalId of a rooted instance, empty for any other.
std::string GlobalIdOf(IFC_Instance* instance) {
    if (!instance->HasEntity(IFC_Root_Hnd::kEntityCode)) return std::string();
    return std::string(IFC_Root_Hnd(instance).GetProjectId().View());
}

// Which of the source's records a written record is. A save keeps the instances it does not
// change under their numbers and entities, and gives those it makes numbers the source did not
// use for a built instance (below the lowest or above the highest in use, never one referenced
// and left undefined). A source that names the last instance number is numbered anew by a save
// that adds a record, and no number then tells a kept instance from a new one: a written record
// is then each source record of its entities with its GlobalId, or else with its text (see
// ScanRecords). A record that is none of the source's is one the save made.
class Correspondence {
public:
    Correspondence(const ReadBack& written, const ReadBack& source)
        : written_(written), source_(source) {
        if (!source.namesLastNumber) return;
        for (const auto& [number, instance] : source.byNumber) {
            std::string globalId = GlobalIdOf(instance);
            if (!globalId.empty()) byGlobalId_.emplace(std::move(globalId), number);
        }
        for (const RecordText& record : source.records) byText_.emplace(record.text, record.number);
        for (const RecordText& record : written.records) writtenText_[record.number] = &record.text;
    }

    std::vector<std::uint32_t> SourceRecords(std::uint32_t writtenNumber) const {
        std::vector<std::uint32_t> numbers;
        IFC_Instance* made = written_.Find(writtenNumber);
        // No instance of the number: a record the read could not build, which a save writes as
        // the source had it, under the source's number.
        if (made == nullptr) return {writtenNumber};
        const auto take = [&](std::uint32_t number) {
            const IFC_Instance* kept = source_.Find(number);
            if (kept != nullptr && kept->type_ == made->type_) numbers.push_back(number);
        };
        if (!source_.namesLastNumber) {
            take(writtenNumber);
            return numbers;
        }
        const std::string globalId = GlobalIdOf(made);
        if (!globalId.empty()) {
            const auto [first, last] = byGlobalId_.equal_range(globalId);
            for (auto i = first; i != last; ++i) take(i->second);
        }
        const auto text = writtenText_.find(writtenNumber);
        if (numbers.empty() && text != writtenText_.end()) {
            const auto [first, last] = byText_.equal_range(*text->second);
            for (auto i = first; i != last; ++i) take(i->second);
        }
        return numbers;
    }

private:
    const ReadBack& written_;
    const ReadBack& source_;
    std::multimap<std::string, std::uint32_t> byGlobalId_;
    std::multimap<std::string, std::uint32_t> byText_;
    std::map<std::uint32_t, const std::string*> writtenText_;
};

// The header a save writes is the export's own text, the same for every source saved under one
// name (its FILE_DESCRIPTION ends in a line break, which a read reports as 10023 at its place).
Findings HeaderFindings(const ReadBack& read) {
    Findings header;
    for (const auto& [finding, count] : read.findings) {
        if (read.IsHeaderFinding(finding)) header.emplace(finding, count);
    }
    return header;
}

// The first finding of the written header that the header of a clean source's save under the
// same name did not give as often.
std::string HeaderFault(const ReadBack& written, const Findings& cleanHeader) {
    for (const auto& [finding, count] : HeaderFindings(written)) {
        const auto found = cleanHeader.find(finding);
        if (found == cleanHeader.end() || found->second < count) {
            return "the written header reads with " + Describe(finding) +
                   ", which a clean source's save does not give";
        }
    }
    return std::string();
}

// The scanning and parsing findings of a read's DATA section but the declined characters (judged
// at their records by CodedCharactersFault), counted by code.
std::map<int, std::uint32_t> DataScanningCodes(const ReadBack& read) {
    std::map<int, std::uint32_t> codes;
    for (const auto& [finding, count] : read.findings) {
        if (finding.line != 0 && finding.code != kCodedCharacterReplaced &&
            !read.IsHeaderFinding(finding)) {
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

// The characters a read of the DATA section declined, counted by the record they lie in (every
// record on their line); those on a line outside every record count at number 0. With
// `withEscaped`, a record counts at least the characters outside printable ASCII its strings
// hold.
std::map<std::uint32_t, std::uint32_t> CodedCharactersByRecord(const ReadBack& read,
                                                               bool withEscaped) {
    std::map<std::uint32_t, std::uint32_t> byLine;
    for (const auto& [finding, count] : read.findings) {
        if (finding.code == kCodedCharacterReplaced && finding.line != 0 &&
            !read.IsHeaderFinding(finding)) {
            byLine[finding.line] += count;
        }
    }
    std::map<std::uint32_t, std::uint32_t> byRecord;
    for (const auto& [line, count] : byLine) {
        const std::vector<std::uint32_t> numbers = RecordsOnLine(read.records, line);
        if (numbers.empty()) byRecord[0] += count;
        for (const std::uint32_t number : numbers) byRecord[number] += count;
    }
    for (const RecordText& record : read.records) {
        if (withEscaped && record.escapedCharacters != 0) {
            std::uint32_t& count = byRecord[record.number];
            count = std::max(count, record.escapedCharacters);
        }
    }
    return byRecord;
}

// The first written record with more declined characters than its source record had.
std::string CodedCharactersFault(const ReadBack& written, const ReadBack& source,
                                 const Correspondence& match) {
    const std::map<std::uint32_t, std::uint32_t> before = CodedCharactersByRecord(source, true);
    for (const auto& [number, count] : CodedCharactersByRecord(written, false)) {
        std::uint32_t had = 0;
        for (const std::uint32_t kept : match.SourceRecords(number)) {
            const auto found = before.find(kept);
            if (found != before.end()) had = std::max(had, found->second);
        }
        if (had < count) {
            return "the save added " + std::to_string(kCodedCharacterReplaced) + " at record #" +
                   std::to_string(number) + " (" + std::to_string(count) +
                   " in the written file, " + std::to_string(had) + " in the source)";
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
// each referrer in the written file is one of the source's records, and the source read missed
// some: the instance's number was given twice, or a referrer was cut short.
bool SourceReadMissedReferrers(const ReadBack& written, const ReadBack& source,
                               const Correspondence& match, const Finding& finding) {
    if (finding.code != kInverseNotUnique && finding.code != kInverseAboveMaximum) return false;
    const IFC_Instance* target = written.Find(finding.instance);
    if (target == nullptr) return false;
    bool missed = false;
    for (const std::uint32_t kept : match.SourceRecords(finding.instance)) {
        missed = missed || Reported(source, kNumberGivenTwice, kept);
    }
    for (const IFC_BackRef* node = target->backRefs_; node != nullptr; node = node->next_) {
        if (node->referrer_ == nullptr) continue;
        const std::vector<std::uint32_t> kept = match.SourceRecords(node->referrer_->number_);
        if (kept.empty()) return false;
        for (const std::uint32_t number : kept) {
            missed = missed || Reported(source, kMissingAttribute, number);
        }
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

// How many times the source reported `finding` at its instance `number`; an inverse finding
// counts only where the source counted as badly.
std::uint32_t SourceCount(const ReadBack& source, const Finding& finding, std::uint32_t number) {
    Finding at = finding;
    at.instance = number;
    const auto found = source.findings.find(at);
    if (found == source.findings.end()) return 0;
    if (IsInverseFinding(finding.code) && !SourceCountedAsBadly(finding, found->first)) return 0;
    return found->second;
}

// The rule of the written file's check. Every error and warning of the written file must be the
// source's own (records matched as Correspondence tells):
// - at a kept record, the source reported the same code at its record and the same place, at
//   least as many times: a dropped finding never pays for an added one;
// - at a record the save made, there is none: what the export made reads clean;
// - a finding on the count of an instance's referrers through an inverse attribute is placed at
//   that instance, by its rule: the source's finding there counted at least as far from the rule,
//   or the source read missed referrers the save kept (see SourceReadMissedReferrers);
// - a number referenced and never defined is one the source left so as well (a save numbering
//   the file anew leaves such numbers as they are);
// - a finding that names no instance, but those of the header (see HeaderFault), was the
//   source's too;
// - a character the read declined lies in a kept record whose source record had as many;
// - another scanning or parsing finding occurs in the DATA section only where the source's DATA
//   section had as many of that code: the writer's own records always read, and a text the save
//   keeps is written as the source had it, a broken escape included.
// Answers the first finding that breaks the rule, or an empty text.
std::string WrittenFindingsAreTheSourcesOwn(const ReadBack& written, const ReadBack& source) {
    if (std::string fault = UnreadableWrittenData(written, source); !fault.empty()) return fault;
    const Correspondence match(written, source);
    if (std::string fault = CodedCharactersFault(written, source, match); !fault.empty()) {
        return fault;
    }
    for (const auto& [finding, count] : written.findings) {
        if (finding.line != 0 || written.IsHeaderFinding(finding)) continue;
        std::uint32_t before = 0;
        if (finding.instance != 0 && finding.place != "referenced") {
            const std::vector<std::uint32_t> kept = match.SourceRecords(finding.instance);
            if (kept.empty()) return "an instance the save made reads with " + Describe(finding);
            for (const std::uint32_t number : kept) {
                before = std::max(before, SourceCount(source, finding, number));
            }
        } else {
            before = SourceCount(source, finding, finding.instance);
        }
        if (before < count && IsInverseFinding(finding.code) &&
            SourceReadMissedReferrers(written, source, match, finding)) {
            continue;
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

// A source without a fault: the header and an empty DATA section.
constexpr std::string_view kCleanSource =
    "ISO-10303-21;\nHEADER;\nFILE_DESCRIPTION(('clean'),'2;1');\n"
    "FILE_NAME('clean.ifc','2026-01-01T00:00:00',('a'),('b'),'c','d','e');\n"
    "FILE_SCHEMA(('IFC151'));\nENDSEC;\nDATA;\nENDSEC;\nEND-ISO-10303-21;\n";

void WriteFile(const std::string& path, const void* bytes, std::size_t size) {
    if (std::FILE* file = std::fopen(path.c_str(), "wb")) {
        std::fwrite(bytes, 1, size, file);
        std::fclose(file);
    }
}

// The header findings of a clean source opened from `input` and saved as `output`: those every
// save under these names writes.
Findings CleanSaveHeaderFindings(OpenRoad& road, const std::string& input,
                                 const std::string& output) {
    WriteFile(input, kCleanSource.data(), kCleanSource.size());
    std::remove(output.c_str());
    road.OpenAndSave(input, output);
    if (!Exists(output)) {
        std::fprintf(stderr, "the save of a clean source wrote no file\n");
        std::abort();
    }
    const Findings header = HeaderFindings(ReadBack(output));
    std::remove(input.c_str());
    std::remove(output.c_str());
    return header;
}

// Whether a read reported a finding outside the header.
bool HasFindingsPastHeader(const ReadBack& read) {
    for (const auto& [finding, count] : read.findings) {
        if (!read.IsHeaderFinding(finding)) return true;
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    OpenRoad& road = Road();
    static const std::string input = TemporaryPath(".ifc");
    static const std::string output = TemporaryPath("-saved.ifc");
    static const Findings cleanHeader = CleanSaveHeaderFindings(road, input, output);
    WriteFile(input, data, size);
    std::remove(output.c_str());
    road.OpenAndSave(input, output);
    if (Exists(output)) {
        const ReadBack written(output);
        std::string fault = HeaderFault(written, cleanHeader);
        if (fault.empty() && HasFindingsPastHeader(written)) {
            fault = WrittenFindingsAreTheSourcesOwn(written, ReadBack(input));
        }
        if (!fault.empty()) {
            std::fprintf(stderr, "%s\n", fault.c_str());
            std::abort();
        }
    }
    std::remove(input.c_str());
    std::remove(output.c_str());
    return 0;
}
