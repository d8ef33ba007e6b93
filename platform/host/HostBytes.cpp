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

constexpr std::uint64_t kHashKey1 = 0xA0761D6478BD642Full;
constexpr std::uint64_t kHashKey2 = 0xE7037ED1A0B428DBull;
constexpr std::uint64_t kHashKey3 = 0x8EBC6AF09C88C6E3ull;

std::uint64_t Word(const std::uint8_t* at) {
    std::uint64_t word;
    std::memcpy(&word, at, sizeof word);
    return word;
}

// Both halves of the full product folded into one word.
std::uint64_t Mix(std::uint64_t a, std::uint64_t b) {
    const unsigned __int128 product = static_cast<unsigned __int128>(a) * b;
    return static_cast<std::uint64_t>(product) ^ static_cast<std::uint64_t>(product >> 64);
}

// A hash of every byte, 16 bytes to a multiplication: two lanes over 32-byte steps, then the
// words and bytes left over.
std::uint64_t HashOfBytes(const std::uint8_t* at, std::size_t size) {
    std::uint64_t first = kHashKey1 ^ size;
    std::uint64_t second = kHashKey2;
    const std::uint8_t* const end = at + size;
    for (; end - at >= 32; at += 32) {
        first = Mix(Word(at) ^ kHashKey3, Word(at + 8) ^ first);
        second = Mix(Word(at + 16) ^ kHashKey3, Word(at + 24) ^ second);
    }
    std::uint64_t hash = first ^ std::rotl(second, 23);
    for (; end - at >= 8; at += 8) hash = Mix(Word(at) ^ kHashKey3, hash ^ kHashKey1);
    for (; at < end; ++at) hash = Mix(*at ^ kHashKey3, hash ^ kHashKey2);
    return Mix(hash ^ kHashKey1, size ^ kHashKey2);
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
