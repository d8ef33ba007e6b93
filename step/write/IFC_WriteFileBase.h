// The writing side's base: separators and layout, record openings and the STRING encoder.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#include "step/file/IFC_FileIO.h"
#include "step/write/DigitText.h"
#include "step/write/IFC_RealTextCache.h"
#include "step/write/RealText.h"

class IFC_FileNameHeader;
class IFC_FileDescriptionHeader;

// Decides where separators and blanks go and encodes STRING characters with the ISO 10303-21
// escapes. Every value writer follows the separator protocol: WriteSeparator before each value
// writes nothing for the first value of a list and "," (compact) or ", " (spaced) after that.
// Whatever opens a list clears the parameter-written flag after its "("; a closed aggregate or
// typed value leaves it set. No line break is written inside a record.
class IFC_WriteFileBase : public virtual IFC_FileIO {
public:
    IFC_WriteFileBase() noexcept = default;
    ~IFC_WriteFileBase() override;

    // Hook for a byte that may not stand unescaped: an override that answers true has written
    // the character itself and may move `position` to the last byte of a multi-byte character.
    // The base declines, and the encoder writes "\X\" and two hexadecimal digits.
    virtual bool EncodeChar(const char*& position);

    // Clears the parameter-written, spaced and active flags.
    void ClearState() noexcept;
    // Clears the state when active, prepares the channel (conformance code and the FILE_NAME
    // and FILE_DESCRIPTION records, closing any stream left open), marks the writer active and
    // takes the layout.
    void BeginWrite(std::int32_t conformance, const IFC_FileNameHeader& fileName,
                    const IFC_FileDescriptionHeader& description, bool spaced);
    // Clears the state when active and releases the channel.
    void EndWrite();

    // Opens an entity record: "#n" and "=" (" = " spaced) when n is not 0, then the name and
    // "(" (" (" spaced). With n = 0 it opens a header entity.
    void BeginEntity(std::uint32_t instanceNumber, const char* name);
    // Opens an external-mapping record: "#n=(" (spaced "#n = (") or a bare "(" when n is 0.
    void BeginExternalInstance(std::uint32_t instanceNumber);
    // Opens a user-defined record: "#n" and "=" (" = " spaced).
    void BeginUserDefinedInstance(std::uint32_t instanceNumber);
    // Closes a record: clears the parameter-written flag and writes ");\n".
    void EndEntity();

    // The separator protocol: nothing before the first value of a list, then "," or ", ".
    void WriteSeparator() {
        if (paramWritten_ == 0) {
            paramWritten_ = 1;
            return;
        }
        if (direct_ != 0) {
            char* at = OutputRoom(2);
            at[0] = ',';
            at[1] = ' ';
            CommitOutput(at + 1 + spaced_);
        } else {
            PutString(spaced_ != 0 ? ", " : ",");
        }
    }
    // Writes a text and a character through the channel: straight into its output block in
    // direct mode, through PutString and PutChar otherwise.
    void Put(const char* text) {
        if (direct_ != 0) {
            if (text != nullptr) {
                PutDirect(text);
            }
        } else {
            PutString(text);
        }
    }
    void Put(char c) {
        if (direct_ != 0) {
            AppendOutput(c);
        } else {
            PutChar(c);
        }
    }
    // Writes a text whose zero terminator stands at text[length].
    void Put(const char* text, std::size_t length) {
        if (direct_ != 0) {
            AppendOutput(text, length);
        } else {
            PutString(text);
        }
    }

    // Direct mode lets the writer fill the channel's output block itself. Only the owner of a
    // channel whose PutString and PutChar are the base's may turn it on, and only while its
    // file is open for writing; it is off otherwise (and after ClearState).
    // Turning it on also starts an empty table of REAL texts for the write (none when it cannot
    // be had; the texts are then made each time).
    void SetDirectOutput(bool direct) noexcept;
    bool IsDirectOutput() const noexcept { return direct_ != 0; }

    // Direct mode only: room for `count` bytes (at most kOutputBlockSize) at the end of the
    // output block. A value writer fills it from SeparatorInto on and ends with CommitValue;
    // bytes stored past the committed end are not written.
    char* DirectRoom(std::size_t count) { return OutputRoom(count); }
    // Stores the separator the next value needs at `at` (two bytes of room) and answers where
    // the value goes. The parameter-written flag is left for CommitValue.
    char* SeparatorInto(char* at) const noexcept {
        at[0] = ',';
        at[1] = ' ';
        return paramWritten_ != 0 ? at + 1 + spaced_ : at;
    }
    // Keeps the bytes of the room up to `end` as a written value.
    void CommitValue(const char* end) noexcept {
        paramWritten_ = 1;
        CommitOutput(end);
    }
    // Keeps the bytes of the room up to `end` as they are.
    void CommitDirect(const char* end) noexcept { CommitOutput(end); }
    // Writes a value of a fixed text ("$", ".T.") with its separator; `length` is at most 8.
    void WriteValueText(const char* text, std::size_t length) {
        if (direct_ == 0) {
            WriteSeparator();
            PutString(text);
            return;
        }
        char* at = SeparatorInto(OutputRoom(2 + 8));
        std::memcpy(at, text, length);
        CommitValue(at + length);
    }
    // Writes a REAL value through the quick text in direct mode and answers true; answers false,
    // having written nothing, when the mode is off or the value has no quick text (the unset
    // value included).
    bool WriteRealQuick(double value) {
        if (direct_ == 0) {
            return false;
        }
        char* at = SeparatorInto(OutputRoom(2 + kRealQuickRoom));
        const std::size_t length = FormatRealInRoom(value, at);
        if (length == 0) {
            return false;
        }
        CommitValue(at + length);
        return true;
    }
    // FormatRealQuickInRoom, through the write's table of REAL texts when there is one.
    std::size_t FormatRealInRoom(double value, char* room) noexcept {
        return realTexts_ != nullptr ? realTexts_->Format(value, room)
                                     : FormatRealQuickInRoom(value, room);
    }
    // Writes a reference as a value: "#" and the number, or "$" when it leads nowhere.
    void WriteReference(bool live, std::uint32_t instanceNumber) {
        if (direct_ == 0) {
            WriteSeparator();
            if (live) {
                WriteInstanceNumber(instanceNumber);
            } else {
                PutChar('$');
            }
            return;
        }
        char* at = SeparatorInto(OutputRoom(4 + ifc_digits::kUnsigned32Room));
        if (!live) {
            *at = '$';
            CommitValue(at + 1);
            return;
        }
        *at = '#';
        CommitValue(ifc_digits::WriteUnsigned32(at + 1, instanceNumber));
    }

    // Writes the characters of a STRING value: apostrophes doubled, backslashes doubled,
    // printable bytes as they are and every other byte through EncodeChar or as "\X\hh".
    // Reports 10031 when any byte went out as "\X\hh".
    void WriteStringText(const char* text);
    // Writes a STRING value: the separator, then "'", the characters as WriteStringText writes
    // them and "'"; "$" for a null text.
    void WriteQuotedString(const char* text);
    // Writes "\P" + letter + "\" for a page above 0, then "\S\" and the character.
    void WriteCharS(char c, int page);
    // Writes "\X2\hhhh\X0\".
    void WriteCharX2(std::uint8_t high, std::uint8_t low);
    // Writes "\X4\hhhhhhhh\X0\".
    void WriteCharX4(std::uint8_t o1, std::uint8_t o2, std::uint8_t o3, std::uint8_t o4);

    // Writes the HEADER section: FILE_DESCRIPTION with the implementation level of the
    // conformance code ("2;1" for code 0, "2;2" otherwise), FILE_NAME, and FILE_SCHEMA naming
    // exactly `schemaName`, each followed by a progress step. Stops at the first channel error.
    void WriteHeader(const char* schemaName, std::uint32_t progressTotal);

    bool IsParamWritten() const noexcept { return paramWritten_ != 0; }
    void SetParamWritten(bool written) noexcept { paramWritten_ = written ? 1 : 0; }
    bool IsSpaced() const noexcept { return spaced_ != 0; }
    void SetSpaced(bool spaced) noexcept { spaced_ = spaced ? 1 : 0; }
    bool IsWriteActive() const noexcept { return active_ != 0; }

    // Writes "#" and the instance number.
    void WriteInstanceNumber(std::uint32_t instanceNumber) {
        if (direct_ != 0) {
            char* at = OutputRoom(1 + ifc_digits::kUnsigned32Room);
            *at = '#';
            CommitOutput(ifc_digits::WriteUnsigned32(at + 1, instanceNumber));
            return;
        }
        WriteInstanceNumberThroughChannel(instanceNumber);
    }

private:
    void WriteInstanceNumberThroughChannel(std::uint32_t instanceNumber);
    static constexpr std::size_t kShortText = 32;
    // Direct mode: a short text (a name, a keyword) is copied as it is read; a longer one is
    // measured and appended.
    void PutDirect(const char* text) {
        char* at = OutputRoom(kShortText);
        for (std::size_t i = 0; i < kShortText; ++i) {
            if (text[i] == '\0') {
                CommitOutput(at + i);
                return;
            }
            at[i] = text[i];
        }
        CommitOutput(at + kShortText);
        PutDirectPastShortText(text);
    }
    // Appends what follows the first kShortText bytes of a longer text. Kept out of line: where
    // PutDirect is inlined for a short constant text, the compiler would otherwise see a read
    // past its end on the path it cannot rule out.
    void PutDirectPastShortText(const char* text);

    std::unique_ptr<IFC_RealTextCache> realTexts_;  // while direct mode is on
    std::uint8_t paramWritten_ = 0;
    std::uint8_t spaced_ = 0;
    std::uint8_t active_ = 0;
    std::uint8_t direct_ = 0;
};
