// FI2File: the exchange file whose bytes go through the host's file channel and progress window.
#include "exchange/file/FI2File.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstring>
#include <typeinfo>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "addon/elements/ProgressWindow.h"
#include "addon/io/CIOFile.h"
#include "addon/text/CodePageInfo.h"
#include "platform/win32/ReplacementFile.h"
#include "step/file/IFC_TextBuffer.h"

namespace {

// The host's file channel answers 0 for success and an error code otherwise.
constexpr std::int32_t kChannelOk = 0;

const char* PhaseText(std::int32_t activity) {
    switch (activity) {
        case IFC_FileIO::kActivityReading:
            return "Reading";
        case IFC_FileIO::kActivityWriting:
            return "Writing";
        case IFC_FileIO::kActivityChecking:
            return "Checking";
        default:
            return "Default";
    }
}

// Copies the bytes from `bytes` to `end` to `out` with every LF not preceded by CR as CR LF and
// answers the end of the copy; `out` has room for twice the bytes. `last` is the byte handed
// over before them and becomes the last of them. Thirty-two bytes at a time are copied whole
// while they hold no LF.
char* CopyWithCrLf(const char* bytes, const char* end, char* out, char& last) {
    const char* const start = bytes;
#if defined(__SSE2__)
    const __m128i lineFeeds = _mm_set1_epi8('\n');
    while (end - bytes >= 32) {
        const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
        const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + 16));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), low);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 16), high);
        const auto mask =
            static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(low, lineFeeds))) |
            static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(high, lineFeeds))) << 16;
        if (mask == 0) {
            bytes += 32;
            out += 32;
            continue;
        }
        // The bytes before the first LF are in place; the LF follows them.
        const int at = std::countr_zero(mask);
        const char before = at > 0 ? bytes[at - 1] : bytes > start ? bytes[-1] : last;
        out += at;
        if (before != '\r') *out++ = '\r';
        *out++ = '\n';
        bytes += at + 1;
    }
    if (bytes > start) last = bytes[-1];
#endif
    for (; bytes < end; ++bytes) {
        const char c = *bytes;
        if (c == '\n' && last != '\r') *out++ = '\r';
        *out++ = c;
        last = c;
    }
    return out;
}

// The first row of the code-page table for the page that has bytes to give; null when none.
const CodePageInfo* FindCodePage(std::uint32_t number) {
    for (int row = 0; row < kCodePageCount; ++row) {
        const CodePageInfo* page = GetCodePageInfo(row);
        if (page != nullptr && page->number == number && page->bytesPerChar > 0) return page;
    }
    return nullptr;
}

}  // namespace

FI2File::FI2File(const char* swapPath, std::uint32_t low, std::uint32_t high)
    : IFC_File(swapPath, low, high) {}

FI2File::~FI2File() {
    if (channel_ != nullptr) {
        channel_->Close();
        delete channel_;
        channel_ = nullptr;
    }
    CloseProgress();
}

void FI2File::SetNames(const FileNames& names) {
    const auto keep = [](const char* text, std::string& kept) -> char* {
        if (text == nullptr) return nullptr;
        if (text != kept.data()) kept.assign(text);
        return kept.data();
    };
    names_ = names;
    names_.name = keep(names.name, name_);
    names_.path = keep(names.path, path_);
}

bool FI2File::Read(const FileNames& names, bool headerOnly) {
    SetNames(names);
    resolution_ = {};
    decimals_.reset();
    const bool read = IFC_File::Read(names_.path, headerOnly);
    if (!headerOnly) {
        decimals_ = MeasureFileDecimals(*this);
        resolution_ = ResolutionOf(*decimals_);
    }
    return read;
}

bool FI2File::Write(const FileNames& names, std::int32_t conformance,
                    const IFC_FileNameHeader& fileName,
                    const IFC_FileDescriptionHeader& description, bool spaced, bool validate) {
    SetNames(names);
    return IFC_File::Write(names_.path, conformance, fileName, description, spaced, validate);
}

bool FI2File::Write(ReplacementFile& into, const FileNames& names, std::int32_t conformance,
                    const IFC_FileNameHeader& fileName,
                    const IFC_FileDescriptionHeader& description, bool spaced, bool validate) {
    SetNames(names);
    replacement_ = &into;
    const bool written =
        IFC_File::Write(into.Path().c_str(), conformance, fileName, description, spaced, validate);
    replacement_ = nullptr;
    return written;
}

bool FI2File::Open(const char* path, bool forWriting) {
    Close();
    last_ = 0;
    writeRefused_ = false;
    SetPath(path);
    if (forWriting && replacement_ != nullptr) {
        replacementOpen_ = replacement_->Descriptor() >= 0;
        status_ = replacementOpen_ ? kChannelOk : kIOErrNotOpen;
        if (replacementOpen_) StartOutputBlock();
        return replacementOpen_;
    }
    status_ = NewCIOFile(&names_, &channel_, forWriting);
    if (channel_ != nullptr && status_ != kChannelOk) {
        delete channel_;
        channel_ = nullptr;
    }
    if (channel_ != nullptr && forWriting) StartOutputBlock();
    return channel_ != nullptr;
}

bool FI2File::Close() {
    const bool flushed = FinishOutputBlock() && !writeRefused_;
    // The replacement file stays open: its caller flushes and commits it.
    replacementOpen_ = false;
    bool closed = true;
    if (channel_ != nullptr) {
        closed = channel_->Close() == kChannelOk;
        delete channel_;
        channel_ = nullptr;
    }
    CloseProgress();
    return flushed && closed;
}

void FI2File::CloseProgress() {
    if (progressOpen_) {
        CloseProgressWindow();
        progressOpen_ = false;
    }
}

bool FI2File::CanFillOutputBlock() const noexcept { return typeid(*this) == typeid(FI2File); }

bool FI2File::HandOverOutput(const char* bytes, std::size_t count) {
    if (!HasOutput()) return true;
    if (writeRefused_) return false;
    if (lines_ == nullptr) lines_ = std::make_unique_for_overwrite<char[]>(2 * kOutputBlockSize);
    const char* const end = bytes + count;
    while (bytes < end) {
        // A piece of at most one block takes at most twice its size with its CRs.
        const char* const pieceEnd =
            bytes + std::min<std::size_t>(static_cast<std::size_t>(end - bytes), kOutputBlockSize);
        const char* const out = CopyWithCrLf(bytes, pieceEnd, lines_.get(), last_);
        if (!WriteRaw(lines_.get(), static_cast<std::uint32_t>(out - lines_.get()))) return false;
        bytes = pieceEnd;
    }
    return true;
}

bool FI2File::WriteRaw(const char* bytes, std::uint32_t length) {
    if (replacementOpen_) {
        status_ = replacement_->Write(bytes, length) ? kChannelOk : kIOErrWriteFailed;
        writeRefused_ = status_ != kChannelOk;
        return !writeRefused_;
    }
    if (channel_ == nullptr) return true;
    status_ = channel_->Write(bytes, length, nullptr);
    writeRefused_ = status_ != kChannelOk;
    return !writeRefused_;
}

std::uint32_t FI2File::Read(void* buffer, std::uint32_t n) {
    FlushOutput();
    if (channel_ == nullptr || n < 1) return 0;
    std::uint32_t count = n;
    status_ = channel_->Read(buffer, n, &count);
    return count;
}

bool FI2File::HasError() { return !HasOutput() || status_ != kChannelOk; }

std::uint32_t FI2File::FileSize() {
    if (channel_ == nullptr) return 0;
    std::uint32_t length = 0;
    channel_->Forward4(reinterpret_cast<IOWord>(&length), 0);
    return length;
}

void FI2File::Progress(std::uint32_t current, std::uint32_t total, std::int32_t activity) {
    if (!progressOpen_) {
        const char* phase = PhaseText(activity);
        char title[64];
        std::snprintf(title, sizeof title, "%s %s", phase, "IFC File");
        if (OpenProgressWindow(title) == 0) {
            progressOpen_ = true;
            SetProgressPhase(phase, static_cast<std::int32_t>(total));
        }
        return;
    }
    if (current < total) {
        SetProgressValue(static_cast<std::int32_t>(current));
    } else {
        CloseProgress();
    }
}

bool FI2File::IsAborted() { return IsProgressCancelled(); }

bool FI2File::DecodeCharS(IFC_TextBuffer& text, int c, int) {
    text.AppendChar(static_cast<char>((c & 0xFF) | 0x80));
    return true;
}

bool FI2File::DecodeCharX4(IFC_TextBuffer& text, std::uint8_t o1, std::uint8_t o2,
                           std::uint8_t o3, std::uint8_t o4) {
    if (o1 != 0 || o2 != 0) return false;
    return DecodeCharX2(text, o3, o4);
}

bool FI2File::DecodeCharX2(IFC_TextBuffer& text, std::uint8_t high, std::uint8_t low) {
    // The controls U+0080 to U+009F stand for the host bytes of the same number, as the
    // encoding of a byte whose character the page lacks writes them.
    if (high == 0 && low >= 0x80 && low <= 0x9F) {
        text.AppendChar(static_cast<char>(low));
        return true;
    }
    const CodePageInfo* page = FindCodePage(codePage_);
    if (page == nullptr) return false;
    for (std::uint32_t k = 0; k < page->bytesPerChar; ++k) {
        const std::uint8_t* row = page->conversion != nullptr ? page->conversion[k][high] : nullptr;
        if (row == nullptr) return false;
        const std::uint8_t byte = row[low];
        if (byte == 0) return k > 0;
        text.AppendChar(static_cast<char>(byte));
    }
    // A byte of a single-byte page that stands for another character is a best-fit stand-in.
    if (page->bytesPerChar == 1 &&
        CodePageCharacter(*page, page->conversion[0][high][low]) != ((high << 8) | low)) {
        NoteInexactChar();
    }
    return true;
}

bool FI2File::EncodeChar(const char*& position) {
    const auto byte = static_cast<std::uint8_t>(*position);
    // A byte stands for its character of the code page: 0xE9 for U+00E9, 0x80 for U+20AC. A
    // byte the page gives no character stands for the character of its own number, never for
    // NUL: the decoding reads U+0080 to U+009F back as the bytes of the same number.
    const CodePageInfo* page = FindCodePage(codePage_);
    std::uint16_t character = page != nullptr ? CodePageCharacter(*page, byte) : byte;
    if (character == 0) character = byte;
    WriteCharX2(static_cast<std::uint8_t>(character >> 8),
                static_cast<std::uint8_t>(character & 0xFF));
    return true;
}
