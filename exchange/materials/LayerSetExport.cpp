// LayerSetExport: host composites and fills written as IfcMaterialLayerSet, layer-set usages and IfcMaterialComposite.
#include "exchange/materials/LayerSetExport.h"

#include <cmath>
#include <cstdio>

#include "addon/elements/Attributes.h"
#include "addon/elements/ElementTypeIds.h"
#include "addon/elements/ElementViews.h"
#include "entities/IFC151Creators.gen.h"
#include "exchange/export/CXExportBuilder.h"
#include "exchange/file/FI2File.h"
#include "exchange/materials/CMaterialLayers.h"
#include "exchange/materials/MaterialExport.h"
#include "platform/vxroot/ch03Manager.h"
#include "step/values/Tolerances.h"

namespace {

constexpr double kThinCovering = 5e-5;
constexpr double kSideLayer = 2e-5;
constexpr std::int32_t kLayerPriority = 1;

// The composite of that name loaded, or false when the name is unset or names none.
bool LoadNamedComposite(const IFC_String& name, CMaterialLayers* set) {
    if (!name.IsSet()) return false;
    set->name = CXString(name.Text());
    return set->LoadComposite();
}

IFC_Mat_Hnd SkinMaterial(CXExportBuilder& builder, const CLayer& skin) {
    return GetOrCreateFillMaterial(builder, static_cast<std::uint16_t>(FindFill(skin.name.CStr())),
                                   skin.name.CStr());
}

const char* TextOf(const IFC_String& name) { return name.IsSet() ? name.Text() : ""; }

// The thickness (metres), the host index and the fallback-name format of a slab, roof or any
// other element. Any other element (a roof-slab object) has no fill of its own: it takes fill 1,
// so that its one layer has a material.
void SurfaceOf(ElemRecords records, std::int32_t i, double* thickness, std::int16_t* index,
               const char** format) {
    *thickness = kLengthTolerance;
    *index = 1;
    *format = "MissFill (%d)";
    if (GetRecordType(records, i) == SlabTypeId()) {
        if (const SlabView* slab = GetSlabRecord(records, i, 1.0)) {
            *thickness = slab->thickness;
            *index = slab->surface.fill;
        }
        *format = "MissFloorFill (%d)";
    } else if (GetRecordType(records, i) == RoofTypeId()) {
        if (const RoofView* roof = GetRoofRecord(records, i, 1.0)) {
            *thickness = roof->verticalThickness;
            *index = roof->surface.fill;
        }
        *format = "MissRoofFill (%d)";
    }
}

IFC_MaterialLayerSet_Hnd CachedLayerSet(CXExportBuilder& builder, const char* name,
                                        double thickness) {
    for (std::int32_t k = 0; k < builder.layerSets.Count(); ++k) {
        const CXLayerSetEntry& entry = builder.layerSets.GetAt(k);
        if (ch03Manager::Compare(entry.name.CStr(), -1, name, -1, ch03Manager::kIgnoreCase, 0) ==
                0 &&
            std::fabs(entry.thickness - thickness) <= kLengthTolerance && entry.layerSet.IsLive()) {
            return entry.layerSet;
        }
    }
    return IFC_MaterialLayerSet_Hnd();
}

}  // namespace

IFC_MaterialLayerSet_Hnd ExportLayerSet(CXExportBuilder& builder, std::int16_t index,
                                        const IFC_String& name, double thickness, double factor) {
    FI2File& file = *builder.GetFile();
    xL<IFC_MatLayer_Hnd> layers;
    CMaterialLayers composite;
    if (LoadNamedComposite(name, &composite)) {
        double offset = 0.0;
        for (std::int16_t k = 0; k < composite.count; ++k) {
            const CLayer& skin = composite.layers[k];
            layers.Add(NewMaterialLayer(file, SkinMaterial(builder, skin), offset * factor,
                                        skin.thickness * factor, kLayerPriority));
            offset += skin.thickness;
        }
    } else {
        const IFC_Mat_Hnd material =
            GetOrCreateFillMaterial(builder, static_cast<std::uint16_t>(index), TextOf(name));
        layers.Add(NewMaterialLayer(file, material, 0.0, thickness * factor, kLayerPriority));
    }
    return NewMaterialLayerSet(file, name, layers);
}

IFC_MaterialLayerSet_Hnd SharedLayerSet(CXExportBuilder& builder, std::int16_t index,
                                        const char* name, double thickness, double factor) {
    IFC_MaterialLayerSet_Hnd layerSet = CachedLayerSet(builder, name, thickness);
    if (layerSet.IsLive()) return layerSet;
    layerSet =
        ExportLayerSet(builder, index, IFC_String(std::string_view(name)), thickness, factor);
    CXLayerSetEntry entry;
    entry.name = name;
    entry.thickness = thickness;
    entry.layerSet = layerSet;
    builder.layerSets.Append(entry);
    return layerSet;
}

IFC_MaterialLayerSetUsage_Hnd ExportSlabMaterial(CXExportBuilder& builder, ElemRecords records,
                                                 std::int32_t i, double factor,
                                                 std::int32_t* layerCount) {
    double thickness = 0.0;
    std::int16_t index = 0;
    const char* format = nullptr;
    SurfaceOf(records, i, &thickness, &index, &format);
    char name[kAttributeNameSize] = {};
    GetCompositeOrFillName(index, name);
    if (name[0] == '\0') std::snprintf(name, sizeof name, format, static_cast<int>(index));
    const IFC_MaterialLayerSet_Hnd layerSet =
        SharedLayerSet(builder, index, name, thickness, factor);
    if (layerCount != nullptr) {
        *layerCount = static_cast<std::int32_t>(layerSet.GetHasMaterialLayers().Count());
    }
    return NewMaterialLayerSetUsage(*builder.GetFile(), layerSet, 0.0, IFC_Bool::kTrue);
}

IFC_MaterialLayerSet_Hnd ExportSideLayerSet(CXExportBuilder& builder, const IFC_String& name,
                                            double thickness, std::int16_t referenceMaterial,
                                            std::int16_t coreMaterial,
                                            std::int16_t oppositeMaterial) {
    FI2File& file = *builder.GetFile();
    const auto layer = [&](std::int16_t material, double offset, double layerThickness) {
        return NewMaterialLayer(file,
                                GetOrCreateMaterial(builder, static_cast<std::uint16_t>(material)),
                                offset, layerThickness, kLayerPriority);
    };
    double s1 = 0.0;
    double s2 = 0.0;
    if (thickness > kThinCovering) {
        if (referenceMaterial != coreMaterial) s1 = kSideLayer;
        if (coreMaterial != oppositeMaterial) s2 = kSideLayer;
    }
    xL<IFC_MatLayer_Hnd> layers;
    if (s1 == 0.0 && s2 == 0.0) {
        layers.Add(layer(referenceMaterial, 0.0, thickness));
    } else {
        if (s1 > 0.0) layers.Add(layer(referenceMaterial, 0.0, s1));
        layers.Add(layer(coreMaterial, s1, thickness - (s1 + s2)));
        if (s2 > 0.0) layers.Add(layer(oppositeMaterial, thickness - s2, s2));
    }
    return NewMaterialLayerSet(file, name, layers);
}

IFC_MaterialSelect ExportMaterialComposite(CXExportBuilder& builder, std::int16_t index,
                                           const IFC_String& name) {
    xL<IFC_Mat_Hnd> materials;
    CMaterialLayers composite;
    if (LoadNamedComposite(name, &composite)) {
        for (std::int16_t k = 0; k < composite.count; ++k) {
            materials.Add(SkinMaterial(builder, composite.layers[k]));
        }
    } else {
        materials.Add(
            GetOrCreateFillMaterial(builder, static_cast<std::uint16_t>(index), TextOf(name)));
    }
    return IFC_MaterialSelect(IFC_Hnd(NewMaterialComposite(*builder.GetFile(), materials)));
}
