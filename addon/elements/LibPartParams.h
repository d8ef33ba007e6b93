// Parameters of placed library parts: by short name, by name in the element's parameter list
// (also as "IFC_" + name), by index, and new parameter lists from definitions or a table.
#pragma once

#include <cstddef>
#include <cstdint>

#include "addon/elements/CXElemRecord.h"

// Parameter types of the host's 568-byte parameter records.
constexpr std::int32_t kParamTypeAngle = 3;
constexpr std::int32_t kParamTypeText = 12;
// Longest text value of a parameter; longer texts are cut to it.
constexpr std::int32_t kParamTextMax = 255;
// Size of the name field of a parameter record (at most 31 characters and a NUL).
constexpr std::int32_t kParamNameSize = 32;

// The number of parameters in the record's list (0 without a list).
std::int32_t GetParamCount(ElemRecords records, std::int32_t i);

// Window and door records by short name (letter case ignored): "A", "B", "FMAT", "WBMAT",
// "THRH", "THRD", "REFL", "OSIDE" for reading; "A", "B", "FMAT", "WBMAT", "REFL", "OSIDE" for
// writing ("OSIDE" is accepted and not stored). False for any other name or record type.
bool GetLibPartParam(ElemRecords records, std::int32_t i, const char* name, double* value);
bool SetLibPartParam(ElemRecords records, std::int32_t i, const char* name, double value);
// The element ID text of a window or door under the name "ID". Reading into a buffer of
// size + 1 bytes: a text longer than size characters gives its first size - 1. Writing keeps
// at most 15 characters.
bool GetIdParam(ElemRecords records, std::int32_t i, const char* name, char* text,
                std::int32_t size);
bool SetIdParam(ElemRecords records, std::int32_t i, const char* name, const char* text);

// The first scalar parameter of the list whose name is name or "IFC_" + name (letter case
// ignored). Numbers: types 1, 2, 3, 4, 9, 13; texts: type 12. A text read into a buffer of
// size + 1 bytes gives its first size - 1 characters when it is longer than size; a text
// written keeps at most 255 characters. False when none matches.
bool GetIfcNumParam(ElemRecords records, std::int32_t i, const char* name, double* value);
bool SetIfcNumParam(ElemRecords records, std::int32_t i, const char* name, double value);
bool GetIfcStrParam(ElemRecords records, std::int32_t i, const char* name, char* text,
                    std::int32_t size);
bool SetIfcStrParam(ElemRecords records, std::int32_t i, const char* name, const char* text);

// Sets a value by name: "A" and "B" of objects and lamps (true for any type); else the first
// parameter of that name that takes the kind (1: value points at a double, 2: at a text, kept
// to 255 characters). An array of that name answers false. False when none was set.
bool SetParamValue(ElemRecords records, std::int32_t i, const char* name, std::int32_t kind,
                   const void* value);
// The name (kParamNameSize bytes) of parameter k and its value: kind 1 with a double for
// numeric scalars, kind 2 with the text (256 bytes) for text scalars, else kind 0. False when k
// is not a parameter of the list.
bool GetParamByIndex(ElemRecords records, std::int32_t i, std::int32_t k, char* name,
                     std::int32_t* kind, void* value);
// The number of the first parameter of that name and a type 1 to 4 or 13: a scalar's value, or
// entry k of an array. False when none, or when k is outside every array of that name.
bool GetLibPartParamNum(ElemRecords records, std::int32_t i, const char* name, std::int32_t k,
                        double* value);
// The text of the first text parameter of that name that fits: a scalar of at most len
// characters, or entry k of an array (cut to len characters). text holds len + 1 bytes.
bool GetLibPartParamText(ElemRecords records, std::int32_t i, const char* name, std::int32_t k,
                         char* text, std::int32_t len);

// Parameter definitions (304 bytes each): kind 1 to 10 at 0, name at 4, the array dimensions
// at 36 and 40, the value (8 bytes, or the handle of an array's values) at 48.
constexpr std::size_t kParamDefinitionSize = 304;
// A new parameter list of count (1 to 64) parameters from the definitions, replacing the
// record's; array value handles move from the definitions into the list. False for a count
// outside 1 to 64 or a kind outside 1 to 10 (the record's list is then unchanged).
bool BuildParamsFromDefs(ElemRecords records, std::int32_t i, std::int32_t count,
                         std::uint8_t* definitions);

// One row of a parameter table: kind 2 a number (type 2), 3 a number (type 4), 4 a text
// (type 12) of at most length characters, 6 to 10 arrays of types 1, 2, 4, 12, 13 without a
// value; the value lies at field bytes into the source record. A row without a name ends it.
struct ParamTableRow {
    std::int32_t kind;
    std::int32_t length;
    const char* name;
    std::size_t field;
};
// A new parameter list from the table's rows and the source's values, replacing the record's.
// False for kinds 1 and 5 or others outside the table's, and for 0 or more than 64 rows.
bool BuildParamsFromTable(ElemRecords records, std::int32_t i, const ParamTableRow* table,
                          const void* source);
