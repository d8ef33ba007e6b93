// The platform's debug log: lines written by the add-ons, kept for tests and the host to read.
#pragma once

#include <string>
#include <vector>

class db02Manager {
public:
    // Appends a text to the debug log; null is ignored.
    static void Write(const char* text);
    // Everything written since the last Clear, one entry per Write.
    static const std::vector<std::string>& Written();
    static void Clear();
};
