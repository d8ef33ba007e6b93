// CXOptions: defaults, checks, byte layout and the reading and writing of the options file.
#include "addon/ui/CXOptions.h"

#include "addon/io/CIOFile.h"
#include "addon/io/CIOHolder.h"

namespace {

void PutU32(CXOptions::Bytes& bytes, std::size_t at, std::uint32_t value) {
    for (std::size_t i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

std::uint32_t GetU32(const CXOptions::Bytes& bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i)
        value |= static_cast<std::uint32_t>(bytes[at + i]) << (8 * i);
    return value;
}

void PutI32(CXOptions::Bytes& bytes, std::size_t at, std::int32_t value) {
    PutU32(bytes, at, static_cast<std::uint32_t>(value));
}

std::int32_t GetI32(const CXOptions::Bytes& bytes, std::size_t at) {
    return static_cast<std::int32_t>(GetU32(bytes, at));
}

// The options file's location: special location 3 of the file system with the file name
// appended. Null when the factory, the file system or the folder cannot be had.
IOLocation* NewOptionsLocation(const char* fileName) {
    IOFactory* factory = GetIOFactory();
    IOFileSystem* fileSystem = GetIOFileSystem();
    if (factory == nullptr || fileSystem == nullptr) return nullptr;
    IOLocation* location = factory->ops->NewEmptyLocation(factory);
    if (location == nullptr) return nullptr;
    std::int32_t status =
        fileSystem->ops->GetSpecialLocation(fileSystem, kIOSpecialOptions, location);
    if (status == kIOOk) {
        IOName* name = factory->ops->NewNameFromText(
            factory, fileName != nullptr ? fileName : CXOptions::kFileName);
        status = name != nullptr ? location->ops->AppendName(location, name) : kIOErrNoMemory;
        if (name != nullptr) factory->ops->DeleteName(factory, name);
    }
    if (status != kIOOk) {
        factory->ops->DeleteLocation(factory, location);
        return nullptr;
    }
    return location;
}

}  // namespace

void CXOptions::SetDefaults() {
    recordSize = kRecordSize;
    lengthUnit = 2;
    areaUnit = 1;
    volumeUnit = 1;
    angleUnit = 1;
    siteMode = 1;
    doorWindowBrep = 0;
    objectBrep = 0;
    areaVolume = 0;
    extendedProperties = 1;
    databaseProperties = 0;
    showBeforeSave = 1;
    keepGlobalIds = 0;
    reserved31 = 0;
    reserved32 = 0;
    filterMode = 0;
}

bool CXOptions::IsValid() const {
    return recordSize == kRecordSize && (lengthUnit == 1 || lengthUnit == 2) && areaUnit == 1 &&
           volumeUnit == 1 && (angleUnit == 1 || angleUnit == 2) && siteMode >= 1 && siteMode <= 3;
}

CXOptions::Bytes CXOptions::Encode() const {
    Bytes bytes{};
    PutU32(bytes, 0, recordSize);
    PutI32(bytes, 4, lengthUnit);
    PutI32(bytes, 8, areaUnit);
    PutI32(bytes, 12, volumeUnit);
    PutI32(bytes, 16, angleUnit);
    PutI32(bytes, 20, siteMode);
    bytes[24] = doorWindowBrep;
    bytes[25] = objectBrep;
    bytes[26] = areaVolume;
    bytes[27] = extendedProperties;
    bytes[28] = databaseProperties;
    bytes[29] = showBeforeSave;
    bytes[30] = keepGlobalIds;
    bytes[31] = reserved31;
    PutU32(bytes, 32, reserved32);
    PutI32(bytes, 36, filterMode);
    return bytes;
}

void CXOptions::Decode(const Bytes& bytes) {
    recordSize = GetU32(bytes, 0);
    lengthUnit = GetI32(bytes, 4);
    areaUnit = GetI32(bytes, 8);
    volumeUnit = GetI32(bytes, 12);
    angleUnit = GetI32(bytes, 16);
    siteMode = GetI32(bytes, 20);
    doorWindowBrep = bytes[24];
    objectBrep = bytes[25];
    areaVolume = bytes[26];
    extendedProperties = bytes[27];
    databaseProperties = bytes[28];
    showBeforeSave = bytes[29];
    keepGlobalIds = bytes[30];
    reserved31 = bytes[31];
    reserved32 = GetU32(bytes, 32);
    filterMode = GetI32(bytes, 36);
}

bool CXOptions::Read(const char* fileName) {
    CIOFactoryUse use;
    CIOHolder<IOLocation> location(NewOptionsLocation(fileName));
    bool accepted = false;
    if (location.Get() != nullptr) {
        CIO::File channel(location.Get(), false);
        if (channel.Status() == kIOOk && channel.Open(kIOModeRead) == kIOOk) {
            Bytes bytes{};
            std::uint32_t countRead = 0;
            const std::int32_t readStatus = channel.Read(bytes.data(), kRecordSize, &countRead);
            channel.Close();
            if (readStatus == kIOOk && countRead == kRecordSize) {
                Decode(bytes);
                accepted = IsValid();
            }
        }
    }
    if (!accepted) SetDefaults();
    return accepted;
}

bool CXOptions::Write(const char* fileName) {
    CIOFactoryUse use;
    CIOHolder<IOLocation> location(NewOptionsLocation(fileName));
    if (!IsValid()) SetDefaults();
    if (location.Get() == nullptr) return false;
    CIO::File channel(location.Get(), true);
    if (channel.Status() != kIOOk || channel.Open(kIOModeWrite) != kIOOk) return false;
    const Bytes bytes = Encode();
    std::uint32_t countWritten = 0;
    const std::int32_t writeStatus = channel.Write(bytes.data(), kRecordSize, &countWritten);
    const std::int32_t closeStatus = channel.Close();
    return writeStatus == kIOOk && countWritten == kRecordSize && closeStatus == kIOOk;
}
