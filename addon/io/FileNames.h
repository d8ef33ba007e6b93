// FileNames: the name and path of an exchanged file as the handlers pass it to the drivers.
#pragma once

#include <cstdint>

// The buffers belong to the handler that fills the record; name holds 100 bytes (the file's name
// without folder), path 300 bytes (the full path). Kind and extra are stored with the project
// beside the name and are 0 when a handler fills the record.
struct FileNames {
    static constexpr std::int32_t kNameSize = 100;
    static constexpr std::int32_t kPathSize = 300;

    char* name = nullptr;
    char* path = nullptr;
    std::uint16_t kind = 0;
    std::uint32_t extra = 0;
};

namespace tectora {
struct FileTypeParams;
}

// Why GetFileNames could not fill its records: a name or a path longer than its buffer takes
// (nameSize or pathSize bytes with the terminator), or anything else.
enum class FileNamesProblem { None, NameTooLong, PathTooLong, Unreadable };

// Fills a (and b, when given) from the location that the host's file-type record refers to: the
// path and the last name of that location. b takes the record's second name in the same folder
// when it holds one; else b becomes a copy of a (pointing at a's buffers). A path or name that
// does not fit its buffer (with its terminator), a location that cannot be read, and a missing
// record or factory answer false; the records then hold empty texts and *problem (when given)
// says why: a name that does not fit before a path that does not.
bool GetFileNames(const tectora::FileTypeParams* params, FileNames* a, FileNames* b,
                  std::int32_t nameSize, std::int32_t pathSize,
                  FileNamesProblem* problem = nullptr);
