// PathText: the path arithmetic shared by the factory's locations and the IO::Location class.
#pragma once

#include <string>
#include <string_view>

namespace Portway {

// The path without trailing separators (the root "/" stays).
std::string TrimPath(std::string_view path);

// The text after the last separator; "" for an empty path or the root.
std::string LastPathName(std::string_view path);

// The path without its last name; "" when the path has a single name.
std::string DeleteLastPathName(std::string_view path);

// The path with one more name; an empty path gives the name itself.
std::string AppendPathName(std::string_view path, std::string_view name);

// The path of a name inside a folder, the folder kept as written: a separator goes between them
// unless the folder is empty or already ends in one.
std::string JoinPathName(std::string_view folder, std::string_view name);

// A name is usable when it is not empty and holds no separator.
bool IsUsableName(std::string_view name);

}  // namespace Portway
