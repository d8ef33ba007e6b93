// ConnectionImport: the slot through which an import hands the file's element connections on.
#pragma once

#include <vector>

#include "entities/IFC151Handles.gen.h"

// Turns the element connections of a file (every IfcRelConnectsElements, subtypes included, in
// instance order) into joins of the host elements they relate; answers what the joins answered.
using ConnectionImporter = bool (*)(const std::vector<IFC_RelConnectsElems_Hnd>& connections);

// Makes the importer the one ImportElementConnections calls and answers the one it replaces; the
// walls subsystem installs it at start-up. A null importer removes it.
ConnectionImporter InstallConnectionImporter(ConnectionImporter importer);
// The answer of the installed importer; false when none is installed.
bool ImportElementConnections(const std::vector<IFC_RelConnectsElems_Hnd>& connections);
