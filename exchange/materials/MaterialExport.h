// MaterialExport: host materials and fills written as classified IfcMaterial instances, their tables and the project's material registry.
#pragma once

#include <cstdint>

#include "entities/IFC151Handles.gen.h"

class CXExportBuilder;
class IFC_File;

// The IfcMaterial of a host material, made on first need with its row in the surface-material
// table; null when the table cannot be set up.
IFC_Mat_Hnd GetOrCreateMaterial(CXExportBuilder& builder, std::uint16_t index);
// The IfcMaterial (named by the caller) of a host fill, made on first need with its row in the
// fill table; a fill the host does not have gets one of the caller's name with an empty pattern,
// shared by that name. Null without a name for a missing fill, or when the table cannot be set
// up.
IFC_Mat_Hnd GetOrCreateFillMaterial(CXExportBuilder& builder, std::uint16_t index,
                                    const char* name);

// Makes an IfcNotationFacet of the value and the purpose and appends it to the list.
void AppendNotationFacet(IFC_File& file, xL<IFC_NotationFacet_Hnd>& facets,
                         const IFC_String& notationValue, const IFC_String& purpose);

// A new classification list over the table's classification, found in the file or made now
// (*created tells which).
IFC_ClassificationList_Hnd FindOrCreateTableClassification(CXExportBuilder& builder,
                                                          const char* tableName,
                                                          const char* notationValue,
                                                          const char* notationPurpose,
                                                          bool* created);
// The first IfcClassification of the file (in instance order) whose Source, Description and
// Edition equal the texts, letter case ignored; null when none. Unset texts never match.
IFC_Classification_Hnd FindTableClassification(IFC_File& file, const char* source,
                                               const char* description, const char* edition);
// Makes the list (of the one classification, Priority 5) when *list is null or deleted and
// answers false; answers true, changing nothing, when the list already holds a classification
// of this product's Source; else appends the classification and answers false.
bool AddClassificationToList(IFC_File& file, IFC_ClassificationList_Hnd* list,
                             const IFC_Classification_Hnd& classification);

// The project's material registry after the export: both tables' new rows written (into the
// file's tables when the export writes into a file read before) and their IfcMaterial
// instances registered before the registry's former materials. A fill table with a row to write
// lists every host fill, new rows in the host's order.
IFC_ProjectMatRegistry_Hnd ExportMaterialRegistry(CXExportBuilder& builder, bool newFile);
// The registry the file's first live project names, where it names a live one; else the first
// live IfcProjectMaterialRegistry of the file; null when none. A file may hold registries no
// project names: the project's own keeps the materials it lists registered.
IFC_ProjectMatRegistry_Hnd FindMaterialRegistry(IFC_File& file);
