// ElementDigestsSection: section 109 of the project-data block, the digest of each host element
// as the file it was last written into describes it.
#include "exchange/projectdata/ProjectDataSections.h"

namespace project_data_block {

namespace {

constexpr std::int64_t kDigestPathOffset = 12;
constexpr std::int64_t kDigestsHeadSize = 312;
constexpr std::int64_t kDigestEntrySize = 28;

}  // namespace

// Digests that name their file travel though they hold no entry: the file then holds no element
// of the kept types, which a later save into it may rely on as well.
std::int64_t ElementDigestsLength(const CXElementDigests& digests) {
    if (digests.Count() == 0 && digests.file.Length() == 0) return 0;
    return kDigestsHeadSize + kDigestEntrySize * digests.Count();
}

void WriteElementDigests(SectionWriter& writer, const CXElementDigests& digests) {
    const std::int64_t length = ElementDigestsLength(digests);
    if (length == 0) return;
    char* section = writer.Begin(kElementDigestsSectionKind, length);
    if (section == nullptr) return;
    WriteLe(section + kEntryCountOffset, static_cast<std::uint64_t>(digests.Count()), 4);
    CopyCut(section + kDigestPathOffset, digests.file, kPathSize);
    char* entry = section + kDigestsHeadSize;
    for (const auto& [key, digest] : digests.Entries()) {
        std::memcpy(entry, key.data(), key.size());
        WriteLe(entry + kGlobalIdLength, digest, 8);
        entry += kDigestEntrySize;
    }
}

bool TakeElementDigests(CXElementDigests& digests, const char* section, std::int64_t length) {
    const std::int64_t count = EntryCount(section, length, kDigestsHeadSize, kDigestEntrySize);
    if (count < 0) return false;
    digests.Clear();
    AssignField(digests.file, section + kDigestPathOffset, kPathSize);
    for (std::int64_t k = 0; k < count; ++k) {
        const char* entry = section + kDigestsHeadSize + k * kDigestEntrySize;
        CXGlobalIdKey key{};
        std::memcpy(key.data(), entry, static_cast<std::size_t>(kGlobalIdLength));
        digests.Note(key, ReadLe64(entry + kGlobalIdLength));
    }
    return true;
}

bool SwapElementDigests(char* section, std::int64_t length) {
    if (length < kDigestsHeadSize) return false;
    SwapWord(section + kEntryCountOffset, 4);
    const std::int64_t count = EntryCount(section, length, kDigestsHeadSize, kDigestEntrySize);
    if (count < 0) return false;
    for (std::int64_t k = 0; k < count; ++k) {
        SwapWord(section + kDigestsHeadSize + k * kDigestEntrySize + kGlobalIdLength, 8);
    }
    return true;
}

}  // namespace project_data_block
