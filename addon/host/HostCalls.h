// The call layer: one function per host slot that the add-ons use, named Host_<Area>_<Verb>.
#pragma once

#include <cstdint>

#include "platform/tectora/TectoraApi.h"

// Every call function follows one protocol: it clears its output records (a null pointer stays
// null), reads its slot and answers APIERR_MISSINGFUNC when the slot is empty (slot 50 then
// answers 0, slot 60 does nothing, slot 142 answers false), checks its required arguments
// (APIERR_NULLARG), calls the host with the add-on token first (except the registration slots
// 0, 10, 11 and 17) and answers the host's answer unchanged.

using tectora::Handle;

// ---- Registration and handlers (slots 0 to 32, 250, 271) ----
std::int32_t Host_ModuleCommand_Register(std::uint32_t command, std::int32_t version);
// Builds the 32-byte menu registration record.
std::int32_t Host_Menu_Register(std::uint16_t menuList, std::uint16_t promptList,
                                std::uint32_t position, std::uint32_t flags);
// Builds the 48-byte file-type registration record; the extension is cut to 7 characters.
std::int32_t Host_FileType_Register(std::uint32_t typeIndex, std::uint32_t fileType,
                                    std::uint32_t creator, const char* extension,
                                    std::uint16_t nameList, std::uint16_t icon, std::uint16_t third,
                                    std::uint16_t methodMask);
std::int32_t Host_Registration_Finish();
std::int32_t Host_ModuleCommand_InstallHandler(std::uint32_t command, std::int32_t version,
                                               tectora::ModuleCommandHandlerFunc handler);
std::int32_t Host_Menu_InstallHandler(std::int32_t menuId, tectora::MenuHandlerFunc handler);
std::int32_t Host_FileType_InstallHandler(std::int32_t typeIndex,
                                          tectora::FileTypeHandlerFunc handler);
std::int32_t Host_Notify_InstallProjectHandler(std::uint32_t eventMask,
                                               tectora::ProjectEventHandlerFunc handler);
std::int32_t Host_ModuleCommand_Call(const void* target, std::uint32_t command,
                                     std::int32_t version, const void* params, std::int32_t fifth,
                                     std::int32_t sixth);

// ---- Add-on services (slots 50 to 74) ----
std::int32_t Host_Addon_SetEntryFlag(bool mainHost);
std::int32_t Host_AddonData_Write(std::int32_t version, std::int32_t size, const void* data);
// Version and size are outputs (cleared first); with a null buffer only they are asked.
std::int32_t Host_AddonData_Read(std::uint32_t* version, std::uint32_t* size, void* data);
// Builds the 68-byte dialog registration record {dialogId, zero, value}.
std::int32_t Host_Dialog_Register(std::uint32_t dialogId, std::uint32_t zero, std::uint32_t value);
std::int32_t Host_Dialog_Unregister(std::int32_t dialogId);
std::int32_t Host_Operation_Begin(const char* title);
std::int32_t Host_Operation_End();
void Host_Report_WriteLine(const char* text, bool flag);
std::int32_t Host_Environment_Request(std::uint32_t request, void* record, void* second);
std::int32_t Host_Interface_Request(std::uint32_t request, void* first, void* second);
// The parent field is an output, cleared first.
std::int32_t Host_LibPart_Request(std::uint32_t request, std::int32_t resourceId,
                                  std::uint32_t* parent);
std::int32_t Host_View_Request(std::uint32_t request, void* first, void* second);

// ---- Attributes (slots 90 to 94) ----
std::int32_t Host_Attribute_GetCount(std::int32_t type, std::int32_t* count);
std::int32_t Host_Attribute_Get(void* attribute);
// The definition record is cleared first when given.
std::int32_t Host_Attribute_GetDefs(std::int32_t type, std::int32_t index,
                                    tectora::AttributeDefs* defs);
std::int32_t Host_Attribute_Create(void* attribute, tectora::AttributeDefs* defs);
std::int32_t Host_Attribute_Modify(void* attribute, tectora::AttributeDefs* defs);

// ---- Library parts (slots 111 to 124) ----
std::int32_t Host_LibPart_Search(void* libPart, std::int32_t mode);
std::int32_t Host_LibPart_Get(void* libPart);
// A, B and count are cleared and the handle set to null before the host is asked.
std::int32_t Host_LibPart_GetParams(std::int32_t libPartIndex, double* a, double* b,
                                    std::int32_t* count, Handle* params);
std::int32_t Host_LibPart_GetSection(std::int32_t libPartIndex, void* sectionHeader, Handle* data);
std::int32_t Host_LibPart_ParamsToSection(void* libPart, Handle params, double* a, double* b,
                                          std::int32_t zero, Handle* data);
std::int32_t Host_LibPart_Create(const void* libPart);
std::int32_t Host_LibPart_AddSection(const void* sectionHeader, Handle data);
std::int32_t Host_LibPart_NewSection(const void* sectionHeader);
std::int32_t Host_LibPart_WriteSection(std::int32_t length, const char* text);
std::int32_t Host_LibPart_EndSection();
std::int32_t Host_LibPart_Save(void* libPart);

// ---- Elements (slots 140 to 161) ----
std::int32_t Host_Element_GetCount(std::int32_t type, std::int32_t* count);
// The memo is cleared first when given.
std::int32_t Host_Element_GetDefaults(void* element, tectora::ElementMemo* memo);
// True when the element passes the filter; false for an empty slot.
bool Host_Element_Filter(std::int32_t type, std::int32_t index, std::int32_t filter);
std::int32_t Host_Element_Get(void* element);
std::int32_t Host_Element_GetMemo(std::int32_t type, std::int32_t index,
                                  tectora::ElementMemo* memo);
// The relation record is cleared first: a WallRelationRecord for types 1 and 3,
// kZoneRelationSize bytes for type 17, nothing for other types.
std::int32_t Host_Element_GetRelations(std::int32_t type, std::int32_t index, std::int32_t one,
                                       void* relations);
std::int32_t Host_Element_Create(void* element, tectora::ElementMemo* memo);
// A null change mask answers APIERR_NULLARG without calling the host.
std::int32_t Host_Element_Change(Handle heads, std::int32_t count, void* element,
                                 tectora::ElementMemo* memo, const std::uint8_t* mask);
std::int32_t Host_Element_Edit(Handle references, std::int32_t count,
                               tectora::WallEditRecord* edit);
// The user-data record is an output, cleared first.
std::int32_t Host_ElementUserData_Get(const tectora::ElementHead* head,
                                      tectora::ElementUserData* userData);
std::int32_t Host_ElementUserData_Set(const tectora::ElementHead* head,
                                      const tectora::ElementUserData* userData);

// ---- 3D model and selection (slots 170 to 211) ----
// The two-word answer {first body, body count} is cleared first.
std::int32_t Host_Model3D_GetElementBodies(std::int32_t type, std::int32_t index,
                                           std::int32_t* bodies);
std::int32_t Host_Model3D_GetCount(std::int32_t kind, std::int32_t* count);
std::int32_t Host_Model3D_GetComponent(void* component);
// The selection info is cleared and the handle set to null first (a null handle address asks
// for the info alone).
std::int32_t Host_Selection_Get(tectora::SelectionInfo* info, Handle* references,
                                std::int32_t flag);

// ---- Release of records the host fills with handles ----
// These dispose through the memory manager directly, whether or not the add-on is initialised.

// Disposes the value handle of every array record and then the list; sets the handle to null.
void FreeParamArrayHandle(Handle* params);
// Disposes the memo's handles and its parameter list, then clears the memo.
void FreeElementMemo(tectora::ElementMemo* memo);
// Disposes the definition record's handles and its parameter list, then clears it.
void FreeAttributeDefs(tectora::AttributeDefs* defs);
// Disposes the relation record's eight handles, then clears it.
void FreeWallRelationRecord(tectora::WallRelationRecord* relations);
