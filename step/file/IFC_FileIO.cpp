// The byte channel of one exchange file, shared by its reading and writing sides.
#include "step/file/IFC_FileIO.h"

#include <fcntl.h>
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "step/file/IFC_Report.h"
#include "step/values/IFC_String.h"
#include "step/write/IFC_HeaderEntities.h"

namespace {

// Makes the system call again for as long as a signal interrupts it (-1 with errno EINTR): it
// did nothing, and what the signal asked for is seen at the next abort poll.
template <typename Call>
auto MadeAgainOnInterrupt(Call&& call) -> decltype(call()) {
    for (;;) {
        const auto answer = call();
        if (answer != -1 || errno != EINTR) return answer;
    }
}

// The stream of the file, opened as fopen does with mode "w" or "rb", but with an open that a
// signal interrupted made again; null, with errno set, when it cannot be opened.
std::FILE* OpenStream(const char* path, bool forWriting) {
    const int flags = forWriting ? O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC : O_RDONLY | O_CLOEXEC;
    const int descriptor = MadeAgainOnInterrupt([&] { return ::open(path, flags, 0666); });
    if (descriptor < 0) {
        return nullptr;
    }
    // The stream's look at the descriptor's mode is made again too.
    std::FILE* stream = nullptr;
    do {
        stream = ::fdopen(descriptor, forWriting ? "w" : "rb");
    } while (stream == nullptr && errno == EINTR);
    if (stream == nullptr) {
        const int failure = errno;
        ::close(descriptor);
        errno = failure;
    }
    return stream;
}

}  // namespace

IFC_FileIO::IFC_FileIO()
    : fileName_(std::make_unique<IFC_FileNameHeader>()),
      fileDescription_(std::make_unique<IFC_FileDescriptionHeader>()),
      fileSchema_(std::make_unique<IFC_FileSchemaHeader>()) {
    Reset();
}

IFC_FileIO::~IFC_FileIO() {
    Release();
    Reset();
}

bool IFC_FileIO::Open(const char* path, bool forWriting) {
    Close();
    SetPath(path);
    if (path == nullptr) {
        return false;
    }
    stream_ = OpenStream(path, forWriting);
    if (stream_ != nullptr && forWriting) {
        StartOutputBlock();
    }
    return stream_ != nullptr;
}

void IFC_FileIO::StartOutputBlock() {
    if (output_ == nullptr) {
        output_ = std::make_unique_for_overwrite<char[]>(kOutputBlockSize);
    }
    outputUsed_ = 0;
    writing_ = true;
}

bool IFC_FileIO::FinishOutputBlock() noexcept {
    const bool flushed = FlushOutput();
    writing_ = false;
    return flushed;
}

bool IFC_FileIO::Close() {
    if (stream_ == nullptr) {
        return true;
    }
    // Bytes that cannot be handed over make the close fail like a failed flush of the stream.
    const bool flushed = FinishOutputBlock();
    const bool closed = std::fclose(stream_) == 0 && flushed;
    stream_ = nullptr;
    return closed;
}

std::uint32_t IFC_FileIO::Read(void* buffer, std::uint32_t n) {
    if (stream_ == nullptr) {
        return 0;
    }
    // A read that a signal interrupted goes on where it stopped; another failure stays set.
    auto* bytes = static_cast<char*>(buffer);
    std::size_t got = 0;
    for (;;) {
        errno = 0;
        got += std::fread(bytes + got, 1, n - got, stream_);
        if (got == n || std::ferror(stream_) == 0 || errno != EINTR) break;
        std::clearerr(stream_);
    }
    return static_cast<std::uint32_t>(got);
}

void IFC_FileIO::PutString(const char* text) {
    if (text != nullptr && (writing_ || stream_ != nullptr)) {
        PutBytes(text, std::strlen(text));
    }
}

void IFC_FileIO::PutChar(char c) {
    if (writing_ || stream_ != nullptr) {
        PutBytes(&c, 1);
    }
}

void IFC_FileIO::PutBytes(const char* bytes, std::size_t count) {
    ++handOvers_;  // counted generously: a count that moves without a hand-over costs one check
    if (!writing_) {
        std::fwrite(bytes, 1, count, stream_);  // a stream opened for reading
        return;
    }
    if (count > kOutputBlockSize - outputUsed_) {
        FlushOutput();
        if (count >= kOutputBlockSize) {
            HandOverOutput(bytes, count);
            return;
        }
    }
    std::memcpy(output_.get() + outputUsed_, bytes, count);
    outputUsed_ += count;
}

bool IFC_FileIO::FlushOutput() noexcept {
    bool flushed = true;
    ++handOvers_;
    if (outputUsed_ != 0 && writing_) {
        flushed = HandOverOutput(output_.get(), outputUsed_);
    }
    outputUsed_ = 0;
    return flushed;
}

bool IFC_FileIO::HandOverOutput(const char* bytes, std::size_t count) {
    return stream_ != nullptr && std::fwrite(bytes, 1, count, stream_) == count;
}

bool IFC_FileIO::CanFillOutputBlock() const noexcept { return false; }

bool IFC_FileIO::HasError() { return stream_ == nullptr || std::ferror(stream_) != 0; }

std::uint32_t IFC_FileIO::FileSize() {
    if (stream_ == nullptr) {
        return 0;
    }
    FlushOutput();
    // Each look at the stream's position that a signal interrupted is made again.
    const off_t position = MadeAgainOnInterrupt([&] { return ftello(stream_); });
    if (position < 0 || MadeAgainOnInterrupt([&] { return fseeko(stream_, 0, SEEK_END); }) != 0) {
        return 0;
    }
    const off_t end = MadeAgainOnInterrupt([&] { return ftello(stream_); });
    MadeAgainOnInterrupt([&] { return fseeko(stream_, position, SEEK_SET); });
    if (end < 0) {
        return 0;
    }
    return end > static_cast<off_t>(0xFFFFFFFFu) ? 0xFFFFFFFFu : static_cast<std::uint32_t>(end);
}

void IFC_FileIO::Progress(std::uint32_t, std::uint32_t, std::int32_t) {}

bool IFC_FileIO::IsAborted() { return false; }

void IFC_FileIO::Reset() noexcept {
    conformance_ = kConformanceUnknown;
    // A stream still open is closed here, so that no path leaves a file handle behind.
    if (stream_ != nullptr) {
        FlushOutput();
        std::fclose(stream_);
        stream_ = nullptr;
    }
    outputUsed_ = 0;
    writing_ = false;
    delete[] path_;
    path_ = nullptr;
    aborted_ = 0;
    inUse_ = 0;
}

void IFC_FileIO::Release() noexcept {
    if (inUse_ == 0) {
        return;
    }
    Reset();
}

void IFC_FileIO::Claim() noexcept {
    Release();
    inUse_ = 1;
}

void IFC_FileIO::SetPath(const char* path) {
    char* copy = path != nullptr ? IFC_StrDup(path) : nullptr;
    delete[] path_;
    path_ = copy;
}

void IFC_FileIO::ReportIfAborted() const {
    if (aborted_ != 0) {
        IFC_Report(kProcessAborted.code, kProcessAborted.text);
    }
}

void IFC_FileIO::PrepareWrite(std::int32_t conformance, const IFC_FileNameHeader& fileName,
                              const IFC_FileDescriptionHeader& description) {
    Claim();
    conformance_ = conformance;
    *fileName_ = fileName;
    *fileDescription_ = description;
}

void IFC_FileIO::SetHeader(const IFC_FileNameHeader& fileName,
                           const IFC_FileDescriptionHeader& description,
                           const IFC_FileSchemaHeader& schema) {
    *fileName_ = fileName;
    *fileDescription_ = description;
    *fileSchema_ = schema;
}

void IFC_FileIO::SetDescriptionAndSchema(const IFC_FileDescriptionHeader& description,
                                         const IFC_FileSchemaHeader& schema) {
    *fileDescription_ = description;
    *fileSchema_ = schema;
}

void IFC_FileIO::GetFileName(IFC_FileNameHeader& fileName) const { fileName = *fileName_; }

void IFC_FileIO::GetFileDescription(IFC_FileDescriptionHeader& description) const {
    description = *fileDescription_;
}

void IFC_FileIO::GetFileSchema(IFC_FileSchemaHeader& schema) const { schema = *fileSchema_; }

bool IFC_FileIO::CheckHeader() const {
    return fileName_->Check() && fileSchema_->Check() && fileDescription_->Check();
}
