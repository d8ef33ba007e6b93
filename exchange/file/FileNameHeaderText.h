// FileNameHeaderText: the name of a written file as the name of its FILE_NAME header entity.
#pragma once

#include <string_view>

#include "step/values/IFC_String.h"

// The file's name, in the file system's bytes (FileSystemText.h), as the FILE_NAME name: the
// value's text is the name as a host text, and it is written as the characters the user sees,
// once: printable ASCII as it is (an apostrophe or a backslash doubled), every other character
// as "\X2\hhhh\X0\", or "\X4\00hhhhhh\X0\" beyond U+FFFF. The empty name gives the empty text.
IFC_String FileNameHeaderText(std::string_view fileSystemName);
