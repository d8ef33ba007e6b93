// LeftOnSignal: the files and folders a run is making, removed when a signal ends it at once.
#pragma once

#include <string>

// A run that is ended by a signal before it can clean up would leave its half-written files and
// its own folders behind. They are noted here while they are made, by a path prepared
// beforehand, so that a signal handler can remove them with calls that are safe in it.
namespace LeftOnSignal {

// Notes a new file, or a folder of the run's own (removed with all it holds); false when every
// place is taken, when the path is too long or empty: it is then not removed on a signal.
bool NoteFile(const std::string& path);
bool NoteFolder(const std::string& path);
// Forgets the path: the file was moved into place, or removed, or the folder is removed.
void Forget(const std::string& path);
// Removes every file and folder noted. Only calls that are safe in a signal handler are made.
void RemoveAll() noexcept;

}  // namespace LeftOnSignal
