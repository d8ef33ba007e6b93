// CXCutParams: the cut records of a wall's or an extrusion's geometry, with the strip adjustments.
#pragma once

#include <cstdint>

#include "addon/elements/CXElemRecord.h"
#include "geometry/CXCutRecord.h"

// An owned array of count records. filled counts the records written so far; valid is false
// only while they are being filled (by a read, or by Reserve and Append), and the writers do
// nothing with a list that is not valid.
class CXCutParams {
public:
    CXCutParams() = default;
    CXCutParams(const CXCutParams&) = delete;
    CXCutParams& operator=(const CXCutParams&) = delete;
    virtual ~CXCutParams() { Clear(); }

    // Frees the records: empty and valid.
    void Clear();
    // Clears, then allocates n default-constructed records to be filled: valid stays false until
    // all n were appended. False, the list empty and valid, when n < 1 or memory runs out.
    bool Reserve(std::int32_t n);
    // Writes the next reserved record; false when all were written already.
    bool Append(const CXCutRecord& record);

    std::int32_t Count() const { return count_; }
    std::int32_t Filled() const { return filled_; }
    bool IsValid() const { return valid_ != 0; }
    void SetFilled(std::int32_t filled) { filled_ = filled; }
    void SetValid(bool valid) { valid_ = valid ? 1 : 0; }
    // Record i for 0 <= i < Count().
    CXCutRecord& Record(std::int32_t i) { return records_[i]; }
    const CXCutRecord& Record(std::int32_t i) const { return records_[i]; }

private:
    CXCutRecord* records_ = nullptr;
    std::int32_t count_ = 0;
    std::int32_t filled_ = 0;
    unsigned char valid_ = 1;
};

// Widens the strips along x (nx = 1, ny = 0 within 1e-5) that end at the element's ends, by one
// host length unit beyond them; a strip from 0 to the length L becomes unlimited. Always true.
bool ExtendCutStrips(CXCutParams& params, double length);
// Makes every cut unlimited (nx = ny = 0) and changes nothing else.
void ClearCutStrips(CXCutParams& params);
// Copies the records into the memo of element record i as gables: planes, strip normals and
// strip ends by meaning in the gable order. False when the list is not valid or empty, or the
// gables cannot be allocated.
bool StoreCutRecordsInMemo(const CXCutParams& params, ElemRecords records, std::int32_t i);
