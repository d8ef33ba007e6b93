// CXOptions: the add-on's 40-byte options record and its file "IFC151Option.dat".
#pragma once

#include <array>
#include <cstdint>

// The record as it is kept in memory. The options file holds exactly these 40 bytes, integers
// little-endian, with no header, tag or checksum:
//   offset size field
//    0     4   record size, unsigned: 40
//    4     4   length unit, signed: 1 metre, 2 millimetre (default 2)
//    8     4   area unit, signed: 1 square metre
//   12     4   volume unit, signed: 1 cubic metre
//   16     4   angle unit, signed: 1 degree, 2 radian (default 1)
//   20     4   IFCSite mode, signed: 1 no geometry, 2 first mesh, 3 site object (default 1)
//   24     1   Door/Window B-rep switch (default 0)
//   25     1   Object/Light B-rep switch (default 0)
//   26     1   Area/Volume calculation switch (default 0)
//   27     1   Extended Properties switch (default 1)
//   28     1   Database/Properties switch (default 0)
//   29     1   Show Option before Save switch (default 1)
//   30     1   keep-GlobalIds switch (default 0)
//   31     1   reserved, carried through unchanged
//   32     4   reserved, carried through unchanged
//   36     4   export filter mode, signed: 1 all, 2 all visible, 3 all on current storey,
//              4 all visible on current storey, 5 all selected (default 0)
// Reading checks the size word, the units and the site mode; switches and filter mode pass
// unchecked.
class CXOptions {
public:
    static constexpr std::uint32_t kRecordSize = 40;
    static constexpr const char* kFileName = "IFC151Option.dat";
    using Bytes = std::array<std::uint8_t, kRecordSize>;

    CXOptions() { SetDefaults(); }

    // Sets every field, reserved ones included, to its default.
    void SetDefaults();
    // Size 40, length unit 1 or 2, area and volume unit 1, angle unit 1 or 2, site mode 1 to 3.
    bool IsValid() const;

    // Reads the file of this name (null: "IFC151Option.dat") in the options folder. True only
    // when 40 bytes arrive and form a valid record; on any failure the record holds the
    // defaults afterwards and nothing is reported.
    bool Read(const char* fileName);
    // Writes the record (the defaults first when it is not valid) to the file of this name
    // (null: "IFC151Option.dat") in the options folder. True when all 40 bytes were written and
    // the file closed cleanly; a failure leaves the record unchanged.
    bool Write(const char* fileName);

    // The record's 40 bytes as the file holds them, and the record from such bytes.
    Bytes Encode() const;
    void Decode(const Bytes& bytes);

    std::uint32_t recordSize;
    std::int32_t lengthUnit;
    std::int32_t areaUnit;
    std::int32_t volumeUnit;
    std::int32_t angleUnit;
    std::int32_t siteMode;
    std::uint8_t doorWindowBrep;
    std::uint8_t objectBrep;
    std::uint8_t areaVolume;
    std::uint8_t extendedProperties;
    std::uint8_t databaseProperties;
    std::uint8_t showBeforeSave;
    std::uint8_t keepGlobalIds;
    std::uint8_t reserved31;
    std::uint32_t reserved32;
    std::int32_t filterMode;
};

// The one options record, created and read from the default file on first use; null when it
// cannot be allocated.
CXOptions* GetOptions();
// Deletes the record; the next use creates and reads it again.
void FreeOptions();

// Single switches of the record; without a record they answer 1 (site and filter mode) or false.
std::int32_t GetOptionSiteMode();
std::int32_t GetOptionFilterMode();
bool GetOptionDoorWindowBrep();
bool GetOptionObjectBrep();
bool GetOptionAreaVolume();
bool GetOptionExtendedProperties();
bool GetOptionShowBeforeSave();
bool GetOptionKeepGlobalIds();

// Sets the keep-GlobalIds switch in memory only.
void SetOptionKeepGlobalIds(bool keep);

// In memory only: filter mode 1 and keep-GlobalIds on; with noDialog also both B-rep switches
// on. False without a record.
bool PrepareOptionsForExport(bool noDialog);

// Sets the exchange's unit factors from the record's units; a unit out of range leaves its
// factor as it is, and nothing changes without a record.
void ApplyOptionUnitFactors();
