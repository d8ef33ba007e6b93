// Growable character buffer in which the toolkit composes message texts and escape sequences.
#include "step/file/IFC_TextBuffer.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <new>

void IFC_TextBuffer::Append(std::string_view text) {
    StartIfArmed();
    const std::uint64_t n = text.size();
    if (characters_ == nullptr || length_ + n >= capacity_) {
        Grow(n + 1);
    }
    if (n > 0) {
        std::memcpy(characters_ + length_, text.data(), n);
    }
    length_ += static_cast<std::uint32_t>(n);
}

void IFC_TextBuffer::AppendFormat(const char* format, ...) {
    StartIfArmed();
    std::va_list args;
    va_start(args, format);
    std::va_list again;
    va_copy(again, args);
    const int needed = std::vsnprintf(nullptr, 0, format, args);
    va_end(args);
    if (needed > 0) {
        const auto n = static_cast<std::uint32_t>(needed);
        if (characters_ == nullptr || static_cast<std::uint64_t>(length_) + n >= capacity_) {
            Grow(n + 1);
        }
        std::vsnprintf(characters_ + length_, capacity_ - length_, format, again);
        length_ += n;
    }
    va_end(again);
}

void IFC_TextBuffer::Grow(std::uint64_t n) {
    // Growing by at least the current capacity keeps long texts (large string and binary
    // tokens) linear in their length. The capacity is a 32-bit count: a text that would not fit
    // is refused like any other allocation that cannot be served.
    std::uint64_t step = n < kMinGrowth ? kMinGrowth : n;
    if (step < capacity_) {
        step = capacity_;
    }
    std::uint64_t capacity = static_cast<std::uint64_t>(capacity_) + step;
    if (capacity > kMaxCapacity) {
        if (static_cast<std::uint64_t>(capacity_) + n > kMaxCapacity) {
            throw std::bad_alloc();
        }
        capacity = kMaxCapacity;
    }
    char* characters = new char[capacity];
    if (characters_ != nullptr && length_ > 0) {
        std::memcpy(characters, characters_, length_);
    }
    delete[] characters_;
    characters_ = characters;
    capacity_ = static_cast<std::uint32_t>(capacity);
}

const char* IFC_TextBuffer::Text(bool release) {
    StartIfArmed();
    state_ = release ? State::Restart : State::Accumulating;
    if (characters_ == nullptr) {
        return "";
    }
    characters_[length_] = '\0';
    return characters_;
}
