// The check of a swap record's bytes before it is read (internal to entities/).
#pragma once

#include <cstdint>
#include <cstdio>

struct IFC_EntityDesc;

// Walks the swap forms of partial records without storing anything, checking every length,
// count and kind byte against the bytes the stream still holds and the ranges of its form.
class IFC_SwapRecordScan {
public:
    // Starts at the stream's current position; the bytes left are those up to its end.
    explicit IFC_SwapRecordScan(std::FILE* stream);

    // Consumes the forms of one entity's partial record; false when a form does not fit.
    bool ScanPartial(const IFC_EntityDesc& desc);
    // Puts the stream back where the scan started; false when that fails.
    bool Rewind();

private:
    bool Skip(std::uint64_t bytes);
    bool ReadWord(std::uint32_t& value);
    bool ReadKind(std::uint8_t& kind);
    bool ScanString();
    bool ScanEntitySelect();
    bool ScanTrimmingSelect();
    bool ScanMeasureValue();
    bool ScanIntegerList();

    std::FILE* stream_;
    std::int64_t start_ = -1;
    std::uint64_t bytesLeft_ = 0;
};
