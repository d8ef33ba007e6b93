// The evaluator of derived values whose schema expressions construct new instances.
#pragma once

#include "step/values/IFC_Hnd.h"

class xIF;

// Stores the null handle in `out`: the derived Position of an arbitrary profile, the SweptArea
// of the driven segments and the ExtrudedDirection of a driven extruded segment are not built.
void DeriveAsNull(xIF* file, IFC_Hnd& out, const IFC_Hnd& instance);
