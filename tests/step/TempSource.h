// Test helper: writes a text into a temporary file that is removed at the end of the scope.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <string_view>

class TempSource {
public:
    explicit TempSource(std::string_view text, std::string_view name = "source.ifc") {
        static int counter = 0;
        path_ =
            testing::TempDir() + "lintel_" + std::to_string(++counter) + "_" + std::string(name);
        std::FILE* file = std::fopen(path_.c_str(), "wb");
        if (file != nullptr) {
            std::fwrite(text.data(), 1, text.size(), file);
            std::fclose(file);
        }
    }
    TempSource(const TempSource&) = delete;
    TempSource& operator=(const TempSource&) = delete;
    ~TempSource() { std::remove(path_.c_str()); }

    const char* Path() const { return path_.c_str(); }

private:
    std::string path_;
};

// Reads a whole file as bytes.
inline std::string ReadFileBytes(const char* path) {
    std::string bytes;
    std::FILE* file = std::fopen(path, "rb");
    if (file == nullptr) {
        return bytes;
    }
    char block[4096];
    std::size_t n;
    while ((n = std::fread(block, 1, sizeof block, file)) > 0) {
        bytes.append(block, n);
    }
    std::fclose(file);
    return bytes;
}
