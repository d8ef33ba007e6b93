// ProjectDataBlock: the block's head and its actors, the walk over its sections, and the
// reading, writing and byte-order conversion of the block, section by section
// (ProjectDataSections.h).
#include "exchange/projectdata/ProjectDataBlock.h"

#include "exchange/projectdata/ActorList.h"
#include "exchange/projectdata/ProjectDataSections.h"
#include "exchange/projectdata/SkippedPlacesSection.h"

namespace project_data_block {

namespace {

constexpr std::uint16_t kTag = 0x5757;         // "WW"
constexpr std::uint16_t kSwappedTag = 0x4D4D;  // "MM"
constexpr std::int64_t kHeaderSize = 4;
constexpr std::int64_t kActorsHeadSize = 12;

bool IsReadVersion(std::uint16_t version) {
    return version == kProjectDataVersion || version == kOlderProjectDataVersion;
}

// The section head at start; false when the head does not fit in the block.
bool ReadSectionHead(const char* block, std::int64_t size, std::int64_t start, Section& section) {
    if (start < 0 || start + kSectionHeadSize > size) return false;
    section.start = start;
    section.kind = ReadLe32(block + start);
    section.length = ReadLe32(block + start + 4);
    return true;
}

bool FitsInBlock(const Section& section, std::int64_t size) {
    return section.length >= kSectionHeadSize && section.start + section.length <= size;
}

bool RecordsFit(std::uint32_t count, std::int64_t room) {
    return static_cast<std::int64_t>(count) * kActorRecordSize <= room;
}

// The actors section of a tagged block: the walk steps from section to section by their
// lengths and stops at one that does not fit.
bool FindTaggedActors(const char* block, std::int64_t size, Section& actors) {
    if (!IsReadVersion(ReadLe16(block + 2))) return false;
    std::int64_t start = kHeaderSize;
    while (ReadSectionHead(block, size, start, actors) && FitsInBlock(actors, size)) {
        if (actors.kind == kActorsSectionKind) {
            return actors.length >= kActorsHeadSize &&
                   RecordsFit(ReadLe32(block + start + kSectionHeadSize),
                              actors.length - kActorsHeadSize);
        }
        start += actors.length;
    }
    return false;
}

// The offset of the actors count word, or -1; sectionEnd receives where the next section of a
// tagged block starts (0 for an untagged block).
std::int64_t LocateActors(const char* block, std::int64_t size, std::int64_t& sectionEnd) {
    sectionEnd = 0;
    if (block == nullptr || size < kHeaderSize) return -1;
    const std::uint16_t tag = ReadLe16(block);
    if (tag == kSwappedTag) return -1;
    if (tag == kTag) {
        Section actors;
        if (!FindTaggedActors(block, size, actors)) return -1;
        sectionEnd = actors.start + actors.length;
        return actors.start + kSectionHeadSize;
    }
    const std::uint32_t count = ReadLe32(block);
    return kActorCountSize + static_cast<std::int64_t>(count) * kActorRecordSize == size ? 0 : -1;
}

// Takes one section; false when it ends the reading.
bool TakeSection(CXProjectData& data, const char* block, const Section& section) {
    const char* bytes = block + section.start;
    switch (section.kind) {
        case kSourceFileSectionKind:
            return TakeSourceFile(data, bytes, section.length);
        case kProjectSectionKind:
        case kSiteSectionKind:
        case kBuildingSectionKind:
            return TakeIdentity(data, section.kind, bytes, section.length);
        case kStoreySectionKind:
            return TakeStorey(data, bytes, section.length);
        case kMadeProductsSectionKind:
            return TakeProductList(data.madeProducts, bytes, section.length);
        case kOpenedProductsSectionKind:
            return TakeProductList(data.openedProducts, bytes, section.length);
        case kElementDigestsSectionKind:
            return TakeElementDigests(data.digests, bytes, section.length);
        case kRecordDigestsSectionKind:
            return TakeRecordDigests(data.recordDigests, bytes, section.length);
        case kEarlierRecordDigestsSectionKind:
            return RecordDigestsFit(bytes, section.length);
        case kElementStoreysSectionKind:
            return TakeElementStoreys(data.elementStoreys, bytes, section.length);
        case kOpenSightSectionKind:
            return TakeOpenSight(data, bytes, section.length);
        case kSkippedPlacesSectionKind:
            return TakeSkippedPlaces(data.skippedAtOpen, bytes, section.length);
        case kSiteFrameSectionKind:
            return TakeSiteFrame(data, bytes, section.length);
        case kBuildingFrameSectionKind:
            return TakeBuildingFrame(data, bytes, section.length);
        case kStoreyBuildingSectionKind:
            return TakeStoreyBuilding(data, bytes, section.length);
        default:
            return false;
    }
}

// Swaps an actors count word and the kind and role words of the records that follow it.
void SwapActors(char* countWord, std::uint32_t count) {
    for (std::uint32_t i = 0; i < count; ++i) {
        char* record =
            countWord + kActorCountSize + static_cast<std::int64_t>(i) * kActorRecordSize;
        SwapWord(record, 4);
        SwapWord(record + 4, 4);
    }
}

// Swaps the payload of one section of a block that was tagged "MM"; false when the conversion
// ends there (a section it cannot tell apart, or of an unknown kind).
bool SwapSection(char* bytes, const Section& section) {
    switch (section.kind) {
        case kActorsSectionKind: {
            if (section.length < kActorsHeadSize) return false;
            char* countWord = bytes + kSectionHeadSize;
            SwapWord(countWord, 4);
            const std::uint32_t count = ReadLe32(countWord);
            if (!RecordsFit(count, section.length - kActorsHeadSize)) return false;
            SwapActors(countWord, count);
            return true;
        }
        case kSourceFileSectionKind:
            return SwapSourceFile(bytes, section.length);
        case kProjectSectionKind:
        case kSiteSectionKind:
        case kBuildingSectionKind:
            return true;
        case kStoreySectionKind:
            return SwapStorey(bytes, section.length);
        case kMadeProductsSectionKind:
        case kOpenedProductsSectionKind:
            return SwapProductList(bytes, section.length);
        case kElementDigestsSectionKind:
            return SwapElementDigests(bytes, section.length);
        case kRecordDigestsSectionKind:
        case kEarlierRecordDigestsSectionKind:
            return SwapRecordDigests(bytes, section.length);
        case kStoreyBuildingSectionKind:
            return SwapStoreyBuilding(bytes, section.length);
        case kElementStoreysSectionKind:
            return SwapElementStoreys(bytes, section.length);
        case kOpenSightSectionKind:
            return SwapOpenSight(bytes, section.length);
        case kSkippedPlacesSectionKind:
            return SwapSkippedPlaces(bytes, section.length);
        case kSiteFrameSectionKind:
        case kBuildingFrameSectionKind:
            return SwapFrame(bytes, section.kind, section.length);
        default:
            return false;
    }
}

// Converts the sections of a block that was tagged "MM"; stops at the end section and at the
// first section that does not fit or is of an unknown kind.
void ConvertSwappedSections(char* block, std::int64_t size) {
    Section section;
    for (std::int64_t start = kHeaderSize; ReadSectionHead(block, size, start, section);
         start += section.length) {
        SwapWord(block + start, 4);
        SwapWord(block + start + 4, 4);
        ReadSectionHead(block, size, start, section);
        if (section.kind == kEndSectionKind || !FitsInBlock(section, size)) return;
        if (!SwapSection(block + start, section)) return;
    }
}

}  // namespace

}  // namespace project_data_block

void WriteBlockHead(char* block, std::int32_t count) {
    using namespace project_data_block;
    WriteLe(block, kTag, 2);
    WriteLe(block + 2, kProjectDataVersion, 2);
    WriteLe(block + kHeaderSize, kActorsSectionKind, 4);
    WriteLe(block + kHeaderSize + 4, kActorsHeadSize + kActorRecordSize * count, 4);
    WriteLe(block + kHeaderSize + kSectionHeadSize, static_cast<std::uint32_t>(count), 4);
}

std::int64_t ProjectSectionsSize(const CXProjectData* data) {
    using namespace project_data_block;
    std::int64_t size = kSectionHeadSize;
    if (data == nullptr) return size;
    size += SourceFileLength(*data) + IdentitiesLength(*data);
    size += ProductListLength(data->madeProducts) + ElementDigestsLength(data->digests);
    return size + FramesLength(*data) + ElementStoreysLength(data->elementStoreys) +
           ProductListLength(data->openedProducts) + OpenSightLength(*data) +
           RecordDigestsLength(data->recordDigests) + SkippedPlacesLength(data->skippedAtOpen);
}

bool WriteProjectSections(const CXProjectData& data, char* destination, std::int64_t expectedSize) {
    using namespace project_data_block;
    if (destination == nullptr) return false;
    SectionWriter writer(destination, expectedSize);
    WriteSourceFile(writer, data);
    WriteIdentities(writer, data);
    WriteProductList(writer, kMadeProductsSectionKind, data.madeProducts);
    WriteElementDigests(writer, data.digests);
    WriteFrames(writer, data);
    WriteElementStoreys(writer, data.elementStoreys);
    WriteProductList(writer, kOpenedProductsSectionKind, data.openedProducts);
    WriteOpenSight(writer, data);
    if (const std::int64_t length = SkippedPlacesLength(data.skippedAtOpen); length != 0) {
        char* section = writer.Begin(kSkippedPlacesSectionKind, length);
        if (section != nullptr) WriteSkippedPlaces(section, data.skippedAtOpen);
    }
    WriteRecordDigests(writer, data.recordDigests);
    writer.Begin(kEndSectionKind, 0);
    return writer.Filled();
}

char* FindActorsSection(char* block, std::int64_t size) {
    using namespace project_data_block;
    std::int64_t sectionEnd = 0;
    const std::int64_t offset = LocateActors(block, size, sectionEnd);
    return offset < 0 ? nullptr : block + offset;
}

std::int32_t GetStoredActorCount(char* block, std::int64_t size) {
    using namespace project_data_block;
    const char* countWord = FindActorsSection(block, size);
    return countWord != nullptr ? static_cast<std::int32_t>(ReadLe32(countWord)) : 0;
}

void ReadProjectSections(CXProjectData& data, const char* block, std::int64_t size) {
    using namespace project_data_block;
    std::int64_t start = 0;
    if (LocateActors(block, size, start) < 0 || start == 0) return;
    Section section;
    while (ReadSectionHead(block, size, start, section) && section.length != 0 &&
           FitsInBlock(section, size) && TakeSection(data, block, section)) {
        start += section.length;
    }
    // Digests of the older layout count the storey by its index, today's by its level: none of
    // them may keep a product, so the first save into the file read again writes each element
    // from the host, as a save without digests does, and notes new ones.
    if (ReadLe16(block + 2) == kOlderProjectDataVersion) {
        data.digests.Clear();
        data.recordDigests.Clear();
    }
}

void ConvertProjectDataByteOrder(char* block, std::int64_t size) {
    using namespace project_data_block;
    if (block == nullptr || size < kHeaderSize) return;
    const std::uint16_t tag = ReadLe16(block);
    if (tag == kTag) return;
    if (tag == kSwappedTag) {
        const std::uint16_t version = ivManager::Swap16(ReadLe16(block + 2));
        if (!IsReadVersion(version)) return;
        WriteLe(block, kTag, 2);
        WriteLe(block + 2, version, 2);
        ConvertSwappedSections(block, size);
        return;
    }
    const auto fits = [size](std::uint32_t count) {
        return kActorCountSize + static_cast<std::int64_t>(count) * kActorRecordSize == size;
    };
    const std::uint32_t count = ReadLe32(block);
    if (fits(count) || !fits(ivManager::Swap32(count))) return;
    SwapWord(block, 4);
    SwapActors(block, ivManager::Swap32(count));
}
