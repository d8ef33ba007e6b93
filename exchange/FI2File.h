// FI2File: the exchange file whose bytes go through the host's file channel and progress window.
#pragma once

#include <array>
#include <cstdint>

#include "addon/io/FileNames.h"
#include "step/file/IFC_File.h"

namespace CIO {
class File;
}

class IFC_FileNameHeader;
class IFC_FileDescriptionHeader;
class IFC_TextBuffer;

// One IFC model in memory with the file it is read from or written to. The toolkit opens, reads,
// writes and closes the file inside Read and Write; between them only the model remains.
// Output is gathered in a buffer of kBufferSize bytes and handed to the channel in blocks, every
// LF going out as CR LF. Text escapes are decoded through code page 1252 and host bytes outside
// plain ASCII are written as "\X2\" characters. Progress goes to the host's progress window,
// and the host's cancel test stops a read, write or check.
class FI2File : public IFC_File {
public:
    static constexpr std::int32_t kBufferSize = 2048;
    // The code page through which characters are decoded and encoded.
    static constexpr std::uint32_t kCodePage = 1252;

    // The store never swaps with a null swap path and thresholds 0 and 0.
    explicit FI2File(const char* swapPath = nullptr, std::uint32_t low = 0,
                     std::uint32_t high = 0);
    ~FI2File() override;

    // Keeps a copy of the record and reads the file of its path (only the HEADER section when
    // headerOnly is set); the toolkit's answer.
    bool Read(const FileNames& names, bool headerOnly);
    // Keeps a copy of the record and writes the model to the file of its path; the toolkit's
    // answer, false also when the last bytes or the closing of the file failed.
    bool Write(const FileNames& names, std::int32_t conformance,
               const IFC_FileNameHeader& fileName, const IFC_FileDescriptionHeader& description,
               bool spaced, bool validate);
    // The record given to the last Read or Write; Open opens the file of its path.
    const FileNames& Names() const noexcept { return names_; }
    void SetNames(const FileNames& names) noexcept { names_ = names; }

    // ---- the channel, called by the toolkit ----
    // Opens a channel on the kept record's path (the argument is only kept as the path).
    bool Open(const char* path, bool forWriting) override;
    // Hands the buffered bytes over, closes the channel and the progress window. False when
    // the last bytes could not be written or the channel could not be closed.
    bool Close() override;
    std::uint32_t Read(void* buffer, std::uint32_t n) override;
    void PutString(const char* text) override;
    void PutChar(char c) override;
    // True without a channel or after a channel operation that failed.
    bool HasError() override;
    std::uint32_t FileSize() override;
    void Progress(std::uint32_t current, std::uint32_t total, std::int32_t activity) override;
    bool IsAborted() override;

    // ---- the text hooks, called by the toolkit ----
    bool DecodeCharS(IFC_TextBuffer& text, int c, int alphabet) override;
    bool DecodeCharX4(IFC_TextBuffer& text, std::uint8_t o1, std::uint8_t o2, std::uint8_t o3,
                      std::uint8_t o4) override;
    bool DecodeCharX2(IFC_TextBuffer& text, std::uint8_t high, std::uint8_t low) override;
    bool EncodeChar(const char*& position) override;

    bool HasChannel() const noexcept { return channel_ != nullptr; }
    std::int32_t Status() const noexcept { return status_; }
    bool IsProgressOpen() const noexcept { return progressOpen_; }

private:
    // Hands the buffered bytes to the channel; false when the channel refused them.
    bool Flush();
    // Writes bytes to the channel when something was written and a channel exists; false when
    // the channel refused them.
    bool WriteRaw(const char* bytes, std::uint32_t length);
    void CloseProgress();

    bool progressOpen_ = false;
    FileNames names_;
    CIO::File* channel_ = nullptr;
    std::int32_t status_ = 0;
    bool written_ = false;
    std::int32_t count_ = 0;
    std::array<char, kBufferSize> buffer_{};
    char last_ = 0;
};
