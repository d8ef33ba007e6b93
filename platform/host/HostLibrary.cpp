// The host's library of parts: look-up, the parameter section's bytes and the part files.
#include "platform/host/HostLibrary.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "platform/tectora/TectoraApi.h"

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

// The key of a part in the index by name: its type, then its name in lower case.
std::string NameKey(std::int32_t type, const std::string& name) {
    std::string key = std::to_string(type);
    key.push_back(':');
    for (const char c : name) key.push_back((c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c);
    return key;
}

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
    std::FILE* file = std::fopen(savedPath.c_str(), "rb");
    if (file == nullptr) return std::nullopt;
    std::vector<std::uint8_t> bytes(section.fileLength);
    const bool read = fseeko(file, static_cast<off_t>(section.fileOffset), SEEK_SET) == 0 &&
                      std::fread(bytes.data(), 1, bytes.size(), file) == bytes.size();
    std::fclose(file);
    if (!read) return std::nullopt;
    return bytes;
}

bool HostLibPart::HoldSections() {
    for (HostLibSection& section : sections) {
        if (!section.onDisk) continue;
        std::optional<std::vector<std::uint8_t>> bytes = SectionBytes(section);
        if (!bytes.has_value()) return false;
        section.data = std::move(*bytes);
        section.onDisk = false;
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
        if (!section.onDisk && size > kKeptInMemory && section.code != tectora::FourCc("PARD")) {
            section.onDisk = true;
            section.fileLength = static_cast<std::uint32_t>(size);
            section.fileOffset = offset;
            std::vector<std::uint8_t>().swap(section.data);
            kept = true;
        }
        offset += size;
    }
    if (kept) onDiskByPath_[part.savedPath] = index;
}

void HostLibrary::HoldSectionsSavedAt(const std::string& path) {
    const auto found = onDiskByPath_.find(path);
    if (found == onDiskByPath_.end()) return;
    if (static_cast<std::size_t>(found->second) <= parts.size()) {
        parts[static_cast<std::size_t>(found->second) - 1].HoldSections();
    }
    onDiskByPath_.erase(found);
}

std::int32_t HostLibrary::Add(HostLibPart part) {
    parts.push_back(std::move(part));
    return static_cast<std::int32_t>(parts.size());
}

std::int32_t HostLibrary::Find(std::int32_t type, const std::string& name) const {
    if (indexed_ > parts.size()) {
        byName_.clear();
        indexed_ = 0;
    }
    for (; indexed_ < parts.size(); ++indexed_) {
        const HostLibPart& part = parts[indexed_];
        byName_.try_emplace(NameKey(part.type, part.name), static_cast<std::int32_t>(indexed_ + 1));
    }
    const auto found = byName_.find(NameKey(type, name));
    if (found != byName_.end()) return found->second;
    return 0;
}

const HostLibPart* HostLibrary::Get(std::int32_t index) const {
    if (index < 1 || static_cast<std::size_t>(index) > parts.size()) return nullptr;
    return &parts[static_cast<std::size_t>(index) - 1];
}

std::vector<std::uint8_t> EncodeParamSection(double a, double b, const HostBlock& params,
                                             const std::vector<HostBlock>& arrays) {
    std::vector<std::uint8_t> out;
    PutDouble(out, a);
    PutDouble(out, b);
    const std::size_t count = params.has_value() ? params->size() / kParamSize : 0;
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
    std::vector<HostBlock> arrays(count);
    for (std::uint32_t k = 0; k < count; ++k) {
        std::vector<std::uint8_t> record;
        if (!reader.Bytes(kParamSize, record)) return false;
        std::int16_t arrayKind = 0;
        std::memcpy(&arrayKind, record.data() + kArrayKindOffset, sizeof arrayKind);
        if (arrayKind == tectora::kParamArray) {
            std::uint32_t size = 0;
            std::vector<std::uint8_t> values;
            if (!reader.U32(size) || !reader.Bytes(size, values)) return false;
            arrays[k] = std::move(values);
        }
        list.insert(list.end(), record.begin(), record.end());
    }
    if (!reader.AtEnd()) return false;
    part.a = a;
    part.b = b;
    part.params = std::move(list);
    part.paramArrays = std::move(arrays);
    return true;
}

std::string LibPartFilePath(const HostLibPart& part, const std::string& folder) {
    return folder + "/" + part.name + ".lpart";
}

std::optional<std::string> SaveLibPartFile(const HostLibPart& part, const std::string& folder) {
    std::vector<std::uint8_t> out = {'L', 'P', 'R', 'T'};
    PutU32(out, kFileVersion);
    PutU32(out, static_cast<std::uint32_t>(part.type));
    PutU32(out, part.parent);
    PutU32(out, static_cast<std::uint32_t>(part.name.size()));
    PutBytes(out, reinterpret_cast<const std::uint8_t*>(part.name.data()), part.name.size());
    PutU32(out, static_cast<std::uint32_t>(part.sections.size()));
    for (const HostLibSection& section : part.sections) {
        PutU32(out, section.code);
        PutU16(out, section.subIdent);
        PutU16(out, 0);
        PutU32(out, static_cast<std::uint32_t>(section.data.size()));
        if (!section.data.empty()) PutBytes(out, section.data.data(), section.data.size());
    }
    const std::string path = LibPartFilePath(part, folder);
    const std::string temporary = path + ".tmp";
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (file == nullptr) return std::nullopt;
    const bool written = std::fwrite(out.data(), 1, out.size(), file) == out.size();
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed || std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        return std::nullopt;
    }
    return path;
}

std::optional<HostLibPart> ReadLibPartFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                          std::istreambuf_iterator<char>()};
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
        library.Add(std::move(*part));
        ++added;
    }
    return added;
}
