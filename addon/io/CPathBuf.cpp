// CPathBuf: inline and heap storage of a path text that the I/O factory writes.
#include "addon/io/CPathBuf.h"

#include <cstring>

#include "addon/io/IOFactoryUse.h"

CPathBuf::CPathBuf() {
    assign = AssignFromFactory;
    inline_[0] = '\0';
}

CPathBuf::~CPathBuf() { FreeHeap(); }

void CPathBuf::AssignFromFactory(IOPathSink* self, const char* text) {
    static_cast<CPathBuf*>(self)->Assign(text);
}

void CPathBuf::FreeHeap() {
    IOFactoryFree(heap_);
    heap_ = nullptr;
}

void CPathBuf::Assign(const char* text) {
    if (text == nullptr) text = "";
    const std::size_t length = std::strlen(text);
    failed_ = false;
    if (heap_ != nullptr) {
        if (std::strlen(heap_) >= length) {
            std::memmove(heap_, text, length + 1);
            return;
        }
        FreeHeap();
    }
    if (length < static_cast<std::size_t>(kInlineSize)) {
        std::memmove(inline_, text, length + 1);
        return;
    }
    inline_[0] = '\0';
    if (length + 1 > UINT32_MAX) {
        failed_ = true;
        return;
    }
    char* block = static_cast<char*>(IOFactoryAlloc(static_cast<std::uint32_t>(length + 1)));
    if (block == nullptr) {
        failed_ = true;
        return;
    }
    std::memcpy(block, text, length + 1);
    heap_ = block;
}
