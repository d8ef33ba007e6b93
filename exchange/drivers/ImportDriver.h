// ImportDriver: turns one IFC 1.5.1 file into host elements and holds the model it read.
#pragma once

#include <cstdint>

#include "addon/io/FileNames.h"
#include "addon/text/IFCXString.h"
#include "entities/IFC151Handles.gen.h"
#include "exchange/file/FI2File.h"

// Reads the file of the record and imports it (with synchronizeOnly set, only reads it into
// memory: no header report, no counts, no element). The file read stays the current IFC file
// until CloseImportFile. False, with no file held, when the file cannot be opened, its
// FILE_SCHEMA is not IFC 1.5.1, the user cancelled the read or the read did not take in the
// whole file (a read of the disk failed, the file ends short); true otherwise.
bool ImportIfcFile(const FileNames& names, bool synchronizeOnly);
// True when the last ImportIfcFile failed because the file could not be read whole: it could
// not be opened, a read of it failed or it ended short (the toolkit has said which).
bool IsLastImportUnreadable();
// Releases any held file, creates a new FI2File in *file and reads its HEADER section; refuses
// (with an error line and an alert) a schema other than "IFC151" or "IFC151ADDENDUM1", and
// reports the header unless synchronizing. False when the header cannot be read or the schema
// is refused.
bool OpenIfcFile(const FileNames& names, FI2File** file, IFCXString& header, bool synchronizeOnly);
// Reads the whole file and, unless synchronizing, reports the toolkit's counts and imports the
// tables, the project, the modeling aids, every object not yet imported and the element
// connections. A read that finds invalid instances imports what was built; a cancelled one, or
// one that did not take in the whole file, imports nothing and answers false (the toolkit has
// reported why), also when synchronizing. True otherwise.
bool ProcessIfcModel(FI2File& file, const FileNames& names, bool synchronizeOnly);
// Closes the file's channel (the model stays), empties the toolkit's message log and completes
// the report log's pending line. Answers true.
bool EndIfcRead(FI2File* file);
// Releases the current IFC file with its element registry and property type definition cache;
// nothing when no file is held.
void CloseImportFile();
// Offers to read the IFC file stored with the project again before an export writes into it.
// Nothing stored: true, nothing asked. Otherwise the synchronize dialog: Cancel answers false;
// "No Reloading" takes the keep-GlobalIds box into the options and answers true; reloading the
// stored file or a chosen other one reads it as the current IFC file and answers true when it
// fits the identities stored with the project. A file that cannot be read or does not fit is
// released with the alert "The found IFC file doesn't fit to the plan file." (false), as is a
// cancelled file choice (false, no alert). *reloaded tells whether a file was chosen to be read,
// *storedFile (when given) whether that file is the one stored with the project.
bool SynchronizeIfcFile(bool* reloaded, bool* storedFile = nullptr);
