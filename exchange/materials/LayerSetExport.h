// LayerSetExport: host composites and fills written as IfcMaterialLayerSet, layer-set usages and IfcMaterialComposite.
#pragma once

#include <cstdint>

#include "addon/elements/CXElemRecord.h"
#include "entities/IFC151Handles.gen.h"

class CXExportBuilder;

// The layer set of the host composite of that name (a layer per skin), else one layer of the
// fill of that index and the thickness (metres). Lengths are multiplied by the factor.
IFC_MaterialLayerSet_Hnd ExportLayerSet(CXExportBuilder& builder, std::int16_t index,
                                        const IFC_String& name, double thickness, double factor);
// The layer set that this export wrote for the same name (compared as the host compares names)
// and a thickness within 1e-5; else ExportLayerSet's new set, remembered for the elements that
// follow.
IFC_MaterialLayerSet_Hnd SharedLayerSet(CXExportBuilder& builder, std::int16_t index,
                                        const char* name, double thickness, double factor);
// A new layer-set usage of the slab's or roof's composite or fill (record i) over the layer set
// of its name and thickness, which the builder's cache shares between elements; *layerCount,
// when given, receives the number of the set's layers.
IFC_MaterialLayerSetUsage_Hnd ExportSlabMaterial(CXExportBuilder& builder, ElemRecords records,
                                                 std::int32_t i, double factor,
                                                 std::int32_t* layerCount);
// A covering's layers of surface materials: a 2e-5 thick layer on each side whose material
// differs from the core's, the core between; one layer when all three agree or the covering is
// too thin. Lengths as given.
IFC_MaterialLayerSet_Hnd ExportSideLayerSet(CXExportBuilder& builder, const IFC_String& name,
                                            double thickness, std::int16_t referenceMaterial,
                                            std::int16_t coreMaterial,
                                            std::int16_t oppositeMaterial);
// The IfcMaterialComposite of a beam or column: the fills of the host composite of that name,
// else the fill of that index.
IFC_MaterialSelect ExportMaterialComposite(CXExportBuilder& builder, std::int16_t index,
                                           const IFC_String& name);
