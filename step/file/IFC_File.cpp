// One ISO 10303-21 exchange file with the model it holds: whole reads, whole writes, validation.
#include "step/file/IFC_File.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <typeinfo>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "step/file/IFC_Report.h"
#include "step/schema/IFC_EntityDesc.h"
#include "step/store/IFC_InstanceTables.h"
#include "step/store/IFC_InstanceTypeRegistry.h"
#include "step/write/IFC_HeaderEntities.h"

namespace {

constexpr std::uint32_t kBytesPerBucket = 60;
constexpr std::uint32_t kMaxBucketEstimate = 16384;
constexpr const char* kSchemaName = "IFC151";
constexpr const char* kSchemaAddendumName = "IFC151ADDENDUM1";

bool IsSkippedOnWrite(const IFC_Instance& instance) {
    return instance.HasFlag(IFC_Instance::kDeleted) || instance.HasFlag(IFC_Instance::kDerived);
}

// Records come from the store's pool in the order they were made, and validation walks from
// the newest to the oldest, so the records it reaches next lie just below the current one in
// memory. Asking for them this far ahead keeps the walk from waiting on each record, and on most
// of the records that the instances it checks reference (a loop's points, a shell's faces lie a
// few dozen records below); an address outside the pool is only a wasted request. The data
// block and the first back-reference node of the instance a few steps further down the list
// are asked for as well, once its record has arrived.
constexpr std::uintptr_t kRecordsAhead = 96;
constexpr std::uintptr_t kCacheLine = 64;
constexpr std::uint32_t kBlocksAhead = 16;

// True when the file object is a plain IFC_File, whose channel never asks to abort and shows no
// progress: its cancel check is then the aborted flag alone, and no progress call is made.
bool HasPlainChannel(const IFC_File& file) { return typeid(file) == typeid(IFC_File); }

void PrefetchOlderRecords(const IFC_Instance& instance) {
    const std::uintptr_t ahead =
        reinterpret_cast<std::uintptr_t>(&instance) - kRecordsAhead * sizeof(IFC_Instance);
    __builtin_prefetch(reinterpret_cast<const void*>(ahead));
    __builtin_prefetch(reinterpret_cast<const void*>(ahead - kCacheLine));
}

}  // namespace

IFC_File::IFC_File(const char* swapPath, std::uint32_t low, std::uint32_t high)
    : xIF(swapPath, low, high) {}

IFC_File::~IFC_File() {
    EndWrite();
    ReleaseNumberHash();
    IFC_Parser::Finish();
    Clear();
}

bool IFC_File::CanFillOutputBlock() const noexcept { return HasPlainChannel(*this); }

bool IFC_File::IsCancelled() {
    if (AbortedFlag()) {
        return true;
    }
    const bool aborted = IsAborted();
    SetAbortedFlag(aborted);
    return aborted;
}

void IFC_File::ReleaseNumberHash() noexcept { numbers_.Release(); }

void IFC_File::SizeNumberHash() {
    const std::uint32_t n = std::min(FileSize() / kBytesPerBucket, kMaxBucketEstimate);
    std::uint32_t buckets = 2;
    while (buckets <= n) {
        buckets <<= 1;
    }
    numbers_.Size(buckets - 1);
}

void IFC_File::TakeConformanceFromHeader() {
    IFC_FileDescriptionHeader description;
    GetFileDescription(description);
    const char* level = description.implementationLevel_.Text();
    if (level == nullptr) {
        level = "";
    }
    if (std::strcmp(level, "2;1") == 0) {
        SetConformanceCode(kConformanceClass1);
    } else if (std::strcmp(level, "2;2") == 0) {
        SetConformanceCode(kConformanceClass2);
    } else {
        IFC_ReportFormat(kUnknownImplementationLevel.code, kUnknownImplementationLevel.text, level);
        SetConformanceCode(kConformanceUnknown);
    }
}

bool IFC_File::ReadHeader(const char* name) {
    ReleaseNumberHash();
    IFC_Parser::Finish();
    OpenSwapFile();
    replaced_.clear();
    repeated_.clear();
    sinceRead_.clear();
    SetCurrentInstance(nullptr);
    ResetReorderForRead();
    if (!IFC_Parser::Open(name)) {
        return false;
    }
    TakeConformanceFromHeader();
    SizeNumberHash();
    return true;
}

bool IFC_File::Read(const char* name, bool headerOnly) {
    readAll_ = false;
    const bool headerRead = ReadHeader(name);
    bool answer = headerRead;
    if (answer && !headerOnly) {
        IFC_ReorderSuspension suspension(*this);
        const bool plainChannel = HasPlainChannel(*this);
        while (!(plainChannel ? AbortedFlag() : IsCancelled())) {
            const IFC_Record* record = NextRecord();
            if (record == nullptr) {
                // A request gives up after four failed records in a row, at the next record's
                // name: the read goes on there, so that a run of broken records loses none of
                // what follows it.
                if (IsInData() && Token().kind == IFC_TokenKind::InstanceName) {
                    continue;
                }
                break;
            }
            if (!BuildInstance(*record)) {
                // A record that parses but names no entity of the schema is kept as the file
                // has it, as a record the parser dropped is.
                NoteUnbuiltRecord(record->instanceNumber);
            }
        }
        SetCurrentInstance(nullptr);
        if (!replaced_.empty() && !SkippedRecords().empty()) {
            std::unordered_set<std::uint32_t> repeated;
            for (const auto& [instance, serial] : replaced_) {
                repeated.insert(instance->number_);
            }
            ForgetTextsBefore(repeated);
        }
        DropReplacedBackReferences();
        const bool complete = ReportUnresolved();
        KeepNumbersOfSkippedRecords();
        ReleaseNumberHash();
        if (complete && !IsCancelled()) {
            const IFC_InstanceTables& tables = IFC_GetInstanceTables();
            if (tables.hasInverseTargets) {
                PruneBackReferences(MostRecent(), tables.inverseTargetTable,
                                    IFC_InstanceTables::kInverseCount);
            }
            answer = Validate();
        }
    }
    readAll_ = headerRead && !AbortedFlag() && !HasReadFailed() && (headerOnly || HasReachedEnd());
    if (!readAll_) {
        // A file cut short, or whose read failed, keeps the instances read before but is not
        // read completely.
        answer = false;
    }
    ReportIfAborted();
    return answer;
}

bool IFC_File::ReportUnresolved() {
    // Every record of a read comes from the store's pool, and a placeholder that no record took
    // over is never appended to the instance list: a list that holds every record made holds no
    // such placeholder, and the walk over the number index is spared.
    if (RecordCount() == Count()) {
        return true;
    }
    std::vector<std::uint32_t> missing;
    numbers_.ForEach([&missing](const IFC_Instance& r) {
        if (r.HasFlag(IFC_Instance::kPlaceholder)) {
            missing.push_back(r.number_);
        }
    });
    std::sort(missing.begin(), missing.end());
    missing.erase(std::unique(missing.begin(), missing.end()), missing.end());
    KeepUnresolvedNumbers(missing);
    for (std::uint32_t number : missing) {
        if (IsCancelled()) {
            return false;
        }
        IFC_ReportFormat(kMissingInstance.code, kMissingInstance.text, number);
    }
    return true;
}

void IFC_File::KeepNumbersOfSkippedRecords() {
    // The number of a dropped record, and a number its text refers to that names no record of
    // the file, stay what the text says: no instance may take one of them.
    std::vector<std::uint32_t> kept;
    for (const IFC_SkippedRecord& skipped : SkippedRecords()) {
        kept.push_back(skipped.number);
        if (!skipped.kept) {
            continue;
        }
        for (const std::uint32_t number : IFC_ReferencedNumbers(skipped.text)) {
            const IFC_Instance* found = numbers_.Find(number);
            if (found == nullptr || found->HasFlag(IFC_Instance::kPlaceholder)) {
                kept.push_back(number);
            }
        }
    }
    KeepMoreUnresolvedNumbers(std::move(kept));
}

bool IFC_File::NotesRenumbering() const { return !SkippedRecords().empty(); }

void IFC_File::NoteRenumbering(
    const std::vector<std::pair<std::uint32_t, std::uint32_t>>& changes) {
    std::unordered_map<std::uint32_t, std::uint32_t> newNumbers;
    newNumbers.reserve(changes.size());
    for (const auto& [former, now] : changes) {
        if (former != 0) {
            newNumbers.emplace(former, now);
        }
    }
    const auto newNumber = [&newNumbers](std::uint32_t number) {
        const auto found = newNumbers.find(number);
        return found != newNumbers.end() ? found->second : number;
    };
    RenumberSkippedRecords(newNumber);
    if (sinceRead_.empty()) {
        sinceRead_ = std::move(newNumbers);
        return;
    }
    for (auto& [read, now] : sinceRead_) {
        now = newNumber(now);
    }
}

std::uint32_t IFC_File::NumberSinceRead(std::uint32_t number) const {
    const auto found = sinceRead_.find(number);
    return found != sinceRead_.end() ? found->second : number;
}

IFC_Instance* IFC_File::FindInstance(std::uint32_t number) const noexcept {
    return numbers_.Find(number);
}

IFC_Instance* IFC_File::NewPlaceholder(std::uint32_t number) {
    if (!numbers_.IsActive()) {
        return nullptr;
    }
    IFC_Instance* placeholder =
        NewInstance(IFC_InstanceTypeRegistry::EmptyType(), number, IFC_Instance::kPlaceholder);
    numbers_.Push(*placeholder);
    return placeholder;
}

void IFC_File::ReplaceInstance(IFC_Instance& earlier, const IFC_InstanceType* type) {
    WithdrawInstance(earlier);
    earlier.DestroyPartials();
    earlier.type_ = type;
    earlier.ReplaceDataBlock();
    // Nodes hung on it were registered for its former type; those it registered itself belong
    // to the record it no longer holds.
    CheckBackReferencesOf(earlier);
    replaced_[&earlier] = NodeSerial();
}

void IFC_File::DropReplacedBackReferences() {
    if (replaced_.empty()) {
        return;
    }
    numbers_.ForEach([this](IFC_Instance& target) {
        DropBackReferencesIf(target, [this](const IFC_BackRef& node) {
            const auto found = replaced_.find(node.referrer_);
            return found != replaced_.end() && node.serial_ <= found->second;
        });
    });
    replaced_.clear();
}

IFC_Instance* IFC_File::CreateInstance(const IFC_InstanceType* type, std::uint32_t number) {
    numbers_.PrepareEntry(number);
    IFC_Instance* found = numbers_.Find(number);
    if (found != nullptr && found->HasFlag(IFC_Instance::kPlaceholder)) {
        found->type_ = type;
        found->ReplaceDataBlock();
        found->flags_ = static_cast<std::uint8_t>(found->flags_ & ~IFC_Instance::kPlaceholder);
        SetCurrentInstance(found);
        return found;
    }
    if (found != nullptr) {
        IFC_ReportFormat(kDuplicateInstance.code, kDuplicateInstance.text, number);
        if (replaced_.count(found) == 0) {
            repeated_.push_back(number);
        }
        ReplaceInstance(*found, type);
        SetCurrentInstance(found);
        return found;
    }
    IFC_Instance* record = NewInstance(type, number);
    if (numbers_.IsActive()) {
        numbers_.Push(*record);
    }
    SetCurrentInstance(record);
    return record;
}

bool IFC_File::CheckSchema() const {
    IFC_FileSchemaHeader schema;
    GetFileSchema(schema);
    IFC_String first;
    schema.schemaIdentifiers_.GetAt(first, 0);
    const std::string_view name = first.View();
    return name == kSchemaName || name == kSchemaAddendumName;
}

namespace {

// Validates one instance through the validator of its type; a placeholder or an instance a
// write leaves out passes.
bool ValidateWithTables(const IFC_InstanceTables& tables, IFC_Instance& instance) {
    if (instance.HasFlag(IFC_Instance::kPlaceholder) || IsSkippedOnWrite(instance)) {
        return true;
    }
    const std::int32_t leaf = instance.type_->leaf_;
    const IFC_ValidateOp validate =
        leaf >= 0 && leaf < static_cast<std::int32_t>(IFC_InstanceType::kSlotCount)
            ? tables.validateTable[leaf]
            : tables.validateComplex;
    return validate == nullptr || validate(instance);
}

}  // namespace

bool IFC_File::ValidateInstance(IFC_Instance& instance) {
    return ValidateWithTables(IFC_GetInstanceTables(), instance);
}

bool IFC_File::Validate() {
    bool answer = true;
    IFC_ReorderSuspension suspension(*this);
    const std::uint32_t total = Count();
    std::uint32_t counter = 1;
    const IFC_InstanceTables& tables = IFC_GetInstanceTables();
    const bool plainChannel = HasPlainChannel(*this);
    IFC_Instance* ahead = MostRecent();
    for (std::uint32_t n = 0; n < kBlocksAhead && ahead != nullptr; ++n) {
        ahead = Older(*ahead);
    }
    for (IFC_Instance* instance = MostRecent(); instance != nullptr; instance = Older(*instance)) {
        if (plainChannel ? AbortedFlag() : IsCancelled()) {
            return false;
        }
        PrefetchOlderRecords(*instance);
        if (ahead != nullptr) {
            __builtin_prefetch(ahead->data_);
            __builtin_prefetch(ahead->backRefs_);
            ahead = Older(*ahead);
        }
        answer = ValidateWithTables(tables, *instance) & answer;
        if (!plainChannel) {
            Progress(counter, total, kActivityChecking);
        }
        ++counter;
    }
    return CheckHeader() && answer;
}

void IFC_File::NumberUnnumbered() {
    // The largest number and whether any is 0, looked for from both ends of the list at once:
    // each step waits for the next record's link, and two walks wait side by side.
    std::uint32_t highest = HighestUnresolved();
    // The number of a record the read dropped stays its own: its text is written as it stands.
    for (const IFC_SkippedRecord& skipped : SkippedRecords()) {
        highest = std::max(highest, skipped.number);
    }
    bool unnumbered = false;
    const auto see = [&](const IFC_Instance& instance) {
        highest = std::max(highest, instance.number_);
        unnumbered = unnumbered || instance.number_ == 0;
    };
    IFC_Instance* older = LeastRecent();
    IFC_Instance* newer = MostRecent();
    while (older != nullptr) {
        see(*older);
        if (older == newer) {
            break;
        }
        see(*newer);
        older = Newer(*older);
        if (older == newer) {
            break;  // the walks have met; that record has been seen
        }
        newer = Older(*newer);
    }
    if (!unnumbered) {
        return;
    }
    for (IFC_Instance* i = LeastRecent(); i != nullptr; i = Newer(*i)) {
        if (i->number_ != 0) {
            continue;
        }
        if (highest == 0xFFFFFFFFu) {
            Renumber();  // no number is left above the largest: every instance gets a new one
            return;
        }
        ++highest;
        i->number_ = highest;
        IncludeNumber(highest);
    }
}

void IFC_File::WriteSkippedRecordsBefore(std::uint32_t number) {
    const auto found = skippedByFollower_.find(number);
    if (found == skippedByFollower_.end()) {
        return;
    }
    for (const std::size_t index : found->second) {
        const IFC_SkippedRecord& skipped = SkippedRecords()[index];
        if (skipped.kept) {
            // The text as it stands, zero bytes included: each piece before a zero byte goes as
            // a text of its own, the zero byte behind it as a character.
            const std::string& text = skipped.text;
            for (std::size_t from = 0;;) {
                const std::size_t end = std::min(text.find('\0', from), text.size());
                Put(text.c_str() + from, end - from);
                if (end == text.size()) {
                    break;
                }
                Put('\0');
                from = end + 1;
            }
            Put('\n');
        }
    }
}

bool IFC_File::WriteData(std::uint32_t total) {
    IFC_ReorderSuspension suspension(*this);
    std::uint32_t counter = 4;
    const bool plainChannel = HasPlainChannel(*this);
    // A plain file's error state changes only when bytes are handed to its stream.
    std::uint64_t checkedHandOvers = ~OutputHandOvers();
    // The dropped records by the number of the record each stood before, in file order.
    skippedByFollower_.clear();
    const std::vector<IFC_SkippedRecord>& skippedRecords = SkippedRecords();
    for (std::size_t n = 0; n < skippedRecords.size(); ++n) {
        skippedByFollower_[skippedRecords[n].follower].push_back(n);
    }
    for (IFC_Instance* instance = LeastRecent(); instance != nullptr; instance = Newer(*instance)) {
        if (plainChannel ? AbortedFlag() : IsCancelled()) {
            return false;
        }
        if (!plainChannel || checkedHandOvers != OutputHandOvers()) {
            checkedHandOvers = OutputHandOvers();
            if (HasError()) {
                break;
            }
        }
        if (!IsSkippedOnWrite(*instance)) {
            if (!SkippedRecords().empty()) {
                WriteSkippedRecordsBefore(instance->number_);
            }
            WriteInstance(*instance);
        }
        if (!plainChannel) {
            Progress(counter, total, kActivityWriting);
        }
        ++counter;
    }
    // The records the read dropped behind the last one it built close the section.
    if (!SkippedRecords().empty()) {
        WriteSkippedRecordsBefore(0);
    }
    skippedByFollower_.clear();
    return true;
}

bool IFC_File::Write(const char* name, std::int32_t conformance, const IFC_FileNameHeader& fileName,
                     const IFC_FileDescriptionHeader& description, bool spaced, bool validate) {
    EndWrite();
    BeginWrite(conformance, fileName, description, spaced);
    IFC_FileIO& channel = *this;  // a subclass may open its own channel
    if (!channel.Open(name, true)) {
        ReportIfAborted();
        return false;
    }
    // The writer fills the output block itself only when the channel's PutString and PutChar
    // are known to be the base's.
    SetDirectOutput(CanFillOutputBlock());
    NumberUnnumbered();
    const std::uint32_t total = Count() + 3;
    if (!HasError()) {
        PutString("ISO-10303-21;\n");
    }
    if (!HasError()) {
        WriteHeader(kSchemaName, total);
    }
    if (!HasError()) {
        PutString("DATA;\n");
    }
    const bool walked = WriteData(total);
    if (!HasError()) {
        PutString("ENDSEC;\n");
        PutString("END-ISO-10303-21;\n");
    }
    SetDirectOutput(false);
    const bool clean = !HasError();
    const bool closed = Close();
    bool answer = clean && closed && walked;
    if (walked && validate && !IsCancelled()) {
        answer = Validate() && answer;
    }
    ReportIfAborted();
    return answer;
}
