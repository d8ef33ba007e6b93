// SchemaSniffing: finding the add-on that serves the schema an IFC file names in its header.
#pragma once

#include "platform/portway/IOFactory.h"
#include "platform/tectora/TectoraApi.h"

// Reads at most the first 1999 bytes of the file at the location and looks, up to the first zero
// byte, for "FILE_SCHEMA" and then for the schema texts "IFC151", "IFC20_LONGFORM",
// "IFC2X_FINAL" and "IFC2X2_FINAL" in this order, letter case aside. The first schema text found
// anywhere in those bytes decides: its add-on's identifier is written to target and the answer
// is true. False, with target untouched, for a null or invalid location, a channel that cannot
// be used, 100 bytes read or fewer, no "FILE_SCHEMA" or no known schema text. The file is closed
// and its channel given back before the answer. A file that could not be opened or read sets
// *unreadable (when given) and is reported in the host's report window as the toolkit reports
// it (20029, 20058).
bool SniffIfcSchema(const IOLocation* location, tectora::ModuleIdentifier* target,
                    bool* unreadable = nullptr);
