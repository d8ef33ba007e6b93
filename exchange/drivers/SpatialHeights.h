// SpatialHeights: the site and buildings of a file written into brought back to the heights the
// file last opened gave them, which the host's storey levels and element heights stand on.
#pragma once

#include "entities/IFC151Handles.gen.h"

class CXExportBuilder;

// The host measures its storey levels, and so every element's height, from the base of the
// building the open read them in. A site or building of the file written into that stands at
// another height than the open found it at (where the project kept its frame under its
// GlobalId) is raised or lowered back to that height, so that the storeys over it and what they
// hold stand where the host has them; its plan and turn stay as the file has them. The kept
// site's reference elevation comes back as the open read it, where it read one. site is the
// site the export writes into (unset: none); every live building of the file is looked at. A
// placement whose chain does not end, or whose own frame is not a 3D one, stays as it is.
void RestoreKeptHeights(CXExportBuilder& builder, const IFC_Site_Hnd& site);
