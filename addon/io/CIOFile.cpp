// CIO::File: forwarding of the file object's operations and the making of a file object for a path.
#include "addon/io/CIOFile.h"

#include "addon/io/CIOHolder.h"

namespace CIO {

File::File(const IOLocation* location, bool write) {
    IOFactory* factory = GetIOFactory();
    if (factory != nullptr) {
        channel_ =
            factory->ops->NewFileChannel(factory, location, write ? kIOAccessWrite : kIOAccessRead);
    }
}

File::File(IOChannel* channel, bool notOwned) : channel_(channel), notOwned_(notOwned) {}

File::~File() {
    IOFactory* factory = GetIOFactory();
    if (!notOwned_ && channel_ != nullptr && factory != nullptr) {
        factory->ops->DeleteFileChannel(factory, channel_);
    }
    channel_ = nullptr;
}

std::int32_t File::Status() const {
    return channel_ != nullptr ? channel_->ops->Status(channel_) : kNoChannel;
}

void* File::operator new(std::size_t size) noexcept {
    return IOFactoryAlloc(static_cast<std::uint32_t>(size));
}

void File::operator delete(void* block) noexcept { IOFactoryFree(block); }

std::int32_t File::Open(std::int32_t mode) {
    if (mode < 0 || mode > 4) return kBadArgument;
    return channel_ != nullptr ? channel_->ops->Open(channel_, mode) : kNoChannel;
}

bool File::IsOpen() { return channel_ != nullptr && channel_->ops->IsOpen(channel_) != 0; }

std::int32_t File::Close() {
    return channel_ != nullptr ? channel_->ops->Close(channel_) : kNoChannel;
}

std::int32_t File::Read(void* buffer, std::uint32_t count, std::uint32_t* countRead) {
    return channel_ != nullptr ? channel_->ops->Read(channel_, buffer, count, countRead)
                               : kNoChannel;
}

std::int32_t File::Forward4(IOWord a, IOWord b) {
    return channel_ != nullptr ? channel_->ops->GetLength(channel_, a, b) : kNoChannel;
}

std::int32_t File::Write(const void* buffer, std::uint32_t count, std::uint32_t* countWritten) {
    return channel_ != nullptr ? channel_->ops->Write(channel_, buffer, count, countWritten)
                               : kNoChannel;
}

std::int32_t File::Forward6() {
    return channel_ != nullptr ? channel_->ops->Flush(channel_) : kNoChannel;
}

std::int32_t File::Forward7(IOWord a, IOWord b) {
    return channel_ != nullptr ? channel_->ops->Op8(channel_, a, b) : kNoChannel;
}

std::int32_t File::Forward8(IOWord a, IOWord b) {
    return channel_ != nullptr ? channel_->ops->Op9(channel_, a, b) : kNoChannel;
}

std::int32_t File::SeekLarge(std::int32_t origin, std::int64_t offset) {
    if (origin < 0 || origin > 2) return kBadArgument;
    return channel_ != nullptr ? channel_->ops->SeekLarge(channel_, origin, offset) : kNoChannel;
}

std::int32_t File::Seek(std::int32_t origin, std::int32_t offset) {
    if (origin < 0 || origin > 2) return kBadArgument;
    return channel_ != nullptr ? channel_->ops->Seek(channel_, origin, offset) : kNoChannel;
}

std::int32_t File::Forward11(IOWord a, IOWord b) {
    return channel_ != nullptr ? channel_->ops->Op12(channel_, a, b) : kNoChannel;
}

std::int32_t File::GetPosition(std::uint32_t* position, IOWord second) {
    return channel_ != nullptr
               ? channel_->ops->GetPosition(channel_, reinterpret_cast<IOWord>(position), second)
               : kNoChannel;
}

std::int32_t File::Forward13(IOWord a) {
    return channel_ != nullptr ? channel_->ops->Op14(channel_, a) : kNoChannel;
}

std::int32_t File::Forward14(IOWord a) {
    return channel_ != nullptr ? channel_->ops->Op15(channel_, a) : kNoChannel;
}

std::int32_t File::Forward15(IOWord a) {
    return channel_ != nullptr ? channel_->ops->Op16(channel_, a) : kNoChannel;
}

std::int32_t File::Forward16(IOWord a) {
    return channel_ != nullptr ? channel_->ops->Op17(channel_, a) : kNoChannel;
}

std::int32_t File::Forward17(IOWord a, IOWord b) {
    return channel_ != nullptr ? channel_->ops->Op18(channel_, a, b) : kNoChannel;
}

std::int32_t File::Forward18(IOWord a, IOWord b) {
    return channel_ != nullptr ? channel_->ops->Op19(channel_, a, b) : kNoChannel;
}

std::int32_t File::Forward19() {
    return channel_ != nullptr ? channel_->ops->Op20(channel_) : kNoChannel;
}

std::int32_t File::Forward20() {
    return channel_ != nullptr ? channel_->ops->Op21(channel_) : kNoChannel;
}

std::int32_t File::Forward21() {
    return channel_ != nullptr ? channel_->ops->Op22(channel_) : kNoChannel;
}

std::int32_t File::Forward22() {
    return channel_ != nullptr ? channel_->ops->Op23(channel_) : kNoChannel;
}

std::int32_t File::Forward23(const IOWord* argument) {
    if (channel_ == nullptr) return kNoChannel;
    return channel_->ops->Op24(channel_, argument != nullptr ? *argument : 0);
}

}  // namespace CIO

std::int32_t NewCIOFile(const FileNames* file, CIO::File** out, bool write) {
    if (out == nullptr) return -1;
    *out = nullptr;
    CIOFactoryUse use;
    IOFactory* factory = GetIOFactory();
    if (factory == nullptr || file == nullptr) return -1;
    CIOHolder<IOLocation> location(factory->ops->NewLocationFromPath(factory, file->path));
    if (location.Status() != kIOOk) return -1;
    CIO::File* object = new CIO::File(location.Get(), write);
    if (object == nullptr) return -1;
    if (object->Status() != kIOOk) {
        delete object;
        return -1;
    }
    *out = object;
    // A failed open answers its own code, so a channel whose status does not show the failure
    // is never taken for an opened file.
    const std::int32_t opened =
        object->IsOpen() ? kIOOk : object->Open(write ? kIOModeWrite : kIOModeRead);
    return opened != kIOOk ? opened : object->Status();
}
