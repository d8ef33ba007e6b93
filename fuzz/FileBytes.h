// The whole content of a file, read for a fuzz target's check of what a write produced.
#pragma once

#include <cstdio>
#include <string>

// The bytes of the file at `path`; empty when it cannot be read.
inline std::string FileBytes(const std::string& path) {
    std::string bytes;
    if (std::FILE* file = std::fopen(path.c_str(), "rb")) {
        char block[4096];
        std::size_t n;
        while ((n = std::fread(block, 1, sizeof block, file)) > 0) {
            bytes.append(block, n);
        }
        std::fclose(file);
    }
    return bytes;
}
