// An immutable block of bytes that copies share: what the host keeps of a memory handle's data.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <unordered_set>
#include <vector>

// Copying a block copies a reference, never the bytes; the bytes never change once made. A
// writer that needs other bytes builds them with Edit(), which gives the block bytes of its own
// first, so every other copy keeps what it had.
class HostBytes {
public:
    using Bytes = std::vector<std::uint8_t>;
    using value_type = std::uint8_t;
    using const_iterator = Bytes::const_iterator;

    HostBytes();
    HostBytes(Bytes bytes);  // implicit: a vector of bytes is a block
    HostBytes(const HostBytes&) = default;
    HostBytes& operator=(const HostBytes&) = default;
    // A block moved from reads as empty, as a vector moved from does.
    HostBytes(HostBytes&& other) noexcept;
    HostBytes& operator=(HostBytes&& other) noexcept;

    std::size_t size() const { return bytes_->size(); }
    bool empty() const { return bytes_->empty(); }
    const std::uint8_t* data() const { return bytes_->data(); }
    const_iterator begin() const { return bytes_->begin(); }
    const_iterator end() const { return bytes_->end(); }
    std::uint8_t operator[](std::size_t k) const { return (*bytes_)[k]; }

    const Bytes& Vector() const { return *bytes_; }
    operator const Bytes&() const { return *bytes_; }  // implicit: read as the vector it holds

    // The bytes of this block alone, to change in place: copied first when another block
    // shares them. The reference holds until the block is next copied.
    Bytes& Edit();

    // True when both blocks read the same bytes in memory, not merely equal ones.
    bool SharesWith(const HostBytes& other) const { return bytes_ == other.bytes_; }

    friend bool operator==(const HostBytes& a, const HostBytes& b) {
        return a.bytes_ == b.bytes_ || *a.bytes_ == *b.bytes_;
    }
    friend bool operator==(const HostBytes& a, const Bytes& b) { return *a.bytes_ == b; }

private:
    friend class HostBytesPool;
    friend class HostBlock;
    struct Absent {};
    // No bytes at all: what an absent HostBlock holds, never seen outside it.
    constexpr explicit HostBytes(Absent) noexcept {}
    std::shared_ptr<const Bytes> bytes_;
};

// A block or none, the data of a memory handle that may be absent: reads as a
// std::optional<HostBytes> does, in the room of the block alone (an absent block holds no bytes).
class HostBlock {
public:
    // Made without running code, as a memo of absent blocks is made for every element.
    constexpr HostBlock() noexcept : block_(HostBytes::Absent{}) {}
    constexpr HostBlock(std::nullopt_t) noexcept : HostBlock() {}  // implicit, as for an optional
    HostBlock(const HostBytes& block) : block_(block) {}
    HostBlock(HostBytes&& block) noexcept : block_(std::move(block)) {}
    HostBlock(HostBytes::Bytes bytes) : block_(std::move(bytes)) {}
    HostBlock(const HostBlock&) = default;
    HostBlock& operator=(const HostBlock&) = default;
    // A block moved from keeps a value when it had one (an empty one), as an optional does.
    HostBlock(HostBlock&& other) noexcept : HostBlock() { *this = std::move(other); }
    HostBlock& operator=(HostBlock&& other) noexcept {
        if (this == &other) return *this;
        if (other.has_value()) {
            block_ = std::move(other.block_);
        } else {
            block_.bytes_.reset();
        }
        return *this;
    }
    HostBlock& operator=(std::nullopt_t) noexcept {
        reset();
        return *this;
    }

    bool has_value() const noexcept { return block_.bytes_ != nullptr; }
    explicit operator bool() const noexcept { return has_value(); }
    void reset() noexcept { block_.bytes_.reset(); }
    template <typename... Args>
    HostBytes& emplace(Args&&... args) {
        block_ = HostBytes(std::forward<Args>(args)...);
        return block_;
    }

    const HostBytes& operator*() const { return block_; }
    HostBytes& operator*() { return block_; }
    const HostBytes* operator->() const { return &block_; }
    HostBytes* operator->() { return &block_; }
    const HostBytes& value() const {
        if (!has_value()) throw std::bad_optional_access();
        return block_;
    }
    HostBytes& value() {
        if (!has_value()) throw std::bad_optional_access();
        return block_;
    }

    friend bool operator==(const HostBlock& a, const HostBlock& b) {
        return a.has_value() == b.has_value() && (!a.has_value() || a.block_ == b.block_);
    }
    friend bool operator==(const HostBlock& a, std::nullopt_t) { return !a.has_value(); }
    friend bool operator==(const HostBlock& a, const HostBytes& b) {
        return a.has_value() && a.block_ == b;
    }
    friend bool operator==(const HostBlock& a, const HostBytes::Bytes& b) {
        return a.has_value() && a.block_ == b;
    }

private:
    HostBytes block_;
};

// Keeps one block for each distinct content handed to it: equal blocks interned here share
// their bytes. A block stays in the pool while anything outside the pool still holds it; the
// others are dropped whenever the pool has grown to twice what it held after its last sweep,
// so the pool never holds more than about twice the distinct content in use.
class HostBytesPool {
public:
    // Makes the block share the pool's bytes of equal content, or adds its bytes to the pool.
    void Intern(HostBytes& block);
    // The count of distinct blocks the pool holds.
    std::size_t Size() const { return blocks_.size(); }

private:
    using Shared = std::shared_ptr<const HostBytes::Bytes>;
    struct ContentHash {
        std::size_t operator()(const Shared& bytes) const;
    };
    struct ContentEqual {
        bool operator()(const Shared& a, const Shared& b) const { return a == b || *a == *b; }
    };
    void Sweep();

    std::unordered_set<Shared, ContentHash, ContentEqual> blocks_;
    std::size_t sweepAt_ = kFirstSweep;
    static constexpr std::size_t kFirstSweep = 1024;
};
