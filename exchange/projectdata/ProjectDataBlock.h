// ProjectDataBlock: the byte layout of the project data stored with the host project.
#pragma once

#include <cstdint>

#include "exchange/projectdata/CXProjectData.h"

// The block, little-endian as this add-on writes it (every byte not written is 0):
//   offset size content
//      0    2   tag "WW" (0x5757); "MM" (0x4D4D) marks a block in the other byte order
//      2    2   version 3 (2 for a block written before section 115 was; its element digests
//               are not read, see ReadProjectSections)
//      4    -   sections, each an 8-byte head {kind, length from this section's start to the
//               next one's} and its payload:
//   101 actors, first, length 12 + 1272 n: +8 the count n, +12 n actor records (ActorList.h)
//   102 source file, when its name is not empty, length 356: +8 the name (at most 39
//       characters and a NUL in 40 bytes), +48 the path (at most 299 and a NUL in 300 bytes),
//       +348 the 16-bit word, +350 2 zero bytes, +352 the 32-bit word
//   103, 104, 105 one per project, site and building identity, length 32: +8 the GlobalId
//       (20 characters and a NUL in 24 bytes)
//   106 one per storey, length 40: +8 the GlobalId as above, +32 the elevation (IEEE double)
//   108 the products made into host elements, when there are any, after the storeys, length
//       12 + 20 n: +8 the count n, +12 n GlobalIds of 20 characters each (no NUL)
//   109 the element digests, when there are any, after the made products, length
//       312 + 28 n: +8 the count n, +12 the path of the file they describe (at most 299
//       characters and a NUL in 300 bytes), +312 n entries of a GlobalId of 20 characters
//       (no NUL) and its digest (64 bits)
//   110 the site's frame, when one was kept, after the element digests, length 144: +8 the
//       site's GlobalId as above, +32 its origin, +56 its Z axis and +80 its X direction in the
//       world (3 IEEE doubles each, metres), +104 a 32-bit word of what the reference point
//       gives (1 latitude, 2 longitude, 4 elevation), +108 the latitude and +120 the longitude
//       (degrees, minutes and seconds, 3 signed 32-bit words each), +132 4 zero bytes, +136 the
//       elevation (IEEE double, metres)
//   111 a building's frame, one per building whose frame was kept, after the site's (the
//       building of section 105 first), length 104: +8 the building's GlobalId, +32 its origin,
//       +56 its Z axis and +80 its X direction as above
//   112 one per storey whose building is known, after the buildings' frames, length 64: +8 the
//       storey's GlobalId as above, +32 the level of its host storey (IEEE double, metres), +40
//       the GlobalId of its building as above
//   113 the storeys of the products, when there are any, after the storeys' buildings, length
//       12 + 40 n: +8 the count n, +12 n entries of a product's GlobalId and its storey's
//       GlobalId, 20 characters each (no NUL)
//   114 the products of the file last opened, when there are any, after the storeys of the
//       products, length 12 + 20 n: laid out as 108
//   115 what the open of the file last opened saw beyond the products, when it saw any leaf
//       or deleted storey, after the products of that file, length 16 + 96 n + 20 m: +8 the
//       count n of leaves, +12 the count m of deleted storeys, +16 n entries of 96 bytes: a door's
//       or window's GlobalId of 20 characters (no NUL), 4 zero bytes, then its leaf's origin
//       (host units), Z axis and X axis in the world (3 IEEE doubles each); then m GlobalIds of
//       20 characters each (no NUL) of the storeys the file marks deleted
//   117 the records the read of the file last opened could not read, when there are any, after
//       what the open saw (SkippedPlacesSection.h)
//   118 the record digests of the products of the file last opened or saved, when there are
//       any, after the records the read could not read, length 12 + 44 n: +8 the count n, +12 n
//       entries of a GlobalId of 20 characters (no NUL), the digest of the product's own
//       records, that of the product with its openings and that of its own records apart from
//       where the element it stands in stands (64 bits each)
//   116 laid out as 118, in a block written while the digests mixed a byte at a time: read
//       past and not taken, since no digest of today's would equal one of them
//   107 the end, last, length 0
// Older untagged blocks hold the actors alone: the count at 0 and the records from 4 on.
constexpr std::int32_t kActorsSectionKind = 101;
constexpr std::int32_t kSourceFileSectionKind = 102;
constexpr std::int32_t kProjectSectionKind = 103;
constexpr std::int32_t kSiteSectionKind = 104;
constexpr std::int32_t kBuildingSectionKind = 105;
constexpr std::int32_t kStoreySectionKind = 106;
constexpr std::int32_t kEndSectionKind = 107;
constexpr std::int32_t kMadeProductsSectionKind = 108;
constexpr std::int32_t kElementDigestsSectionKind = 109;
constexpr std::int32_t kSiteFrameSectionKind = 110;
constexpr std::int32_t kBuildingFrameSectionKind = 111;
constexpr std::int32_t kStoreyBuildingSectionKind = 112;
constexpr std::int32_t kElementStoreysSectionKind = 113;
constexpr std::int32_t kOpenedProductsSectionKind = 114;
constexpr std::int32_t kOpenSightSectionKind = 115;
constexpr std::int32_t kRecordDigestsSectionKind = 118;
constexpr std::int32_t kEarlierRecordDigestsSectionKind = 116;
// The version this add-on writes, and the one before it, whose blocks are read as well.
constexpr std::uint16_t kProjectDataVersion = 3;
constexpr std::uint16_t kOlderProjectDataVersion = 2;
// Header and the head of the actors section with its count: the records start here.
constexpr std::int64_t kActorsRecordsOffset = 16;

// Writes the tag, the version and the head of the actors section with its count at the start
// of a block; the records follow at kActorsRecordsOffset.
void WriteBlockHead(char* block, std::int32_t count);
// The bytes of the sections after the actors: the end section, the source file when named, and
// one section per identity whose GlobalId has exactly 20 characters (others are not stored), and
// the made products, the element digests, the kept frames, the storeys of the products, the
// products of the file last opened, what its open saw of leaves and deleted storeys and the record
// digests. 8 without an object.
std::int64_t ProjectSectionsSize(const CXProjectData* data);
// Writes those sections at destination, never beyond expectedSize bytes. True when they fill
// exactly expectedSize bytes.
bool WriteProjectSections(const CXProjectData& data, char* destination, std::int64_t expectedSize);

// The actors count word of a block in this machine's byte order: in a tagged block of version 3
// or 2 the payload of section 101 found by a walk that stays inside the block, in an untagged block
// of exactly 4 + 1272 x count bytes its start. Null when there is none, or when the records
// that the count promises do not fit.
char* FindActorsSection(char* block, std::int64_t size);
// The count of that section, 0 without one.
std::int32_t GetStoredActorCount(char* block, std::int64_t size);
// Takes the sections after the actors into the object, up to a section of length 0, one that
// fails the check of its kind (length, room in the block, a GlobalId of exactly 20 characters,
// a count of products or digests that fills the section) or one of another kind. The first
// project, site and building identity win; every storey is appended, every made product,
// product of the file last opened and digest noted; the site's and buildings' frames and the
// storeys' buildings taken, and the leaves' frames and the deleted storeys of section 115. A block
// without a section leaves its part of the object empty.
// The element digests of a block of version 2 are not taken: such a block was written before the
// digests held the storey's level in place of its index, so none of them tells that an element
// is unchanged since the open. The project's first save into its file read again then keeps no
// product by its digest: it writes each element from the host, as a save without digests does,
// and notes digests anew, which the block it stores then holds under version 3. The record
// digests of section 116 are not taken either: with none, the first reload compares each
// product as for a project stored before they were noted, and its save notes them anew.
void ReadProjectSections(CXProjectData& data, const char* block, std::int64_t size);
// Brings a block to this machine's byte order in place: a block tagged "MM" whose version reads
// 3 or 2 once swapped gets the tag "WW", its section heads, actor counts, the first two words of
// each actor record, the storey elevations, the counts of made and opened products and of the
// storeys of the products, the count and digests of the element digests, the counts and frames
// of section 115, the count and digests of the record digests (of section 116 as well), the numbers of the kept frames and the levels of the storeys' buildings swapped,
// and its source file path and words cleared; an untagged block whose swapped count fits its size
// gets its count and record words swapped. Other blocks stay as they are.
void ConvertProjectDataByteOrder(char* block, std::int64_t size);
