// Library parts of element records: finding and naming parts, preparing records that place a
// part, and creating a new part with its unique name, folder and type descriptor.
#pragma once

#include <cstdint>

#include "addon/elements/CXElemRecord.h"

// Name texts handed in and out hold tectora::LibPartField::kNameSize bytes.
constexpr std::int32_t kLibPartNameSize =
    static_cast<std::int32_t>(tectora::LibPartField::kNameSize);

// The library-part type of an element type: window 2, door 3, object 4, lamp 5, zone stamp 6;
// false for every other element type.
bool LibPartTypeOfElement(std::int32_t elementType, std::int32_t* libPartType);

// The index of the part of that type and name; 0 when the search fails or the part found is
// marked missing.
std::int32_t FindLibPartIndex(std::int32_t libPartType, const char* name);
// True with the part's name in text; when the part cannot be read the text becomes the fallback
// (or "MissingLibraryPart" without one) and the answer is false. A null text only asks whether
// the part exists.
bool GetLibPartName(std::int32_t libPartType, std::int32_t index, const char* fallback, char* text);
// The name of the part that a window, door, object, lamp or zone record places: at most len
// characters and a NUL at text[len]. False for other types or when the part cannot be read.
bool GetRecordLibPartName(ElemRecords records, std::int32_t i, char* text, std::int32_t len);
// The part's name (kLibPartNameSize bytes) for objects, lamps, doors, windows and zones, and
// the element's own A and B when the part's default parameters can be read. False for another
// type, a part index below 1, or a part that cannot be read.
bool GetElementLibPartInfo(ElemRecords records, std::int32_t i, char* name, double* a, double* b);

// Searches the record's library-part record; when found, the host element becomes the type's
// default (with the memo when asked) on the current storey, placing the found part. Answers the
// search's answer, -1 when the record's type differs.
std::int32_t PrepareLibPartElement(ElemRecords records, std::int32_t i, std::int32_t type,
                                   bool withMemo);
// The record takes its type's defaults, the part of that name and the part's default
// parameters as its parameter list. False for types other than window, door, object and lamp,
// or when there is no such part.
bool PrepareLibPartParams(ElemRecords records, std::int32_t i, const char* name);
// Reads the memo when the record has no parameter list yet; false when it already has one.
bool LoadRecordMemoIfNoParams(ElemRecords records, std::int32_t i);

// Appends the seconds since 1970 and the next value of a running counter to the name, cutting
// the name so that the whole fits a field of size bytes with its NUL.
void AppendTimeCounter(char* name, std::size_t size);

// Answers of CreateLibPart besides 0 and host codes.
constexpr std::int32_t kLibPartWrongType = -1;
constexpr std::int32_t kLibPartNameExists = -2;
constexpr std::int32_t kLibPartNoLibrary = -3;

// Starts a new library part named name + time + counter for a record of that element type:
// a name the library holds gives way to the next counter value (kLibPartNameExists when a run
// of them is taken), the type descriptor comes from the add-on's resources 187 (doors),
// 188 (windows) or 189 (others), the folder "IFC_LIB_OBJ" is prepared, and the host creates the
// part. Answers 0, a host code, or kLibPartWrongType, kLibPartNameExists, kLibPartNoLibrary.
std::int32_t CreateLibPart(ElemRecords records, std::int32_t i, std::int32_t type,
                           const char* name);
// Sets the record's library-part location to "IFC_LIB_OBJ/tmp" under the folder of generated
// library parts, making the folder "IFC_LIB_OBJ" when it is not there; true when the location
// is set.
bool PrepareLibPartFolder(ElemRecords records, std::int32_t i);
// Gives back the record's library-part location (when the record owns it) and clears it.
void ReleaseLibPartLocation(ElemRecords records, std::int32_t i);
