// The ISO 10303-21 scanner: reading characters, blanks and comments, dispatch, recovery, messages.
#include "step/read/IFC_Tokenizer.h"

#include <algorithm>

#include "step/file/IFC_Report.h"
#include "step/read/CharText.h"
#include "step/read/IFC_CharClass.h"

const std::uint8_t* const IFC_Tokenizer::kUpperTable = ifc_char::kUpper.data();

IFC_Tokenizer::IFC_Tokenizer() { ResetReadingState(); }

IFC_Tokenizer::~IFC_Tokenizer() { CloseInput(); }

void IFC_Tokenizer::ResetReadingState() noexcept {
    buffer_.reset();
    bufferSize_ = 0;
    cur_ = nullptr;
    end_ = nullptr;
    blockStart_ = 0;
    lineStart_ = 0;
    line_ = 1;
    fileSize_ = 0;
    pushCount_ = 0;
    alphabet_ = 1;
    atEnd_ = 0;
    resync_ = 0;
    keeping_ = 0;
    std::string().swap(kept_);
    openedFile_ = 0;
    reading_ = 0;
}

bool IFC_Tokenizer::Open(const char* path) {
    if (reading_ != 0) {
        CloseInput();
    }
    BeginRead();
    ResetReadingState();
    token_ = IFC_Token{};
    reading_ = 1;
    readFailed_ = 0;
    openFailed_ = 0;
    IFC_FileIO& channel = *this;
    if (!channel.Open(path, false)) {
        openFailed_ = 1;
        ReportAtPosition(kCannotOpenFile.code, kCannotOpenFile.text);
        return false;
    }
    openedFile_ = 1;
    fileSize_ = channel.FileSize();
    // A size the channel does not know still gets a block of useful size.
    bufferSize_ = std::clamp<std::uint32_t>(fileSize_, 4096, kBlockSize);
    buffer_ =
        std::make_unique<std::uint8_t[]>(static_cast<std::size_t>(bufferSize_) + kBlockPadding);
    cur_ = buffer_.get();
    end_ = buffer_.get();
    NextToken();
    return true;
}

bool IFC_Tokenizer::CloseInput() {
    if (reading_ == 0) {
        return true;
    }
    bool closed = true;
    if (openedFile_ != 0) {
        IFC_FileIO& channel = *this;
        closed = channel.Close();
    }
    KeepTokenText();
    ResetReadingState();
    return closed;
}

void IFC_Tokenizer::KeepTokenText() {
    // A token text that is a view of the block would change with the block's next contents.
    const auto text = reinterpret_cast<std::uintptr_t>(token_.text.data());
    const auto block = reinterpret_cast<std::uintptr_t>(buffer_.get());
    if (buffer_ != nullptr && !token_.text.empty() && text >= block &&
        text < block + bufferSize_ + kBlockPadding) {
        text_.Text(true);
        text_.Append(token_.text);
        token_.text = text_.View();
    }
}

bool IFC_Tokenizer::Finish() {
    const bool closed = CloseInput();
    EndRead();
    return closed;
}

bool IFC_Tokenizer::Refill() {
    if (atEnd_ != 0 || buffer_ == nullptr) {
        return false;
    }
    KeepTokenText();
    if (keeping_ != 0) {
        // The rest of the block leaves with it.
        const std::uint64_t blockEnd =
            blockStart_ + static_cast<std::uint64_t>(end_ - buffer_.get());
        kept_.append(reinterpret_cast<const char*>(buffer_.get() + (keptFrom_ - blockStart_)),
                     static_cast<std::size_t>(blockEnd - keptFrom_));
        keptFrom_ = blockEnd;
    }
    blockStart_ += static_cast<std::uint64_t>(end_ - buffer_.get());
    IFC_FileIO& channel = *this;
    const std::uint32_t n = channel.Read(buffer_.get(), bufferSize_);
    cur_ = buffer_.get();
    end_ = buffer_.get() + std::min(n, bufferSize_);
    if (channel.HasError()) {
        EndAtFailedRead();
        return false;
    }
    // The zero behind the data stops every scan of the straight path at the end of the block.
    buffer_[static_cast<std::size_t>(end_ - buffer_.get())] = 0;
    if (cur_ == end_) {
        atEnd_ = 1;
        return false;
    }
    return true;
}

std::uint64_t IFC_Tokenizer::InstanceNameStart() const noexcept {
    if (token_.kind != IFC_TokenKind::InstanceName || buffer_ == nullptr) {
        return kNoOffset;
    }
    // Between the "#" and the current position lie only the digits and what may follow them up
    // to the "=": blanks, line breaks and the "=" itself. A character read behind the name and
    // pushed back (the "#" of "#17#1=") lies before the current position too and is stepped over
    // first, so that the "#" found is the name's own.
    const std::uint8_t* from = cur_;
    for (int i = 0; i < pushCount_ && from > buffer_.get() && *(from - 1) == pushBack_[i]; ++i) {
        --from;
    }
    for (const std::uint8_t* p = from; p > buffer_.get();) {
        const std::uint8_t c = *--p;
        if (c == '#') {
            return blockStart_ + static_cast<std::uint64_t>(p - buffer_.get());
        }
        if (!ifc_char::Is(c, ifc_char::kDigit) && c != '=' && c != ' ' && c != '\t' &&
            !IsSkippedByte(c)) {
            break;
        }
    }
    return kNoOffset;
}

bool IFC_Tokenizer::BeginKeeping(std::uint64_t from) {
    kept_.clear();
    keeping_ = 0;
    if (buffer_ == nullptr || from < blockStart_ || from > Consumed()) {
        return false;
    }
    keptFrom_ = from;
    keeping_ = 1;
    return true;
}

std::string IFC_Tokenizer::EndKeeping() {
    if (keeping_ != 0 && buffer_ != nullptr && keptFrom_ <= Consumed()) {
        kept_.append(reinterpret_cast<const char*>(buffer_.get() + (keptFrom_ - blockStart_)),
                     static_cast<std::size_t>(Consumed() - keptFrom_));
    }
    keeping_ = 0;
    std::string kept;
    kept.swap(kept_);
    return kept;
}

void IFC_Tokenizer::EndAtFailedRead() {
    // Bytes a failed read may have delivered are not taken: what follows them is unknown.
    end_ = cur_;
    buffer_[static_cast<std::size_t>(end_ - buffer_.get())] = 0;
    atEnd_ = 1;
    readFailed_ = 1;
    ReportAtPosition(kCannotReadFile.code, kCannotReadFile.text);
}

std::uint32_t IFC_Tokenizer::Column() const noexcept {
    return static_cast<std::uint32_t>(Consumed() - lineStart_);
}

void IFC_Tokenizer::PushBack(int c) noexcept {
    // No construct pushes back more than 17 characters; the bound keeps a fault from writing
    // past the stack.
    if (pushCount_ < kPushBackDepth) {
        pushBack_[pushCount_++] = c;
    }
}

void IFC_Tokenizer::TakeRun(IFC_TextBuffer& target, std::uint16_t classBits, bool upper) {
    for (;;) {
        while (pushCount_ > 0) {
            const int c = pushBack_[pushCount_ - 1];
            if (!ifc_char::Is(c, classBits)) {
                return;
            }
            --pushCount_;
            target.AppendChar(static_cast<char>(upper ? kUpperTable[c] : c));
        }
        if (cur_ == end_ && !Refill()) {
            return;
        }
        const std::uint8_t* p = cur_;
        while (p < end_ && (ifc_char::kClass[*p] & classBits) != 0) {
            ++p;
        }
        if (upper) {
            char* out = target.Extend(static_cast<std::uint32_t>(p - cur_));
            for (const std::uint8_t* q = cur_; q < p; ++q) {
                *out++ = static_cast<char>(kUpperTable[*q]);
            }
        } else if (p > cur_) {
            target.Append(std::string_view(reinterpret_cast<const char*>(cur_),
                                           static_cast<std::size_t>(p - cur_)));
        }
        cur_ = p;
        if (p < end_) {
            // Line breaks and SUB never end a run: like GetChar, the run reads across them.
            if (!IsSkippedByte(*p)) {
                return;
            }
            ++cur_;
            if (*p == '\n') {
                NewLine();
            }
        }
    }
}

void IFC_Tokenizer::SkipBlanks() {
    for (;;) {
        if (pushCount_ == 0) {
            // The common case: a run of blanks straight from the buffer.
            for (;;) {
                if (cur_ == end_ && !Refill()) {
                    break;
                }
                const std::uint8_t b = *cur_;
                if ((ifc_char::kClass[b] & ifc_char::kBlank) == 0) {
                    break;
                }
                ++cur_;
                if (b == '\n') {
                    NewLine();
                }
            }
        }
        const int c = GetChar(false);
        if (ifc_char::Is(c, ifc_char::kBlank)) {
            continue;
        }
        if (c == '\\') {
            const int second = GetChar(false);
            if (second == 'N' || second == 'F') {
                const int third = GetChar(false);
                if (third == '\\') {
                    continue;  // the directives \N\ and \F\ are skipped as a whole
                }
                PushBack(third);
            }
            PushBack(second);
            PushBack(c);
            return;
        }
        if (c == '/') {
            const int second = GetChar(false);
            if (second == '*') {
                SkipComment();
                continue;
            }
            PushBack(second);
            PushBack(c);
            return;
        }
        PushBack(c);
        return;
    }
}

void IFC_Tokenizer::SkipComment() {
    const std::uint32_t openLine = line_;
    const std::uint32_t openColumn = Column();
    int c = GetChar(false);
    for (;;) {
        if (c < 0) {
            // The position goes back to where the comment opened; nothing follows anyway.
            line_ = openLine;
            lineStart_ = Consumed() - openColumn;
            ReportAtPosition(kUnclosedComment.code, kUnclosedComment.text);
            return;
        }
        if (c == '*') {
            c = GetChar(false);
            if (c == '/') {
                return;
            }
            continue;  // the character after "*" is examined again
        }
        c = GetChar(false);
    }
}

void IFC_Tokenizer::NextTokenCareful() {
    if (resync_ != 0) {
        resync_ = 0;
        token_.kind = IFC_TokenKind::Equal;
        return;
    }
    for (int attempt = 0; attempt < 4; ++attempt) {
        const int c = FirstCharOfToken();
        token_.line = line_;
        token_.column = Column();
        token_.userDefined = 0;
        token_.text = {};
        if (ScanToken(c)) {
            return;
        }
        GetChar(false);  // a failed token costs the character after it
    }
    token_.kind = IFC_TokenKind::Invalid;
    token_.text = {};
}

int IFC_Tokenizer::FirstCharOfToken() {
    // The common case: the next character is neither blank nor the start of a comment or a
    // directive. Taking it directly leaves the same position as skipping, pushing it back and
    // reading it again.
    constexpr std::uint16_t kNeedsSkip = ifc_char::kBlank;
    firstFromBuffer_ = 0;
    if (pushCount_ > 0) {
        const int top = pushBack_[pushCount_ - 1];
        if (top >= 0 && (ifc_char::kClass[top] & kNeedsSkip) == 0 && top != '\\' && top != '/') {
            --pushCount_;
            return kUpperTable[top];
        }
    } else if (cur_ != end_) {
        const std::uint8_t b = *cur_;
        if ((ifc_char::kClass[b] & kNeedsSkip) == 0 && b != '\\' && b != '/') {
            ++cur_;
            firstFromBuffer_ = 1;
            return kUpperTable[b];
        }
    }
    SkipBlanks();
    return GetChar(false);
}

bool IFC_Tokenizer::ScanToken(int c) {
    switch (c) {
        case -1:
            token_.kind = IFC_TokenKind::EndOfFile;
            return true;
        case '(':
            token_.kind = IFC_TokenKind::OpenParen;
            return true;
        case ')':
            token_.kind = IFC_TokenKind::CloseParen;
            return true;
        case ';':
            token_.kind = IFC_TokenKind::Semicolon;
            return true;
        case '$':
            token_.kind = IFC_TokenKind::Dollar;
            return true;
        case '*':
            token_.kind = IFC_TokenKind::Star;
            return true;
        case ',':
            token_.kind = IFC_TokenKind::Comma;
            return true;
        case '=':
            token_.kind = IFC_TokenKind::Equal;
            return true;
        case '/':
            token_.kind = IFC_TokenKind::Slash;
            return true;
        case '\'':
            return ScanString();
        case '"':
            return ScanBinary();
        case '#':
            return ScanInstanceName();
        case '.':
            return ScanEnumeration();
        case '+':
        case '-':
            return ScanNumber(c);
        case '!':
            PushBack(c);
            return ScanKeyword();
        default:
            if (ifc_char::Is(c, ifc_char::kDigit)) {
                return ScanNumber(c);
            }
            if (ifc_char::Is(c, ifc_char::kWord) && !CanStartKeywordTableEntry(c)) {
                return ScanWord(c);
            }
            if (MatchKeywordTable(c)) {
                return true;
            }
            return ScanKeyword();
    }
}

bool IFC_Tokenizer::CanStartKeywordTableEntry(int first) const noexcept {
    if (first == 'D' || first == 'H' || first == 'E') {
        return true;
    }
    if (first != 'I') {
        return false;
    }
    // Only "ISO-10303-21;" begins with "I": any other second character rules the table out.
    int second;
    if (pushCount_ > 0) {
        second = pushBack_[pushCount_ - 1];
    } else if (cur_ != end_) {
        second = *cur_;
    } else {
        return true;  // the next character is not in the buffer: let the table look
    }
    return second == 'S' || second == 's' || IsSkippedByte(static_cast<std::uint8_t>(second));
}

bool IFC_Tokenizer::MatchKeywordTable(int first) {
    struct Entry {
        std::string_view text;
        IFC_TokenKind kind;
    };
    static constexpr Entry kKeywords[] = {
        {"DATA;", IFC_TokenKind::Data},
        {"&SCOPE", IFC_TokenKind::Scope},
        {"HEADER;", IFC_TokenKind::Header},
        {"ENDSEC;", IFC_TokenKind::EndSec},
        {"ENDSCOPE", IFC_TokenKind::EndScope},
        {"ISO-10303-21;", IFC_TokenKind::IsoStart},
        {"END-ISO-10303-21;", IFC_TokenKind::IsoEnd},
    };
    // Only these letters begin an entry; any other first character matches none.
    if (first != 'D' && first != '&' && first != 'H' && first != 'E' && first != 'I') {
        PushBack(first);
        return false;
    }
    int lookAhead[17];
    int count = 1;
    lookAhead[0] = first;
    for (const Entry& entry : kKeywords) {
        std::size_t i = 0;
        for (; i < entry.text.size(); ++i) {
            if (i == static_cast<std::size_t>(count)) {
                lookAhead[count++] = GetChar(false);
            }
            if (lookAhead[i] != static_cast<unsigned char>(entry.text[i])) {
                break;
            }
        }
        if (i == entry.text.size()) {
            for (int k = count - 1; k >= static_cast<int>(i); --k) {
                PushBack(lookAhead[k]);
            }
            token_.kind = entry.kind;
            return true;
        }
    }
    for (int k = count - 1; k >= 0; --k) {
        PushBack(lookAhead[k]);
    }
    return false;
}

void IFC_Tokenizer::ReportUnexpectedToken(IFC_TokenKind kind) {
    IFC_TextBuffer message;
    message.AppendFormat(kExpectingToken.text, Describe(kind), TokenText());
    ReportAtToken(kExpectingToken.code, message.Text(true));
}

bool IFC_Tokenizer::Resync(bool sectionEnds) {
    resync_ = 0;
    if (sectionEnds && token_.kind == IFC_TokenKind::EndSec) {
        return false;  // the record failed at the end of the section
    }
    while (token_.kind == IFC_TokenKind::InstanceName) {
        const std::uint32_t number = token_.instanceNumber;
        NextToken();
        if (token_.kind == IFC_TokenKind::Equal) {
            token_.kind = IFC_TokenKind::InstanceName;
            token_.instanceNumber = number;
            resync_ = 1;
            ReportAtPosition(kResynchronised.code, kResynchronised.text);
            return true;
        }
    }
    for (;;) {
        int c;
        do {
            c = GetChar(false);
            if (c < 0) {
                return false;
            }
            if (c == 'E' && sectionEnds && MatchesSectionEnd()) {
                token_.kind = IFC_TokenKind::EndSec;
                token_.text = {};
                token_.line = line_;
                token_.column = Column();
                return false;
            }
        } while (c != '#');
        c = GetChar(false);
        if (c < 0) {
            return false;
        }
        if (!ifc_char::Is(c, ifc_char::kDigit)) {
            continue;
        }
        std::uint64_t number = 0;
        while (ifc_char::Is(c, ifc_char::kDigit)) {
            number = std::min<std::uint64_t>(number * 10 + static_cast<unsigned>(c - '0'),
                                             0x100000000ull);
            c = GetChar(false);
        }
        PushBack(c);
        SkipBlanks();
        c = GetChar(false);
        // Zero or a number beyond 32 bits names no instance; the search goes on behind it.
        if (c == '=' && number != 0 && number <= 0xFFFFFFFFull) {
            token_.kind = IFC_TokenKind::InstanceName;
            token_.instanceNumber = static_cast<std::uint32_t>(number);
            token_.text = {};
            resync_ = 1;
            ReportAtPosition(kResynchronised.code, kResynchronised.text);
            return true;
        }
        PushBack(c);
    }
}

bool IFC_Tokenizer::MatchesSectionEnd() {
    // The "E" is read; "NDSEC;" must follow it at once, as the keyword's token has it.
    static constexpr char kRest[] = "NDSEC;";
    for (std::size_t i = 0; kRest[i] != '\0'; ++i) {
        const int c = GetChar(false);
        if (c != kRest[i]) {
            // What was read behind the "E" is looked at again: it may begin a name or the
            // keyword itself.
            if (c >= 0) {
                PushBack(c);
            }
            return false;
        }
    }
    return true;
}

void IFC_Tokenizer::ReportAt(int code, const char* text, std::uint32_t line, std::uint32_t column) {
    IFC_TextBuffer message;
    message.AppendChar('<');
    message.Append(Path());
    message.AppendFormat(">, line %u, column %u: ", line, column);
    message.Append(text != nullptr ? text : "");
    IFC_Report(code, message.Text(true));
}

void IFC_Tokenizer::ReportAtPosition(int code, const char* text) {
    ReportAt(code, text, line_, Column());
}

void IFC_Tokenizer::ReportAtToken(int code, const char* text) {
    ReportAt(code, text, token_.line, token_.column);
}
