// Test helper: a writer whose channel collects every written byte in a string.
#pragma once

#include <string>

#include "step/write/IFC_WriteFileBase.h"

class CaptureWriter : public IFC_WriteFileBase {
public:
    explicit CaptureWriter(bool spaced = false) { SetSpaced(spaced); }
    void PutString(const char* text) override { out += text; }
    void PutChar(char c) override { out += c; }
    bool HasError() override { return false; }

    std::string out;
};
