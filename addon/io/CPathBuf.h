// CPathBuf: the buffer into which the I/O factory writes a path text.
#pragma once

#include "platform/portway/IOFactory.h"

// The factory stores a text by calling assign with the buffer. A text shorter than 256
// characters lives inline, a longer one in a heap block of the factory's memory. When a block
// cannot be had the buffer holds the empty text and reports the failure, so that no earlier path
// can stand in for the one that was meant.
class CPathBuf : public IOPathSink {
public:
    static constexpr int kInlineSize = 256;

    CPathBuf();
    ~CPathBuf();
    CPathBuf(const CPathBuf&) = delete;
    CPathBuf& operator=(const CPathBuf&) = delete;

    // The heap text when there is one, else the inline text.
    const char* Text() const { return heap_ != nullptr ? heap_ : inline_; }
    // Stores a copy of the text; a null text stores "". A held heap block is reused when it is
    // large enough.
    void Assign(const char* text);
    // True when the last assignment could not store its text.
    bool HasFailed() const { return failed_; }
    // True while the text lives in a heap block.
    bool IsOnHeap() const { return heap_ != nullptr; }

private:
    static void AssignFromFactory(IOPathSink* self, const char* text);
    void FreeHeap();

    char inline_[kInlineSize];
    char* heap_ = nullptr;
    bool failed_ = false;
};
