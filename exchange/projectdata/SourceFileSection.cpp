// SourceFileSection: section 102 of the project-data block, the file the project was opened
// from or last saved into.
#include "exchange/projectdata/ProjectDataSections.h"

namespace project_data_block {

namespace {

constexpr std::int64_t kSourceFileLength = 356;
constexpr std::int64_t kNameOffset = 8;
constexpr std::int64_t kNameSize = 40;
constexpr std::int64_t kPathOffset = 48;
constexpr std::int64_t kKindWordOffset = 348;
constexpr std::int64_t kExtraWordOffset = 352;

}  // namespace

std::int64_t SourceFileLength(const CXProjectData& data) {
    return data.sourceName.Length() != 0 ? kSourceFileLength : 0;
}

void WriteSourceFile(SectionWriter& writer, const CXProjectData& data) {
    if (data.sourceName.Length() == 0) return;
    char* section = writer.Begin(kSourceFileSectionKind, kSourceFileLength);
    if (section == nullptr) return;
    CopyCut(section + kNameOffset, data.sourceName, kNameSize);
    CopyCut(section + kPathOffset, data.sourcePath, kPathSize);
    WriteLe(section + kKindWordOffset, data.sourceKind, 2);
    WriteLe(section + kExtraWordOffset, data.sourceExtra, 4);
}

bool TakeSourceFile(CXProjectData& data, const char* section, std::int64_t length) {
    if (length != kSourceFileLength) return false;
    AssignField(data.sourceName, section + kNameOffset, kNameSize);
    AssignField(data.sourcePath, section + kPathOffset, kPathSize);
    data.sourceKind = ReadLe16(section + kKindWordOffset);
    data.sourceExtra = ReadLe32(section + kExtraWordOffset);
    return true;
}

bool SwapSourceFile(char* section, std::int64_t length) {
    if (length < kSourceFileLength) return false;
    section[kPathOffset] = 0;
    std::memset(section + kKindWordOffset, 0, 8);
    return true;
}

}  // namespace project_data_block
