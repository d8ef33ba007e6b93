// FileChannel: the factory's file channel, reading and writing one real file through stdio.
#include <cerrno>
#include <cstdio>
#include <limits>
#include <new>
#include <string>

#include "platform/portway/PortwayObjects.h"
#include "platform/portway/PortwayState.h"
#include "platform/vxroot/SystemFiles.h"

namespace Portway {
namespace {

struct ChannelObject : IOChannel {
    std::string path;
    std::int32_t access = kIOAccessRead;
    std::int32_t status = kIOOk;
    std::int32_t openFailure = kIOOk;  // the answer of the last failed open, until one succeeds
    std::FILE* file = nullptr;
};

ChannelObject* AsChannel(IOChannel* channel) { return static_cast<ChannelObject*>(channel); }
const ChannelObject* AsChannel(const IOChannel* channel) {
    return static_cast<const ChannelObject*>(channel);
}

// The stdio mode of each open mode and whether it needs write access.
struct ModeInfo {
    const char* stdioMode;
    bool writes;
};
constexpr ModeInfo kModes[] = {
    {"rb", false}, {"r+b", true}, {"wb", true}, {"ab", true}, {"w+b", true}};

int StdioOrigin(std::int32_t origin) {
    switch (origin) {
        case kIOSeekStart:
            return SEEK_SET;
        case kIOSeekCurrent:
            return SEEK_CUR;
        default:
            return SEEK_END;
    }
}

// A channel is unusable when it was made for an invalid location or when its last open failed.
std::int32_t ChannelStatus(const IOChannel* self) {
    const ChannelObject* channel = AsChannel(self);
    return channel->status != kIOOk ? channel->status : channel->openFailure;
}

std::int32_t TryOpen(ChannelObject* channel, std::int32_t mode) {
    if (mode < kIOModeRead || mode > kIOModeReadWriteNew) return kIOErrBadArgument;
    if (channel->file != nullptr) return kIOErrAlreadyOpen;
    const ModeInfo& info = kModes[mode];
    if (info.writes && channel->access != kIOAccessWrite) return kIOErrAccess;
    if (TakeFault(FaultKind::Open)) return kIOErrAccess;
    if (SystemFiles::TakeCallFailure(SystemFiles::FileCallKind::Open)) {
        return info.writes ? kIOErrAccess : kIOErrNotFound;
    }
    channel->file = std::fopen(channel->path.c_str(), info.stdioMode);
    if (channel->file == nullptr) return info.writes ? kIOErrAccess : kIOErrNotFound;
    return kIOOk;
}

std::int32_t ChannelOpen(IOChannel* self, std::int32_t mode) {
    ChannelObject* channel = AsChannel(self);
    if (channel->status != kIOOk) return channel->status;
    const std::int32_t result = TryOpen(channel, mode);
    if (result != kIOErrAlreadyOpen) channel->openFailure = result;
    return result;
}

std::int32_t ChannelIsOpen(const IOChannel* self) {
    return AsChannel(self)->file != nullptr ? 1 : 0;
}

std::int32_t ChannelClose(IOChannel* self) {
    ChannelObject* channel = AsChannel(self);
    if (channel->file == nullptr) return kIOErrNotOpen;
    const int result = std::fclose(channel->file);
    channel->file = nullptr;
    return result == 0 ? kIOOk : kIOErrWriteFailed;
}

std::int32_t ChannelRead(IOChannel* self, void* buffer, std::uint32_t count,
                         std::uint32_t* countRead) {
    if (countRead != nullptr) *countRead = 0;
    ChannelObject* channel = AsChannel(self);
    if (channel->file == nullptr) return kIOErrNotOpen;
    if (buffer == nullptr && count > 0) return kIOErrBadArgument;
    if (TakeFault(FaultKind::Read) ||
        SystemFiles::TakeCallFailure(SystemFiles::FileCallKind::Read)) {
        return kIOErrReadFailed;
    }
    // A read that a signal interrupted goes on where it stopped: only a true failure fails it.
    auto* bytes = static_cast<char*>(buffer);
    std::size_t got = 0;
    bool failed = false;
    while (got < count) {
        errno = 0;
        got += std::fread(bytes + got, 1, count - got, channel->file);
        if (got == count || std::ferror(channel->file) == 0) break;
        std::clearerr(channel->file);
        if (errno != EINTR) {
            failed = true;
            break;
        }
    }
    if (countRead != nullptr) *countRead = static_cast<std::uint32_t>(got);
    return failed ? kIOErrReadFailed : kIOOk;
}

std::int32_t ChannelGetLength(IOChannel* self, IOWord lengthLow, IOWord lengthHigh) {
    auto* low = reinterpret_cast<std::uint32_t*>(lengthLow);
    auto* high = reinterpret_cast<std::uint32_t*>(lengthHigh);
    if (low != nullptr) *low = 0;
    if (high != nullptr) *high = 0;
    ChannelObject* channel = AsChannel(self);
    if (channel->file == nullptr) return kIOErrNotOpen;
    if (low == nullptr) return kIOErrBadArgument;
    const long here = std::ftell(channel->file);
    if (here < 0 || std::fseek(channel->file, 0, SEEK_END) != 0) return kIOErrFailure;
    const long end = std::ftell(channel->file);
    std::fseek(channel->file, here, SEEK_SET);
    if (end < 0) return kIOErrFailure;
    const auto length = static_cast<std::uint64_t>(end);
    *low = static_cast<std::uint32_t>(length);
    if (high != nullptr) *high = static_cast<std::uint32_t>(length >> 32);
    return kIOOk;
}

std::int32_t ChannelWrite(IOChannel* self, const void* buffer, std::uint32_t count,
                          std::uint32_t* countWritten) {
    if (countWritten != nullptr) *countWritten = 0;
    ChannelObject* channel = AsChannel(self);
    if (channel->file == nullptr) return kIOErrNotOpen;
    if (buffer == nullptr && count > 0) return kIOErrBadArgument;
    if (TakeFault(FaultKind::Write)) return kIOErrWriteFailed;
    const std::uint32_t allowed = TakeWriteBudget(count);
    const std::size_t put = allowed > 0 ? std::fwrite(buffer, 1, allowed, channel->file) : 0;
    if (countWritten != nullptr) *countWritten = static_cast<std::uint32_t>(put);
    return put == count ? kIOOk : kIOErrWriteFailed;
}

std::int32_t ChannelFlush(IOChannel* self) {
    ChannelObject* channel = AsChannel(self);
    if (channel->file == nullptr) return kIOErrNotOpen;
    return std::fflush(channel->file) == 0 ? kIOOk : kIOErrWriteFailed;
}

std::int32_t ChannelSeekLarge(IOChannel* self, std::int32_t origin, std::int64_t offset) {
    ChannelObject* channel = AsChannel(self);
    if (origin < kIOSeekStart || origin > kIOSeekEnd) return kIOErrBadArgument;
    if (channel->file == nullptr) return kIOErrNotOpen;
    if (offset < std::numeric_limits<long>::min() || offset > std::numeric_limits<long>::max()) {
        return kIOErrBadArgument;
    }
    if (std::fseek(channel->file, static_cast<long>(offset), StdioOrigin(origin)) != 0) {
        return kIOErrBadArgument;
    }
    return kIOOk;
}

std::int32_t ChannelSeek(IOChannel* self, std::int32_t origin, std::int32_t offset) {
    return ChannelSeekLarge(self, origin, offset);
}

std::int32_t ChannelGetPosition(IOChannel* self, IOWord position, IOWord positionHigh) {
    auto* low = reinterpret_cast<std::uint32_t*>(position);
    auto* high = reinterpret_cast<std::uint32_t*>(positionHigh);
    if (low != nullptr) *low = 0;
    if (high != nullptr) *high = 0;
    ChannelObject* channel = AsChannel(self);
    if (channel->file == nullptr) return kIOErrNotOpen;
    if (low == nullptr) return kIOErrBadArgument;
    const long here = std::ftell(channel->file);
    if (here < 0) return kIOErrFailure;
    *low = static_cast<std::uint32_t>(static_cast<std::uint64_t>(here));
    if (high != nullptr) *high = static_cast<std::uint32_t>(static_cast<std::uint64_t>(here) >> 32);
    return kIOOk;
}

std::int32_t NotSupported0(IOChannel*) { return kIOErrNotSupported; }
std::int32_t NotSupported1(IOChannel*, IOWord) { return kIOErrNotSupported; }
std::int32_t NotSupported2(IOChannel*, IOWord, IOWord) { return kIOErrNotSupported; }

const IOChannelTable kChannelTable = {
    ChannelStatus,    ChannelOpen,      ChannelIsOpen, ChannelClose,       ChannelRead,
    ChannelGetLength, ChannelWrite,     ChannelFlush,  NotSupported2,      NotSupported2,
    ChannelSeek,      ChannelSeekLarge, NotSupported2, ChannelGetPosition, NotSupported1,
    NotSupported1,    NotSupported1,    NotSupported1, NotSupported2,      NotSupported2,
    NotSupported0,    NotSupported0,    NotSupported0, NotSupported0,      NotSupported1};

}  // namespace

IOChannel* MakeFileChannel(const LocationObject* location, std::int32_t access) {
    if (TakeFault(FaultKind::Alloc)) return nullptr;
    auto* channel = new (std::nothrow) ChannelObject();
    if (channel == nullptr) return nullptr;
    CountObjectMade();
    CountChannelMade();
    channel->ops = &kChannelTable;
    channel->access = access;
    if (location == nullptr || location->status != kIOOk || location->path.empty() ||
        (access != kIOAccessRead && access != kIOAccessWrite)) {
        channel->status = kIOErrBadArgument;
    } else {
        channel->path = location->path;
    }
    return channel;
}

void DestroyFileChannel(IOChannel* channel) {
    if (channel == nullptr) return;
    ChannelObject* object = AsChannel(channel);
    if (object->file != nullptr) std::fclose(object->file);
    delete object;
    CountObjectGone();
}

}  // namespace Portway
