// The ISO 10303-21 parser: file frame, HEADER section and DATA records as parameter trees.
#include "step/read/IFC_Parser.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <new>
#include <string>

#include "step/file/IFC_Report.h"

std::vector<std::uint32_t> IFC_ReferencedNumbers(std::string_view text) {
    std::vector<std::uint32_t> numbers;
    IFC_ForEachReference(text, [&numbers](std::size_t, std::size_t, std::uint64_t number) {
        if (number <= 0xFFFFFFFFull) {
            numbers.push_back(static_cast<std::uint32_t>(number));
        }
    });
    return numbers;
}

IFC_Parser::IFC_Parser() : pool_(IFC_BlockPool::kDefaultBlockSize) {}

IFC_Parser::~IFC_Parser() { ReleaseState(); }

void IFC_Parser::ReleaseState() noexcept {
    pool_.Free();
    queueHead_ = nullptr;
    queueTail_ = nullptr;
    inHeader_ = 0;
    inData_ = 0;
    started_ = 0;
    failed_ = 0;
    reachedEnd_ = 0;
}

bool IFC_Parser::IsAbortRequested() {
    if (AbortedFlag()) {
        return true;
    }
    IFC_FileIO& channel = *this;
    const bool aborted = channel.IsAborted();
    SetAbortedFlag(aborted);
    return aborted;
}

bool IFC_Parser::Open(const char* path) {
    if (started_ != 0) {
        ReleaseState();
    }
    started_ = 1;
    skipped_.clear();
    awaitingFollower_ = 0;
    awaitingFollowerBefore_ = 0;
    if (!IFC_Tokenizer::Open(path)) {
        return false;
    }
    if (!Expect(IFC_TokenKind::IsoStart)) {
        return false;
    }
    NextToken();
    if (!Expect(IFC_TokenKind::Header)) {
        return false;
    }
    NextToken();
    inHeader_ = 1;
    ReadHeaderSection();
    return true;
}

void IFC_Parser::Finish() {
    if (started_ != 0) {
        ReleaseState();
    }
    IFC_Tokenizer::Finish();
}

void IFC_Parser::Enqueue(IFC_Record* record) noexcept {
    record->next = nullptr;
    if (queueTail_ != nullptr) {
        queueTail_->next = record;
    } else {
        queueHead_ = record;
    }
    queueTail_ = record;
}

IFC_Record* IFC_Parser::Dequeue() noexcept {
    IFC_Record* record = queueHead_;
    if (record != nullptr) {
        queueHead_ = record->next;
        if (queueHead_ == nullptr) {
            queueTail_ = nullptr;
        }
        record->next = nullptr;
    }
    return record;
}

IFC_Record* IFC_Parser::NextRecord() {
    if (queueHead_ != nullptr) {
        return Dequeue();
    }
    pool_.Reset();
    queueTail_ = nullptr;

    const IFC_TokenKind kind = Token().kind;
    if (kind == IFC_TokenKind::EndSec) {
        EndSection();
        return nullptr;
    }
    if (kind == IFC_TokenKind::EndOfFile || kind == IFC_TokenKind::Invalid) {
        if (inHeader_ != 0 || inData_ != 0) {
            ReportAtPosition(kUnexpectedEndOfFile.code, kUnexpectedEndOfFile.text);
            // Reported once: the section is over.
            inHeader_ = 0;
            inData_ = 0;
        }
        return nullptr;
    }

    const bool wasHeader = inHeader_ != 0;
    IFC_Record* taken = nullptr;
    int attempt = 0;
    // Where the record being read begins: its text is kept from there as the block moves on, so
    // that the text of a record that is dropped is at hand.
    std::uint64_t start = kNoOffset;
    std::uint32_t number = 0;
    std::uint32_t line = Token().line;
    if (!wasHeader) {
        start = InstanceNameStart();
        BeginKeeping(start);
        number = kind == IFC_TokenKind::InstanceName ? Token().instanceNumber : 0;
    }
    if (!wasHeader && kind == IFC_TokenKind::InstanceName) {
        // The common record, read whole, is handed out without passing the queue; one whose
        // ";" is missing fails as the first attempt below would fail it.
        if (IFC_Record* record = TakeStraightRecord(0)) {
            if (EndsStraightRecord()) {
                NoteHandedOut(*record, start, line);
                return record;
            }
            const bool found = Resync(true);
            NoteSkippedRecord(start, number, line, found);
            if (!found) {
                EndSectionBehindFailure();
                return nullptr;
            }
            attempt = 1;
        }
    }
    for (; attempt < 4; ++attempt) {
        failed_ = 0;
        if (ParseRecord(0)) {
            taken = Dequeue();
            break;
        }
        inHeader_ = 0;  // a failed header record ends the header section
        // The last attempt still finds the next record, for a caller that asks again. In the
        // DATA section the search stops at its end: a record that fails there is dropped as one
        // that fails mid-section is, and the section ends as it would behind a whole record.
        const bool found = Resync(!wasHeader);
        if (!wasHeader) {
            NoteSkippedRecord(start, number, line, found);
        }
        if (!found) {
            break;
        }
    }
    if (taken != nullptr) {
        NoteHandedOut(*taken, start, line);
    } else if (!wasHeader) {
        EndSectionBehindFailure();
    }
    if (wasHeader && inHeader_ == 0) {
        // The header was left through a failure: a record found behind it opens the DATA
        // section and is delivered by the next request.
        if (taken != nullptr) {
            taken->next = queueHead_;
            queueHead_ = taken;
            if (queueTail_ == nullptr) {
                queueTail_ = taken;
            }
        }
        return nullptr;
    }
    return taken;
}

void IFC_Parser::EndSection() {
    NextToken();
    if (inHeader_ != 0) {
        inHeader_ = 0;
        if (Expect(IFC_TokenKind::Data)) {
            inData_ = 1;
            NextToken();
        }
    } else if (Expect(IFC_TokenKind::IsoEnd)) {
        inData_ = 0;
        reachedEnd_ = 1;
        NextToken();
        if (Token().kind != IFC_TokenKind::EndOfFile) {
            ReportAtPosition(kDataAfterEnd.code, kDataAfterEnd.text);
        }
    } else {
        inData_ = 0;
    }
}

void IFC_Parser::EndSectionBehindFailure() {
    if (inData_ != 0 && Token().kind == IFC_TokenKind::EndSec) {
        EndSection();
    }
}

void IFC_Parser::NoteHandedOut(const IFC_Record& record, std::uint64_t start, std::uint32_t line) {
    awaitingFollowerBefore_ = awaitingFollower_;
    if (awaitingFollower_ < skipped_.size()) {
        for (std::size_t i = awaitingFollower_; i < skipped_.size(); ++i) {
            skipped_[i].follower = record.instanceNumber;
        }
        awaitingFollower_ = skipped_.size();
    }
    takenStart_ = start;
    takenLine_ = line;
}

void IFC_Parser::ForgetTextsBefore(const std::unordered_set<std::uint32_t>& numbers) {
    for (IFC_SkippedRecord& skipped : skipped_) {
        if (skipped.kept && numbers.count(skipped.follower) != 0) {
            skipped.kept = false;
            skipped.text.clear();
        }
    }
}

std::size_t IFC_Parser::LengthBeforeSectionEnd(const std::string& kept) {
    // Behind the record: blanks, then "ENDSEC;" (its ";" and letters taken off in turn).
    std::size_t length = kept.size();
    const auto trimWhile = [&kept, &length](auto&& test) {
        while (length > 0 && test(static_cast<unsigned char>(kept[length - 1]))) {
            --length;
        }
    };
    const auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
    trimWhile(blank);
    if (length > 0 && kept[length - 1] == ';') {
        --length;
    }
    trimWhile(blank);
    trimWhile([](unsigned char c) { return std::isalpha(c) != 0; });
    return length;
}

void IFC_Parser::NoteUnbuiltRecord(std::uint32_t number) {
    // The dropped records that were waiting for this one wait for the next record handed out
    // with it: a record that is not built is written by no instance.
    std::size_t waiting = skipped_.size();
    while (number != 0 && waiting > awaitingFollowerBefore_ &&
           skipped_[waiting - 1].follower == number) {
        skipped_[--waiting].follower = 0;
    }
    awaitingFollower_ = std::min(awaitingFollower_, waiting);
    IFC_SkippedRecord skipped;
    skipped.number = number;
    skipped.line = takenLine_;
    std::string kept = EndKeeping();
    // The record ends where the next one's name begins, or before the keyword that ends the
    // section; blanks behind it are not its own.
    std::size_t length = std::string::npos;
    const std::uint64_t next = InstanceNameStart();
    if (next != kNoOffset && takenStart_ != kNoOffset && next >= takenStart_ &&
        next - takenStart_ <= kept.size()) {
        length = static_cast<std::size_t>(next - takenStart_);
    } else if (Token().kind == IFC_TokenKind::EndSec) {
        length = LengthBeforeSectionEnd(kept);
    }
    if (length != std::string::npos) {
        while (length > 0 && (kept[length - 1] == ' ' || kept[length - 1] == '\t' ||
                              kept[length - 1] == '\r' || kept[length - 1] == '\n')) {
            --length;
        }
        kept.resize(length);
        // Kept only when it is the record's own text: its name leads it and a ";" ends it.
        const std::string name = "#" + std::to_string(number);
        const bool own = kept.compare(0, name.size(), name) == 0 &&
                         (kept.size() == name.size() ||
                          std::isdigit(static_cast<unsigned char>(kept[name.size()])) == 0) &&
                         kept.find(';') != std::string::npos;
        if (own) {
            skipped.text = std::move(kept);
            skipped.kept = true;
        }
    }
    skipped_.push_back(std::move(skipped));
}

void IFC_Parser::NoteSkippedRecord(std::uint64_t& start, std::uint32_t& number, std::uint32_t& line,
                                   bool found) {
    const std::string kept = EndKeeping();
    IFC_SkippedRecord skipped;
    skipped.number = number;
    skipped.line = line;
    const std::uint64_t next = found ? InstanceNameStart() : kNoOffset;
    std::size_t length = std::string::npos;
    if (start != kNoOffset && next != kNoOffset && next >= start && next - start <= kept.size()) {
        length = static_cast<std::size_t>(next - start);
    } else if (!found && start != kNoOffset && Token().kind == IFC_TokenKind::EndSec) {
        // The record that failed was the section's last: its text runs up to "ENDSEC;".
        length = LengthBeforeSectionEnd(kept);
    }
    if (length != std::string::npos) {
        while (length > 0 && (kept[length - 1] == ' ' || kept[length - 1] == '\t' ||
                              kept[length - 1] == '\r' || kept[length - 1] == '\n')) {
            --length;
        }
        // No text at all is no record's text: such a record counts as one whose text is unknown.
        skipped.text = kept.substr(0, length);
        skipped.kept = length > 0;
    }
    skipped_.push_back(std::move(skipped));
    BeginKeeping(next);
    start = next;
    number = found ? Token().instanceNumber : 0;
    line = Line();
}

bool IFC_Parser::EndsStraightRecord() {
    if (Token().kind == IFC_TokenKind::CloseParen) {
        NextToken();
        if (!Expect(IFC_TokenKind::Semicolon)) {
            return false;
        }
        NextToken();
    }
    return true;
}

bool IFC_Parser::ParseRecord(int depth) {
    if (inHeader_ == 0 && Token().kind == IFC_TokenKind::InstanceName) {
        if (IFC_Record* record = TakeStraightRecord(depth)) {
            if (!EndsStraightRecord()) {
                return false;
            }
            Enqueue(record);
            return true;
        }
    }
    auto* record = new (pool_.Alloc(sizeof(IFC_Record))) IFC_Record{};
    if (inHeader_ != 0) {
        record->first = ParseSimpleRecord(depth);
        if (record->first == nullptr || !Expect(IFC_TokenKind::Semicolon)) {
            return false;
        }
        NextToken();
        Enqueue(record);
        return true;
    }
    if (!Expect(IFC_TokenKind::InstanceName)) {
        return false;
    }
    record->instanceNumber = Token().instanceNumber;
    std::string_view keyword;
    if (TakeStraightRecordStart(keyword)) {
        // The common "#N=KEYWORD(" taken in one step, and where the block allows the common
        // ";", line feed and "#N=" behind the parameters too.
        IFC_SimpleRecord* simple = NewSimpleRecord(keyword, 0);
        simple->parameters = ParseParamList(depth + 1);
        if (failed_ != 0 || !Expect(IFC_TokenKind::CloseParen)) {
            return false;
        }
        record->first = simple;
        if (!TakeStraightRecordEnd()) {
            NextToken();
            if (!Expect(IFC_TokenKind::Semicolon)) {
                return false;
            }
            NextToken();
        }
        Enqueue(record);
        return true;
    }
    NextToken();
    if (!Expect(IFC_TokenKind::Equal)) {
        return false;
    }
    NextToken();
    if (Token().kind == IFC_TokenKind::Scope && !ParseScope(depth)) {
        return false;
    }
    if (Token().kind == IFC_TokenKind::Keyword) {
        record->first = ParseSimpleRecord(depth);
        if (record->first == nullptr) {
            return false;
        }
    } else if (Token().kind == IFC_TokenKind::OpenParen) {
        NextToken();
        IFC_SimpleRecord* last = nullptr;
        while (Token().kind == IFC_TokenKind::Keyword) {
            IFC_SimpleRecord* simple = ParseSimpleRecord(depth);
            if (simple == nullptr) {
                return false;
            }
            (last != nullptr ? last->next : record->first) = simple;
            last = simple;
        }
        if (!Expect(IFC_TokenKind::CloseParen)) {
            return false;
        }
        NextToken();
        record->complex = 1;
    } else {
        IFC_TextBuffer message;
        message.AppendFormat(kExpectingSimpleRecord.text, TokenText());
        ReportAtPosition(kExpectingSimpleRecord.code, message.Text(true));
        return false;
    }
    if (!Expect(IFC_TokenKind::Semicolon)) {
        return false;
    }
    NextToken();
    Enqueue(record);
    return true;
}

bool IFC_Parser::ParseScope(int depth) {
    if (depth >= kMaxNesting) {
        Expect(IFC_TokenKind::Keyword);
        return false;
    }
    NextToken();
    while (Token().kind == IFC_TokenKind::InstanceName && !IsAbortRequested()) {
        if (!ParseRecord(depth + 1)) {
            break;
        }
    }
    if (!Expect(IFC_TokenKind::EndScope)) {
        return false;
    }
    NextToken();
    if (Token().kind == IFC_TokenKind::Slash) {
        NextToken();
        // The export list is read and not kept.
        while (Token().kind == IFC_TokenKind::InstanceName) {
            NextToken();
            if (Token().kind != IFC_TokenKind::Comma) {
                break;
            }
            NextToken();
        }
        if (!Expect(IFC_TokenKind::Slash)) {
            return false;
        }
        NextToken();
    }
    return true;
}

IFC_SimpleRecord* IFC_Parser::ParseSimpleRecord(int depth) {
    if (!Expect(IFC_TokenKind::Keyword)) {
        return nullptr;
    }
    IFC_SimpleRecord* simple = NewSimpleRecord(Token().text, Token().userDefined);
    NextToken();
    if (!Expect(IFC_TokenKind::OpenParen)) {
        return nullptr;
    }
    return ParseSimpleRecordParameters(simple, depth);
}

IFC_SimpleRecord* IFC_Parser::NewSimpleRecord(std::string_view keyword, std::uint8_t userDefined) {
    auto* simple = new (pool_.Alloc(sizeof(IFC_SimpleRecord))) IFC_SimpleRecord{};
    simple->keyword = pool_.StrDup(keyword);
    simple->userDefined = userDefined;
    simple->keywordLength = static_cast<std::uint32_t>(keyword.size());
    return simple;
}

IFC_SimpleRecord* IFC_Parser::ParseSimpleRecordParameters(IFC_SimpleRecord* simple, int depth) {
    simple->parameters = ParseParamList(depth + 1);
    if (failed_ != 0 || !Expect(IFC_TokenKind::CloseParen)) {
        return nullptr;
    }
    NextToken();
    return simple;
}

[[gnu::always_inline]] inline IFC_Param* IFC_Parser::NewParam(IFC_ParamKind kind) {
    auto* param = new (pool_.Alloc(sizeof(IFC_Param))) IFC_Param{};
    param->kind = kind;
    return param;
}

[[gnu::always_inline]] inline IFC_Param* IFC_Parser::NewValueParam(IFC_TokenKind kind,
                                                                   std::string_view text) {
    IFC_Param* param = nullptr;
    switch (kind) {
        case IFC_TokenKind::InstanceName:
            param = NewParam(IFC_ParamKind::Reference);
            param->value.instanceNumber = Token().instanceNumber;
            break;
        case IFC_TokenKind::Real:
            param = NewParam(IFC_ParamKind::Real);
            param->value.real = Token().real;
            break;
        case IFC_TokenKind::Integer:
            param = NewParam(IFC_ParamKind::Integer);
            param->value.integer = Token().integer;
            break;
        case IFC_TokenKind::Dollar:
            param = NewParam(IFC_ParamKind::Unset);
            break;
        case IFC_TokenKind::Star:
            param = NewParam(IFC_ParamKind::Omitted);
            break;
        case IFC_TokenKind::String:
            param = NewParam(IFC_ParamKind::String);
            param->value.text = pool_.StrDup(text);
            break;
        case IFC_TokenKind::Binary:
            param = NewParam(IFC_ParamKind::Binary);
            param->value.text = pool_.StrDup(text);
            break;
        case IFC_TokenKind::Enumeration:
            param = NewParam(IFC_ParamKind::Enumeration);
            param->value.text = pool_.StrDup(text);
            break;
        default:
            break;
    }
    return param;
}

[[gnu::always_inline]] inline IFC_Param* IFC_Parser::ParseParam(int depth) {
    const IFC_Token& token = Token();
    switch (token.kind) {
        case IFC_TokenKind::OpenParen:
            return ParseListParam(depth);
        case IFC_TokenKind::Keyword:
            return ParseTypedParam(depth);
        default:
            break;
    }
    IFC_Param* param = NewValueParam(token.kind, token.text);
    if (param != nullptr) {
        if (!token.kept.empty() && param->kind == IFC_ParamKind::String) {
            // The text, its zero, then the characters as written and their zero.
            auto* both = static_cast<char*>(
                pool_.Alloc(static_cast<std::uint32_t>(token.text.size() + token.kept.size() + 2)));
            std::memcpy(both, token.text.data(), token.text.size());
            both[token.text.size()] = '\0';
            std::memcpy(both + token.text.size() + 1, token.kept.data(), token.kept.size());
            both[token.text.size() + 1 + token.kept.size()] = '\0';
            param->value.text = both;
            param->keptText = 1;
        }
        NextToken();
    }
    return param;  // null: no parameter here; the token is left for the caller
}

[[gnu::always_inline]] inline IFC_Param* IFC_Parser::TakeStraightParam() {
    std::string_view text;
    const IFC_TokenKind kind = TakeStraightValue(text);
    return NewValueParam(kind, text);
}

IFC_Param* IFC_Parser::ParseParamList(int depth) {
    // The current token is the opening parenthesis. A common element and the punctuation behind
    // it are taken in one step where the block allows; any other goes token by token.
    IFC_Param* first = TakeStraightParam();
    if (first == nullptr) {
        NextToken();
        first = ParseParam(depth);
        if (first == nullptr || failed_ != 0) {
            return failed_ != 0 ? nullptr : first;
        }
    }
    IFC_Param* last = first;
    while (Token().kind == IFC_TokenKind::Comma) {
        IFC_Param* param = TakeStraightParam();
        if (param == nullptr) {
            NextToken();
            param = ParseParam(depth);
            if (failed_ != 0) {
                return nullptr;
            }
            if (param == nullptr) {
                // A comma with no element behind it ("(1.,,2.)", "(1.,)") leaves a hole that no
                // reading of the list may close up: the record is dropped and kept as it stands.
                IFC_TextBuffer message;
                message.AppendFormat(kExpectingToken.text, "a list element", TokenText());
                ReportAtToken(kExpectingToken.code, message.Text(true));
                failed_ = 1;
                return nullptr;
            }
        }
        last->next = param;
        last = param;
    }
    return first;
}

bool IFC_Parser::RefuseDeepNesting(int depth) {
    if (depth < kMaxNesting) {
        return false;
    }
    // Deeper nesting is refused before it can exhaust the stack.
    Expect(IFC_TokenKind::CloseParen);
    failed_ = 1;
    return true;
}

IFC_Param* IFC_Parser::ParseListParam(int depth) {
    if (RefuseDeepNesting(depth)) {
        return nullptr;
    }
    IFC_Param* param = NewParam(IFC_ParamKind::List);
    param->value.first = ParseParamList(depth + 1);
    if (failed_ != 0 || !Expect(IFC_TokenKind::CloseParen)) {
        failed_ = 1;
        return nullptr;
    }
    NextToken();
    return param;
}

IFC_Param* IFC_Parser::ParseTypedParam(int depth) {
    if (RefuseDeepNesting(depth)) {
        return nullptr;
    }
    IFC_Param* param = NewParam(IFC_ParamKind::Typed);
    param->typeName = pool_.StrDup(Token().text);
    param->userDefined = Token().userDefined;
    NextToken();
    if (!Expect(IFC_TokenKind::OpenParen)) {
        failed_ = 1;
        return nullptr;
    }
    NextToken();
    param->value.first = ParseParam(depth + 1);
    if (failed_ != 0 || param->value.first == nullptr) {
        return nullptr;  // a typed parameter without its value is no parameter
    }
    if (!Expect(IFC_TokenKind::CloseParen)) {
        failed_ = 1;
        return nullptr;
    }
    NextToken();
    return param;
}
