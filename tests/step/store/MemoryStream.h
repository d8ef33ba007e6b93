// An in-memory stdio stream for swap tests that can be cut short or told to fail its writes.
#pragma once

#include <sys/types.h>

#include <cstdio>
#include <cstring>
#include <vector>

namespace store_test {

// The bytes live in `bytes`; the stream owns nothing and must be closed before this object dies.
class MemoryStream {
public:
    std::vector<char> bytes;
    bool failWrites = false;

    std::FILE* Open() {
        cookie_io_functions_t functions{&Read, &Write, &Seek, &Close};
        return fopencookie(this, "w+b", functions);
    }

private:
    static ssize_t Read(void* cookie, char* buffer, size_t size) {
        auto* self = static_cast<MemoryStream*>(cookie);
        if (self->position_ >= self->bytes.size()) {
            return 0;
        }
        const size_t n = std::min(size, self->bytes.size() - self->position_);
        std::memcpy(buffer, self->bytes.data() + self->position_, n);
        self->position_ += n;
        return static_cast<ssize_t>(n);
    }
    static ssize_t Write(void* cookie, const char* buffer, size_t size) {
        auto* self = static_cast<MemoryStream*>(cookie);
        if (self->failWrites) {
            return -1;
        }
        if (self->position_ + size > self->bytes.size()) {
            self->bytes.resize(self->position_ + size);
        }
        std::memcpy(self->bytes.data() + self->position_, buffer, size);
        self->position_ += size;
        return static_cast<ssize_t>(size);
    }
    static int Seek(void* cookie, off64_t* offset, int whence) {
        auto* self = static_cast<MemoryStream*>(cookie);
        off64_t base = whence == SEEK_SET   ? 0
                       : whence == SEEK_CUR ? static_cast<off64_t>(self->position_)
                                            : static_cast<off64_t>(self->bytes.size());
        if (base + *offset < 0) {
            return -1;
        }
        self->position_ = static_cast<size_t>(base + *offset);
        *offset = static_cast<off64_t>(self->position_);
        return 0;
    }
    static int Close(void*) { return 0; }

    size_t position_ = 0;
};

}  // namespace store_test
