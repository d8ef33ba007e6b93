// CXRecord: the polymorphic base of the add-on's table-row records.
#pragma once

#include <cstdint>

// The base part of a table row: a virtual destructor and two flag bytes. Rows add their own
// fields and destroy them before the base; the base owns nothing.
class CXRecord {
public:
    CXRecord(std::uint8_t firstFlag, std::uint8_t secondFlag)
        : firstFlag_(firstFlag), secondFlag_(secondFlag) {}
    CXRecord(const CXRecord&) = default;
    CXRecord& operator=(const CXRecord&) = default;
    virtual ~CXRecord();

    std::uint8_t FirstFlag() const { return firstFlag_; }
    std::uint8_t SecondFlag() const { return secondFlag_; }

private:
    std::uint8_t firstFlag_;
    std::uint8_t secondFlag_;
};
