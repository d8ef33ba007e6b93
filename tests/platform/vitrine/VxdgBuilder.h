// VxdgBuilder: builds the bytes of small dialog resources for the dialog library's tests.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

// Appends little-endian fields; Finish puts the count of the rest in front.
class VxdgBuilder {
public:
    VxdgBuilder(std::int16_t kind, const std::string& title, std::int16_t itemCount) {
        U16(kind).U16(0).U16(10).U16(20).U16(200).U16(100).Text(title).U16(itemCount);
    }
    VxdgBuilder& Item(std::int16_t number, std::int16_t kind, std::uint16_t flags = 0) {
        U16(number).U16(kind).U16(flags).U16(1).U16(2).U16(3).U16(4);
        return *this;
    }
    VxdgBuilder& Button(std::int16_t n, const std::string& caption) {
        Item(n, 1, 1).U16(0).Text(caption);
        return *this;
    }
    VxdgBuilder& CheckBox(std::int16_t n, const std::string& caption) {
        Item(n, 2, 1).U16(0).Text(caption);
        return *this;
    }
    VxdgBuilder& Radio(std::int16_t n, std::int16_t group, const std::string& caption) {
        Item(n, 3, 1).U16(group).U16(0).Text(caption);
        return *this;
    }
    VxdgBuilder& List(std::int16_t n) {
        Item(n, 4, 5).U16(0).U16(16);
        return *this;
    }
    VxdgBuilder& Popup(std::int16_t n, const std::vector<std::string>& entries) {
        Item(n, 5).U16(16).U16(3).U16(static_cast<std::uint16_t>(entries.size()));
        for (const std::string& entry : entries) U16(0xFFFF).Text(entry);
        return *this;
    }
    VxdgBuilder& Tabs(std::int16_t n,
                      const std::vector<std::pair<std::int16_t, std::string>>& pages) {
        Item(n, 6).U16(static_cast<std::uint16_t>(pages.size()));
        for (const auto& [id, title] : pages) U16(id).U16(0xFFFF).Text(title);
        return *this;
    }
    VxdgBuilder& Bar(std::int16_t n) {
        Item(n, 8).U16(1).U16(0).U16(100);
        return *this;
    }
    VxdgBuilder& Edit(std::int16_t n, std::uint16_t flags, std::int16_t maxLength) {
        Item(n, 12, flags).U16(0);
        if ((flags & 0x6000) == 0) U16(maxLength);
        return *this;
    }
    VxdgBuilder& Static(std::int16_t n, const std::string& text) {
        Item(n, 13).U16(0).U16(8).Text(text);
        return *this;
    }
    VxdgBuilder& Separator(std::int16_t n) {
        Item(n, 15);
        return *this;
    }
    VxdgBuilder& U16(std::uint16_t value) {
        body_.push_back(static_cast<std::uint8_t>(value));
        body_.push_back(static_cast<std::uint8_t>(value >> 8));
        return *this;
    }
    VxdgBuilder& Text(const std::string& text) {
        body_.insert(body_.end(), text.begin(), text.end());
        body_.push_back(0);
        return *this;
    }
    std::vector<std::uint8_t> Finish() const {
        const auto n = static_cast<std::uint32_t>(body_.size());
        std::vector<std::uint8_t> bytes(4 + body_.size());
        for (std::size_t i = 0; i < 4; ++i) bytes[i] = static_cast<std::uint8_t>(n >> (8 * i));
        std::copy(body_.begin(), body_.end(), bytes.begin() + 4);
        return bytes;
    }

private:
    std::vector<std::uint8_t> body_;
};
