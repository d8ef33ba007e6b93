// TectoraDialogs: the global options that set up the dialogs and folders the add-ons meet.
#pragma once

#include <string>

#include "tools/tectora/TectoraOptions.h"

// Applies the options of the dialog and I/O libraries:
//   --dialogs SCRIPT         answers to the add-ons' dialogs and file dialogs (without one,
//                            every dialog ends with its default button and file dialogs cancel)
//   --library-folder PATH    the folder of generated library parts (special location 2), made
//                            with its parents when missing; without it the project's parts go
//                            into a folder of the run, removed at exit
//   --options-folder PATH    the folder of the options file (special location 3)
// False with a message in error when the script cannot be read.
bool ApplyDialogOptions(const TectoraOptions& options, std::string& error);
