// FI2File: the exchange file whose bytes go through the host's file channel and progress window.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "addon/io/FileNames.h"
#include "exchange/file/FilePrecision.h"
#include "step/file/IFC_File.h"

namespace CIO {
class File;
}

class IFC_FileNameHeader;
class IFC_FileDescriptionHeader;
class IFC_TextBuffer;
class ReplacementFile;

// One IFC model in memory with the file it is read from or written to. The toolkit opens, reads,
// writes and closes the file inside Read and Write; between them only the model remains.
// Written bytes are gathered in the channel's output block (IFC_FileIO::kOutputBlockSize), which
// the writer fills directly, and handed to the host's channel a block at a time, every LF not
// preceded by CR going out as CR LF. After a channel write has failed nothing more is written
// and the failure stays until the next Open. Text escapes are decoded through code page 1252 and
// host bytes outside plain ASCII are written as "\X2\" characters. Progress goes to the host's
// progress window, and the host's cancel test stops a read, write or check.
class FI2File : public IFC_File {
public:
    // The code page through which characters are decoded and encoded: the host's, unless the
    // file is set to another.
    static constexpr std::uint32_t kCodePage = 1252;

    // The store never swaps with a null swap path and thresholds 0 and 0.
    explicit FI2File(const char* swapPath = nullptr, std::uint32_t low = 0,
                     std::uint32_t high = 0);
    ~FI2File() override;

    // Keeps a copy of the record and reads the file of its path (only the HEADER section when
    // headerOnly is set); the toolkit's answer. A whole read measures the decimals of the
    // file's coordinates and directions, and their resolution.
    bool Read(const FileNames& names, bool headerOnly);
    // The resolution of the coordinates and directions of the file last read whole.
    const FileResolution& Resolution() const noexcept { return resolution_; }
    // Their decimals, measured by the last whole read; none before one.
    const std::optional<FileDecimals>& ReadDecimals() const noexcept { return decimals_; }
    // Keeps a copy of the record and writes the model to the file of its path; the toolkit's
    // answer, false also when the last bytes or the closing of the file failed.
    bool Write(const FileNames& names, std::int32_t conformance,
               const IFC_FileNameHeader& fileName, const IFC_FileDescriptionHeader& description,
               bool spaced, bool validate);
    // The same, the bytes going into the replacement file through the descriptor it was made
    // with (no file is opened by name), which stays open for the caller to commit; the record
    // kept is that of the file it replaces. False also when a write to it failed.
    bool Write(ReplacementFile& into, const FileNames& names, std::int32_t conformance,
               const IFC_FileNameHeader& fileName, const IFC_FileDescriptionHeader& description,
               bool spaced, bool validate);
    // The record given to the last Read or Write, its name and path copied into buffers of the
    // file's own, so that it outlives the caller's; Open opens the file of its path.
    const FileNames& Names() const noexcept { return names_; }
    void SetNames(const FileNames& names);

    // ---- the channel, called by the toolkit ----
    // Opens a channel on the kept record's path (the argument is only kept as the path); while
    // a Write into a replacement file runs, writing goes to that file instead.
    bool Open(const char* path, bool forWriting) override;
    // Hands the buffered bytes over, closes the channel and the progress window. False when
    // any bytes could not be written or the channel could not be closed.
    bool Close() override;
    std::uint32_t Read(void* buffer, std::uint32_t n) override;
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

    // Sets the code page of the file's characters by its number in the code-page table; a
    // number of no row decodes no character escape.
    void SetCodePage(std::uint32_t number) noexcept { codePage_ = number; }
    std::uint32_t CodePage() const noexcept { return codePage_; }

    bool HasChannel() const noexcept { return channel_ != nullptr; }
    std::int32_t Status() const noexcept { return status_; }
    bool IsProgressOpen() const noexcept { return progressOpen_; }

protected:
    // True for an FI2File itself, whose PutString and PutChar are the channel base's.
    bool CanFillOutputBlock() const noexcept override;
    // Hands gathered bytes to the channel with their line ends as CR LF; true without a
    // channel, false when the channel refused them or refused an earlier write.
    bool HandOverOutput(const char* bytes, std::size_t count) override;

private:
    // Writes bytes to the replacement file or the channel when there is one; false when they
    // were refused.
    bool WriteRaw(const char* bytes, std::uint32_t length);
    // A channel is open, or a replacement file is being written.
    bool HasOutput() const noexcept { return channel_ != nullptr || replacementOpen_; }
    void CloseProgress();

    std::uint32_t codePage_ = kCodePage;
    FileResolution resolution_;
    std::optional<FileDecimals> decimals_;
    bool progressOpen_ = false;
    FileNames names_;  // its texts point into the buffers below, or are null
    std::string name_;
    std::string path_;
    CIO::File* channel_ = nullptr;
    ReplacementFile* replacement_ = nullptr;  // the file a Write writes into, else null
    bool replacementOpen_ = false;            // Open took the replacement file as its output
    std::int32_t status_ = 0;
    bool writeRefused_ = false;      // the channel refused a write since the last Open
    std::unique_ptr<char[]> lines_;  // the bytes of one hand-over with their CR LF line ends
    char last_ = 0;                  // the last byte handed over
};
