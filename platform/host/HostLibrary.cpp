// The host's library of parts: look-up, the parameter section's bytes and the part files.
#include "platform/host/HostLibrary.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/tectora/TectoraApi.h"
#include "platform/vxroot/SystemFiles.h"
#include "platform/win32/ReplacementFile.h"

namespace {

constexpr std::size_t kParamSize = sizeof(tectora::LibPartParam);
constexpr std::size_t kArrayKindOffset = offsetof(tectora::LibPartParam, arrayKind);
constexpr std::uint32_t kFileVersion = 1;
// Sections up to this size stay in memory: reading them back would cost more than they hold.
constexpr std::size_t kKeptInMemory = 256;
// The bytes before a part file's first section beside the name ("LPRT", version, type, parent,
// name length, section count), and before each section's bytes (code, sub-ident, 0, length).
constexpr std::uint64_t kFileHeadSize = 24;
constexpr std::uint64_t kSectionHeadSize = 12;
// The most blocks of spare section room kept: a part holds a few large sections.
constexpr std::size_t kSpareRoomLimit = 8;

char LowerCase(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int k = 0; k < 4; ++k) out.push_back(static_cast<std::uint8_t>(value >> (8 * k)));
}

void PutU16(std::vector<std::uint8_t>& out, std::uint16_t value) {
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void PutDouble(std::vector<std::uint8_t>& out, double value) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    for (int k = 0; k < 8; ++k) out.push_back(static_cast<std::uint8_t>(bits >> (8 * k)));
}

void PutBytes(std::vector<std::uint8_t>& out, const std::uint8_t* data, std::size_t size) {
    out.insert(out.end(), data, data + size);
}

// Reads little-endian values from a byte vector; every read checks the bytes left.
class ByteReader {
public:
    explicit ByteReader(const std::vector<std::uint8_t>& bytes) : bytes_(bytes) {}
    bool U32(std::uint32_t& value) {
        if (bytes_.size() - at_ < 4) return false;
        value = 0;
        for (int k = 0; k < 4; ++k) value |= static_cast<std::uint32_t>(bytes_[at_ + k]) << (8 * k);
        at_ += 4;
        return true;
    }
    bool Double(double& value) {
        if (bytes_.size() - at_ < 8) return false;
        std::uint64_t bits = 0;
        for (int k = 0; k < 8; ++k) bits |= static_cast<std::uint64_t>(bytes_[at_ + k]) << (8 * k);
        std::memcpy(&value, &bits, sizeof value);
        at_ += 8;
        return true;
    }
    bool Bytes(std::size_t size, std::vector<std::uint8_t>& out) {
        if (bytes_.size() - at_ < size) return false;
        out.assign(bytes_.begin() + static_cast<std::ptrdiff_t>(at_),
                   bytes_.begin() + static_cast<std::ptrdiff_t>(at_ + size));
        at_ += size;
        return true;
    }
    // Appends the next bytes to the vector; false (vector unchanged) when they are not there.
    bool AppendBytes(std::size_t size, std::vector<std::uint8_t>& out) {
        if (bytes_.size() - at_ < size) return false;
        out.insert(out.end(), bytes_.begin() + static_cast<std::ptrdiff_t>(at_),
                   bytes_.begin() + static_cast<std::ptrdiff_t>(at_ + size));
        at_ += size;
        return true;
    }
    bool U16(std::uint16_t& value) {
        if (bytes_.size() - at_ < 2) return false;
        value = static_cast<std::uint16_t>(bytes_[at_] | (bytes_[at_ + 1] << 8));
        at_ += 2;
        return true;
    }
    bool AtEnd() const { return at_ == bytes_.size(); }

private:
    const std::vector<std::uint8_t>& bytes_;
    std::size_t at_ = 0;
};

// Reads count bytes at offset from the file, going on where the system hands over fewer or a
// signal interrupts a read; false when a read fails or the file ends before them.
bool ReadAt(int file, std::uint8_t* bytes, std::size_t count, std::uint64_t offset) {
    std::size_t got = 0;
    while (got < count) {
        const ssize_t n = RetryOnInterrupt([&] {
            return ::pread(file, bytes + got, count - got, static_cast<off_t>(offset + got));
        });
        if (n <= 0) return false;
        got += static_cast<std::size_t>(n);
    }
    return true;
}

// The bytes of a file, read into one block of its size; nothing when it cannot be read whole.
std::optional<std::vector<std::uint8_t>> ReadWholeFile(const std::string& path) {
    const int file = RetryOnInterrupt([&] { return ::open(path.c_str(), O_RDONLY | O_CLOEXEC); });
    if (file < 0) return std::nullopt;
    struct stat status {};
    std::optional<std::vector<std::uint8_t>> bytes;
    if (::fstat(file, &status) == 0 && S_ISREG(status.st_mode)) {
        bytes.emplace(static_cast<std::size_t>(status.st_size));
        std::uint8_t beyond = 0;
        // One byte past the size finds a file that grew since.
        if (!ReadAt(file, bytes->data(), bytes->size(), 0) ||
            RetryOnInterrupt([&] { return ::pread(file, &beyond, 1, status.st_size); }) != 0) {
            bytes.reset();
        }
    }
    CloseOnce(file);
    return bytes;
}

// True when a saved part keeps the section in memory rather than in its file.
bool KeepsInMemory(const HostLibSection& section) {
    return section.data.size() <= kKeptInMemory || section.code == tectora::FourCc("PARD");
}

// A saved part's file, open for reading the sections kept in it. Its open counts as a part
// read, which a test may make fail or interrupt (SystemFiles::FailCallNumber): a failed one
// finds the file unreadable.
class PartFile {
public:
    explicit PartFile(const std::string& path)
        : file_(SystemFiles::CountedCall(SystemFiles::FileCallKind::PartRead, [&] {
              return ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
          })) {}
    ~PartFile() {
        if (file_ >= 0) CloseOnce(file_);
    }
    PartFile(const PartFile&) = delete;
    PartFile& operator=(const PartFile&) = delete;

    // Reads the bytes of a section kept on disk; false when the file does not hold them.
    bool Read(const HostLibSection& section, std::vector<std::uint8_t>& bytes) {
        if (file_ < 0) return false;
        bytes.resize(section.fileLength);
        return ReadAt(file_, bytes.data(), bytes.size(), section.fileOffset);
    }

private:
    int file_;
};

}  // namespace

const HostLibSection* HostLibPart::Section(std::uint32_t code, std::uint16_t subIdent) const {
    for (const HostLibSection& section : sections) {
        if (section.code != code || section.subIdent != subIdent) continue;
        if (!section.onDisk) return &section;
        std::optional<std::vector<std::uint8_t>> bytes = SectionBytes(section);
        if (!bytes.has_value()) return nullptr;
        readBack = HostLibSection{code, subIdent, std::move(*bytes)};
        return &*readBack;
    }
    return nullptr;
}

std::optional<std::vector<std::uint8_t>> HostLibPart::SectionBytes(
    const HostLibSection& section) const {
    if (!section.onDisk) return section.data;
    PartFile file(savedPath);
    std::vector<std::uint8_t> bytes;
    if (!file.Read(section, bytes)) return std::nullopt;
    return bytes;
}

std::optional<std::vector<HostLibSection>> HostLibPart::ReadSectionsKeptOnDisk() const {
    std::vector<HostLibSection> read;
    PartFile file(savedPath);
    for (const HostLibSection& section : sections) {
        if (!section.onDisk) continue;
        HostLibSection& copy = read.emplace_back();
        copy.code = section.code;
        copy.subIdent = section.subIdent;
        if (!file.Read(section, copy.data)) return std::nullopt;
    }
    return read;
}

bool HostLibPart::HoldSections() {
    std::optional<std::vector<HostLibSection>> read = ReadSectionsKeptOnDisk();
    if (!read.has_value()) return false;
    auto next = read->begin();
    for (HostLibSection& section : sections) {
        if (!section.onDisk) continue;
        section.data = std::move(next->data);
        section.onDisk = false;
        ++next;
    }
    readBack.reset();
    return true;
}

void HostLibrary::KeepSectionsOnDisk(std::int32_t index) {
    if (index < 1 || static_cast<std::size_t>(index) > parts.size()) return;
    HostLibPart& part = parts[static_cast<std::size_t>(index) - 1];
    if (part.savedPath.empty()) return;
    // The offsets follow the layout SaveLibPartFile writes.
    std::uint64_t offset = kFileHeadSize + part.name.size();
    bool kept = false;
    for (HostLibSection& section : part.sections) {
        offset += kSectionHeadSize;
        const std::size_t size = section.data.size();
        if (!section.onDisk && !KeepsInMemory(section)) {
            section.onDisk = true;
            section.fileLength = static_cast<std::uint32_t>(size);
            section.fileOffset = offset;
            GiveBackSectionRoom(std::move(section.data));
            section.data = {};
            kept = true;
        }
        offset += size;
    }
    if (kept) onDiskByPath_[part.savedPath] = index;
    if (index == readBackIndex_) ForgetReadBack();
}

std::vector<std::uint8_t> HostLibrary::TakeSectionRoom() {
    if (spareRoom_.empty()) return {};
    std::vector<std::uint8_t> room = std::move(spareRoom_.back());
    spareRoom_.pop_back();
    return room;
}

void HostLibrary::FitSectionRoom(HostLibSection& section) {
    if (!KeepsInMemory(section) || section.data.capacity() <= kKeptInMemory) return;
    std::vector<std::uint8_t> room = std::move(section.data);
    section.data.assign(room.begin(), room.end());
    GiveBackSectionRoom(std::move(room));
}

void HostLibrary::GiveBackSectionRoom(std::vector<std::uint8_t> room) {
    if (room.capacity() <= kKeptInMemory || spareRoom_.size() >= kSpareRoomLimit) return;
    room.clear();
    spareRoom_.push_back(std::move(room));
}

void HostLibrary::HoldSectionsSavedAt(const std::string& path) {
    const auto found = onDiskByPath_.find(path);
    if (found == onDiskByPath_.end()) return;
    if (found->second == readBackIndex_) ForgetReadBack();
    if (static_cast<std::size_t>(found->second) <= parts.size()) {
        parts[static_cast<std::size_t>(found->second) - 1].HoldSections();
    }
    onDiskByPath_.erase(found);
}

std::int32_t HostLibrary::Add(HostLibPart part) {
    parts.push_back(std::move(part));
    return static_cast<std::int32_t>(parts.size());
}

std::size_t HostLibrary::NameHash::operator()(NameView key) const {
    // FNV-1a over the type's bytes and the lower-case name.
    std::uint64_t hash = 14695981039346656037ull;
    const auto mix = [&hash](std::uint8_t byte) { hash = (hash ^ byte) * 1099511628211ull; };
    for (int k = 0; k < 4; ++k)
        mix(static_cast<std::uint8_t>(static_cast<std::uint32_t>(key.type) >> (8 * k)));
    for (const char c : key.name) mix(static_cast<std::uint8_t>(LowerCase(c)));
    return static_cast<std::size_t>(hash);
}

bool HostLibrary::NameEqual::operator()(NameView left, NameView right) const {
    if (left.type != right.type || left.name.size() != right.name.size()) return false;
    for (std::size_t k = 0; k < left.name.size(); ++k) {
        if (LowerCase(left.name[k]) != LowerCase(right.name[k])) return false;
    }
    return true;
}

std::int32_t HostLibrary::Find(std::int32_t type, std::string_view name) const {
    if (indexed_ > parts.size()) {
        byName_.clear();
        indexed_ = 0;
    }
    for (; indexed_ < parts.size(); ++indexed_) {
        const HostLibPart& part = parts[indexed_];
        if (byName_.find(NameView{part.type, part.name}) != byName_.end()) continue;
        byName_.emplace(NameKey{part.type, part.name}, static_cast<std::int32_t>(indexed_ + 1));
    }
    const auto found = byName_.find(NameView{type, name});
    if (found != byName_.end()) return found->second;
    return 0;
}

const HostLibPart* HostLibrary::Get(std::int32_t index) const {
    if (index < 1 || static_cast<std::size_t>(index) > parts.size()) return nullptr;
    return &parts[static_cast<std::size_t>(index) - 1];
}

const HostLibSection* HostLibrary::Section(std::int32_t index, std::uint32_t code,
                                           std::uint16_t subIdent) const {
    const HostLibPart* part = Get(index);
    if (part == nullptr) return nullptr;
    const auto same = [code, subIdent](const HostLibSection& section) {
        return section.code == code && section.subIdent == subIdent;
    };
    const auto found = std::find_if(part->sections.begin(), part->sections.end(), same);
    if (found == part->sections.end()) return nullptr;
    if (!found->onDisk) return &*found;
    if (readBackIndex_ != index || readBackPath_ != part->savedPath) {
        ForgetReadBack();
        std::optional<std::vector<HostLibSection>> read = part->ReadSectionsKeptOnDisk();
        if (!read.has_value()) return nullptr;
        readBack_ = std::move(*read);
        readBackIndex_ = index;
        readBackPath_ = part->savedPath;
    }
    const auto kept = std::find_if(readBack_.begin(), readBack_.end(), same);
    return kept != readBack_.end() ? &*kept : nullptr;
}

void HostLibrary::ForgetReadBack() const {
    std::vector<HostLibSection>().swap(readBack_);
    readBackIndex_ = 0;
    readBackPath_.clear();
}

std::vector<std::uint8_t> EncodeParamSection(double a, double b, const HostBlock& params,
                                             const std::vector<HostBlock>& arrays) {
    const std::size_t count = params.has_value() ? params->size() / kParamSize : 0;
    // Room for the whole section at once: A, B and the count, the records, and at most one
    // length and value block per array.
    std::size_t size = 2 * sizeof(double) + 4 + count * kParamSize;
    for (const HostBlock& values : arrays) size += 4 + (values.has_value() ? values->size() : 0);
    std::vector<std::uint8_t> out;
    out.reserve(size);
    PutDouble(out, a);
    PutDouble(out, b);
    PutU32(out, static_cast<std::uint32_t>(count));
    for (std::size_t k = 0; k < count; ++k) {
        const std::uint8_t* record = params->data() + k * kParamSize;
        PutBytes(out, record, kParamSize);
        std::int16_t arrayKind = 0;
        std::memcpy(&arrayKind, record + kArrayKindOffset, sizeof arrayKind);
        if (arrayKind != tectora::kParamArray) continue;
        const HostBlock empty;
        const HostBlock& values = k < arrays.size() ? arrays[k] : empty;
        const std::size_t size = values.has_value() ? values->size() : 0;
        PutU32(out, static_cast<std::uint32_t>(size));
        if (size > 0) PutBytes(out, values->data(), size);
    }
    return out;
}

bool DecodeParamSection(const std::vector<std::uint8_t>& bytes, HostLibPart& part) {
    ByteReader reader(bytes);
    double a = 0.0, b = 0.0;
    std::uint32_t count = 0;
    if (!reader.Double(a) || !reader.Double(b) || !reader.U32(count)) return false;
    if (count > bytes.size() / kParamSize) return false;
    std::vector<std::uint8_t> list;
    list.reserve(count * kParamSize);
    std::vector<HostBlock> arrays(count);
    for (std::uint32_t k = 0; k < count; ++k) {
        if (!reader.AppendBytes(kParamSize, list)) return false;
        std::int16_t arrayKind = 0;
        std::memcpy(&arrayKind, list.data() + k * kParamSize + kArrayKindOffset, sizeof arrayKind);
        if (arrayKind == tectora::kParamArray) {
            std::uint32_t size = 0;
            std::vector<std::uint8_t> values;
            if (!reader.U32(size) || !reader.Bytes(size, values)) return false;
            arrays[k] = std::move(values);
        }
    }
    if (!reader.AtEnd()) return false;
    part.a = a;
    part.b = b;
    part.params = std::move(list);
    part.paramArrays = std::move(arrays);
    return true;
}

std::string LibPartFilePath(const HostLibPart& part, const std::string& folder) {
    constexpr std::string_view kExtension = ".lpart";
    std::string path;
    path.reserve(folder.size() + 1 + part.name.size() + kExtension.size());
    path.append(folder).append(1, '/').append(part.name).append(kExtension);
    return path;
}

namespace {

// Writes the pieces to the file in as few calls as the system takes them; false when a write
// fails or writes nothing.
bool WritePieces(int file, std::vector<iovec>& pieces) {
    std::size_t next = 0;
    while (next < pieces.size()) {
        const std::size_t count = std::min<std::size_t>(pieces.size() - next, IOV_MAX);
        const ssize_t written = RetryOnInterrupt(
            [&] { return ::writev(file, pieces.data() + next, static_cast<int>(count)); });
        if (written <= 0) return false;
        // Steps over the pieces written whole and past the written start of the next one.
        auto left = static_cast<std::size_t>(written);
        while (next < pieces.size() && left >= pieces[next].iov_len) left -= pieces[next++].iov_len;
        if (left > 0) {
            pieces[next].iov_base = static_cast<std::uint8_t*>(pieces[next].iov_base) + left;
            pieces[next].iov_len -= left;
        }
    }
    return true;
}

// Creates the file at the path for writing, only when no file of that name exists. With
// `remakeFolder`, the folder is made and the creation tried once more when it is gone.
int CreateFile(const std::string& path, const std::string& folder, bool remakeFolder) {
    const int flags = O_WRONLY | O_CREAT | O_CLOEXEC | O_EXCL;
    const auto create = [&] { return ::open(path.c_str(), flags, 0666); };
    int file = RetryOnInterrupt(create);
    if (file < 0 && errno == ENOENT && remakeFolder) {
        std::error_code failure;
        RetryOnInterrupt(failure,
                         [&] { return std::filesystem::create_directories(folder, failure); });
        if (!failure) file = RetryOnInterrupt(create);
    }
    return file;
}

// Writes the pieces to a file just created; the file is closed, and removed when the write failed.
bool WriteNewFile(int file, const std::string& path, std::vector<iovec>& pieces) {
    const bool written = WritePieces(file, pieces);
    if (CloseOnce(file) == 0 && written) return true;
    ::unlink(path.c_str());
    return false;
}

}  // namespace

std::optional<std::string> SaveLibPartFile(const HostLibPart& part, const std::string& folder,
                                           bool remakeFolder) {
    // The file head, then the heads of all sections, each 12 bytes, in one block.
    std::vector<std::uint8_t> heads;
    heads.reserve(kFileHeadSize + part.name.size() + kSectionHeadSize * part.sections.size());
    heads.insert(heads.end(), {'L', 'P', 'R', 'T'});
    PutU32(heads, kFileVersion);
    PutU32(heads, static_cast<std::uint32_t>(part.type));
    PutU32(heads, part.parent);
    PutU32(heads, static_cast<std::uint32_t>(part.name.size()));
    PutBytes(heads, reinterpret_cast<const std::uint8_t*>(part.name.data()), part.name.size());
    PutU32(heads, static_cast<std::uint32_t>(part.sections.size()));
    const std::size_t fileHead = heads.size();
    for (const HostLibSection& section : part.sections) {
        PutU32(heads, section.code);
        PutU16(heads, section.subIdent);
        PutU16(heads, 0);
        PutU32(heads, static_cast<std::uint32_t>(section.data.size()));
    }
    // Each section's bytes go to the file from where they lie, never copied into one block.
    std::vector<iovec> pieces;
    pieces.reserve(1 + 2 * part.sections.size());
    pieces.push_back({heads.data(), fileHead});
    for (std::size_t k = 0; k < part.sections.size(); ++k) {
        const std::vector<std::uint8_t>& data = part.sections[k].data;
        pieces.push_back({heads.data() + fileHead + k * kSectionHeadSize, kSectionHeadSize});
        if (!data.empty()) pieces.push_back({const_cast<std::uint8_t*>(data.data()), data.size()});
    }
    const std::string path = LibPartFilePath(part, folder);
    // A new name is written in place; a file already there is replaced only once its successor
    // was written whole beside it.
    const int file = CreateFile(path, folder, remakeFolder);
    if (file >= 0) {
        if (!WriteNewFile(file, path, pieces)) return std::nullopt;
        return path;
    }
    if (errno != EEXIST) return std::nullopt;
    std::optional<ReplacementFile> replacement = ReplacementFile::Create(path);
    if (!replacement.has_value() || !WritePieces(replacement->Descriptor(), pieces) ||
        !replacement->Commit()) {
        return std::nullopt;
    }
    return path;
}

std::optional<HostLibPart> ReadLibPartFile(const std::string& path) {
    const std::optional<std::vector<std::uint8_t>> read = ReadWholeFile(path);
    if (!read.has_value()) return std::nullopt;
    const std::vector<std::uint8_t>& bytes = *read;
    ByteReader reader(bytes);
    std::vector<std::uint8_t> magic;
    std::uint32_t version = 0, type = 0, nameLength = 0, count = 0;
    std::vector<std::uint8_t> name;
    HostLibPart part;
    if (!reader.Bytes(4, magic) || std::memcmp(magic.data(), "LPRT", 4) != 0 ||
        !reader.U32(version) || version != kFileVersion || !reader.U32(type) ||
        !reader.U32(part.parent) || !reader.U32(nameLength) || !reader.Bytes(nameLength, name) ||
        !reader.U32(count)) {
        return std::nullopt;
    }
    part.type = static_cast<std::int32_t>(type);
    part.name.assign(name.begin(), name.end());
    // Every section takes at least its 12-byte head.
    if (count > bytes.size() / 12) return std::nullopt;
    part.sections.resize(count);
    for (HostLibSection& section : part.sections) {
        std::uint16_t padding = 0;
        std::uint32_t length = 0;
        if (!reader.U32(section.code) || !reader.U16(section.subIdent) || !reader.U16(padding) ||
            !reader.U32(length) || !reader.Bytes(length, section.data)) {
            return std::nullopt;
        }
    }
    if (!reader.AtEnd()) return std::nullopt;
    const HostLibSection* parameters = part.Section(tectora::FourCc("PARD"), 0);
    if (parameters != nullptr && !DecodeParamSection(parameters->data, part)) return std::nullopt;
    part.savedPath = path;
    part.preinstalled = true;
    return part;
}

std::size_t LoadLibPartFolder(HostLibrary& library, const std::string& folder) {
    std::vector<std::string> paths;
    std::error_code failure;
    for (std::filesystem::recursive_directory_iterator entry(folder, failure), end;
         !failure && entry != end; entry.increment(failure)) {
        if (entry->path().extension() == ".lpart" && entry->is_regular_file(failure)) {
            paths.push_back(entry->path().string());
        }
    }
    // The same parts in the same order whatever order the folder lists them in.
    std::sort(paths.begin(), paths.end());
    std::size_t added = 0;
    for (const std::string& path : paths) {
        std::optional<HostLibPart> part = ReadLibPartFile(path);
        if (!part.has_value() || library.Find(part->type, part->name) != 0) continue;
        // Their larger sections stay in their files, as those of the parts saved in the run.
        library.KeepSectionsOnDisk(library.Add(std::move(*part)));
        ++added;
    }
    return added;
}
