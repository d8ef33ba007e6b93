// SkippedRecordsCheck: a save keeps the records the read of its file dropped, or is not written.
#include "exchange/export/SkippedRecordsCheck.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "exchange/file/ReplacedInstances.h"
#include "step/file/IFC_File.h"
#include "step/file/IFC_Report.h"
#include "step/store/IFC_Instance.h"
#include "step/store/IFC_InstanceList.h"

namespace {

constexpr int kSkippedRecordLostCode = 20059;
constexpr int kSkippedRecordKeptCode = 10060;
constexpr int kSkippedRecordLeftOutCode = 10061;

// The written instances by number.
using WrittenInstances = std::unordered_map<std::uint32_t, IFC_Instance*>;

// Why the record cannot be written as the file had it; empty when it can.
std::string LossReason(const IFC_File& file, const IFC_SkippedRecord& skipped,
                       const std::vector<std::uint32_t>& referrers, const WrittenInstances& written,
                       const std::unordered_set<std::uint32_t>& dropped) {
    if (!skipped.kept) return "its text could not be kept";
    for (const std::uint32_t read : referrers) {
        // The export may have numbered the instances anew.
        const std::uint32_t referrer = file.NumberSinceRead(read);
        const auto found = written.find(referrer);
        if (found == written.end()) {
            return "the record #" + std::to_string(referrer) + " that refers to it is not written";
        }
        if (!RefersToNumber(*found->second, skipped.number)) {
            return "the record #" + std::to_string(referrer) + " no longer refers to it";
        }
    }
    // A record no other followed is written at the end of the section.
    if (skipped.follower != 0 && written.count(skipped.follower) == 0) {
        return "the record #" + std::to_string(skipped.follower) +
               " that followed it is not written";
    }
    if (skipped.number != 0 && written.count(skipped.number) != 0) {
        return "its number is taken by another instance";
    }
    for (const std::uint32_t number : IFC_ReferencedNumbers(skipped.text)) {
        // A number the file referred to and never defined, or that of another dropped record,
        // stands as it did.
        if (written.count(number) == 0 && dropped.count(number) == 0 &&
            !file.IsUnresolved(number)) {
            return "it refers to #" + std::to_string(number) + ", which is not written";
        }
    }
    return {};
}

const std::vector<std::uint32_t>& NoReferrers() {
    static const std::vector<std::uint32_t> none;
    return none;
}

bool IsSkippedOnWrite(const IFC_Instance& instance) {
    return instance.HasFlag(IFC_Instance::kDeleted) || instance.HasFlag(IFC_Instance::kDerived);
}

}  // namespace

CXSkippedReferrers NoteSkippedReferrers(IFC_File& file) {
    CXSkippedReferrers referrers;
    std::unordered_set<std::uint32_t> dropped;
    for (const IFC_SkippedRecord& skipped : file.SkippedRecords()) {
        if (skipped.number != 0) dropped.insert(skipped.number);
    }
    // One walk over the file for all of them.
    const auto byNumber = ReferrersOfNumbers(file, dropped);
    for (const IFC_SkippedRecord& skipped : file.SkippedRecords()) {
        std::vector<std::uint32_t> numbers;
        const auto found = skipped.number != 0 ? byNumber.find(skipped.number) : byNumber.end();
        if (found != byNumber.end()) {
            for (const IFC_Instance* i : found->second) numbers.push_back(i->number_);
        }
        referrers.push_back(std::move(numbers));
    }
    return referrers;
}

bool CheckSkippedRecords(IFC_File& file, const CXSkippedReferrers& referrers, bool intoItsFile) {
    // A record of a number that a later record of the file gives again is not in the model: the
    // later one took its place as the read went. The file itself is not written without it; a
    // file written from it elsewhere is, and says so.
    bool keepsAll = true;
    for (const std::uint32_t number : file.RepeatedNumbers()) {
        if (!intoItsFile) {
            IFC_ReportFormat(kSkippedRecordLeftOutCode,
                             "The record #%u is given more than once in the file read; only its "
                             "last record is in the written file!",
                             static_cast<unsigned>(number));
            continue;
        }
        keepsAll = false;
        IFC_ReportFormat(kSkippedRecordLostCode,
                         "The record #%u, which the file gives more than once, would be lost (a "
                         "later record of its number took its place); the file is not written!",
                         static_cast<unsigned>(number));
    }
    const std::vector<IFC_SkippedRecord>& skippedRecords = file.SkippedRecords();
    if (skippedRecords.empty()) return keepsAll;
    WrittenInstances written;
    for (IFC_Instance* i = file.LeastRecent(); i != nullptr; i = IFC_File::Newer(*i)) {
        if (!IsSkippedOnWrite(*i)) written.emplace(i->number_, i);
    }
    std::unordered_set<std::uint32_t> dropped;
    for (const IFC_SkippedRecord& skipped : skippedRecords) dropped.insert(skipped.number);
    for (std::size_t n = 0; n < skippedRecords.size(); ++n) {
        const IFC_SkippedRecord& skipped = skippedRecords[n];
        const std::string reason = LossReason(
            file, skipped, n < referrers.size() ? referrers[n] : NoReferrers(), written, dropped);
        if (reason.empty()) {
            IFC_ReportFormat(kSkippedRecordKeptCode,
                             "The record #%u, which the read could not read, is written as the "
                             "file has it!",
                             static_cast<unsigned>(skipped.number));
            continue;
        }
        keepsAll = false;
        if (skipped.number == 0) {
            IFC_ReportFormat(kSkippedRecordLostCode,
                             "The text of line %u, which the read could not read, would be lost "
                             "(%s); the file is not written!",
                             static_cast<unsigned>(skipped.line), reason.c_str());
            continue;
        }
        IFC_ReportFormat(kSkippedRecordLostCode,
                         "The record #%u, which the read could not read, would be lost (%s); the "
                         "file is not written!",
                         static_cast<unsigned>(skipped.number), reason.c_str());
    }
    return keepsAll;
}

std::vector<CXSkippedPlace> SkippedRecordPlaces(const IFC_File& file) {
    std::vector<CXSkippedPlace> places;
    for (const std::uint32_t number : file.RepeatedNumbers()) {
        places.push_back({number, 0, true});
    }
    for (const IFC_SkippedRecord& skipped : file.SkippedRecords()) {
        places.push_back({skipped.number, skipped.line});
    }
    return places;
}

void WarnSkippedRecordsLeftOut(const std::vector<CXSkippedPlace>& places) {
    for (const CXSkippedPlace& place : places) {
        if (place.repeated) {
            IFC_ReportFormat(kSkippedRecordLeftOutCode,
                             "The record #%u is given more than once in the file opened; its "
                             "earlier records are not in the written file!",
                             static_cast<unsigned>(place.number));
            continue;
        }
        if (place.number == 0) {
            IFC_ReportFormat(kSkippedRecordLeftOutCode,
                             "The text of line %u of the file opened could not be read and is "
                             "not in the written file!",
                             static_cast<unsigned>(place.line));
            continue;
        }
        IFC_ReportFormat(kSkippedRecordLeftOutCode,
                         "The record #%u of the file opened could not be read and is not in the "
                         "written file!",
                         static_cast<unsigned>(place.number));
    }
}
