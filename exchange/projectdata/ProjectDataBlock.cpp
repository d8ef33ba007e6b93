// ProjectDataBlock: writing, finding, reading and byte-order conversion of the stored sections.
#include "exchange/projectdata/ProjectDataBlock.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "addon/text/FileSystemText.h"
#include "exchange/projectdata/ActorList.h"
#include "exchange/projectdata/SkippedPlacesSection.h"
#include "platform/vxroot/ivManager.h"

namespace {

constexpr std::uint16_t kTag = 0x5757;         // "WW"
constexpr std::uint16_t kSwappedTag = 0x4D4D;  // "MM"
constexpr std::int64_t kHeaderSize = 4;
constexpr std::int64_t kSectionHeadSize = 8;
constexpr std::int64_t kActorsHeadSize = 12;
constexpr std::int64_t kSourceFileLength = 356;
constexpr std::int64_t kIdentityLength = 32;
constexpr std::int64_t kStoreyLength = 40;
constexpr std::int64_t kNameOffset = 8;
constexpr std::int64_t kNameSize = 40;
constexpr std::int64_t kPathOffset = 48;
constexpr std::int64_t kPathSize = 300;
constexpr std::int64_t kKindWordOffset = 348;
constexpr std::int64_t kExtraWordOffset = 352;
constexpr std::int64_t kGlobalIdOffset = 8;
constexpr std::int64_t kGlobalIdSize = 24;
constexpr std::int64_t kGlobalIdLength = 20;
constexpr std::int64_t kElevationOffset = 32;
constexpr std::int64_t kProductsHeadSize = 12;
// The entry count word of a section of entries (made products, digests, product storeys).
constexpr std::int64_t kEntryCountOffset = 8;
constexpr std::int64_t kDigestPathOffset = 12;
constexpr std::int64_t kDigestsHeadSize = 312;
constexpr std::int64_t kDigestEntrySize = 28;
constexpr std::int64_t kRecordDigestsHeadSize = 12;
constexpr std::int64_t kRecordDigestEntrySize = 44;
// An entry of a block stored before the local digest was kept: GlobalId, own and whole.
constexpr std::int64_t kRecordDigestShortEntrySize = 36;
constexpr std::int64_t kSiteFrameLength = 144;
constexpr std::int64_t kBuildingFrameLength = 104;
constexpr std::int64_t kStoreyBuildingLength = 64;
constexpr std::int64_t kStoreyBuildingIdOffset = 40;
constexpr std::int64_t kElementStoreysHeadSize = 12;
constexpr std::int64_t kElementStoreyEntrySize = 40;
constexpr std::int64_t kFrameOriginOffset = 32;
constexpr std::int64_t kFrameVectorsSize = 72;  // origin, Z axis and X direction
constexpr std::int64_t kReferenceFlagsOffset = 104;
constexpr std::int64_t kLatitudeOffset = 108;
constexpr std::int64_t kLongitudeOffset = 120;
constexpr std::int64_t kRefElevationOffset = 136;
constexpr std::uint32_t kHasLatitude = 1;
constexpr std::uint32_t kHasLongitude = 2;
constexpr std::uint32_t kHasElevation = 4;
// Section 115: the two counts, then the leaves' entries and the deleted storeys' GlobalIds.
constexpr std::int64_t kSightHeadSize = 16;
constexpr std::int64_t kSightStoreyCountOffset = 12;
constexpr std::int64_t kLeafEntrySize = 96;
constexpr std::int64_t kLeafFrameOffset = 24;

std::uint16_t ReadLe16(const char* bytes) {
    const auto* b = reinterpret_cast<const std::uint8_t*>(bytes);
    return static_cast<std::uint16_t>(b[0] | (b[1] << 8));
}

std::uint32_t ReadLe32(const char* bytes) {
    const auto* b = reinterpret_cast<const std::uint8_t*>(bytes);
    return static_cast<std::uint32_t>(b[0]) | (static_cast<std::uint32_t>(b[1]) << 8) |
           (static_cast<std::uint32_t>(b[2]) << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
}

void WriteLe(char* bytes, std::uint64_t value, int width) {
    for (int k = 0; k < width; ++k) bytes[k] = static_cast<char>(value >> (8 * k));
}

double ReadLeDouble(const char* bytes) {
    return std::bit_cast<double>(static_cast<std::uint64_t>(ReadLe32(bytes)) |
                                 static_cast<std::uint64_t>(ReadLe32(bytes + 4)) << 32);
}

bool IsReadVersion(std::uint16_t version) {
    return version == kProjectDataVersion || version == kOlderProjectDataVersion;
}

// A section that lies wholly inside the block: its start, kind and length.
struct Section {
    std::int64_t start = 0;
    std::uint32_t kind = 0;
    std::int64_t length = 0;
};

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

// A text field of the block: at most size - 1 characters up to its first NUL.
void AssignField(CXString& text, const char* field, std::int64_t size) {
    char buffer[kPathSize] = {};
    std::memcpy(buffer, field, static_cast<std::size_t>(size - 1));
    text.Assign(buffer);
}

bool HasGlobalIdField(const char* section) {
    return static_cast<std::int64_t>(strnlen(section + kGlobalIdOffset, kGlobalIdSize)) ==
           kGlobalIdLength;
}

void TakeIdentity(PagedArray<CXObjectData>& list, const char* section) {
    if (list.Count() != 0) return;
    CXObjectData identity;
    identity.globalId.Assign(section + kGlobalIdOffset);
    list.Append(identity);
}

// The entry count of a section of `length` bytes: a head of headSize bytes, then as many
// entries of entrySize bytes as its count word says. -1 when the section is shorter than its
// head or the entries do not fill it exactly.
std::int64_t EntryCount(const char* section, std::int64_t length, std::int64_t headSize,
                        std::int64_t entrySize) {
    if (length < headSize) return -1;
    const std::int64_t count = ReadLe32(section + kEntryCountOffset);
    return count * entrySize == length - headSize ? count : -1;
}

// Adds count GlobalIds of 20 characters each, one after another from ids.
void TakeGlobalIds(CXMadeProducts& products, const char* ids, std::int64_t count) {
    for (std::int64_t k = 0; k < count; ++k) {
        CXGlobalIdKey key{};
        std::memcpy(key.data(), ids + k * kGlobalIdLength, key.size());
        products.Add(key);
    }
}

bool TakeMadeProducts(CXMadeProducts& products, const char* section, std::int64_t length) {
    const std::int64_t count = EntryCount(section, length, kProductsHeadSize, kGlobalIdLength);
    if (count < 0) return false;
    TakeGlobalIds(products, section + kProductsHeadSize, count);
    return true;
}

std::int64_t MadeProductsLength(const CXMadeProducts& products) {
    return products.Count() == 0 ? 0 : kProductsHeadSize + kGlobalIdLength * products.Count();
}

std::uint64_t ReadLe64(const char* bytes) {
    return static_cast<std::uint64_t>(ReadLe32(bytes)) |
           static_cast<std::uint64_t>(ReadLe32(bytes + 4)) << 32;
}

bool TakeDigests(CXElementDigests& digests, const char* section, std::int64_t length) {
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

// The entry count of a record digests section and the size of its entries: those of today, or
// the shorter ones of a block stored before the local digest was kept. -1 when neither fills it.
std::int64_t RecordDigestEntries(const char* section, std::int64_t length,
                                 std::int64_t* entrySize) {
    for (const std::int64_t size : {kRecordDigestEntrySize, kRecordDigestShortEntrySize}) {
        const std::int64_t count = EntryCount(section, length, kRecordDigestsHeadSize, size);
        if (count >= 0) {
            *entrySize = size;
            return count;
        }
    }
    return -1;
}

bool TakeRecordDigests(CXRecordDigests& digests, const char* section, std::int64_t length) {
    std::int64_t entrySize = 0;
    const std::int64_t count = RecordDigestEntries(section, length, &entrySize);
    if (count < 0) return false;
    digests.Clear();
    for (std::int64_t k = 0; k < count; ++k) {
        const char* entry = section + kRecordDigestsHeadSize + k * entrySize;
        CXGlobalIdKey key{};
        std::memcpy(key.data(), entry, static_cast<std::size_t>(kGlobalIdLength));
        CXProductRecordDigest digest;
        digest.own = ReadLe64(entry + kGlobalIdLength);
        digest.whole = ReadLe64(entry + kGlobalIdLength + 8);
        if (entrySize == kRecordDigestEntrySize) {
            digest.local = ReadLe64(entry + kGlobalIdLength + 16);
        }
        digests.Note(key, digest);
    }
    return true;
}

std::int64_t RecordDigestsLength(const CXRecordDigests& digests) {
    return digests.Count() == 0 ? 0
                                : kRecordDigestsHeadSize + kRecordDigestEntrySize * digests.Count();
}

bool TakeElementStoreys(CXElementStoreys& storeys, const char* section, std::int64_t length) {
    const std::int64_t count =
        EntryCount(section, length, kElementStoreysHeadSize, kElementStoreyEntrySize);
    if (count < 0) return false;
    storeys.Clear();
    for (std::int64_t k = 0; k < count; ++k) {
        const char* entry = section + kElementStoreysHeadSize + k * kElementStoreyEntrySize;
        CXGlobalIdKey product{};
        CXGlobalIdKey storey{};
        std::memcpy(product.data(), entry, product.size());
        std::memcpy(storey.data(), entry + kGlobalIdLength, storey.size());
        storeys.Note(product, storey);
    }
    return true;
}

std::int64_t ElementStoreysLength(const CXElementStoreys& storeys) {
    return storeys.Count() == 0
               ? 0
               : kElementStoreysHeadSize + kElementStoreyEntrySize * storeys.Count();
}

// Digests that name their file travel though they hold no entry: the file then holds no element
// of the kept types, which a later save into it may rely on as well.
std::int64_t DigestsLength(const CXElementDigests& digests) {
    if (digests.Count() == 0 && digests.file.Length() == 0) return 0;
    return kDigestsHeadSize + kDigestEntrySize * digests.Count();
}

P3Vector ReadLeVector(const char* bytes) {
    return {ReadLeDouble(bytes), ReadLeDouble(bytes + 8), ReadLeDouble(bytes + 16)};
}

void TakeFrame(CXSpatialFrame& frame, const char* section) {
    frame.globalId.Assign(section + kGlobalIdOffset);
    const char* vectors = section + kFrameOriginOffset;
    frame.origin = ReadLeVector(vectors);
    frame.axis = ReadLeVector(vectors + 24);
    frame.refDirection = ReadLeVector(vectors + 48);
}

void TakeAngle(std::int32_t (&angle)[3], const char* parts) {
    for (int k = 0; k < 3; ++k) angle[k] = static_cast<std::int32_t>(ReadLe32(parts + 4 * k));
}

void TakeSiteFrame(CXSiteFrame& frame, const char* section) {
    TakeFrame(frame, section);
    const std::uint32_t flags = ReadLe32(section + kReferenceFlagsOffset);
    frame.hasLatitude = (flags & kHasLatitude) != 0;
    frame.hasLongitude = (flags & kHasLongitude) != 0;
    frame.hasElevation = (flags & kHasElevation) != 0;
    TakeAngle(frame.latitude, section + kLatitudeOffset);
    TakeAngle(frame.longitude, section + kLongitudeOffset);
    frame.elevation = ReadLeDouble(section + kRefElevationOffset);
}

// Section 115: the counts must fill the section exactly, so a section cut short or grown is not
// taken at all.
bool TakeOpenSight(CXProjectData& data, const char* section, std::int64_t length) {
    if (length < kSightHeadSize) return false;
    const std::int64_t leaves = ReadLe32(section + kEntryCountOffset);
    const std::int64_t storeys = ReadLe32(section + kSightStoreyCountOffset);
    if (kSightHeadSize + leaves * kLeafEntrySize + storeys * kGlobalIdLength != length) {
        return false;
    }
    data.openedLeaves.Clear();
    data.deletedStoreys = CXMadeProducts();
    const char* entry = section + kSightHeadSize;
    for (std::int64_t k = 0; k < leaves; ++k, entry += kLeafEntrySize) {
        CXGlobalIdKey key{};
        std::memcpy(key.data(), entry, key.size());
        const char* frame = entry + kLeafFrameOffset;
        data.openedLeaves.Note(key, CXLeafPlace{ReadLeVector(frame), ReadLeVector(frame + 24),
                                                ReadLeVector(frame + 48)});
    }
    TakeGlobalIds(data.deletedStoreys, entry, storeys);
    return true;
}

void TakeStoreyBuilding(CXProjectData& data, const char* section) {
    CXStoreyBuilding& noted = data.storeyBuildings.Append({});
    noted.storeyId.Assign(section + kGlobalIdOffset);
    noted.level = ReadLeDouble(section + kElevationOffset);
    noted.buildingId.Assign(section + kStoreyBuildingIdOffset);
}

// Takes one section; false when it ends the reading.
bool TakeSection(CXProjectData& data, const char* block, const Section& section) {
    const char* bytes = block + section.start;
    switch (section.kind) {
        case kSourceFileSectionKind:
            if (section.length != kSourceFileLength) return false;
            AssignField(data.sourceName, bytes + kNameOffset, kNameSize);
            AssignField(data.sourcePath, bytes + kPathOffset, kPathSize);
            data.sourceKind = ReadLe16(bytes + kKindWordOffset);
            data.sourceExtra = ReadLe32(bytes + kExtraWordOffset);
            return true;
        case kProjectSectionKind:
        case kSiteSectionKind:
        case kBuildingSectionKind: {
            if (section.length != kIdentityLength || !HasGlobalIdField(bytes)) return false;
            PagedArray<CXObjectData>* lists[] = {&data.projects, &data.sites, &data.buildings};
            TakeIdentity(*lists[section.kind - kProjectSectionKind], bytes);
            return true;
        }
        case kStoreySectionKind: {
            if (section.length != kStoreyLength || !HasGlobalIdField(bytes)) return false;
            CXBuildingStoreyData storey;
            storey.globalId.Assign(bytes + kGlobalIdOffset);
            storey.elevation = ReadLeDouble(bytes + kElevationOffset);
            data.storeys.Append(storey);
            return true;
        }
        case kMadeProductsSectionKind:
            return TakeMadeProducts(data.madeProducts, bytes, section.length);
        case kOpenedProductsSectionKind:
            return TakeMadeProducts(data.openedProducts, bytes, section.length);
        case kElementDigestsSectionKind:
            return TakeDigests(data.digests, bytes, section.length);
        case kRecordDigestsSectionKind:
            return TakeRecordDigests(data.recordDigests, bytes, section.length);
        case kElementStoreysSectionKind:
            return TakeElementStoreys(data.elementStoreys, bytes, section.length);
        case kOpenSightSectionKind:
            return TakeOpenSight(data, bytes, section.length);
        case kSkippedPlacesSectionKind:
            return TakeSkippedPlaces(data.skippedAtOpen, bytes, section.length);
        case kSiteFrameSectionKind:
            if (section.length != kSiteFrameLength || !HasGlobalIdField(bytes)) return false;
            TakeSiteFrame(data.siteFrame, bytes);
            return true;
        case kBuildingFrameSectionKind: {
            if (section.length != kBuildingFrameLength || !HasGlobalIdField(bytes)) return false;
            const bool first = data.buildingFrame.globalId.Length() == 0;
            TakeFrame(first ? data.buildingFrame : data.otherBuildingFrames.Append({}), bytes);
            return true;
        }
        case kStoreyBuildingSectionKind:
            if (section.length != kStoreyBuildingLength || !HasGlobalIdField(bytes) ||
                !HasGlobalIdField(bytes + kStoreyBuildingIdOffset - kGlobalIdOffset)) {
                return false;
            }
            TakeStoreyBuilding(data, bytes);
            return true;
        default:
            return false;
    }
}

bool IsStorable(const CXObjectData& identity) {
    return identity.globalId.Length() == kGlobalIdLength;
}

template <typename T>
std::int64_t StorableCount(const PagedArray<T>& list) {
    std::int64_t count = 0;
    for (std::int32_t i = 0; i < list.Count(); ++i) count += IsStorable(list.GetAt(i)) ? 1 : 0;
    return count;
}

// Writes sections into the room left; the section's bytes are cleared before they are filled.
class SectionWriter {
public:
    SectionWriter(char* destination, std::int64_t room) : cursor_(destination), room_(room) {}

    // The payload of a new section of that kind and length; null when it does not fit.
    char* Begin(std::int32_t kind, std::int64_t length) {
        const std::int64_t taken = length == 0 ? kSectionHeadSize : length;
        if (failed_ || taken > room_ - written_) {
            failed_ = true;
            return nullptr;
        }
        char* section = cursor_ + written_;
        std::memset(section, 0, static_cast<std::size_t>(taken));
        WriteLe(section, static_cast<std::uint32_t>(kind), 4);
        WriteLe(section + 4, static_cast<std::uint64_t>(length), 4);
        written_ += taken;
        return section;
    }
    void Identity(std::int32_t kind, const CXObjectData& identity, std::int64_t length) {
        if (!IsStorable(identity)) return;
        char* section = Begin(kind, length);
        if (section != nullptr) {
            std::memcpy(section + kGlobalIdOffset, identity.globalId.CStr(), kGlobalIdLength);
        }
    }
    void Identities(std::int32_t kind, const PagedArray<CXObjectData>& list) {
        for (std::int32_t i = 0; i < list.Count(); ++i) {
            Identity(kind, list.GetAt(i), kIdentityLength);
        }
    }
    bool Filled() const { return !failed_ && written_ == room_; }

private:
    char* cursor_;
    std::int64_t room_;
    std::int64_t written_ = 0;
    bool failed_ = false;
};

// Copies a file's name or path into its field of `size` bytes, cut where it leaves room for the
// terminator but never inside a character.
void CopyCut(char* field, const CXString& text, std::int64_t size) {
    const std::size_t length = FileSystemTextCut(std::string_view(text.CStr(), text.Length()),
                                                 static_cast<std::size_t>(size - 1));
    std::memcpy(field, text.CStr(), length);
}

void WriteSourceFile(SectionWriter& writer, const CXProjectData& data) {
    if (data.sourceName.Length() == 0) return;
    char* section = writer.Begin(kSourceFileSectionKind, kSourceFileLength);
    if (section == nullptr) return;
    CopyCut(section + kNameOffset, data.sourceName, kNameSize);
    CopyCut(section + kPathOffset, data.sourcePath, kPathSize);
    WriteLe(section + kKindWordOffset, data.sourceKind, 2);
    WriteLe(section + kExtraWordOffset, data.sourceExtra, 4);
}

void SwapWord(char* bytes, std::int32_t width) { ivManager::SwapInPlace(bytes, width); }

// The products as a section of that kind (made products, or those of the file last opened).
void WriteMadeProducts(SectionWriter& writer, std::int32_t kind, const CXMadeProducts& products) {
    const std::int64_t length = MadeProductsLength(products);
    if (length == 0) return;
    char* section = writer.Begin(kind, length);
    if (section == nullptr) return;
    WriteLe(section + kEntryCountOffset, static_cast<std::uint64_t>(products.Count()), 4);
    char* id = section + kProductsHeadSize;
    for (const CXGlobalIdKey& key : products.Keys()) {
        std::memcpy(id, key.data(), key.size());
        id += kGlobalIdLength;
    }
}

void WriteDigests(SectionWriter& writer, const CXElementDigests& digests) {
    const std::int64_t length = DigestsLength(digests);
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

void WriteElementStoreys(SectionWriter& writer, const CXElementStoreys& storeys) {
    const std::int64_t length = ElementStoreysLength(storeys);
    if (length == 0) return;
    char* section = writer.Begin(kElementStoreysSectionKind, length);
    if (section == nullptr) return;
    WriteLe(section + kEntryCountOffset, static_cast<std::uint64_t>(storeys.Count()), 4);
    char* entry = section + kElementStoreysHeadSize;
    for (const auto& [product, storey] : storeys.Entries()) {
        std::memcpy(entry, product.data(), product.size());
        std::memcpy(entry + kGlobalIdLength, storey.data(), storey.size());
        entry += kElementStoreyEntrySize;
    }
}

bool IsKept(const CXSpatialFrame& frame) { return frame.globalId.Length() == kGlobalIdLength; }

bool IsStorable(const CXStoreyBuilding& noted) {
    return noted.storeyId.Length() == kGlobalIdLength &&
           noted.buildingId.Length() == kGlobalIdLength;
}

// The bytes of the kept frames and of the storeys' buildings.
std::int64_t FramesLength(const CXProjectData& data) {
    std::int64_t length = IsKept(data.siteFrame) ? kSiteFrameLength : 0;
    if (IsKept(data.buildingFrame)) length += kBuildingFrameLength;
    for (std::int32_t i = 0; i < data.otherBuildingFrames.Count(); ++i) {
        if (IsKept(data.otherBuildingFrames.GetAt(i))) length += kBuildingFrameLength;
    }
    for (std::int32_t i = 0; i < data.storeyBuildings.Count(); ++i) {
        if (IsStorable(data.storeyBuildings.GetAt(i))) length += kStoreyBuildingLength;
    }
    return length;
}

void WriteLeDouble(char* bytes, double value) {
    WriteLe(bytes, std::bit_cast<std::uint64_t>(value), 8);
}

void WriteLeVector(char* bytes, const P3Vector& v) {
    WriteLeDouble(bytes, v.x);
    WriteLeDouble(bytes + 8, v.y);
    WriteLeDouble(bytes + 16, v.z);
}

std::int64_t OpenSightLength(const CXProjectData& data) {
    const std::int64_t leaves = data.openedLeaves.Count();
    const std::int64_t storeys = data.deletedStoreys.Count();
    if (leaves == 0 && storeys == 0) return 0;
    return kSightHeadSize + kLeafEntrySize * leaves + kGlobalIdLength * storeys;
}

void WriteOpenSight(SectionWriter& writer, const CXProjectData& data) {
    const std::int64_t length = OpenSightLength(data);
    if (length == 0) return;
    char* section = writer.Begin(kOpenSightSectionKind, length);
    if (section == nullptr) return;
    WriteLe(section + kEntryCountOffset, static_cast<std::uint64_t>(data.openedLeaves.Count()), 4);
    WriteLe(section + kSightStoreyCountOffset,
            static_cast<std::uint64_t>(data.deletedStoreys.Count()), 4);
    char* entry = section + kSightHeadSize;
    for (const auto& [key, place] : data.openedLeaves.Entries()) {
        std::memcpy(entry, key.data(), key.size());
        WriteLeVector(entry + kLeafFrameOffset, place.origin);
        WriteLeVector(entry + kLeafFrameOffset + 24, place.zAxis);
        WriteLeVector(entry + kLeafFrameOffset + 48, place.xAxis);
        entry += kLeafEntrySize;
    }
    for (const CXGlobalIdKey& key : data.deletedStoreys.Keys()) {
        std::memcpy(entry, key.data(), key.size());
        entry += kGlobalIdLength;
    }
}

// The GlobalId and the three vectors of a frame into a section begun at that kind and length;
// the section's start, null when the frame is not kept or does not fit.
char* WriteFrame(SectionWriter& writer, std::int32_t kind, std::int64_t length,
                 const CXSpatialFrame& frame) {
    if (!IsKept(frame)) return nullptr;
    char* section = writer.Begin(kind, length);
    if (section == nullptr) return nullptr;
    std::memcpy(section + kGlobalIdOffset, frame.globalId.CStr(), kGlobalIdLength);
    char* vectors = section + kFrameOriginOffset;
    for (const P3Vector* v : {&frame.origin, &frame.axis, &frame.refDirection}) {
        WriteLeVector(vectors, *v);
        vectors += 24;
    }
    return section;
}

void WriteAngle(char* parts, const std::int32_t (&angle)[3]) {
    for (int k = 0; k < 3; ++k) WriteLe(parts + 4 * k, static_cast<std::uint32_t>(angle[k]), 4);
}

void WriteFrames(SectionWriter& writer, const CXProjectData& data) {
    const CXSiteFrame& site = data.siteFrame;
    if (char* section = WriteFrame(writer, kSiteFrameSectionKind, kSiteFrameLength, site)) {
        const std::uint32_t flags = (site.hasLatitude ? kHasLatitude : 0) |
                                    (site.hasLongitude ? kHasLongitude : 0) |
                                    (site.hasElevation ? kHasElevation : 0);
        WriteLe(section + kReferenceFlagsOffset, flags, 4);
        WriteAngle(section + kLatitudeOffset, site.latitude);
        WriteAngle(section + kLongitudeOffset, site.longitude);
        WriteLeDouble(section + kRefElevationOffset, site.elevation);
    }
    WriteFrame(writer, kBuildingFrameSectionKind, kBuildingFrameLength, data.buildingFrame);
    for (std::int32_t i = 0; i < data.otherBuildingFrames.Count(); ++i) {
        WriteFrame(writer, kBuildingFrameSectionKind, kBuildingFrameLength,
                   data.otherBuildingFrames.GetAt(i));
    }
    for (std::int32_t i = 0; i < data.storeyBuildings.Count(); ++i) {
        const CXStoreyBuilding& noted = data.storeyBuildings.GetAt(i);
        if (!IsStorable(noted)) continue;
        char* section = writer.Begin(kStoreyBuildingSectionKind, kStoreyBuildingLength);
        if (section == nullptr) return;
        std::memcpy(section + kGlobalIdOffset, noted.storeyId.CStr(), kGlobalIdLength);
        WriteLeDouble(section + kElevationOffset, noted.level);
        std::memcpy(section + kStoreyBuildingIdOffset, noted.buildingId.CStr(), kGlobalIdLength);
    }
}

// Swaps the words of a kept frame section: its vectors and, in a site's, the reference point.
void SwapFrame(char* section, std::uint32_t kind) {
    for (std::int64_t k = 0; k < kFrameVectorsSize; k += 8) {
        SwapWord(section + kFrameOriginOffset + k, 8);
    }
    if (kind != kSiteFrameSectionKind) return;
    for (std::int64_t k = kReferenceFlagsOffset; k < kRefElevationOffset - 4; k += 4) {
        SwapWord(section + k, 4);
    }
    SwapWord(section + kRefElevationOffset, 8);
}

// Swaps the counts and the leaves' frames of a section 115; false when its counts do not fill it.
bool SwapOpenSight(char* section, std::int64_t length) {
    if (length < kSightHeadSize) return false;
    SwapWord(section + kEntryCountOffset, 4);
    SwapWord(section + kSightStoreyCountOffset, 4);
    const std::int64_t leaves = ReadLe32(section + kEntryCountOffset);
    const std::int64_t storeys = ReadLe32(section + kSightStoreyCountOffset);
    if (kSightHeadSize + leaves * kLeafEntrySize + storeys * kGlobalIdLength != length) {
        return false;
    }
    for (std::int64_t k = 0; k < leaves; ++k) {
        char* frame = section + kSightHeadSize + k * kLeafEntrySize + kLeafFrameOffset;
        for (std::int64_t v = 0; v < kFrameVectorsSize; v += 8) SwapWord(frame + v, 8);
    }
    return true;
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
        char* bytes = block + start;
        if (section.kind == kActorsSectionKind) {
            if (section.length < kActorsHeadSize) return;
            char* countWord = bytes + kSectionHeadSize;
            SwapWord(countWord, 4);
            const std::uint32_t count = ReadLe32(countWord);
            if (!RecordsFit(count, section.length - kActorsHeadSize)) return;
            SwapActors(countWord, count);
        } else if (section.kind == kSourceFileSectionKind) {
            if (section.length < kSourceFileLength) return;
            bytes[kPathOffset] = 0;
            std::memset(bytes + kKindWordOffset, 0, 8);
        } else if (section.kind == kStoreySectionKind) {
            if (section.length < kStoreyLength) return;
            SwapWord(bytes + kElevationOffset, 8);
        } else if (section.kind == kMadeProductsSectionKind ||
                   section.kind == kOpenedProductsSectionKind) {
            if (section.length < kProductsHeadSize) return;
            SwapWord(bytes + kEntryCountOffset, 4);
        } else if (section.kind == kElementDigestsSectionKind) {
            if (section.length < kDigestsHeadSize) return;
            SwapWord(bytes + kEntryCountOffset, 4);
            const std::int64_t count =
                EntryCount(bytes, section.length, kDigestsHeadSize, kDigestEntrySize);
            if (count < 0) return;
            for (std::int64_t k = 0; k < count; ++k) {
                SwapWord(bytes + kDigestsHeadSize + k * kDigestEntrySize + kGlobalIdLength, 8);
            }
        } else if (section.kind == kRecordDigestsSectionKind) {
            if (section.length < kRecordDigestsHeadSize) return;
            SwapWord(bytes + kEntryCountOffset, 4);
            std::int64_t entrySize = 0;
            const std::int64_t count = RecordDigestEntries(bytes, section.length, &entrySize);
            if (count < 0) return;
            for (std::int64_t k = 0; k < count; ++k) {
                char* entry = bytes + kRecordDigestsHeadSize + k * entrySize;
                for (std::int64_t word = 0; word + kGlobalIdLength < entrySize; word += 8) {
                    SwapWord(entry + kGlobalIdLength + word, 8);
                }
            }
        } else if (section.kind == kStoreyBuildingSectionKind) {
            if (section.length < kStoreyBuildingLength) return;
            SwapWord(bytes + kElevationOffset, 8);
        } else if (section.kind == kElementStoreysSectionKind) {
            if (section.length < kElementStoreysHeadSize) return;
            SwapWord(bytes + kEntryCountOffset, 4);
        } else if (section.kind == kOpenSightSectionKind) {
            if (!SwapOpenSight(bytes, section.length)) return;
        } else if (section.kind == kSkippedPlacesSectionKind) {
            if (!SwapSkippedPlaces(bytes, section.length)) return;
        } else if (section.kind == kSiteFrameSectionKind ||
                   section.kind == kBuildingFrameSectionKind) {
            const std::int64_t length =
                section.kind == kSiteFrameSectionKind ? kSiteFrameLength : kBuildingFrameLength;
            if (section.length < length) return;
            SwapFrame(bytes, section.kind);
        } else if (section.kind < kProjectSectionKind || section.kind > kBuildingSectionKind) {
            return;
        }
    }
}

}  // namespace

void WriteBlockHead(char* block, std::int32_t count) {
    WriteLe(block, kTag, 2);
    WriteLe(block + 2, kProjectDataVersion, 2);
    WriteLe(block + kHeaderSize, kActorsSectionKind, 4);
    WriteLe(block + kHeaderSize + 4, kActorsHeadSize + kActorRecordSize * count, 4);
    WriteLe(block + kHeaderSize + kSectionHeadSize, static_cast<std::uint32_t>(count), 4);
}

std::int64_t ProjectSectionsSize(const CXProjectData* data) {
    std::int64_t size = kSectionHeadSize;
    if (data == nullptr) return size;
    if (data->sourceName.Length() != 0) size += kSourceFileLength;
    size += kIdentityLength * (StorableCount(data->projects) + StorableCount(data->sites) +
                               StorableCount(data->buildings));
    size += kStoreyLength * StorableCount(data->storeys);
    size += MadeProductsLength(data->madeProducts) + DigestsLength(data->digests);
    return size + FramesLength(*data) + ElementStoreysLength(data->elementStoreys) +
           MadeProductsLength(data->openedProducts) + OpenSightLength(*data) +
           RecordDigestsLength(data->recordDigests) + SkippedPlacesLength(data->skippedAtOpen);
}

bool WriteProjectSections(const CXProjectData& data, char* destination, std::int64_t expectedSize) {
    if (destination == nullptr) return false;
    SectionWriter writer(destination, expectedSize);
    WriteSourceFile(writer, data);
    writer.Identities(kProjectSectionKind, data.projects);
    writer.Identities(kSiteSectionKind, data.sites);
    writer.Identities(kBuildingSectionKind, data.buildings);
    for (std::int32_t i = 0; i < data.storeys.Count(); ++i) {
        const CXBuildingStoreyData& storey = data.storeys.GetAt(i);
        if (!IsStorable(storey)) continue;
        char* section = writer.Begin(kStoreySectionKind, kStoreyLength);
        if (section == nullptr) continue;
        std::memcpy(section + kGlobalIdOffset, storey.globalId.CStr(), kGlobalIdLength);
        WriteLe(section + kElevationOffset, std::bit_cast<std::uint64_t>(storey.elevation), 8);
    }
    WriteMadeProducts(writer, kMadeProductsSectionKind, data.madeProducts);
    WriteDigests(writer, data.digests);
    WriteFrames(writer, data);
    WriteElementStoreys(writer, data.elementStoreys);
    WriteMadeProducts(writer, kOpenedProductsSectionKind, data.openedProducts);
    WriteOpenSight(writer, data);
    WriteRecordDigests(writer, data.recordDigests);
    if (const std::int64_t length = SkippedPlacesLength(data.skippedAtOpen); length != 0) {
        char* section = writer.Begin(kSkippedPlacesSectionKind, length);
        if (section != nullptr) WriteSkippedPlaces(section, data.skippedAtOpen);
    }
    writer.Begin(kEndSectionKind, 0);
    return writer.Filled();
}

char* FindActorsSection(char* block, std::int64_t size) {
    std::int64_t sectionEnd = 0;
    const std::int64_t offset = LocateActors(block, size, sectionEnd);
    return offset < 0 ? nullptr : block + offset;
}

std::int32_t GetStoredActorCount(char* block, std::int64_t size) {
    const char* countWord = FindActorsSection(block, size);
    return countWord != nullptr ? static_cast<std::int32_t>(ReadLe32(countWord)) : 0;
}

void ReadProjectSections(CXProjectData& data, const char* block, std::int64_t size) {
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
