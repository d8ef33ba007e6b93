// FileChannel: the factory's file channel, reading and writing one real file through its
// descriptor.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <limits>
#include <new>
#include <string>

#include "platform/portway/PortwayObjects.h"
#include "platform/portway/PortwayState.h"
#include "platform/vxroot/SystemFiles.h"

namespace Portway {
namespace {

using SystemFiles::FileCallKind;

struct ChannelObject : IOChannel {
    std::string path;
    std::int32_t access = kIOAccessRead;
    std::int32_t status = kIOOk;
    std::int32_t openFailure = kIOOk;  // the answer of the last failed open, until one succeeds
    int descriptor = -1;
};

ChannelObject* AsChannel(IOChannel* channel) { return static_cast<ChannelObject*>(channel); }
const ChannelObject* AsChannel(const IOChannel* channel) {
    return static_cast<const ChannelObject*>(channel);
}

// The open flags of each open mode and whether it needs write access.
struct ModeInfo {
    int flags;
    bool writes;
};
constexpr ModeInfo kModes[] = {{O_RDONLY, false},
                               {O_RDWR, true},
                               {O_WRONLY | O_CREAT | O_TRUNC, true},
                               {O_WRONLY | O_CREAT | O_APPEND, true},
                               {O_RDWR | O_CREAT | O_TRUNC, true}};

int SystemOrigin(std::int32_t origin) {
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
    if (channel->descriptor >= 0) return kIOErrAlreadyOpen;
    const ModeInfo& info = kModes[mode];
    if (info.writes && channel->access != kIOAccessWrite) return kIOErrAccess;
    if (TakeFault(FaultKind::Open)) return kIOErrAccess;
    // A named pipe or a device is refused, never waited on (OpenRegularFile).
    channel->descriptor = SystemFiles::OpenRegularFile(channel->path.c_str(), info.flags);
    if (channel->descriptor < 0) return info.writes ? kIOErrAccess : kIOErrNotFound;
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
    return AsChannel(self)->descriptor >= 0 ? 1 : 0;
}

std::int32_t ChannelClose(IOChannel* self) {
    ChannelObject* channel = AsChannel(self);
    if (channel->descriptor < 0) return kIOErrNotOpen;
    const int result = CloseOnce(channel->descriptor);
    channel->descriptor = -1;
    return result == 0 ? kIOOk : kIOErrWriteFailed;
}

std::int32_t ChannelRead(IOChannel* self, void* buffer, std::uint32_t count,
                         std::uint32_t* countRead) {
    if (countRead != nullptr) *countRead = 0;
    ChannelObject* channel = AsChannel(self);
    if (channel->descriptor < 0) return kIOErrNotOpen;
    if (buffer == nullptr && count > 0) return kIOErrBadArgument;
    if (TakeFault(FaultKind::Read)) return kIOErrReadFailed;
    // The first read of the call counts as the channel's read call (one a test may fail); the
    // rest of the bytes, where the system hands over fewer, follow uncounted.
    auto* bytes = static_cast<char*>(buffer);
    std::size_t got = 0;
    bool failed = false;
    bool counted = false;
    do {
        const auto read = [&] { return ::read(channel->descriptor, bytes + got, count - got); };
        const ssize_t n =
            counted ? RetryOnInterrupt(read) : SystemFiles::CountedCall(FileCallKind::Read, read);
        counted = true;
        if (n <= 0) {
            failed = n < 0;
            break;
        }
        got += static_cast<std::size_t>(n);
    } while (got < count);
    if (countRead != nullptr) *countRead = static_cast<std::uint32_t>(got);
    return failed ? kIOErrReadFailed : kIOOk;
}

std::int32_t ChannelGetLength(IOChannel* self, IOWord lengthLow, IOWord lengthHigh) {
    auto* low = reinterpret_cast<std::uint32_t*>(lengthLow);
    auto* high = reinterpret_cast<std::uint32_t*>(lengthHigh);
    if (low != nullptr) *low = 0;
    if (high != nullptr) *high = 0;
    ChannelObject* channel = AsChannel(self);
    if (channel->descriptor < 0) return kIOErrNotOpen;
    if (low == nullptr) return kIOErrBadArgument;
    struct stat status {};
    if (RetryOnInterrupt([&] { return ::fstat(channel->descriptor, &status); }) != 0 ||
        status.st_size < 0) {
        return kIOErrFailure;
    }
    const auto length = static_cast<std::uint64_t>(status.st_size);
    *low = static_cast<std::uint32_t>(length);
    if (high != nullptr) *high = static_cast<std::uint32_t>(length >> 32);
    return kIOOk;
}

std::int32_t ChannelWrite(IOChannel* self, const void* buffer, std::uint32_t count,
                          std::uint32_t* countWritten) {
    if (countWritten != nullptr) *countWritten = 0;
    ChannelObject* channel = AsChannel(self);
    if (channel->descriptor < 0) return kIOErrNotOpen;
    if (buffer == nullptr && count > 0) return kIOErrBadArgument;
    if (TakeFault(FaultKind::Write)) return kIOErrWriteFailed;
    const std::uint32_t allowed = TakeWriteBudget(count);
    const auto* bytes = static_cast<const char*>(buffer);
    std::size_t put = 0;
    while (put < allowed) {
        const ssize_t n = RetryOnInterrupt(
            [&] { return ::write(channel->descriptor, bytes + put, allowed - put); });
        if (n <= 0) break;
        put += static_cast<std::size_t>(n);
    }
    if (countWritten != nullptr) *countWritten = static_cast<std::uint32_t>(put);
    return put == count ? kIOOk : kIOErrWriteFailed;
}

// The channel keeps no bytes of its own: each write has handed them to the system.
std::int32_t ChannelFlush(IOChannel* self) {
    return AsChannel(self)->descriptor >= 0 ? kIOOk : kIOErrNotOpen;
}

std::int32_t ChannelSeekLarge(IOChannel* self, std::int32_t origin, std::int64_t offset) {
    ChannelObject* channel = AsChannel(self);
    if (origin < kIOSeekStart || origin > kIOSeekEnd) return kIOErrBadArgument;
    if (channel->descriptor < 0) return kIOErrNotOpen;
    if (offset < std::numeric_limits<off_t>::min() || offset > std::numeric_limits<off_t>::max()) {
        return kIOErrBadArgument;
    }
    if (RetryOnInterrupt([&] {
            return ::lseek(channel->descriptor, static_cast<off_t>(offset), SystemOrigin(origin));
        }) < 0) {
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
    if (channel->descriptor < 0) return kIOErrNotOpen;
    if (low == nullptr) return kIOErrBadArgument;
    const off_t here = RetryOnInterrupt([&] { return ::lseek(channel->descriptor, 0, SEEK_CUR); });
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
    if (object->descriptor >= 0) CloseOnce(object->descriptor);
    delete object;
    CountObjectGone();
}

}  // namespace Portway
