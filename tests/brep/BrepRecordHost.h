// BrepRecordHost: a started stand-in host with one element record, for the B-rep tests that
// write into host records.
#pragma once

#include <cstddef>
#include <cstdint>

#include "addon/elements/CXElemRecord.h"
#include "addon/elements/ElementFields.h"
#include "addon/elements/ElementHostCalls.h"
#include "addon/elements/ElementMemo.h"
#include "tests/addon/host/AddOnTestHost.h"

// A started host with one record of the given type.
class RecordHost {
public:
    explicit RecordHost(std::int32_t type) {
        started_ = host_.Start();
        records_ = AllocRecords(1);
        ClearRecord(records_, 0);
        SetRecordType(records_, 0, type);
    }
    ~RecordHost() {
        FreeRecordMemo(records_, 0);
        FreeRecords(&records_);
    }
    bool Started() const { return started_; }
    ElemRecords Records() const { return records_; }
    template <typename T>
    T Field(std::size_t offset) const {
        return ReadRecordField<T>(GetRecordPtr(records_, 0)->element, offset);
    }

private:
    AddOnTestHost host_;
    ElemRecords records_ = nullptr;
    bool started_ = false;
};
