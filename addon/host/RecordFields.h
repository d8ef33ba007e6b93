// RecordFields: memo arrays and the column and beam fields of host element records.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/tectora/TectoraApi.h"

// The memo handle of polygon points (8 bytes each) and of 32-byte entries.
constexpr int kMemoPointsHandle = 7;
constexpr int kMemoEntriesHandle = 8;

// Stores a new handle of n points (n x 8 bytes) in the memo; answers it, null when it cannot be
// made.
tectora::Handle NewMemoPointArray(tectora::ElementMemo* memo, std::int32_t n);
// Stores a new handle of n entries (n x 32 bytes) in the memo; answers it, null when it cannot
// be made.
tectora::Handle NewMemoEntryArray(tectora::ElementMemo* memo, std::int32_t n);
tectora::Handle GetMemoPointArray(const tectora::ElementMemo* memo);
// The address of entry i of the memo's 32-byte entries; null when the memo has no such entry.
std::uint8_t* GetMemoEntry(const tectora::ElementMemo* memo, std::int32_t i);
// 3 becomes 1; every other value stays.
std::int32_t MapThreeToOne(std::int32_t value);

// The column flag byte at offset 85 and the word at offset 88 of a host column record.
bool GetColumnFlags(const void* column, bool* flag, std::uint32_t* word);
bool SetColumnFlags(void* column, bool flag, std::uint32_t word);

// The beam's element ID text field: 47 characters and the NUL.
constexpr std::size_t kBeamIdTextSize = 48;

// The beam fields copied between a host beam record and a working view, in record order.
struct BeamFields {
    std::uint16_t words64[14];  // offsets 64 to 90
    bool flags92[4];            // bytes 92 to 95
    std::uint32_t words96[3];   // 96, 100, 104
    bool flags108[2];           // bytes 108 and 109
    std::uint16_t word110;      // 110
    double values112[7];        // 112 to 160
    char idText[kBeamIdTextSize];  // 168, zero-terminated; the field ends at 216
    std::uint32_t words216[2];  // 216, 220
    double values224[3];        // 224, 232, 240
};

bool GetBeamFields(const void* beam, BeamFields* fields);
// The text goes in cut to 47 characters and terminated.
bool SetBeamFields(void* beam, const BeamFields& fields);
// The address of the beam's element ID text field (48 bytes at offset 168).
char* BeamIdTextField(void* beam);
// Copies the beam's element ID text up to its NUL, at most 47 characters, into text
// (kBeamIdTextSize bytes), terminated.
void GetBeamIdText(const void* beam, char* text);
