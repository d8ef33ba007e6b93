// The ISO 10303-21 parser: file frame, HEADER section and DATA records as parameter trees.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "step/file/IFC_BlockPool.h"
#include "step/read/IFC_Record.h"
#include "step/read/IFC_Tokenizer.h"

// A stretch of the DATA section the parser dropped: a record with a syntax error, as the file has
// it, up to the instance name at which the parser went on; or a record that parsed but named an
// entity the schema does not know (NoteUnbuiltRecord).
struct IFC_SkippedRecord {
    std::uint32_t number = 0;    // the record's instance number; 0 when it did not begin with one
    std::uint32_t follower = 0;  // the number of the first record read behind it; 0 for none
    std::uint32_t line = 0;      // the line it begins on
    bool kept = false;           // its text is known
    std::string text;            // its bytes from the "#" on, without the blanks at their end
};

// The instance numbers the text of a record refers to, in order, outside its strings; the "#N ="
// that names the record itself is not a reference, nor is a number beyond 32 bits.
std::vector<std::uint32_t> IFC_ReferencedNumbers(std::string_view text);
// Rewrites the references of a record's text (as IFC_ReferencedNumbers finds them) whose number
// `newNumber` maps to another; the record's own name, its strings and every other byte stay.
// True when the text changed.
template <class NewNumber>
bool IFC_RenumberReferences(std::string& text, NewNumber&& newNumber);

// Checks the frame of the file, reads the HEADER section into the channel's header records and
// then hands out the DATA section's records one at a time. Records, parameters and their texts
// live in a block pool that is emptied when the next record has to be parsed. A record with a
// syntax error is reported and dropped, and the parser resynchronises at the next instance name
// followed by "="; up to four records are tried for one request.
class IFC_Parser : public IFC_Tokenizer {
public:
    // Lists and scopes nested deeper than this make the record fail with a message.
    static constexpr int kMaxNesting = 256;

    IFC_Parser();
    ~IFC_Parser() override;

    // Releases the previous reading, opens the file, requires "ISO-10303-21;" and "HEADER;" and
    // reads the HEADER section. False when the file cannot be opened or a keyword is missing.
    bool Open(const char* path);
    // The next record of the DATA section, or null at its end (or after four failed records).
    // A record stays valid until the next call that has to parse.
    IFC_Record* NextRecord();
    // Ends the reading: releases the pool and the state, then closes the input. (The parser's
    // Close, named apart from the channel's.)
    void Finish();
    // Notes the record NextRecord has just handed out as dropped after all, as the file has it:
    // it parsed but nothing could be built of it (an entity the schema does not know).
    void NoteUnbuiltRecord(std::uint32_t number);

    bool IsInHeader() const noexcept { return inHeader_ != 0; }
    bool IsInData() const noexcept { return inData_ != 0; }
    // True once "END-ISO-10303-21;" has been read: the file was not cut short.
    bool HasReachedEnd() const noexcept { return reachedEnd_ != 0; }
    // The records of the DATA section the last Open's reading dropped, in file order; kept until
    // the next Open.
    const std::vector<IFC_SkippedRecord>& SkippedRecords() const noexcept { return skipped_; }

protected:
    // After the instances were numbered anew (`newNumber` answers a former number's new one, or
    // the number itself): the references in the text of each dropped record, and the record
    // each waits for, follow their instances.
    template <class NewNumber>
    void RenumberSkippedRecords(NewNumber&& newNumber) {
        for (IFC_SkippedRecord& skipped : skipped_) {
            if (skipped.kept) {
                IFC_RenumberReferences(skipped.text, newNumber);
            }
            if (skipped.follower != 0) {
                skipped.follower = newNumber(skipped.follower);
            }
        }
    }
    // Lets go of the text of each dropped record that a record of one of `numbers` followed: a
    // number the file gives twice does not say before which of its records the text stood, and
    // written before the other it may not read back as it did.
    void ForgetTextsBefore(const std::unordered_set<std::uint32_t>& numbers);
    // Reads the records of the HEADER section into local header records, reports unknown,
    // user-defined, repeated and missing ones, and makes them the channel's header records.
    void ReadHeaderSection();

private:
    void ReleaseState() noexcept;
    // Behind the "ENDSEC;" that is the current token: the DATA section opens behind the header's,
    // the file's end is read behind the DATA section's.
    void EndSection();
    // Behind a DATA record that failed at the end of its section (the search for the next record
    // stopped at "ENDSEC;"): the section ends there, as it does behind a whole record.
    void EndSectionBehindFailure();
    bool IsAbortRequested();
    bool ParseRecord(int depth);
    bool ParseScope(int depth);
    // Reads a record of the common form (behind an instance name read with its "=" pushed back,
    // perhaps spaces, an upper-case keyword, "(", parameters without blanks, line breaks,
    // escapes or typed parameters of the file's own frame, and ")") whole from the block,
    // leaving the state that reading it token by token leaves, with the ";", line break and
    // next instance name behind it taken too where the block holds them. Null with nothing read
    // for any other record. `depth` is the record's nesting in scopes.
    IFC_Record* TakeStraightRecord(int depth);
    // Behind a record read whole: reads the ";" that TakeStraightRecord left, if any. False when
    // it is missing (reported).
    bool EndsStraightRecord();
    IFC_SimpleRecord* ParseSimpleRecord(int depth);
    IFC_SimpleRecord* NewSimpleRecord(std::string_view keyword, std::uint8_t userDefined);
    // Reads the parameter list whose "(" is the current token and the ")" behind it.
    IFC_SimpleRecord* ParseSimpleRecordParameters(IFC_SimpleRecord* simple, int depth);
    // Reads the parameters of a list whose opening parenthesis is the current token.
    IFC_Param* ParseParamList(int depth);
    // A list element and the punctuation behind it taken in one step, or null.
    IFC_Param* TakeStraightParam();
    IFC_Param* ParseParam(int depth);
    IFC_Param* ParseListParam(int depth);
    IFC_Param* ParseTypedParam(int depth);
    bool RefuseDeepNesting(int depth);
    IFC_Param* NewParam(IFC_ParamKind kind);
    // A parameter of a value token of `kind` (reference, number, "$", "*", string, binary,
    // enumeration) with its text copied into the pool; null for any other kind.
    IFC_Param* NewValueParam(IFC_TokenKind kind, std::string_view text);
    // Notes the DATA record that began at `start` (a file offset) on `line` with `number` as
    // dropped, once the parser has resynchronised (`found`) or given up; `start`, `number` and
    // `line` become those of the record found.
    void NoteSkippedRecord(std::uint64_t& start, std::uint32_t& number, std::uint32_t& line,
                           bool found);
    // The length of the text kept up to and with the "ENDSEC;" just read, without that keyword
    // and the blanks before it.
    static std::size_t LengthBeforeSectionEnd(const std::string& kept);
    // Notes the record about to be handed out: the dropped records that wait for a follower get
    // its number, and where it begins is kept for NoteUnbuiltRecord.
    void NoteHandedOut(const IFC_Record& record, std::uint64_t start, std::uint32_t line);
    void Enqueue(IFC_Record* record) noexcept;
    IFC_Record* Dequeue() noexcept;

    // Holds every record, parameter and text of the records handed out, emptied as a whole when
    // the next record is parsed. A record read whole from the block (TakeStraightRecord) is
    // carved from the current pool block by a bumped cursor; one that does not fit in it goes
    // token by token.
    IFC_BlockPool pool_;
    IFC_Record* queueHead_ = nullptr;
    IFC_Record* queueTail_ = nullptr;
    std::uint8_t inHeader_ = 0;
    std::uint8_t inData_ = 0;
    std::uint8_t started_ = 0;
    std::uint8_t failed_ = 0;  // a required token was missing inside the current record
    std::uint8_t reachedEnd_ = 0;
    std::vector<IFC_SkippedRecord> skipped_;
    // The dropped records from this index on wait for the number of the next record handed out.
    std::size_t awaitingFollower_ = 0;
    // awaitingFollower_ before the record handed out last took the waiting ones as its own.
    std::size_t awaitingFollowerBefore_ = 0;
    // Where the record handed out last begins (a file offset, or kNoOffset) and its line.
    std::uint64_t takenStart_ = 0;
    std::uint32_t takenLine_ = 0;
};

// Calls visit(begin, end, number) for each reference of a record's text, in order, outside its
// strings: its digits run from text[begin] to text[end - 1], and number is their value (2^32 for
// one beyond 32 bits). The "#N =" that names the record itself is not a reference.
template <class Visit>
void IFC_ForEachReference(std::string_view text, Visit&& visit) {
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\'') {
            inString = !inString;  // a doubled apostrophe leaves the string and enters it again
            continue;
        }
        if (inString || c != '#' || i + 1 >= text.size() || !isDigit(text[i + 1])) {
            continue;
        }
        std::uint64_t number = 0;
        std::size_t j = i + 1;
        for (; j < text.size() && isDigit(text[j]); ++j) {
            number = std::min<std::uint64_t>(number * 10 + static_cast<unsigned>(text[j] - '0'),
                                             0x100000000ull);
        }
        std::size_t k = j;
        while (k < text.size() &&
               (text[k] == ' ' || text[k] == '\t' || text[k] == '\r' || text[k] == '\n')) {
            ++k;
        }
        if (k >= text.size() || text[k] != '=') {
            visit(i + 1, j, number);
        }
        i = j - 1;
    }
}

template <class NewNumber>
bool IFC_RenumberReferences(std::string& text, NewNumber&& newNumber) {
    std::string renumbered;
    std::size_t copied = 0;
    IFC_ForEachReference(text, [&](std::size_t begin, std::size_t end, std::uint64_t number) {
        if (number > 0xFFFFFFFFull) {
            return;
        }
        const std::uint32_t now = newNumber(static_cast<std::uint32_t>(number));
        if (now == number) {
            return;
        }
        renumbered.append(text, copied, begin - copied);
        renumbered += std::to_string(now);
        copied = end;
    });
    if (copied == 0) {
        return false;
    }
    renumbered.append(text, copied, std::string::npos);
    text = std::move(renumbered);
    return true;
}
