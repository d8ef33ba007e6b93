// A file channel over bytes in memory, so that a fuzz input is read without touching the disk.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>

// Wraps a reader or file class: opening for reading serves the bytes given to SetInput, opening
// for writing collects the written text in Output(). Every other channel operation is the
// base's. The input bytes must outlive the reading.
template <class Base>
class MemoryChannel : public Base {
public:
    // The reader's own Open and the file's own Read stay callable beside the channel's.
    using Base::Open;
    using Base::Read;

    void SetInput(const std::uint8_t* data, std::size_t size) noexcept {
        input_ = data;
        inputSize_ = size;
    }
    const std::string& Output() const noexcept { return output_; }

    bool Open(const char* path, bool forWriting) override {
        Close();
        this->SetPath(path);
        if (path == nullptr) {
            return false;
        }
        open_ = true;
        writing_ = forWriting;
        position_ = 0;
        if (forWriting) {
            output_.clear();
        }
        return true;
    }
    bool Close() override {
        open_ = false;
        return true;
    }
    std::uint32_t Read(void* buffer, std::uint32_t n) override {
        if (!open_ || writing_) {
            return 0;
        }
        const std::size_t left = inputSize_ - position_;
        const std::size_t count = left < n ? left : n;
        if (count > 0) {
            std::memcpy(buffer, input_ + position_, count);
        }
        position_ += count;
        return static_cast<std::uint32_t>(count);
    }
    void PutString(const char* text) override {
        if (open_ && writing_ && text != nullptr) {
            output_ += text;
        }
    }
    void PutChar(char c) override {
        if (open_ && writing_) {
            output_ += c;
        }
    }
    bool HasError() override { return !open_; }
    std::uint32_t FileSize() override {
        if (!open_) {
            return 0;
        }
        return inputSize_ > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<std::uint32_t>(inputSize_);
    }

private:
    const std::uint8_t* input_ = nullptr;
    std::size_t inputSize_ = 0;
    std::size_t position_ = 0;
    std::string output_;
    bool open_ = false;
    bool writing_ = false;
};
