// Share-counted string blocks, their swap-file form and the plain string duplications.
#include "step/values/IFC_String.h"

#include <array>
#include <cctype>
#include <cstring>
#include <string>
#include <unordered_map>

#include "step/values/IFC_ValueMemory.h"

namespace {

constexpr std::uint32_t kUnsetLength = 0xFFFFFFFFu;

// Blocks come from the value pool. A block's size is the length of its zero-terminated text
// + 2, so that it is known again when the block is freed: a block never holds a zero byte
// before its terminator.
char* AllocateBlock(std::size_t length) {
    return static_cast<char*>(IFC_AllocateValueBlock(length + 2));
}

// Shares a block: one more owner, or a private copy when the count is saturated.
char* ShareBlock(char* block) {
    if (block == nullptr) {
        return nullptr;
    }
    auto& count = reinterpret_cast<unsigned char&>(block[0]);
    if (count < IFC_String::kMaxShares) {
        ++count;
        return block;
    }
    return IFC_String::NewBlock(block + 1);
}

void PutLittleEndian32(std::uint32_t value, std::FILE* stream) {
    const std::array<unsigned char, 4> bytes = {
        static_cast<unsigned char>(value), static_cast<unsigned char>(value >> 8),
        static_cast<unsigned char>(value >> 16), static_cast<unsigned char>(value >> 24)};
    std::fwrite(bytes.data(), 1, bytes.size(), stream);
}

bool GetLittleEndian32(std::FILE* stream, std::uint32_t& value) {
    std::array<unsigned char, 4> bytes{};
    if (std::fread(bytes.data(), 1, bytes.size(), stream) != bytes.size()) {
        return false;
    }
    value = static_cast<std::uint32_t>(bytes[0]) | (static_cast<std::uint32_t>(bytes[1]) << 8) |
            (static_cast<std::uint32_t>(bytes[2]) << 16) |
            (static_cast<std::uint32_t>(bytes[3]) << 24);
    return true;
}

// The characters as the file had them of the blocks whose read text lost some, by block. Few
// values have one, so a block is looked up only while the table holds any.
std::unordered_map<const char*, std::string>& EncodedTexts() {
    static std::unordered_map<const char*, std::string> table;
    return table;
}

}  // namespace

std::string_view IFC_String::EncodedText() const noexcept {
    auto& table = EncodedTexts();
    if (block_ == nullptr || table.empty()) {
        return {};
    }
    const auto found = table.find(block_);
    return found != table.end() ? std::string_view(found->second) : std::string_view();
}

void IFC_String::KeepEncodedText(std::string_view encoded) {
    if (block_ != nullptr && !encoded.empty()) {
        EncodedTexts()[block_] = std::string(encoded);
    }
}

IFC_String::IFC_String(const IFC_String& other) : block_(ShareBlock(other.block_)) {}

IFC_String& IFC_String::operator=(IFC_String&& other) noexcept {
    if (this != &other) {
        Release();
        block_ = other.block_;
        other.block_ = nullptr;
    }
    return *this;
}

char* IFC_String::NewBlock(const char* text) {
    return NewBlock(text != nullptr ? std::string_view(text) : std::string_view());
}

char* IFC_String::NewBlock(std::string_view text) {
    // Characters from a zero byte on are never seen by any reader of the block, so they are not
    // kept (see AllocateBlock).
    const void* zero = text.empty() ? nullptr : std::memchr(text.data(), '\0', text.size());
    if (zero != nullptr) {
        text =
            text.substr(0, static_cast<std::size_t>(static_cast<const char*>(zero) - text.data()));
    }
    char* block = AllocateBlock(text.size());
    block[0] = 0;
    if (!text.empty()) {
        std::memcpy(block + 1, text.data(), text.size());
    }
    block[text.size() + 1] = '\0';
    return block;
}

void IFC_String::FreeBlock(char* block) noexcept {
    if (block != nullptr) {
        if (auto& table = EncodedTexts(); !table.empty()) {
            table.erase(block);
        }
        IFC_FreeValueBlock(block, std::strlen(block + 1) + 2);
    }
}

void IFC_String::Adopt(char* block) noexcept {
    if (block == block_) {
        return;
    }
    Release();
    block_ = block;
}

IFC_String& IFC_String::Assign(const IFC_String& other) {
    if (this == &other || block_ == other.block_) {
        return *this;
    }
    Release();
    block_ = ShareBlock(other.block_);
    return *this;
}

IFC_String& IFC_String::AssignText(const char* text) {
    if (block_ != nullptr && text == block_ + 1) {
        return *this;
    }
    return AssignText(text != nullptr ? std::string_view(text) : std::string_view());
}

IFC_String& IFC_String::AssignText(std::string_view text) {
    if (block_ != nullptr && text.data() == block_ + 1 && text.size() == Length()) {
        return *this;
    }
    // The new block is made before the old one is released, so a view into it stays valid.
    char* block = NewBlock(text);
    Release();
    block_ = block;
    return *this;
}

void IFC_String::Release() noexcept {
    if (block_ == nullptr) {
        return;
    }
    auto& count = reinterpret_cast<unsigned char&>(block_[0]);
    if (count > 0) {
        --count;
    } else {
        FreeBlock(block_);
    }
    block_ = nullptr;
}

std::string_view IFC_String::View() const noexcept {
    return block_ != nullptr ? std::string_view(block_ + 1) : std::string_view();
}

bool IFC_String::EqualsIgnoringCase(const char* text) const noexcept {
    if (block_ == nullptr || text == nullptr) {
        return false;
    }
    const auto fold = [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte >= 'a' && byte <= 'z' ? static_cast<unsigned char>(byte - ('a' - 'A')) : byte;
    };
    const char* own = block_ + 1;
    for (; *own != '\0' && *text != '\0'; ++own, ++text) {
        if (fold(*own) != fold(*text)) {
            return false;
        }
    }
    return *own == *text;
}

std::uint32_t IFC_String::Length() const noexcept {
    return block_ != nullptr ? static_cast<std::uint32_t>(std::strlen(block_ + 1)) : 0;
}

void IFC_String::SwapWrite(std::FILE* stream) const {
    if (block_ == nullptr) {
        PutLittleEndian32(kUnsetLength, stream);
        return;
    }
    const std::uint32_t length = Length();
    PutLittleEndian32(length, stream);
    if (length > 0) {
        std::fwrite(block_ + 1, 1, length, stream);
    }
}

void IFC_String::SwapRead(std::FILE* stream) {
    Release();
    std::uint32_t length = 0;
    if (!GetLittleEndian32(stream, length) || length == kUnsetLength) {
        return;
    }
    char* block = AllocateBlock(length);
    block[0] = 0;
    if (length > 0 && std::fread(block + 1, 1, length, stream) != length) {
        IFC_FreeValueBlock(block, static_cast<std::size_t>(length) + 2);
        return;
    }
    block[length + 1] = '\0';
    if (std::memchr(block + 1, '\0', length) != nullptr) {
        // A zero byte inside the text read back: the block is made again without what follows.
        char* kept = NewBlock(std::string_view(block + 1));
        IFC_FreeValueBlock(block, static_cast<std::size_t>(length) + 2);
        block = kept;
    }
    block_ = block;
}

char* IFC_StrDup(const char* text) {
    const std::size_t length = text != nullptr ? std::strlen(text) : 0;
    char* copy = new char[length + 1];
    if (length > 0) {
        std::memcpy(copy, text, length);
    }
    copy[length] = '\0';
    return copy;
}

char* IFC_StrDupUpper(const char* text) {
    char* copy = IFC_StrDup(text);
    for (char* c = copy; *c != '\0'; ++c) {
        const auto byte = static_cast<unsigned char>(*c);
        // Upper-casing folds ASCII letters only; bytes from 128 up are kept as they are.
        if (byte >= 'a' && byte <= 'z') {
            *c = static_cast<char>(byte - ('a' - 'A'));
        }
    }
    return copy;
}
