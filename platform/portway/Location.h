// IO::Location: the I/O library's path class with its names, path texts and the file system.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace IO {

// One component of a path.
class Name {
public:
    Name() = default;
    // A null text gives the empty name.
    explicit Name(const char* text) : text_(text != nullptr ? text : "") {}
    const char* GetText() const { return text_.c_str(); }
    bool IsEmpty() const { return text_.empty(); }

private:
    std::string text_;
};

// A path text that lives inline while it is shorter than N characters and on the heap
// otherwise. The heap block belongs to the caller once `ToPath` has filled it: it is given back
// with bmManager::PtrDispose, after which `ForgetHeap` makes the text read as "".
template <std::size_t N>
class CString {
public:
    CString() { inline_[0] = '\0'; }
    CString(const CString&) = delete;
    CString& operator=(const CString&) = delete;

    const char* Get() const { return heap_ != nullptr ? heap_ : inline_; }
    std::size_t GetLength() const { return std::strlen(Get()); }
    // The heap block, or null when the text is inline.
    char* HeapText() const { return heap_; }
    // Forgets the heap block after its owner has given it back.
    void ForgetHeap() {
        heap_ = nullptr;
        inline_[0] = '\0';
    }
    // Stores the text inline when it fits, else in a heap block made by `allocate`. Answers
    // false, leaving the empty text, when the block cannot be had.
    template <typename Allocate>
    bool Set(const char* text, std::size_t length, Allocate allocate) {
        heap_ = nullptr;
        inline_[0] = '\0';
        if (length < N) {
            std::memcpy(inline_, text, length);
            inline_[length] = '\0';
            return true;
        }
        char* block = allocate(length + 1);
        if (block == nullptr) return false;
        std::memcpy(block, text, length);
        block[length] = '\0';
        heap_ = block;
        return true;
    }

private:
    char inline_[N];
    char* heap_ = nullptr;
};

// A full path of the file system; the default location is empty. Operations answer 0 on
// success and a negative status otherwise.
class Location {
public:
    Location() = default;
    // A null or empty path gives an invalid location (status non-zero).
    explicit Location(const char* path);

    std::int32_t GetStatus() const { return status_; }
    bool IsEmpty() const { return path_.empty(); }
    // Empties the location and makes it valid again.
    void Clear();

    std::int32_t AppendToLocal(const Name& name);
    // Removes the last name; fails for an empty location.
    std::int32_t DeleteLastLocalName();
    std::int32_t GetLastLocalName(Name* name) const;
    std::int32_t SetLastLocalName(const Name& name);

    // Writes the full path into `path`; the text goes to a heap block (made by the host's memory
    // manager) when it has 256 characters or more. Fails for an invalid location or when the
    // block cannot be had.
    std::int32_t ToPath(CString<256>* path) const;

    // The full path; "" when empty.
    const char* PathText() const { return path_.c_str(); }

private:
    std::string path_;
    std::int32_t status_ = 0;
};

// The file system's special locations (2 the folder of generated library parts, 3 the folder of
// the options file).
class FileSystem {
public:
    // Sets `location` to special location `which`; fails when it is not known.
    std::int32_t GetSpecialLocation(std::int32_t which, Location* location) const;
};

// The one file system object of the process.
extern FileSystem fileSystem;

}  // namespace IO
