// ProjectDataSections: each kind of section of the stored project-data block, its length,
// write, read and byte-order swap (ProjectDataBlock.h lays them out). A read answers false for
// a section that fails its kind's check, which ends the reading; a swap answers false for one
// whose bytes it cannot tell apart, which ends the conversion.
#pragma once

#include <cstdint>

#include "exchange/projectdata/ProjectDataBytes.h"

namespace project_data_block {

// 102, the source file.
std::int64_t SourceFileLength(const CXProjectData& data);
void WriteSourceFile(SectionWriter& writer, const CXProjectData& data);
bool TakeSourceFile(CXProjectData& data, const char* section, std::int64_t length);
bool SwapSourceFile(char* section, std::int64_t length);

// 103, 104, 105 the project, site and building identities and 106 the storeys.
std::int64_t IdentitiesLength(const CXProjectData& data);
void WriteIdentities(SectionWriter& writer, const CXProjectData& data);
bool TakeIdentity(CXProjectData& data, std::uint32_t kind, const char* section,
                  std::int64_t length);
bool TakeStorey(CXProjectData& data, const char* section, std::int64_t length);
bool SwapStorey(char* section, std::int64_t length);

// 108 the made products and 114 the products of the file last opened.
std::int64_t ProductListLength(const CXMadeProducts& products);
void WriteProductList(SectionWriter& writer, std::int32_t kind, const CXMadeProducts& products);
bool TakeProductList(CXMadeProducts& products, const char* section, std::int64_t length);
bool SwapProductList(char* section, std::int64_t length);

// 109 the element digests.
std::int64_t ElementDigestsLength(const CXElementDigests& digests);
void WriteElementDigests(SectionWriter& writer, const CXElementDigests& digests);
bool TakeElementDigests(CXElementDigests& digests, const char* section, std::int64_t length);
bool SwapElementDigests(char* section, std::int64_t length);

// 110 the site's frame, 111 the buildings' frames and 112 the storeys' buildings.
std::int64_t FramesLength(const CXProjectData& data);
void WriteFrames(SectionWriter& writer, const CXProjectData& data);
bool TakeSiteFrame(CXProjectData& data, const char* section, std::int64_t length);
bool TakeBuildingFrame(CXProjectData& data, const char* section, std::int64_t length);
bool TakeStoreyBuilding(CXProjectData& data, const char* section, std::int64_t length);
bool SwapFrame(char* section, std::uint32_t kind, std::int64_t length);
bool SwapStoreyBuilding(char* section, std::int64_t length);

// 113 the storeys of the products.
std::int64_t ElementStoreysLength(const CXElementStoreys& storeys);
void WriteElementStoreys(SectionWriter& writer, const CXElementStoreys& storeys);
bool TakeElementStoreys(CXElementStoreys& storeys, const char* section, std::int64_t length);
bool SwapElementStoreys(char* section, std::int64_t length);

// 115 what the open of the file last opened saw beyond the products.
std::int64_t OpenSightLength(const CXProjectData& data);
void WriteOpenSight(SectionWriter& writer, const CXProjectData& data);
bool TakeOpenSight(CXProjectData& data, const char* section, std::int64_t length);
bool SwapOpenSight(char* section, std::int64_t length);

// 118 the record digests, and 116 those of an earlier mixing, read past.
std::int64_t RecordDigestsLength(const CXRecordDigests& digests);
void WriteRecordDigests(SectionWriter& writer, const CXRecordDigests& digests);
bool TakeRecordDigests(CXRecordDigests& digests, const char* section, std::int64_t length);
// Whether the count of the section fills it, as Take checks it: a section read past.
bool RecordDigestsFit(const char* section, std::int64_t length);
bool SwapRecordDigests(char* section, std::int64_t length);

}  // namespace project_data_block
