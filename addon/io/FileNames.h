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
