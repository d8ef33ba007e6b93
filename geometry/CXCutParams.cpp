// CXCutParams: the cut records of a wall's or an extrusion's geometry, with the strip adjustments.
#include "geometry/CXCutParams.h"

#include <cmath>
#include <new>

#include "addon/elements/ElementMemo.h"
#include "step/values/Tolerances.h"

namespace {

bool IsStripAlongX(const CXCutRecord& record) {
    return std::fabs(record.nx - 1.0) < kDirectionTolerance &&
           std::fabs(record.ny) < kDirectionTolerance;
}

}  // namespace

void CXCutParams::Clear() {
    delete[] records_;
    records_ = nullptr;
    count_ = 0;
    filled_ = 0;
    valid_ = 1;
}

bool CXCutParams::Reserve(std::int32_t n) {
    Clear();
    if (n < 1) return false;
    records_ = new (std::nothrow) CXCutRecord[n];
    if (records_ == nullptr) return false;
    count_ = n;
    valid_ = 0;
    return true;
}

bool CXCutParams::Append(const CXCutRecord& record) {
    if (filled_ >= count_) return false;
    records_[filled_++] = record;
    if (filled_ == count_) valid_ = 1;
    return true;
}

bool ExtendCutStrips(CXCutParams& params, double length) {
    for (std::int32_t i = 0; i < params.Count(); ++i) {
        CXCutRecord& record = params.Record(i);
        if (!IsStripAlongX(record)) continue;
        const bool atStart = std::fabs(record.xBegin) < kLengthTolerance;
        const bool atEnd = std::fabs(record.xEnd - length) < kLengthTolerance;
        if (atStart && atEnd) {
            record.nx = record.ny = 0.0;
        } else if (atStart) {
            record.xBegin -= 1.0;
        } else if (atEnd) {
            record.xEnd += 1.0;
        }
    }
    return true;
}

void ClearCutStrips(CXCutParams& params) {
    for (std::int32_t i = 0; i < params.Count(); ++i) {
        params.Record(i).nx = 0.0;
        params.Record(i).ny = 0.0;
    }
}

bool StoreCutRecordsInMemo(const CXCutParams& params, ElemRecords records, std::int32_t i) {
    if (!params.IsValid() || params.Count() == 0) return false;
    if (!AllocGables(records, i, params.Count())) return false;
    for (std::int32_t k = 0; k < params.Count(); ++k) {
        const CXCutRecord& r = params.Record(k);
        const GableValues gable{r.planeA, r.planeB, r.planeC, r.planeD,
                                r.nx,     r.ny,     r.xBegin, r.xEnd};
        SetGable(records, i, k, gable);
    }
    return true;
}
