// TableVocabulary: the names and column names of the surface-material and fill tables.
#pragma once

#include <cstdint>

#include "addon/containers/PagedArray.h"
#include "addon/text/CXString.h"

constexpr const char* kSurfaceMaterialTableName = "Surface-Material Table";
constexpr const char* kFillMaterialTableName = "Fill-Material Table";
// The Source of both tables' classifications: the exporting product and its version.
constexpr const char* kProductVersionLabel = "Lintel 1.0";
// The Edition of both tables' classifications.
constexpr const char* kTableEdition = "BETA99";

constexpr std::int32_t kMaterialColumnCount = 4;
constexpr std::int32_t kFillColumnCount = 10;
constexpr const char* kMaterialColumns[kMaterialColumnCount] = {"Material Name", "Surface_R",
                                                                "Surface_G", "Surface_B"};
constexpr const char* kFillColumns[kFillColumnCount] = {
    "Fill Name", "Type",     "Pattern1", "Pattern2", "Pattern3",
    "Pattern4",  "Pattern5", "Pattern6", "Pattern7", "Pattern8"};

// The longest host attribute name; longer names from a file are cut.
constexpr std::int32_t kTableNameLength = 31;

// The column names of a table as the tables take them.
template <std::int32_t N>
PagedArray<CXString> ColumnNames(const char* const (&names)[N]) {
    PagedArray<CXString> columns;
    for (const char* name : names) columns.Append(CXString(name));
    return columns;
}
