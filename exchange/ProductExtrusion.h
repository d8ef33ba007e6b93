// ProductExtrusion: the extrusion model of an imported product, as the element creators use it.
#pragma once

#include <cstdint>
#include <memory>

#include "addon/elements/CXElemRecord.h"
#include "entities/IFC151Handles.gen.h"
#include "geometry/CXCutParams.h"

// The attribute-driven extrusion of one product's shape, in the frame of its placement. The
// extrusions subsystem implements it; the element creators reach it only through these
// operations. The creators fill record i of the array and create the host element from it;
// each answers true on success.
class CXProductExtrusion {
public:
    CXProductExtrusion() = default;
    CXProductExtrusion(const CXProductExtrusion&) = delete;
    CXProductExtrusion& operator=(const CXProductExtrusion&) = delete;
    virtual ~CXProductExtrusion() = default;

    // Whether the extrusion can be a host column; PrepareColumn readies the model for
    // CreateColumn.
    virtual bool CanBeColumn() = 0;
    virtual void PrepareColumn() = 0;
    // The further step that a beam of bounding-box representation (kind 1) takes before the
    // beam test.
    virtual void PrepareBeamBox() = 0;
    // Whether the extrusion can be a host beam; PrepareBeam readies the model for CreateBeam.
    virtual bool CanBeBeam() = 0;
    virtual void PrepareBeam() = 0;
    // Whether the extrusion can be a host zone.
    virtual bool CanBeZone() = 0;

    // The host elements, each given the product's ProjectId.
    virtual bool CreateColumn(ElemRecords records, std::int32_t i, const char* projectId) = 0;
    virtual bool CreateBeam(ElemRecords records, std::int32_t i, const char* projectId) = 0;
    virtual bool CreateZone(ElemRecords records, std::int32_t i, const char* projectId) = 0;
    // A generated library part placed as an element of the type (6, an object), with the IFC
    // kind text and the further text of its name.
    virtual bool CreateObject(ElemRecords records, std::int32_t i, std::int32_t type,
                              const char* kindText, const char* furtherText) = 0;
    // Writes the model's own element parameters into the element of record i.
    virtual void WriteElementParams(ElemRecords records, std::int32_t i) = 0;

    // Whether the model carries half-space cuts, and their records.
    virtual bool HasCuts() const = 0;
    virtual const CXCutParams& CutRecords() const = 0;
};

// Builds the model of a product from its shape and placement with the length and angle factors
// of the file and the representation kind (1 bounding box or unset, 2 standard, 3 advanced).
using ProductExtrusionFactory = std::unique_ptr<CXProductExtrusion> (*)(
    const IFC_ProductShape_Hnd& shape, const IFC_LocalPlacement_Hnd& placement, double lengthFactor,
    double angleFactor, std::int32_t representationKind);

// Makes the factory the one MakeProductExtrusion calls, replacing the one there; the extrusions
// subsystem installs it at start-up. A null factory removes it.
void InstallProductExtrusionFactory(ProductExtrusionFactory factory);
// The model from the installed factory; null when none is installed or it made none.
std::unique_ptr<CXProductExtrusion> MakeProductExtrusion(const IFC_ProductShape_Hnd& shape,
                                                         const IFC_LocalPlacement_Hnd& placement,
                                                         double lengthFactor, double angleFactor,
                                                         std::int32_t representationKind);
