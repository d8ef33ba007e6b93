// The ISO 10303-21 scanner: cuts an exchange file into tokens, recovering from errors.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "step/file/IFC_TextBuffer.h"
#include "step/read/IFC_ReadFileBase.h"

// Token codes.
enum class IFC_TokenKind : std::int32_t {
    Invalid = 0,  // no token could be read
    EndOfFile = 1,
    OpenParen = 2,
    CloseParen = 3,
    Semicolon = 4,
    Dollar = 5,
    Star = 6,
    Comma = 7,
    Equal = 8,
    Slash = 9,
    String = 10,
    Binary = 11,
    InstanceName = 12,
    Enumeration = 13,
    Integer = 14,
    Real = 15,
    Keyword = 16,
    IsoStart = 17,  // "ISO-10303-21;"
    IsoEnd = 18,    // "END-ISO-10303-21;"
    Scope = 19,     // "&SCOPE"
    EndScope = 20,  // "ENDSCOPE"
    Header = 21,    // "HEADER;"
    Data = 22,      // "DATA;"
    EndSec = 23,    // "ENDSEC;"
};

// The current token. Its text (strings, binaries, enumerations, keywords) lives in the
// tokenizer and stays valid until the next token is read.
struct IFC_Token {
    IFC_TokenKind kind = IFC_TokenKind::Invalid;
    std::uint32_t line = 0;
    std::uint32_t column = 0;
    std::int32_t integer = 0;
    double real = 0.0;
    std::uint32_t instanceNumber = 0;
    std::uint8_t userDefined = 0;  // keyword written with a leading "!"
    std::string_view text;
    // A String whose text lost characters in decoding (a blank or a best-fit stand-in): its
    // characters between the apostrophes exactly as the file has them. Empty otherwise.
    std::string_view kept;
};

// Reads the file through the channel in large blocks and classifies bytes by table. Line feeds,
// carriage returns and SUB are never returned as characters; names, keywords, enumerations and
// hexadecimal digits are upper-cased (ASCII only). Every lexical error is reported with its
// code and position and scanning goes on: a failed token costs the character after it, and
// after four failed attempts the token is Invalid. Positions: lines count from 1, columns from
// 1 on every line (the column of the last character taken from the file).
class IFC_Tokenizer : public IFC_ReadFileBase {
public:
    static constexpr std::uint32_t kBlockSize = 256 * 1024;
    static constexpr int kPushBackDepth = 20;
    // Bytes behind the data of a block: a zero that ends every scan, and room for the scans that
    // load a word or a vector of bytes at once.
    static constexpr std::uint32_t kBlockPadding = 32;

    IFC_Tokenizer();
    ~IFC_Tokenizer() override;

    // Closes any reading, begins a new one, opens `path` through the channel and reads the
    // first token. On failure reports 20029 and answers false.
    bool Open(const char* path);
    // The channel's own Open (a path and whether to write) stays callable beside the reader's.
    using IFC_FileIO::Open;
    // Ends the reading: closes the file when the tokenizer opened it (answering whether that
    // succeeded) and frees the buffer. True when nothing was open. (Named apart from the
    // channel's Close, which it uses.)
    bool CloseInput();
    // CloseInput, then ends the reading context.
    bool Finish();

    // Reads the next token into the current token.
    void NextToken();
    const IFC_Token& Token() const noexcept { return token_; }
    // True when the current token has `kind`; otherwise reports 20038 at the token's start.
    // The token is not consumed either way.
    bool Expect(IFC_TokenKind kind) {
        if (token_.kind == kind) {
            return true;
        }
        ReportUnexpectedToken(kind);
        return false;
    }
    // Describes the current token for messages; valid until the next call.
    const char* TokenText();
    // Error recovery: searches the next instance name followed by "=", makes it the current
    // token and arranges that the next NextToken delivers "=". Reports 10009 when found;
    // false when the input ended first. With `sectionEnds`, a "ENDSEC;" met first ends the
    // search as well: it becomes the current token (false).
    bool Resync(bool sectionEnds = false);

    // Report with the lead-in "<path>, line L, column C: " at the current position or at the
    // start of the current token.
    void ReportAtPosition(int code, const char* text);
    void ReportAtToken(int code, const char* text);

    // The next character (-1 at the end of input), upper-cased unless `raw`.
    int GetChar(bool raw) {
        int c;
        if (pushCount_ > 0) {
            c = pushBack_[--pushCount_];
        } else {
            c = NextByte();
        }
        return raw || c < 0 ? c : kUpperTable[c];
    }

    std::uint32_t Line() const noexcept { return line_; }
    std::uint32_t Column() const noexcept;
    bool IsReading() const noexcept { return reading_ != 0; }
    // True when a read of the channel failed since the last Open (reported as 20058): the input
    // ended there, short of the file's end.
    bool HasReadFailed() const noexcept { return readFailed_ != 0; }
    // True when the last Open could not open the file (reported as 20029).
    bool HasOpenFailed() const noexcept { return openFailed_ != 0; }

protected:
    // A file offset that names no byte of the input.
    static constexpr std::uint64_t kNoOffset = ~std::uint64_t{0};

    // Where in the file the "#" of the current token, an instance name, lies; kNoOffset for
    // another token and when the "#" has left the block.
    std::uint64_t InstanceNameStart() const noexcept;
    // Begins keeping the input as it stands from the file offset `from` on (the text of the
    // record being read, in case the parser drops it), across refills of the block; what was
    // kept before is let go. False, keeping nothing, when `from` has left the block.
    bool BeginKeeping(std::uint64_t from);
    // Ends keeping: the bytes from its start up to the current position (empty when nothing was
    // kept).
    std::string EndKeeping();

    // The descriptions of the token kinds used by Expect ("a semicolon", ...).
    static const char* Describe(IFC_TokenKind kind) noexcept;

    // Reads a list element of the common form (an instance name, a number, "$", "*", a plain
    // string or an upper-case enumeration) and the comma or closing parenthesis right behind it
    // in one step, when the current token is a comma or opening parenthesis and the block holds
    // both. The number goes to the token's value field, a text (a view of the block, valid until
    // the next token is read) to `text`, and the token becomes that comma or parenthesis, with
    // the state reading them one by one leaves. Answers the element's token kind, or Invalid
    // with nothing read.
    // Reads "=", a keyword and "(" in one step when the current token is an instance name read
    // with the "=" behind it pushed back, the block holds all three right behind each other and
    // the keyword is in upper case and none of the file's own. The keyword goes to `keyword` (a
    // view of the block, valid until the next token is read) and the token becomes the "(",
    // with the state reading them token by token leaves. False with nothing read otherwise.
    bool TakeStraightRecordStart(std::string_view& keyword) {
        if (pushCount_ != 1 || pushBack_[0] != '=' || resync_ != 0 || buffer_ == nullptr ||
            cur_ == buffer_.get() || cur_[-1] != '=') {
            return false;
        }
        return TakeStraightRecordStartAt(cur_, keyword);
    }

    // Reads ";", a line feed and the next record's instance name in one step when the current
    // token is the ")" closing a record read with nothing pushed back and the block holds
    // ";\n#N=" right behind it. The line feed is counted and reported as reading it does, and
    // the token becomes the instance name, with the "=" behind it pushed back, as reading them
    // token by token leaves it. False with nothing read otherwise.
    bool TakeStraightRecordEnd() {
        if (pushCount_ != 0 || resync_ != 0 || buffer_ == nullptr ||
            token_.kind != IFC_TokenKind::CloseParen || cur_[0] != ';' || cur_[1] != '\n' ||
            cur_[2] != '#') {
            return false;
        }
        return TakeStraightRecordEndAt(cur_ + 2);
    }

    // The value fields that value tokens leave in the current token: the last real, integer and
    // instance name read.
    struct ValueTrail {
        double real = 0.0;
        std::int32_t integer = 0;
        std::uint32_t instanceNumber = 0;
    };
    ValueTrail TokenValues() const noexcept {
        return ValueTrail{token_.real, token_.integer, token_.instanceNumber};
    }
    // Where a record's keyword begins in the block when the current token is an instance name
    // read with the "=" right behind it pushed back, so that the record can be read straight
    // from the block; null otherwise. Nothing is read.
    const std::uint8_t* StraightRecordKeyword() const noexcept {
        if (pushCount_ != 1 || pushBack_[0] != '=' || resync_ != 0 || buffer_ == nullptr ||
            cur_ == buffer_.get() || cur_[-1] != '=') {
            return nullptr;
        }
        return cur_;
    }
    // Ends a record read straight from the block up to `closeParen`, the ")" closing its
    // parameter list, which lies on the current line, with `values` left in the token's value
    // fields. `hash` and `equal` are the "#" and "=" of ";", a line break, "#", `nextNumber`
    // (not 0, up to eight digits) and "=" right behind the parenthesis, which are then taken
    // as reading them token by token takes them; without them (null) the token becomes the
    // parenthesis. Either way the state is the one reading the record token by token leaves.
    void EndStraightRecord(const std::uint8_t* closeParen, const ValueTrail& values,
                           const std::uint8_t* hash, const std::uint8_t* equal,
                           std::uint32_t nextNumber) {
        token_.real = values.real;
        token_.integer = values.integer;
        token_.text = {};
        token_.userDefined = 0;
        if (equal != nullptr) {
            // The line feed is read first, as the careful path reads it; the "=" is read and
            // pushed back.
            cur_ = hash;
            NewLine();
            token_.kind = IFC_TokenKind::InstanceName;
            token_.instanceNumber = nextNumber;
            token_.line = line_;
            token_.column = ColumnBehind(hash + 1);
            pushBack_[0] = '=';
            pushCount_ = 1;
            cur_ = equal + 1;
            return;
        }
        token_.kind = IFC_TokenKind::CloseParen;
        token_.instanceNumber = values.instanceNumber;
        token_.line = line_;
        token_.column = ColumnBehind(closeParen + 1);
        pushBack_[0] = ')';
        pushCount_ = 0;
        cur_ = closeParen + 1;
    }

    IFC_TokenKind TakeStraightValue(std::string_view& text) {
        if (pushCount_ != 0 || resync_ != 0 || buffer_ == nullptr) {
            return IFC_TokenKind::Invalid;
        }
        return TakeStraightValueAt(cur_, text);
    }

private:
    static const std::uint8_t* const kUpperTable;

    int NextByte() {
        for (;;) {
            if (cur_ == end_ && !Refill()) {
                return -1;
            }
            const std::uint8_t b = *cur_++;
            if (IsSkippedByte(b)) {
                if (b == '\n') {
                    NewLine();
                }
                continue;
            }
            return b;
        }
    }
    static bool IsSkippedByte(std::uint8_t b) noexcept { return b == '\n' || b == '\r' || b == 26; }
    // Refills the block, keeping the current token's text (see KeepTokenText); false at the end
    // of input, and after a read of the channel that failed, which ends the input.
    bool Refill();
    // Reports a failed read of the channel and ends the input.
    void EndAtFailedRead();
    // Copies the current token's text into the tokenizer's own text buffer when it is a view of
    // the block, before the block is refilled or freed while the token is still current.
    void KeepTokenText();
    void PushBack(int c) noexcept;
    // Behind an "E" read by Resync: reads "NDSEC;" (true), or stops at the first character that
    // differs and puts it back (false).
    bool MatchesSectionEnd();
    std::uint64_t Consumed() const noexcept {
        return buffer_ != nullptr ? blockStart_ + static_cast<std::uint64_t>(cur_ - buffer_.get())
                                  : blockStart_;
    }
    // Counts a line break read and reports the progress of the read, once per line.
    void NewLine() {
        ++line_;
        lineStart_ = Consumed();
        const std::uint64_t consumed = lineStart_;
        IFC_FileIO& channel = *this;
        channel.Progress(static_cast<std::uint32_t>(consumed < 0xFFFFFFFFu ? consumed : 0xFFFFFFFFu),
                         fileSize_, kActivityReading);
    }
    void ResetReadingState() noexcept;
    void ReportAt(int code, const char* text, std::uint32_t line, std::uint32_t column);
    // Expect's message: 20038 at the token's start, naming `kind` and the token found.
    void ReportUnexpectedToken(IFC_TokenKind kind);

    // NextToken's straight path scans a common token whole from the buffer and leaves the same
    // state as the careful path would; a token that needs the careful path is left to it after
    // at most the blanks and line feeds before it were skipped. Each scanner below ends in the
    // careful path when its token is not of the common form.
    void NextTokenCareful();
    void NextTokenBehindBlanks();
    void ScanTokenAt(const std::uint8_t* start);
    void ScanStringAt(const std::uint8_t* start);
    void ScanNumberAt(const std::uint8_t* start);
    IFC_TokenKind TakeStraightValueAt(const std::uint8_t* start, std::string_view& text);
    bool TakeStraightRecordStartAt(const std::uint8_t* start, std::string_view& keyword);
    bool TakeStraightRecordEndAt(const std::uint8_t* hash);
    void ScanEnumerationAt(const std::uint8_t* start);
    // Takes the name from `start` to `end`, which holds lower-case letters, upper-cased.
    void TakeLowerName(const std::uint8_t* start, const std::uint8_t* end);
    // Ends a token from `start` to `end`, reading the byte at `end` and pushing back `pushed`.
    void TakeToken(const std::uint8_t* start, const std::uint8_t* end, int pushed);
    // The column after reading the byte before `at` in the buffer.
    std::uint32_t ColumnBehind(const std::uint8_t* at) const noexcept {
        return static_cast<std::uint32_t>(
            blockStart_ + static_cast<std::uint64_t>(at - buffer_.get()) - lineStart_);
    }

    void SkipBlanks();
    void SkipComment();
    int FirstCharOfToken();
    bool ScanToken(int c);
    bool CanStartKeywordTableEntry(int first) const noexcept;
    bool MatchKeywordTable(int first);
    bool ScanKeyword();
    bool ScanWord(int first);
    bool ReadDigits(std::uint64_t& value);
    bool ScanString();
    void ScanEscape();
    void ScanOctetGroups(int groupSize);
    // Notes that the string being scanned lost a character.
    void NoteLoss() noexcept { lossy_ = 1; }
    // Starts following the string's characters as written: the plain text so far, with its
    // apostrophes doubled. Does nothing when already following.
    void BeginEncoded();
    // Appends characters taken from the file to the followed text; negative ones are skipped.
    template <typename... Chars>
    void Encoded(Chars... chars) {
        if (encoding_ != 0) {
            ((chars >= 0 ? encoded_.AppendChar(static_cast<char>(chars)) : void()), ...);
        }
    }
    bool ScanBinary();
    bool ScanInstanceName();
    bool ScanEnumeration();
    bool ScanNumber(int first);
    bool ScanNumberInBuffer(int first);
    bool ScanReal(bool negative);
    void TakeRun(IFC_TextBuffer& target, std::uint16_t classBits, bool upper);
    void SetTokenText();

    IFC_Token token_;
    std::unique_ptr<std::uint8_t[]> buffer_;  // bufferSize_ + kBlockPadding bytes
    std::uint32_t bufferSize_ = 0;
    const std::uint8_t* cur_ = nullptr;
    const std::uint8_t* end_ = nullptr;
    std::uint64_t blockStart_ = 0;  // file offset of the buffer's first byte
    std::uint64_t lineStart_ = 0;   // file offset behind the last line feed
    std::uint32_t line_ = 1;
    std::uint32_t fileSize_ = 0;
    int pushBack_[kPushBackDepth] = {};
    int pushCount_ = 0;
    int alphabet_ = 1;
    std::uint8_t atEnd_ = 0;
    std::uint8_t resync_ = 0;
    std::uint8_t openedFile_ = 0;
    std::uint8_t reading_ = 0;
    std::uint8_t readFailed_ = 0;       // kept until the next Open
    std::uint8_t openFailed_ = 0;       // kept until the next Open
    std::uint8_t firstFromBuffer_ = 0;  // the current token's first byte is at cur_ - 1
    IFC_TextBuffer text_;               // the current token's text
    IFC_TextBuffer encoded_;            // a string's characters as written, from its first escape
    std::uint8_t encoding_ = 0;         // encoded_ follows the string being scanned
    std::uint8_t lossy_ = 0;            // the string being scanned lost a character
    IFC_TextBuffer number_;             // the characters of a number
    IFC_TextBuffer description_;        // TokenText's answer
    std::string kept_;                  // the bytes kept so far (BeginKeeping)
    std::uint64_t keptFrom_ = 0;        // file offset of the first byte not yet kept
    std::uint8_t keeping_ = 0;
};
