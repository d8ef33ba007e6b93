// The ISO 10303-21 parser: file frame, HEADER section and DATA records as parameter trees.
#pragma once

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
    // Lets go of the text of each dropped record that a record of one of `numbers` followed: a
    // number the file gives twice does not say before which of its records the text stood, and
    // written before the other it may not read back as it did.
    void ForgetTextsBefore(const std::unordered_set<std::uint32_t>& numbers);
    // Reads the records of the HEADER section into local header records, reports unknown,
    // user-defined, repeated and missing ones, and makes them the channel's header records.
    void ReadHeaderSection();

private:
    void ReleaseState() noexcept;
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
    // Where the record handed out last begins (a file offset, or kNoOffset) and its line.
    std::uint64_t takenStart_ = 0;
    std::uint32_t takenLine_ = 0;
};
