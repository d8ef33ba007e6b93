// Element user data: the 32-byte block that ties a host element to its IFC instance and
// GlobalId.
#include "addon/elements/ElementUserData.h"

#include <cstring>

#include "addon/elements/ElementHostCalls.h"
#include "addon/host/HostCalls.h"
#include "addon/host/HostMemory.h"
#include "platform/vxroot/ivManager.h"

namespace {

constexpr std::uint16_t kVersion = 2;
constexpr std::uint16_t kPlatformTag = 0x5757;

std::uint16_t ReadLe16(const std::uint8_t* bytes) {
    return static_cast<std::uint16_t>(bytes[0] | (bytes[1] << 8));
}

std::uint32_t ReadLe32(const std::uint8_t* bytes) {
    return static_cast<std::uint32_t>(bytes[0]) | (static_cast<std::uint32_t>(bytes[1]) << 8) |
           (static_cast<std::uint32_t>(bytes[2]) << 16) |
           (static_cast<std::uint32_t>(bytes[3]) << 24);
}

void WriteLe16(std::uint8_t* bytes, std::uint16_t value) {
    bytes[0] = static_cast<std::uint8_t>(value);
    bytes[1] = static_cast<std::uint8_t>(value >> 8);
}

void WriteLe32(std::uint8_t* bytes, std::uint32_t value) {
    for (int k = 0; k < 4; ++k) bytes[k] = static_cast<std::uint8_t>(value >> (8 * k));
}

tectora::ElementHead HeadOf(ElemRecords records, std::int32_t i) {
    tectora::ElementHead head{};
    head.type = static_cast<std::uint32_t>(GetRecordType(records, i));
    head.index = static_cast<std::uint32_t>(GetRecordIndex(records, i));
    return head;
}

bool AttachBlock(ElemRecords records, std::int32_t i, std::uint32_t uniqueId, const char* globalId,
                 std::uint32_t instanceNumber) {
    tectora::ElementUserData userData{};
    userData.version = kVersion;
    userData.platform = kPlatformTag;
    userData.word2 = 2;
    userData.word0 = 0;
    userData.block = NewHandle(kUserDataBlockSize);
    if (userData.block == nullptr) return false;
    MakeUserDataBlock(reinterpret_cast<std::uint8_t*>(*userData.block), uniqueId, instanceNumber,
                      globalId);
    const tectora::ElementHead head = HeadOf(records, i);
    const std::int32_t answer = Host_ElementUserData_Set(&head, &userData);
    DisposeHandle(&userData.block);
    return answer == 0;
}

}  // namespace

void MakeUserDataBlock(std::uint8_t* block, std::uint32_t uniqueId, std::uint32_t instanceNumber,
                       const char* globalId) {
    std::memset(block, 0, kUserDataBlockSize);
    block[0] = 'W';
    block[1] = 'W';
    WriteLe16(block + 2, kVersion);
    WriteLe32(block + 4, uniqueId);
    WriteLe32(block + 8, instanceNumber);
    if (globalId != nullptr) std::memcpy(block + 12, globalId, strnlen(globalId, kGlobalIdLength));
}

bool ReadUserDataBlock(const std::uint8_t* block, std::int64_t size, std::uint32_t uniqueId,
                       std::uint32_t* instanceNumber, char* globalId) {
    if (block == nullptr || size < 2) return false;
    std::uint32_t blockId = 0;
    std::uint32_t number = 0;
    const std::uint8_t* id = nullptr;
    const bool tagWW = block[0] == 'W' && block[1] == 'W';
    const bool tagMM = block[0] == 'M' && block[1] == 'M';
    if (tagWW || tagMM) {
        if (size < kUserDataBlockSize) return false;
        std::uint16_t version = ReadLe16(block + 2);
        blockId = ReadLe32(block + 4);
        number = ReadLe32(block + 8);
        if (tagMM) {
            version = ivManager::Swap16(version);
            blockId = ivManager::Swap32(blockId);
            number = ivManager::Swap32(number);
        }
        if (version != kVersion) return false;
        id = block + 12;
    } else {
        if (size < kOldUserDataBlockSize) return false;
        blockId = ReadLe32(block);
        number = ReadLe32(block + 4);
        if (ivManager::Swap32(blockId) < blockId) {
            blockId = ivManager::Swap32(blockId);
            number = ivManager::Swap32(number);
        }
        id = block + 8;
    }
    if (blockId != uniqueId) return false;
    if (instanceNumber != nullptr) *instanceNumber = number;
    if (globalId != nullptr) {
        std::memcpy(globalId, id, kGlobalIdLength);
        globalId[kGlobalIdLength] = '\0';
    }
    return true;
}

std::int32_t CreateRecordElementWithUserData(ElemRecords records, std::int32_t i,
                                             const char* globalId, std::uint32_t instanceNumber) {
    const std::int32_t answer = CreateRecordElement(records, i);
    if (answer == 0) AttachBlock(records, i, GetRecordElemId(records, i), globalId, instanceNumber);
    return answer;
}

bool SetRecordUserData(ElemRecords records, std::int32_t i, const char* globalId,
                       std::uint32_t instanceNumber) {
    if (GetRecordPtr(records, i) == nullptr) return false;
    return AttachBlock(records, i, GetRecordElemId(records, i), globalId, instanceNumber);
}

bool GetRecordUserData(ElemRecords records, std::int32_t i, char* globalId,
                       std::uint32_t* instanceNumber) {
    if (GetRecordPtr(records, i) == nullptr) return false;
    const tectora::ElementHead head = HeadOf(records, i);
    tectora::ElementUserData userData{};
    if (Host_ElementUserData_Get(&head, &userData) != 0 || userData.block == nullptr) {
        DisposeHandle(&userData.block);
        return false;
    }
    const bool belongs = *userData.block != nullptr &&
                         ReadUserDataBlock(reinterpret_cast<const std::uint8_t*>(*userData.block),
                                           GetHandleSize(userData.block),
                                           GetRecordElemId(records, i), instanceNumber, globalId);
    DisposeHandle(&userData.block);
    return belongs;
}
