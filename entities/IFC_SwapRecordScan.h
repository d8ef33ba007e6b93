// The copy of a swap record's bytes, checked form by form before the record is read (internal to
// entities/).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

struct IFC_AttributeDesc;
struct IFC_EntityDesc;

// Takes the bytes of partial records from the stream into memory, walking their swap forms and
// checking every length, count and kind byte: a length or count is honoured only as far as the
// stream really holds bytes (the copy grows with what was read, never with what was claimed),
// and kind bytes outside the ranges of their forms are refused.
class IFC_SwapRecordScan {
public:
    explicit IFC_SwapRecordScan(std::FILE* stream) : stream_(stream) {}

    // Takes the forms of one entity's partial record; false when the stream runs short or a
    // form is malformed.
    bool ScanPartial(const IFC_EntityDesc& desc);
    // Takes the form of a user-defined instance's record: the is-list word (0 or 1), then one
    // record or a counted list of records; tags outside 0 to 9 and values nested deeper than the
    // parser accepts are refused.
    bool ScanUserDefined();

    // The bytes taken so far.
    const unsigned char* Data() const noexcept { return bytes_.data(); }
    std::size_t Size() const noexcept { return bytes_.size(); }

private:
    bool Take(std::uint64_t count);
    bool TakeWord(std::uint32_t& value);
    // An element count; the count of an unset aggregate or list is taken as 0.
    bool TakeCount(std::uint32_t& count);
    bool TakeKind(std::uint8_t& kind);
    bool ScanString();
    bool ScanEntitySelect();
    bool ScanTrimmingSelect();
    bool ScanMeasureValue();
    bool ScanIntegerList();
    bool ScanAggregate(const IFC_AttributeDesc& a);
    bool ScanUserParam(int depth);
    bool ScanUserParams(int depth);
    bool ScanUserRecord();

    std::FILE* stream_;
    std::vector<unsigned char> bytes_;
};
