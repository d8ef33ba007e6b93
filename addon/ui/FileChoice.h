// FileChoice: letting the user pick an existing IFC file for a stored path.
#pragma once

#include "addon/io/FileNames.h"

// Shows an open-file dialog filtered on the extension of file's path (the text after the last
// "." of its last name, "ifc" when there is none), titled `title` when given and starting in the
// folder of the path. On confirmation the chosen full path replaces file's path and the answer
// is true; the name buffer is not changed. Cancelling, a file without a path, and a chosen path
// that does not fit the 300-byte path buffer (refused with an error alert, never cut) answer
// false and leave the path unchanged.
bool ChooseIfcFile(FileNames& file, const char* title, const char* typeName);
