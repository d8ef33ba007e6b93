// Sections of library parts through element records: writing the sections of a part being
// created, saving it, and reading the script sections of an element's part.
#pragma once

#include <cstdint>

#include "addon/elements/CXElemRecord.h"

// Each operation checks the record's element type first and answers -1 when it differs;
// otherwise it answers the host's code.

// The record's section header becomes '2DSC', '3DSC' or 'IFCS' (sub-ident 0xFFFF) and the
// section is opened.
std::int32_t NewSection2D(ElemRecords records, std::int32_t i, std::int32_t type);
std::int32_t NewSection3D(ElemRecords records, std::int32_t i, std::int32_t type);
std::int32_t NewSectionIfc(ElemRecords records, std::int32_t i, std::int32_t type);
// Appends the text, without its NUL, to the open section; a null text writes nothing.
std::int32_t WriteSection(ElemRecords records, std::int32_t i, std::int32_t type, const char* text);
std::int32_t EndSection(ElemRecords records, std::int32_t i, std::int32_t type);
// The record's parameter list (an empty one when it has none) becomes section 'PARD' with
// A = B = 1.0.
std::int32_t AddParamSection(ElemRecords records, std::int32_t i, std::int32_t type);
// Saves the part being created.
std::int32_t SaveLibPart(ElemRecords records, std::int32_t i, std::int32_t type);

// The section of the element's library part: its length, or -1 when it cannot be read. text
// holds size + 1 bytes and receives at most size bytes of the section and a NUL after them.
std::int32_t GetSectionIfc(ElemRecords records, std::int32_t i, std::int32_t type, char* text,
                           std::int32_t size);
std::int32_t GetSection3D(ElemRecords records, std::int32_t i, std::int32_t type, char* text,
                          std::int32_t size);
std::int32_t GetSection2D(ElemRecords records, std::int32_t i, std::int32_t type, char* text,
                          std::int32_t size);

// A locked handle of n doubles; null when n is below 0 or memory is short.
tectora::Handle NewDoubleHandle(std::int32_t n);
// Unlocks and disposes the handle and nulls it.
void FreeLockedHandle(tectora::Handle* handle);
