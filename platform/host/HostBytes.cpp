// An immutable block of bytes that copies share: what the host keeps of a memory handle's data.
#include "platform/host/HostBytes.h"

#include <algorithm>
#include <string_view>
#include <utility>

namespace {

// One empty vector for every empty block, so that a default block costs no allocation.
const std::shared_ptr<const HostBytes::Bytes>& EmptyBytes() {
    static const std::shared_ptr<const HostBytes::Bytes> empty =
        std::make_shared<HostBytes::Bytes>();
    return empty;
}

}  // namespace

HostBytes::HostBytes() : bytes_(EmptyBytes()) {}

HostBytes::HostBytes(Bytes bytes) : bytes_(std::make_shared<Bytes>(std::move(bytes))) {}

HostBytes::HostBytes(HostBytes&& other) noexcept
    : bytes_(std::exchange(other.bytes_, EmptyBytes())) {}

HostBytes& HostBytes::operator=(HostBytes&& other) noexcept {
    if (this != &other) bytes_ = std::exchange(other.bytes_, EmptyBytes());
    return *this;
}

HostBytes::Bytes& HostBytes::Edit() {
    // Bytes that no other block holds are this block's own; the vector was made non-const.
    if (bytes_.use_count() != 1) bytes_ = std::make_shared<Bytes>(*bytes_);
    return const_cast<Bytes&>(*bytes_);
}

std::size_t HostBytesPool::ContentHash::operator()(const Shared& bytes) const {
    return std::hash<std::string_view>{}(
        std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
}

void HostBytesPool::Intern(HostBytes& block) {
    const auto [found, added] = blocks_.insert(block.bytes_);
    if (!added) {
        block.bytes_ = *found;
        return;
    }
    if (blocks_.size() >= sweepAt_) Sweep();
}

// Drops the blocks that only the pool still holds.
void HostBytesPool::Sweep() {
    std::erase_if(blocks_, [](const Shared& bytes) { return bytes.use_count() == 1; });
    sweepAt_ = std::max(kFirstSweep, 2 * blocks_.size());
}
