// ElementCreation: the two endings of the import translators, an extruded product or a B-rep
// product made into a host element.
#pragma once

#include <cstdint>

#include "addon/elements/CXElemRecord.h"
#include "brep/CManSolBRep.h"
#include "entities/IFC151Handles.gen.h"

// Answers of the creators.
constexpr std::uint16_t kCreationDone = 0;
constexpr std::uint16_t kCreationFailed = 0xFFFF;

// Makes record i a host column, beam, zone or generated library-part object from the product's
// extrusion model (representation kind 1 bounding box or unset, 2 standard, 3 advanced): an
// IfcColumn or IfcBeam whose extrusion the host can hold as such, an IfcSpace that can be a
// zone, and an object otherwise (the kind text becomes the part's IFC kind, the further text
// goes into its name). The model's cut records go into the memo whether or not the creation
// succeeded; a created element on its layer is then placed where the product stands.
// kCreationFailed when no extrusion model can be had, the record cannot be set up, the creation
// fails or the element gets no layer.
std::uint16_t CreateElementFromExtrusion(const IFC_Obj_Hnd& product, ElemRecords records,
                                         std::int32_t i, std::int32_t representationKind,
                                         const char* kindText, const char* furtherText);

// Makes record i an object placing a library part generated from the B-rep of the product (an
// IfcProduct or an IfcProxy), positioned by the product's placement. kCreationFailed for
// another kind of instance, a B-rep that is not valid, a record that cannot be set up or a part
// that cannot be made. The items say what the B-rep reads of the product's shape.
std::uint16_t CreateLibPartElementFromBrep(const IFC_Obj_Hnd& product, ElemRecords records,
                                           std::int32_t i, const char* kindText,
                                           const char* furtherText,
                                           BrepItems items = BrepItems::kFaceted);
