// An immutable block of bytes that copies share: what the host keeps of a memory handle's data.
#include "platform/host/HostBytes.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <utility>

namespace {

// One empty vector for every empty block, so that a default block costs no allocation.
const std::shared_ptr<const HostBytes::Bytes>& EmptyBytes() {
    static const std::shared_ptr<const HostBytes::Bytes> empty =
        std::make_shared<HostBytes::Bytes>();
    return empty;
}

constexpr std::uint64_t kPrime1 = 0x9E3779B185EBCA87ull;
constexpr std::uint64_t kPrime2 = 0xC2B2AE3D27D4EB4Full;

std::uint64_t Word(const std::uint8_t* at) {
    std::uint64_t word;
    std::memcpy(&word, at, sizeof word);
    return word;
}

std::uint64_t Round(std::uint64_t lane, std::uint64_t word) {
    return std::rotl(lane + word * kPrime2, 31) * kPrime1;
}

// A hash of every byte: four lanes of 8-byte words, then the words and bytes left over.
std::uint64_t HashOfBytes(const std::uint8_t* at, std::size_t size) {
    std::uint64_t lanes[4] = {kPrime1, kPrime2, size, ~size};
    const std::uint8_t* const end = at + size;
    for (; end - at >= 32; at += 32) {
        for (int k = 0; k < 4; ++k) lanes[k] = Round(lanes[k], Word(at + 8 * k));
    }
    std::uint64_t hash = std::rotl(lanes[0], 1) + std::rotl(lanes[1], 7) +
                         std::rotl(lanes[2], 12) + std::rotl(lanes[3], 18);
    for (; end - at >= 8; at += 8) hash = Round(hash, Word(at));
    for (; at < end; ++at) hash = Round(hash, *at);
    hash ^= hash >> 33;
    hash *= kPrime2;
    return hash ^ (hash >> 29);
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
    return static_cast<std::size_t>(HashOfBytes(bytes->data(), bytes->size()));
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
