// The byte channel of one exchange file, shared by its reading and writing sides.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>

class IFC_FileNameHeader;
class IFC_FileDescriptionHeader;
class IFC_FileSchemaHeader;

// The channel over the run-time library's buffered files. The reader (IFC_ReadFileBase) and the
// writer (IFC_WriteFileBase) derive from it virtually, so one exchange file has one channel. A
// file class of the add-on replaces the virtual operations to go through the host's channel,
// progress window and abort request. On a closed channel reads answer 0, writes do nothing and
// HasError answers true.
class IFC_FileIO {
public:
    // Conformance codes of the HEADER section's implementation level.
    static constexpr std::int32_t kConformanceClass1 = 0;  // "2;1"
    static constexpr std::int32_t kConformanceClass2 = 1;  // "2;2"
    static constexpr std::int32_t kConformanceUnknown = 2;

    // Bytes gathered before they are handed to the stream of a written file.
    static constexpr std::size_t kOutputBlockSize = 256 * 1024;
    // Progress activities.
    static constexpr std::int32_t kActivityReading = 0;
    static constexpr std::int32_t kActivityWriting = 1;
    static constexpr std::int32_t kActivityChecking = 2;

    IFC_FileIO();
    IFC_FileIO(const IFC_FileIO&) = delete;
    IFC_FileIO& operator=(const IFC_FileIO&) = delete;
    // Releases the channel (closing a stream still open).
    virtual ~IFC_FileIO();

    // Closes through Close, keeps a copy of the path and opens it with mode "w" for writing or
    // "rb" for reading. True when a stream was opened.
    virtual bool Open(const char* path, bool forWriting);
    // True when no stream is open; otherwise closes it and answers whether that succeeded.
    virtual bool Close();
    // Reads up to n bytes into buffer and answers the count; 0 without a stream.
    virtual std::uint32_t Read(void* buffer, std::uint32_t n);
    // Writes a zero-terminated text; nothing without a stream.
    virtual void PutString(const char* text);
    // Writes one character; nothing without a stream.
    virtual void PutChar(char c);
    // True without a stream or when the stream's error indicator is set. Written bytes are
    // gathered in a block of kOutputBlockSize and handed to the stream when it is full and when
    // the file is closed, so an error of writing shows from then on.
    virtual bool HasError();
    // Size of the open file in bytes (at most 0xFFFFFFFF); 0 without a stream.
    virtual std::uint32_t FileSize();
    // Told how far reading, writing or checking has come; counts run up to total.
    virtual void Progress(std::uint32_t current, std::uint32_t total, std::int32_t activity);
    // Answers whether the user asked to abort; the base never does.
    virtual bool IsAborted();

    // Conformance code 2, no stream (one still open is closed), no path, flags clear. The
    // header records are kept.
    void Reset() noexcept;
    // Only when the channel is in use: closes the stream directly, forgets the path, Reset.
    void Release() noexcept;
    // Release, then marks the channel in use.
    void Claim() noexcept;
    // Frees the held path and keeps a copy of `path` (null forgets it).
    void SetPath(const char* path);
    // Reports 20045 when the aborted flag is set.
    void ReportIfAborted() const;

    // The channel holds the HEADER section's three records for as long as it lives. Copies in
    // and out share strings and list bodies.
    // Claim, store the conformance code, and take the given FILE_NAME and FILE_DESCRIPTION;
    // the held FILE_SCHEMA stays as it is.
    void PrepareWrite(std::int32_t conformance, const IFC_FileNameHeader& fileName,
                      const IFC_FileDescriptionHeader& description);
    // Takes all three records (the parser calls it once the header section has been read).
    void SetHeader(const IFC_FileNameHeader& fileName, const IFC_FileDescriptionHeader& description,
                   const IFC_FileSchemaHeader& schema);
    // Takes FILE_DESCRIPTION and FILE_SCHEMA (the header writer calls it).
    void SetDescriptionAndSchema(const IFC_FileDescriptionHeader& description,
                                 const IFC_FileSchemaHeader& schema);
    void GetFileName(IFC_FileNameHeader& fileName) const;
    void GetFileDescription(IFC_FileDescriptionHeader& description) const;
    void GetFileSchema(IFC_FileSchemaHeader& schema) const;
    // Checks FILE_NAME, then FILE_SCHEMA, then FILE_DESCRIPTION, and answers false at the first
    // record that fails (the later ones are then not checked).
    bool CheckHeader() const;

    // The path last opened, or "" when none.
    const char* Path() const noexcept { return path_ != nullptr ? path_ : ""; }
    bool IsOpen() const noexcept { return stream_ != nullptr; }
    bool IsInUse() const noexcept { return inUse_ != 0; }
    bool AbortedFlag() const noexcept { return aborted_ != 0; }
    void SetAbortedFlag(bool aborted) noexcept { aborted_ = aborted ? 1 : 0; }
    std::int32_t ConformanceCode() const noexcept { return conformance_; }
    void SetConformanceCode(std::int32_t code) noexcept { conformance_ = code; }

protected:
    std::FILE* Stream() const noexcept { return stream_; }

    // The writer's fast path, for a channel whose PutString and PutChar are this class's own and
    // whose file is open for writing: the bytes join the output block exactly as PutString would
    // add them, without a call per text.
    void AppendOutput(const char* bytes, std::size_t count) {
        if (count <= kOutputBlockSize - outputUsed_) {
            std::memcpy(output_.get() + outputUsed_, bytes, count);
            outputUsed_ += count;
        } else {
            PutBytes(bytes, count);
        }
    }
    void AppendOutput(char c) {
        if (outputUsed_ < kOutputBlockSize) {
            output_[outputUsed_++] = c;
        } else {
            PutBytes(&c, 1);
        }
    }
    // Room for `count` bytes (at most kOutputBlockSize) at the end of the output block, handing
    // the gathered bytes to the stream first when they do not fit; CommitOutput then keeps the
    // bytes written there.
    char* OutputRoom(std::size_t count) {
        if (count > kOutputBlockSize - outputUsed_) {
            FlushOutput();
        }
        return output_.get() + outputUsed_;
    }
    void CommitOutput(const char* end) noexcept {
        outputUsed_ = static_cast<std::size_t>(end - output_.get());
    }
    // True while a file is open for writing with its output block.
    bool HasOutputBlock() const noexcept { return writing_; }
    // True when the class's PutString and PutChar are this class's own, so that a writer may
    // fill the output block itself; a class that replaces them answers false. The base answers
    // false.
    virtual bool CanFillOutputBlock() const noexcept;
    // Where the gathered bytes go: the base writes them to its stream. A class with a channel
    // of its own replaces it; false when not all of the bytes could be handed over.
    virtual bool HandOverOutput(const char* bytes, std::size_t count);
    // For a class with a channel of its own, once that channel is open for writing: written
    // bytes are gathered in the output block from now on.
    void StartOutputBlock();
    // Hands the gathered bytes over and stops gathering; false when they could not be handed
    // over.
    bool FinishOutputBlock() noexcept;
    // Hands the gathered bytes over; false when not all of them could be written.
    bool FlushOutput() noexcept;

public:
    // How many times written bytes have been handed to the stream. The base's HasError can only
    // change when this count does, so a plain file's writer asks it again only then.
    std::uint64_t OutputHandOvers() const noexcept { return handOvers_; }

protected:

private:
    void PutBytes(const char* bytes, std::size_t count);

    std::FILE* stream_ = nullptr;
    std::unique_ptr<char[]> output_;  // the gathered bytes of a file open for writing
    std::size_t outputUsed_ = 0;
    bool writing_ = false;  // the output block gathers written bytes
    std::uint64_t handOvers_ = 0;
    char* path_ = nullptr;
    std::uint8_t aborted_ = 0;
    std::unique_ptr<IFC_FileNameHeader> fileName_;
    std::unique_ptr<IFC_FileDescriptionHeader> fileDescription_;
    std::unique_ptr<IFC_FileSchemaHeader> fileSchema_;
    std::int32_t conformance_ = kConformanceUnknown;
    std::int32_t inUse_ = 0;
};
