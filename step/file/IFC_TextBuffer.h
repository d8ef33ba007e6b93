// Growable character buffer in which the toolkit composes message texts and escape sequences.
#pragma once

#include <cstdint>
#include <string_view>

// A fresh buffer holds no block and accumulates. `Text(true)` hands out the text and arms the
// buffer, so that the next append starts a new text in the same block. The block grows by at
// least 50 bytes and at least its own size at a time, and always keeps one byte free for the
// terminator.
class IFC_TextBuffer {
public:
    static constexpr std::uint32_t kMinGrowth = 50;
    static constexpr std::uint64_t kMaxCapacity = 0xFFFFFFFFu;

    IFC_TextBuffer() noexcept = default;
    IFC_TextBuffer(const IFC_TextBuffer&) = delete;
    IFC_TextBuffer& operator=(const IFC_TextBuffer&) = delete;
    ~IFC_TextBuffer() { delete[] characters_; }

    // Appends the characters of a text (no terminator).
    void Append(std::string_view text);
    // Appends one character.
    void AppendChar(char c) {
        StartIfArmed();
        if (characters_ == nullptr || static_cast<std::uint64_t>(length_) + 1 >= capacity_) {
            Grow(kMinGrowth);
        }
        characters_[length_++] = c;
    }
    // Makes room for n more characters at the end and answers where they go; the caller fills
    // all n of them.
    char* Extend(std::uint32_t n) {
        StartIfArmed();
        if (characters_ == nullptr || static_cast<std::uint64_t>(length_) + n >= capacity_) {
            Grow(static_cast<std::uint64_t>(n) + 1);
        }
        char* at = characters_ + length_;
        length_ += n;
        return at;
    }
    // Appends a printf-style formatted text. Callers pass 32-bit values with %d or %u.
    void AppendFormat(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // Enlarges the block by n bytes, by 50 when n is below 50, or by the current capacity when
    // that is larger, keeping the characters held. The capacity stays below 4 GiB: a text that
    // cannot fit throws std::bad_alloc, as a failed allocation does.
    void Grow(std::uint64_t n);
    // Terminates the characters and answers them; "" when the buffer never had a block. With
    // `release` set the next append starts a new text.
    const char* Text(bool release);

    // The characters held so far, without terminator; empty after a release.
    std::string_view View() const noexcept {
        return state_ == State::Restart || characters_ == nullptr
                   ? std::string_view()
                   : std::string_view(characters_, length_);
    }
    std::uint32_t Length() const noexcept { return state_ == State::Restart ? 0 : length_; }
    std::uint32_t Capacity() const noexcept { return capacity_; }

private:
    enum class State : std::uint32_t { Restart = 0, Accumulating = 1 };

    void StartIfArmed() noexcept {
        if (state_ == State::Restart) {
            length_ = 0;
            state_ = State::Accumulating;
        }
    }

    char* characters_ = nullptr;
    std::uint32_t capacity_ = 0;
    std::uint32_t length_ = 0;
    State state_ = State::Accumulating;
};
