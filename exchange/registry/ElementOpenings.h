// ElementOpenings: the openings that void a building element and what fills an opening, read
// through their live relations.
#pragma once

#include <vector>

#include "entities/IFC151Handles.gen.h"

// The live openings of the live IfcRelVoidsElement relations that void the object, in the order
// of its openings; nothing for an object that is no building element.
std::vector<IFC_OpeningElement_Hnd> OpeningsOf(const IFC_Obj_Hnd& object);

// The live doors and windows (any building element) that the live IfcRelFillsElement relations
// of the opening put in it, in the order of its fillings.
std::vector<IFC_BuildingElement_Hnd> FillingsOf(const IFC_OpeningElement_Hnd& opening);
