// CXTable<T>: the in-memory rows of one material or fill table of an export.
#pragma once

#include <cstdint>

#include "addon/containers/PagedArray.h"
#include "addon/text/CXString.h"

// Records of type T under named columns. Until SetColumns makes it valid (with the column count
// its kind requires), every record operation answers the default record and changes nothing;
// an index out of range answers the default record too, never an error.
template <typename T>
class CXTable {
public:
    CXTable() = default;
    CXTable(const CXTable&) = delete;
    CXTable& operator=(const CXTable&) = delete;
    virtual ~CXTable() = default;

    // Copies the column names (with their fill and default texts) and sets valid.
    void SetColumns(const PagedArray<CXString>& columnNames, bool valid) {
        columnNames_ = columnNames;
        valid_ = valid;
    }
    // Appends a copy of the record and answers it.
    const T& AddRecord(const T& record) {
        if (!IsValid()) return defaultRecord_;
        return records_.Append(record);
    }
    // Replaces record index by a copy and answers it.
    const T& SetRecord(std::int32_t index, const T& record) {
        if (!IsValid() || index < 0 || index >= records_.Count()) return defaultRecord_;
        T& slot = records_.GetAt(index);
        slot = record;
        return slot;
    }
    const T& GetRecordAt(std::int32_t index) const {
        if (!IsValid() || index < 0 || index >= records_.Count()) return defaultRecord_;
        return records_.GetAt(index);
    }
    std::int32_t GetCount() const { return records_.Count(); }
    virtual bool IsValid() const = 0;
    std::uint8_t GetRecordFlag1(std::int32_t index) const { return GetRecordAt(index).FirstFlag(); }
    std::uint8_t GetRecordFlag2(std::int32_t index) const {
        return GetRecordAt(index).SecondFlag();
    }
    // A copy of the column name; of the table name (empty) for an index out of range.
    CXString GetColumnName(std::int32_t index) const {
        if (index < 0 || index >= columnNames_.Count()) return tableName_;
        return columnNames_.GetAt(index);
    }
    std::int32_t GetColumnCount() const { return columnNames_.Count(); }

protected:
    bool IsMarkedValid() const { return valid_; }

private:
    T defaultRecord_;
    CXString tableName_;
    bool valid_ = false;
    PagedArray<CXString> columnNames_;
    PagedArray<T> records_;
};
