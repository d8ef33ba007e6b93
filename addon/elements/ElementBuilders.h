// Element builders: fill the host element record of an element record from the host's defaults,
// the current storey and values computed from IFC data, ready for CreateRecordElement.
#pragma once

#include <cstdint>

#include "addon/elements/CXElemRecord.h"

// Every builder raises its type's running counter first (the counter names elements without an
// IFC tag), reads the host's default element of its type, puts the element on the cached current
// storey and stores the given values in host units, unscaled. Levels of slabs, roofs and walls
// are absolute; the cached storey level is taken off. A fill or layer of 0 keeps the host's
// default; the three materials are taken only when all three are non-zero. The builders do not
// report: the host's answer to the creation call tells success.

// A reference line in the plan: begin x, begin y, end x, end y.
struct RefLine {
    double beginX, beginY, endX, endY;
};

// The keep flag of a slab, column, roof or wall view: when a caller sets it after filling the
// view, the builder carries the view's pens, fills and flags over into the host element. The
// flag sits in the view area right after the view and is cleared whenever the view is rebuilt.
// Null for other types.
std::uint8_t* GetViewKeepFlag(ElemRecords records, std::int32_t i);
// The two changed flags of an object or lamp view (PutObjectRecord), in the view area right after
// the view; null for other types.
std::uint8_t* GetObjectChangedFlags(ElemRecords records, std::int32_t i);
// The two flags of a zone view, in the view area right after the view: [0] the centre flag (the
// stamp positions become the outline's mean point when a zone is made from a solid) and [1] the
// has-height flag (the view's level and height were set). Null for other types.
std::uint8_t* GetZoneViewFlags(ElemRecords records, std::int32_t i);
// The mirror flag of a door view: the byte right after its reference-side flag. BuildDoor marks
// the door mirrored when it is non-zero. Null for other types.
std::uint8_t* GetDoorMirrorFlag(ElemRecords records, std::int32_t i);

// A slab of the given polygon counts; the polygon itself goes into the memo separately.
void BuildSlab(ElemRecords records, std::int32_t i, const char* idText, std::int16_t fill,
               std::int16_t material1, std::int16_t material2, std::int16_t material3, double level,
               double thickness, std::int32_t pointCount, std::int32_t subPolygonCount,
               std::int32_t arcCount);

// A column; the core width and depth exclude the veneer, the base offset is above the storey.
void BuildColumn(ElemRecords records, std::int32_t i, const char* idText, std::uint8_t flag,
                 double furtherMeasure1, double furtherMeasure2, double coreDepth, double coreWidth,
                 double baseOffset, double height, std::int32_t word1, std::int32_t word2);

// A beam from the beam view the caller filled (attributes, flags, measures and the six names):
// the eight words become the view's last block, the four doubles its measures at host 144, 152,
// 160 and 136, the names are looked up (0 when unknown) and the view is written into the host
// element.
void BuildBeam(ElemRecords records, std::int32_t i, const char* idText, const std::int32_t words[8],
               const double measures[4]);

// A roof; the thickness given is vertical and is stored perpendicular to the slope,
// thickness / cos(slope), while that cosine is above 1e-5. A roof of fewer than 3 points is not
// built: false, and the record keeps what it held.
bool BuildRoof(ElemRecords records, std::int32_t i, const char* idText, std::int16_t fill,
               std::int16_t material1, std::int16_t material2, std::int16_t material3,
               std::int32_t slopeFlag, const RefLine& referenceLine, double slopeAngle,
               double level, double thickness, std::int32_t pointCount,
               std::int32_t subPolygonCount, std::int32_t arcCount, std::int32_t holeCount);

// The host's reference-line code of an IFC reference code: 2 is 0, 3 is 2, any other 1.
std::int32_t WallLineCode(std::int32_t referenceCode);
// A straight or curved wall. Reference code 2 is stored as line code 0, 3 as 2, any other as 1.
// A composite default fill becomes fill 1 unless a fill is given.
void BuildWall(ElemRecords records, std::int32_t i, const char* idText, std::int16_t layer,
               std::int16_t fill, std::int16_t material1, std::int16_t material2,
               std::int16_t material3, std::int32_t referenceCode, double baseLevel, double height,
               double thickness, double offset, const RefLine& referenceLine, double arcAngle);
// BuildWall, then the six further polygon counts (host 256 to 276).
void BuildWallWithCounts(ElemRecords records, std::int32_t i, const char* idText,
                         std::int16_t layer, std::int16_t fill, std::int16_t material1,
                         std::int16_t material2, std::int16_t material3, std::int32_t referenceCode,
                         double baseLevel, double height, double thickness, double offset,
                         const RefLine& referenceLine, double arcAngle,
                         const std::int32_t counts[6]);

// Wall shapes after BuildWall; each answers false for a record that is not a wall.
// A wall of different begin and end thickness, without offsets; line code 2 when flag is set.
bool SetWallGeometry(ElemRecords records, std::int32_t i, double height,
                     const RefLine& referenceLine, double beginThickness, double endThickness,
                     bool flag);
// A polygonal wall of n points: a memo polygon of n + 2 coordinates and two sub-polygon ends;
// the host counts n + 1 points with the closing one.
bool InitPolyWall(ElemRecords records, std::int32_t i, double height, std::int32_t n);
// Point k (0 to n - 1) of a polygonal wall; point 0 also sets the closing point and the ends
// {0, n + 1}. False for k outside 0 to n - 1.
bool SetPolyWallPoint(ElemRecords records, std::int32_t i, std::int32_t k, double x, double y);

// A door on a record prepared with its library part (PrepareLibPartElement) whose door view
// holds the sizes. The position is the left edge along the wall; the host keeps the centre. A
// library-part name, when given, is searched (index 0 when not found) and its default
// parameters become the element's parameter list. The unused argument has no meaning here.
// False when the record is not a door.
bool BuildDoor(ElemRecords records, std::int32_t i, const char* libPartName, const char* idText,
               std::int16_t layer, double position, double unused, double thirdSize, double a,
               double b, double frameDepth, std::int32_t openingSide, bool noFrame);
// The same for a window record and its window view.
bool BuildWindow(ElemRecords records, std::int32_t i, const char* libPartName, const char* idText,
                 std::int16_t layer, double position, double unused, double thirdSize, double a,
                 double b, double frameDepth, std::int32_t openingSide, bool noFrame);
// An opening without frame: a window (window flag set) or a door placing the given library part.
void BuildOpeningHole(ElemRecords records, std::int32_t i, const char* idText, std::int16_t layer,
                      double position, double depth, double thirdSize, double a, double b,
                      bool windowFlag, std::int32_t libPartIndex);

// A zone with the stamp of that name and library-part type; its parameter list is built from the
// room values of the zone view. The name keeps at most 255 characters, the number 31.
void BuildZone(ElemRecords records, std::int32_t i, const char* idText, const char* stampName,
               std::int32_t stampType, std::int16_t attributeIndex, std::uint8_t flag1,
               std::uint8_t flag2, std::uint8_t flag3, const char* name, const char* number,
               const double measures[4], const std::int32_t words[3], const double moreMeasures[4]);

// Writing views back into existing elements before they are changed.
// An object or lamp whose view's first changed flag is set takes the view's attributes and show
// flags (and its further flag when the second changed flag is set); false otherwise.
bool PutObjectRecord(ElemRecords records, std::int32_t i);
// A mesh takes the view's header, attributes, flags, level and ID text, the second level and the
// polygon counts; false for other types.
bool PutMeshRecord(ElemRecords records, std::int32_t i, std::int32_t firstCount,
                   std::int32_t secondCount, std::int32_t thirdCount, double secondLevel);

// Zone names and numbers in the zone view; each does nothing (false, null) for other types.
// An empty or null text gives "Undefined Space Name"; the name keeps at most 31 characters.
bool SetZoneName(ElemRecords records, std::int32_t i, const char* text);
// The text, cut to 24 characters, becomes the view's room name (number), the host's zone name
// (number) and the value of the first text parameter named "ROOM_NAME" ("ROOM_NUMBER").
bool SetZoneNameParam(ElemRecords records, std::int32_t i, const char* text);
bool SetZoneNumberParam(ElemRecords records, std::int32_t i, const char* text);
char* GetZoneNameField(ElemRecords records, std::int32_t i);
char* GetZoneNumberField(ElemRecords records, std::int32_t i);

// Compares two texts with a to z taken as A to Z: 0 when equal, else the sign of the first
// difference. A null text sorts before any other; two null texts are equal.
std::int32_t StrCmpNoCase(const char* a, const char* b);
