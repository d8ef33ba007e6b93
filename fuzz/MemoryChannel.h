// A file channel that reads from bytes in memory, so that a fuzz input is read without a file.
#pragma once

#include <cstdint>
#include <cstring>

#include "step/file/IFC_FileIO.h"

// Wraps a reader or file class: opening for reading serves the bytes given to SetInput; opening
// for writing, and everything done on a file opened so, is the base's. The input bytes must
// outlive the reading.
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

    bool Open(const char* path, bool forWriting) override {
        Close();
        if (forWriting) {
            return IFC_FileIO::Open(path, true);
        }
        this->SetPath(path);
        if (path == nullptr) {
            return false;
        }
        reading_ = true;
        position_ = 0;
        return true;
    }
    bool Close() override {
        if (!reading_) {
            return IFC_FileIO::Close();
        }
        reading_ = false;
        return true;
    }
    std::uint32_t Read(void* buffer, std::uint32_t n) override {
        if (!reading_) {
            return IFC_FileIO::Read(buffer, n);
        }
        const std::size_t left = inputSize_ - position_;
        const std::size_t count = left < n ? left : n;
        if (count > 0) {
            std::memcpy(buffer, input_ + position_, count);
        }
        position_ += count;
        return static_cast<std::uint32_t>(count);
    }
    bool HasError() override { return reading_ ? false : IFC_FileIO::HasError(); }
    std::uint32_t FileSize() override {
        if (!reading_) {
            return IFC_FileIO::FileSize();
        }
        return inputSize_ > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<std::uint32_t>(inputSize_);
    }

private:
    const std::uint8_t* input_ = nullptr;
    std::size_t inputSize_ = 0;
    std::size_t position_ = 0;
    bool reading_ = false;
};
