// Call functions of attributes, library parts, elements, the 3D model and the selection.
#include "addon/host/HostCallProtocol.h"
#include "addon/host/HostCalls.h"
#include "platform/vxroot/bnManager.h"

using namespace tectora;

std::int32_t Host_Attribute_GetCount(std::int32_t type, std::int32_t* count) {
    hostcall::ClearOutput(count);
    return hostcall::WithToken<kSlotAttributeGetCount>(type, count);
}

std::int32_t Host_Attribute_Get(void* attribute) {
    return hostcall::WithToken<kSlotAttributeGet>(attribute);
}

std::int32_t Host_Attribute_GetDefs(std::int32_t type, std::int32_t index, AttributeDefs* defs) {
    hostcall::ClearOutput(defs);
    return hostcall::WithToken<kSlotAttributeGetDefs>(type, index, defs);
}

std::int32_t Host_Attribute_Create(void* attribute, AttributeDefs* defs) {
    return hostcall::WithToken<kSlotAttributeCreate>(attribute, defs);
}

std::int32_t Host_Attribute_Modify(void* attribute, AttributeDefs* defs) {
    return hostcall::WithToken<kSlotAttributeModify>(attribute, defs);
}

std::int32_t Host_LibPart_Search(void* libPart, std::int32_t mode) {
    return hostcall::WithToken<kSlotLibPartSearch>(libPart, mode);
}

std::int32_t Host_LibPart_Get(void* libPart) {
    return hostcall::WithToken<kSlotLibPartGet>(libPart);
}

std::int32_t Host_LibPart_GetParams(std::int32_t libPartIndex, double* a, double* b,
                                    std::int32_t* count, Handle* params) {
    hostcall::ClearOutput(a);
    hostcall::ClearOutput(b);
    hostcall::ClearOutput(count);
    hostcall::ClearOutput(params);
    return hostcall::WithToken<kSlotLibPartGetParams>(libPartIndex, a, b, count, params);
}

std::int32_t Host_LibPart_GetSection(std::int32_t libPartIndex, void* sectionHeader, Handle* data) {
    hostcall::ClearOutput(data);
    return hostcall::WithToken<kSlotLibPartGetSection>(libPartIndex, sectionHeader, data);
}

std::int32_t Host_LibPart_ParamsToSection(void* libPart, Handle params, double* a, double* b,
                                          std::int32_t zero, Handle* data) {
    hostcall::ClearOutput(data);
    return hostcall::WithToken<kSlotLibPartParamsToSection>(libPart, params, a, b, zero, data);
}

std::int32_t Host_LibPart_Create(const void* libPart) {
    return hostcall::WithToken<kSlotLibPartCreate>(libPart);
}

std::int32_t Host_LibPart_AddSection(const void* sectionHeader, Handle data) {
    return hostcall::WithToken<kSlotLibPartAddSection>(sectionHeader, data);
}

std::int32_t Host_LibPart_NewSection(const void* sectionHeader) {
    return hostcall::WithToken<kSlotLibPartNewSection>(sectionHeader);
}

std::int32_t Host_LibPart_WriteSection(std::int32_t length, const char* text) {
    return hostcall::WithToken<kSlotLibPartWriteSection>(length, text);
}

std::int32_t Host_LibPart_EndSection() { return hostcall::WithToken<kSlotLibPartEndSection>(); }

std::int32_t Host_LibPart_Save(void* libPart) {
    return hostcall::WithToken<kSlotLibPartSave>(libPart);
}

std::int32_t Host_Element_GetCount(std::int32_t type, std::int32_t* count) {
    hostcall::ClearOutput(count);
    return hostcall::WithToken<kSlotElementGetCount>(type, count);
}

std::int32_t Host_Element_GetDefaults(void* element, ElementMemo* memo) {
    hostcall::ClearOutput(memo);
    return hostcall::WithToken<kSlotElementGetDefaults>(element, memo);
}

bool Host_Element_Filter(std::int32_t type, std::int32_t index, std::int32_t filter) {
    const auto function = hostcall::SlotFunction<kSlotElementFilter>();
    if (function == nullptr) return false;
    return function(AddonToken(), type, index, filter);
}

std::int32_t Host_Element_Get(void* element) {
    return hostcall::WithToken<kSlotElementGet>(element);
}

std::int32_t Host_Element_GetMemo(std::int32_t type, std::int32_t index, ElementMemo* memo) {
    hostcall::ClearOutput(memo);
    return hostcall::WithToken<kSlotElementGetMemo>(type, index, memo);
}

std::int32_t Host_Element_GetRelations(std::int32_t type, std::int32_t index, std::int32_t one,
                                       void* relations) {
    // Walls and beams share the wall relation record; a zone's record holds no handles.
    if (relations != nullptr) {
        if (type == 1 || type == 3) {
            bnManager::Clear(relations, sizeof(WallRelationRecord), 0);
        } else if (type == 17) {
            bnManager::Clear(relations, kZoneRelationSize, 0);
        }
    }
    return hostcall::WithToken<kSlotElementGetRelations>(type, index, one, relations);
}

std::int32_t Host_Element_Create(void* element, ElementMemo* memo) {
    return hostcall::WithToken<kSlotElementCreate>(element, memo);
}

std::int32_t Host_Element_Change(Handle heads, std::int32_t count, void* element, ElementMemo* memo,
                                 const std::uint8_t* mask) {
    if (hostcall::SlotFunction<kSlotElementChange>() == nullptr) return APIERR_MISSINGFUNC;
    if (mask == nullptr) return APIERR_NULLARG;
    return hostcall::WithToken<kSlotElementChange>(heads, count, element, memo, mask);
}

std::int32_t Host_Element_Edit(Handle references, std::int32_t count, WallEditRecord* edit) {
    return hostcall::WithToken<kSlotElementEdit>(references, count, edit);
}

std::int32_t Host_ElementUserData_Get(const ElementHead* head, ElementUserData* userData) {
    hostcall::ClearOutput(userData);
    return hostcall::WithToken<kSlotElementUserDataGet>(head, userData);
}

std::int32_t Host_ElementUserData_Set(const ElementHead* head, const ElementUserData* userData) {
    return hostcall::WithToken<kSlotElementUserDataSet>(head, userData);
}

std::int32_t Host_Model3D_GetElementBodies(std::int32_t type, std::int32_t index,
                                           std::int32_t* bodies) {
    if (bodies != nullptr) bodies[0] = bodies[1] = 0;
    return hostcall::WithToken<kSlotModel3DGetElementBodies>(type, index, bodies);
}

std::int32_t Host_Model3D_GetCount(std::int32_t kind, std::int32_t* count) {
    hostcall::ClearOutput(count);
    return hostcall::WithToken<kSlotModel3DGetCount>(kind, count);
}

std::int32_t Host_Model3D_GetComponent(void* component) {
    return hostcall::WithToken<kSlotModel3DGetComponent>(component);
}

std::int32_t Host_Selection_Get(SelectionInfo* info, Handle* references, std::int32_t flag) {
    hostcall::ClearOutput(info);
    hostcall::ClearOutput(references);
    return hostcall::WithToken<kSlotSelectionGet>(info, references, flag);
}
