// SpecialFolderPath: the path of the folder where the add-on keeps its generated library parts.
#pragma once

#include <cstdint>

#include "platform/portway/Location.h"

// The full path of the folder of generated library parts into buffer; false, with the buffer
// unchanged, when the folder is not known or its path does not fit size bytes with its
// terminator.
bool GetSpecialFolderPath(char* buffer, std::uint32_t size);
// Gives back the heap text that a path conversion attached to the path, when it has one.
void FreePathText(IO::CString<256>* path);
