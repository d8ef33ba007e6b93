// The value classes that the fields of partial records are made of.
#pragma once

#include "step/values/IFC_Bag.h"
#include "step/values/IFC_Hnd.h"
#include "step/values/IFC_MeasureValue.h"
#include "step/values/IFC_Primitives.h"
#include "step/values/IFC_Select.h"
#include "step/values/IFC_String.h"
#include "step/values/IFC_TrimmingSelect.h"
