// CMaterialLayers: a stack of up to eight material layers, read from IFC or from a host composite.
#pragma once

#include <cstdint>

#include "addon/text/CXString.h"
#include "entities/IFC151Handles.gen.h"

constexpr std::int16_t kMaxMaterialLayers = 8;

// One layer: lengths in metres, the host index as FindCompositeOrFill answers it.
class CLayer {
public:
    CLayer() = default;
    CLayer(const CLayer& other) = default;
    CLayer& operator=(const CLayer& other) = default;
    virtual ~CLayer() = default;

    // Both names set and equal, offsets and thicknesses within 1e-5.
    bool IsEqual(const CLayer& other) const;

    CXString name;
    std::int16_t hostIndex = 0;
    double offset = 0.0;
    double thickness = 0.0;
    std::int16_t priority = 0;
};

class CMaterialLayers {
public:
    CMaterialLayers() = default;
    // Reads the set and makes sure the host has a matching composite or fill; warns through the
    // report log.
    explicit CMaterialLayers(const IFC_MaterialLayerSet_Hnd& layerSet);
    CMaterialLayers(const CMaterialLayers& other) { *this = other; }
    CMaterialLayers& operator=(const CMaterialLayers& other);
    virtual ~CMaterialLayers() = default;

    // Fills the set from the host composite of the set's name; false when there is none or it
    // has no skin.
    bool LoadComposite();
    // From the lowest lower face (at most 0) to the highest upper face (at least 0).
    double GetTotalThickness() const;
    // Makes the layers one contiguous stack from offset 0, the highest priority winning where
    // layers overlap and filler layers closing the gaps; false for an empty set.
    bool Normalize();
    // Stacks a layer on top; false, with a warning, when the set is full, the name is empty or
    // the thickness is 1e-5 or less.
    bool AppendLayer(const char* layerName, std::int16_t index, double layerThickness);
    // The host composite of the layers (fills made for layers without one); false for fewer
    // than two layers or a host refusal.
    bool CreateComposite();

    std::uint8_t composite = 0;
    CXString name;
    std::int16_t count = 0;
    CLayer layers[kMaxMaterialLayers];

private:
    void ReadLayers(const xL<IFC_MatLayer_Hnd>& materialLayers);
    void ChooseUnusedName();
    void MatchHostComposite(const CXString& setName);
    void PushLayer(const char* layerName, std::int16_t index, double layerThickness);
};

// The import of an element's layer-set usage: total thickness in metres, the sense and the
// offset as read (2 TRUE, 0 FALSE, -1 unset; file units), and the host index of the set.
// The thickness (metres) that every layer of the set spans, from the lowest lower face (at most
// 0) to the highest upper face (at least 0): also the layers past the eighth, which the import
// drops while the element keeps its whole thickness. Unset lengths count as none.
double LayerSetThickness(const IFC_MaterialLayerSet_Hnd& layerSet);
// Whether every layer of the set is as thick as a whole number of steps (file length units) but
// for `rounding` (file length units: what the file's last decimal rounds) and the round-off of
// reading it; false for a set without layers or a layer of no thickness read, and for a step of
// 0.
bool LayersLieOnRaster(const IFC_MaterialLayerSet_Hnd& layerSet, double step,
                       double rounding = 0.0);
void ReadMaterialLayerUsage(const IFC_MaterialLayerSetUsage_Hnd& usage, double* totalThickness,
                            std::int32_t* sense, double* offsetFromBaseline,
                            std::int16_t* hostIndex);
