// The check command: read an IFC 1.5.1 file with the toolkit, validate it, report, write it back.
#include "tools/tectora/TectoraCheck.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <new>
#include <optional>

#include "entities/IFC151Exchange.h"
#include "platform/host/HostTerminal.h"
#include "platform/vxroot/RetryOnInterrupt.h"
#include "platform/vxroot/SystemFiles.h"
#include "platform/win32/ReplacementFile.h"
#include "step/file/IFC_File.h"
#include "step/file/IFC_Report.h"
#include "step/store/IFC_InstanceTypeRegistry.h"
#include "step/write/IFC_HeaderEntities.h"

namespace {

constexpr const char* kOtherSchema = "The file does not belong to the IFC-schema !";

// Routes toolkit messages into a log of the command's own for as long as it lives.
class LogScope {
public:
    LogScope() : previousLog_(IFC_SetMessageLog(&log_)), previousHook_(IFC_MessageHook) {
        IFC_MessageHook = nullptr;
    }
    LogScope(const LogScope&) = delete;
    LogScope& operator=(const LogScope&) = delete;
    ~LogScope() {
        IFC_MessageHook = previousHook_;
        IFC_SetMessageLog(previousLog_);
    }
    const IFC_MessageLog& Log() const { return log_; }

private:
    IFC_MessageLog log_;
    IFC_MessageLog* previousLog_;
    IFC_MessageHookFn previousHook_;
};

// False when the path names something other than a regular file: a named pipe or a device, whose
// open or first read may wait for ever, is looked at through an open that does not wait, and is
// never read. A path that cannot be opened at all is left to the read, which reports it.
bool IsRegularOrMissing(const char* path) {
    const int descriptor = SystemFiles::OpenRegularFile(path, O_RDONLY);
    if (descriptor >= 0) CloseOnce(descriptor);
    return descriptor >= 0 || (errno != EINVAL && errno != EISDIR);
}

// The checked file shows its progress on the terminal, as the host's progress window, takes an
// interrupt as the user's cancel request, reads through the counted read calls and writes into
// a replacement file through its descriptor.
class CheckedFile : public IFC_File {
public:
    // A write goes into `into` (null: into the file its path names, as the toolkit opens it).
    void WriteInto(ReplacementFile* into) { replacement_ = into; }

    bool Open(const char* path, bool forWriting) override {
        readFailed_ = false;
        if (!forWriting && !IsRegularOrMissing(path)) {
            notRegular_ = true;
            return false;
        }
        if (!forWriting || replacement_ == nullptr) return IFC_FileIO::Open(path, forWriting);
        Close();
        SetPath(path);
        writeFailed_ = false;
        replacementOpen_ = true;
        StartOutputBlock();
        return true;
    }
    // The replacement file stays open: its owner flushes it and moves it into place.
    bool Close() override {
        if (!replacementOpen_) return IFC_FileIO::Close();
        const bool flushed = FinishOutputBlock() && !writeFailed_;
        replacementOpen_ = false;
        return flushed;
    }
    bool HasError() override {
        if (replacementOpen_) return writeFailed_;
        return readFailed_ || IFC_FileIO::HasError();
    }
    // A read of the file counts as a read call, which a test may make fail or interrupt
    // (SystemFiles); an interrupted one is made again.
    using IFC_File::Read;
    std::uint32_t Read(void* buffer, std::uint32_t n) override {
        while (SystemFiles::TakeCallFailure(SystemFiles::FileCallKind::Read)) {
            if (errno == EINTR) continue;
            readFailed_ = true;
            return 0;
        }
        return IFC_FileIO::Read(buffer, n);
    }

    void Progress(std::uint32_t current, std::uint32_t total, std::int32_t activity) override {
        if (!progressOpen_) {
            const char* phase = activity == kActivityReading    ? "Reading"
                                : activity == kActivityWriting  ? "Writing"
                                : activity == kActivityChecking ? "Checking"
                                                                : "Default";
            progress_.Open(std::string(phase) + " IFC File");
            progress_.Phase(phase, static_cast<std::int32_t>(total));
            progressOpen_ = true;
        } else if (current < total) {
            progress_.Value(static_cast<std::int32_t>(current));
        } else {
            progress_.Close();
            progressOpen_ = false;
        }
    }
    bool IsAborted() override { return PollInterrupt(); }
    ~CheckedFile() override { progress_.Close(); }
    // True once an open for reading found something other than a regular file at the path.
    bool IsNotRegular() const { return notRegular_; }

protected:
    bool HandOverOutput(const char* bytes, std::size_t count) override {
        if (!replacementOpen_) return IFC_FileIO::HandOverOutput(bytes, count);
        writeFailed_ = writeFailed_ || !replacement_->Write(bytes, count);
        return !writeFailed_;
    }

private:
    TerminalProgress progress_{TerminalProgress::ErrorTerminal()};
    bool progressOpen_ = false;
    ReplacementFile* replacement_ = nullptr;
    bool replacementOpen_ = false;  // a write is going into replacement_
    bool writeFailed_ = false;      // bytes of that write did not reach it
    bool readFailed_ = false;       // a read of the file open failed
    bool notRegular_ = false;       // the path to read names no regular file
};

// The report log leaves out the warning about escaped special characters and the note that
// no more messages are filtered; the counts of the summary keep them.
bool IsShownInReport(const char* text) {
    return std::strstr(text, "Warning   10031:") == nullptr &&
           std::strstr(text, "No More Filtered Messages") == nullptr;
}

void AppendLog(const IFC_MessageLog& log, std::string& out) {
    for (std::uint32_t i = 0; i < log.MessageCount(); ++i) {
        const char* text = log.Message(i).Text();
        if (text != nullptr && IsShownInReport(text)) {
            out += text;
            out += '\n';
        }
    }
}

// Writes the model into a new file beside the target, as a save does, and moves it over the
// target only after the whole file was written and flushed: a link is written through to the
// file it names, whose mode, owner and extended attributes the new file takes, and a target
// marked read-only or one the user may not write is refused. A file written with less access
// than the target had, or whose folder could not be flushed after the move, gets a warning line
// in notes; a new file that could not be removed after a failure is named there.
bool WriteModel(CheckedFile& file, const std::string& path, std::string& notes) {
    IFC_FileNameHeader fileName;
    IFC_FileDescriptionHeader description;
    file.GetFileName(fileName);
    file.GetFileDescription(description);
    std::optional<ReplacementFile> replacement = ReplacementFile::Create(path);
    if (!replacement) {
        // ReplacementFile answers EINVAL for a named pipe or a device.
        notes += "<" + path + "> cannot be replaced: " +
                 (errno == EINVAL ? "it is not a regular file" : std::strerror(errno)) + "!\n";
        return false;
    }
    file.WriteInto(&*replacement);
    const bool written = file.Write(replacement->Path().c_str(), IFC_FileIO::kConformanceClass1,
                                    fileName, description, true, false);
    file.WriteInto(nullptr);
    if (!written || !replacement->Commit()) {
        if (!replacement->Discard()) {
            notes += "The new file <" + replacement->Path() + "> could not be removed!\n";
        }
        return false;
    }
    if (!replacement->IsAccessKept()) {
        notes += "Warning: <" + path +
                 "> could not keep all the access it had: it is written with less!\n";
    }
    for (const std::string& name : replacement->AttributesNotKept()) {
        notes += name.empty() ? "Warning: <" + path +
                                    "> could not keep its extended attributes: they could not be "
                                    "listed!\n"
                              : "Warning: <" + path + "> could not keep its extended attribute " +
                                    name + ": it is written without it!\n";
    }
    if (!replacement->IsFolderFlushed()) {
        notes += "Warning: the folder of <" + path +
                 "> could not be flushed to the disk: the file is written, but a crash may undo "
                 "it!\n";
    }
    return true;
}

// The instances of the model: those made by the toolkit for derived values (as validation
// does) and deleted ones are not counted, as they are not written either.
std::uint32_t ModelInstanceCount(IFC_File& file) {
    std::uint32_t count = 0;
    for (const IFC_Instance* i = file.LeastRecent(); i != nullptr; i = IFC_File::Newer(*i)) {
        if (!i->HasFlag(IFC_Instance::kDerived) && !i->IsDeleted()) {
            ++count;
        }
    }
    return count;
}

enum class CheckOutcome {
    Checked,
    NotOpened,
    NotRegular,
    OtherSchema,
    Incomplete,
    Cancelled,
    NotWritten,
    OutOfMemory
};

// Reads the file whole and writes the model when asked. A read answers failure both when the
// file was not taken in whole (cut short, no DATA section, records past repair, a read of the
// disk that failed, even after the end) and when the model read whole does not validate; only
// the first is a failed read, decided as the open decides it (HasReadAll), after which nothing
// is written. A model with errors is reported and written as it was read.
CheckOutcome ReadAndWrite(CheckedFile& file, const CheckOptions& options, std::string& notes) {
    if (!file.Read(options.input.c_str(), true)) {
        if (file.IsNotRegular()) return CheckOutcome::NotRegular;
        return file.AbortedFlag() ? CheckOutcome::Cancelled : CheckOutcome::NotOpened;
    }
    if (!file.CheckSchema()) return CheckOutcome::OtherSchema;
    file.Read(options.input.c_str(), false);
    if (file.AbortedFlag()) return CheckOutcome::Cancelled;
    if (!file.HasReadAll()) return CheckOutcome::Incomplete;
    if (!options.output.empty() && !WriteModel(file, options.output, notes)) {
        return file.AbortedFlag() ? CheckOutcome::Cancelled : CheckOutcome::NotWritten;
    }
    return CheckOutcome::Checked;
}

// ReadAndWrite, where a model too large for the memory is a failure with a reason, as an open
// of it answers, rather than the end of the run.
CheckOutcome ReadAndWriteInMemory(CheckedFile& file, const CheckOptions& options,
                                  std::string& notes) {
    try {
        return ReadAndWrite(file, options, notes);
    } catch (const std::bad_alloc&) {
        return CheckOutcome::OutOfMemory;
    }
}

// Says why the check failed, after the toolkit's messages, and that the output was not written.
void AppendOutcome(CheckOutcome outcome, const CheckOptions& options, std::string& out) {
    switch (outcome) {
        case CheckOutcome::Checked:
        case CheckOutcome::NotOpened:
            break;
        case CheckOutcome::NotRegular:
            out += "<" + options.input + "> is not a regular file: it is not read!\n";
            break;
        case CheckOutcome::OtherSchema:
            out += kOtherSchema;
            out += '\n';
            break;
        case CheckOutcome::Incomplete:
            out += "The file was not read completely!\n";
            break;
        case CheckOutcome::Cancelled:
            out += "The check was cancelled!\n";
            break;
        case CheckOutcome::OutOfMemory:
            out += "There is not enough memory for the check!\n";
            break;
        case CheckOutcome::NotWritten:
            out += "The model could not be written to <" + options.output + ">!\n";
            return;
    }
    if (outcome != CheckOutcome::Checked && !options.output.empty()) {
        out += "Nothing was written to <" + options.output + ">!\n";
    }
}

int RunCheckOn(const CheckOptions& options, std::string& out) {
    LogScope scope;
    CheckedFile file;
    std::string notes;
    const CheckOutcome outcome = ReadAndWriteInMemory(file, options, notes);
    AppendLog(scope.Log(), out);
    out += notes;
    AppendOutcome(outcome, options, out);
    char summary[96];
    std::snprintf(summary, sizeof summary, "instances: %u, errors: %u, warnings: %u\n",
                  static_cast<unsigned>(ModelInstanceCount(file)),
                  static_cast<unsigned>(scope.Log().ErrorCount()),
                  static_cast<unsigned>(scope.Log().WarningCount()));
    out += summary;
    if (outcome != CheckOutcome::Checked) return 1;
    return scope.Log().ErrorCount() != 0 ? 2 : 0;
}

}  // namespace

int RunCheck(const CheckOptions& options, std::string& out) {
    IFC_InstallIfc151Exchange();
    const int exitCode = RunCheckOn(options, out);
    // The instance types outlive every file; the command is the last to use them.
    IFC_InstanceTypeRegistry::Free();
    return exitCode;
}
