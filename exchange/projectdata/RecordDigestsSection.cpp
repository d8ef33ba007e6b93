// RecordDigestsSection: section 118 of the project-data block, the record digests of the
// products of the file last opened or saved.
#include "exchange/projectdata/ProjectDataSections.h"

namespace project_data_block {

namespace {

constexpr std::int64_t kRecordDigestsHeadSize = 12;
constexpr std::int64_t kRecordDigestEntrySize = 44;

}  // namespace

std::int64_t RecordDigestsLength(const CXRecordDigests& digests) {
    return digests.Count() == 0 ? 0
                                : kRecordDigestsHeadSize + kRecordDigestEntrySize * digests.Count();
}

void WriteRecordDigests(SectionWriter& writer, const CXRecordDigests& digests) {
    const std::int64_t length = RecordDigestsLength(digests);
    if (length == 0) return;
    char* section = writer.Begin(kRecordDigestsSectionKind, length);
    if (section == nullptr) return;
    WriteLe(section + kEntryCountOffset, static_cast<std::uint64_t>(digests.Count()), 4);
    char* entry = section + kRecordDigestsHeadSize;
    for (const auto& [key, digest] : digests.Entries()) {
        std::memcpy(entry, key.data(), key.size());
        WriteLe(entry + kGlobalIdLength, digest.own, 8);
        WriteLe(entry + kGlobalIdLength + 8, digest.whole, 8);
        WriteLe(entry + kGlobalIdLength + 16, digest.local, 8);
        entry += kRecordDigestEntrySize;
    }
}

bool TakeRecordDigests(CXRecordDigests& digests, const char* section, std::int64_t length) {
    const std::int64_t count =
        EntryCount(section, length, kRecordDigestsHeadSize, kRecordDigestEntrySize);
    if (count < 0) return false;
    digests.Clear();
    for (std::int64_t k = 0; k < count; ++k) {
        const char* entry = section + kRecordDigestsHeadSize + k * kRecordDigestEntrySize;
        CXGlobalIdKey key{};
        std::memcpy(key.data(), entry, static_cast<std::size_t>(kGlobalIdLength));
        CXProductRecordDigest digest;
        digest.own = ReadLe64(entry + kGlobalIdLength);
        digest.whole = ReadLe64(entry + kGlobalIdLength + 8);
        digest.local = ReadLe64(entry + kGlobalIdLength + 16);
        digests.Note(key, digest);
    }
    return true;
}

bool RecordDigestsFit(const char* section, std::int64_t length) {
    return EntryCount(section, length, kRecordDigestsHeadSize, kRecordDigestEntrySize) >= 0;
}

bool SwapRecordDigests(char* section, std::int64_t length) {
    if (length < kRecordDigestsHeadSize) return false;
    SwapWord(section + kEntryCountOffset, 4);
    const std::int64_t count =
        EntryCount(section, length, kRecordDigestsHeadSize, kRecordDigestEntrySize);
    if (count < 0) return false;
    for (std::int64_t k = 0; k < count; ++k) {
        char* entry = section + kRecordDigestsHeadSize + k * kRecordDigestEntrySize;
        for (std::int64_t word = kGlobalIdLength; word < kRecordDigestEntrySize; word += 8) {
            SwapWord(entry + word, 8);
        }
    }
    return true;
}

}  // namespace project_data_block
