// Clearing of memory blocks by the platform's block manager.
#pragma once

#include <cstdint>

class bnManager {
public:
    // Sets count bytes at pointer to value; nothing for a null pointer or a count below 1.
    static void Clear(void* pointer, std::int64_t count, std::int32_t value);
};
