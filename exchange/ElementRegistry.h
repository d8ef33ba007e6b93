// ElementRegistry: the links between imported or exported host elements and their IFC instances.
#pragma once

#include <cstdint>

#include "addon/elements/CXElemRecord.h"
#include "entities/IFC151Handles.gen.h"
#include "step/store/IFC_UserData.h"

// Attached to an instance that an import or export handled: the element type id or add-on kind
// it was handled as (42 building, 50 site, 51 storey, 52 project, ...) and its own instance
// number. Attaching replaces the instance's earlier application user data; a null or deleted
// handle gets the warning "Try to add UserData to an undefined IfcHandle !" and the object
// stays unattached (the caller still owns it).
class UserData : public IFC_UserData {
public:
    UserData(const IFC_Hnd& handle, std::uint32_t kind, std::uint32_t instanceNumber);

    std::uint32_t kind = 0;
    std::uint32_t instanceNumber = 0;
};

// Links the element of record i to the instance and gives the element the instance's
// GlobalId and number as its element user data. Types of 60 and above are not registered.
void RegisterElement(ElemRecords records, std::int32_t i, const IFC_Root_Hnd& handle);
