// Lists of references, REALs and integers written into the output block with a cursor of their own.
#pragma once

#include "step/values/IFC_AnyAggr.h"

class IFC_WriteFileBase;

// Each writes the separator, then the list from its first node in the form the element kind's
// own value writer gives ("(#1,#2)", "(0.,1.5)", "(1,-2)"; "$" for an unset list), and leaves
// the parameter-written flag set. The writer must be in direct mode: the elements go into room
// reserved in large pieces, so the fill of the output block is updated once per piece rather
// than once per element. A REAL without a quick text is written by IFC_Real::Write.
void IFC_WriteReferenceListDirect(IFC_WriteFileBase& writer, const IFC_AnyAggr& aggregate);
void IFC_WriteRealListDirect(IFC_WriteFileBase& writer, const IFC_AnyAggr& aggregate);
void IFC_WriteIntegerListDirect(IFC_WriteFileBase& writer, const IFC_AnyAggr& aggregate);
