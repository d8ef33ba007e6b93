// ProductExtrusion: the extrusion model of an imported product, as the element creators use it.
#pragma once

#include <cstdint>
#include <memory>

#include "addon/elements/CXElemRecord.h"
#include "entities/IFC151Handles.gen.h"
#include "geometry/CXCutParams.h"

// The attribute-driven extrusion of one product's shape, in the frame of its placement. The
// extrusion model of the extrusions subsystem implements it; the element creators reach the
// model only through these operations, in this order: the tests and preparations, one creator,
// then the placement. The creators fill record i of the array for the host element; each
// answers true on success.
class CXProductExtrusion {
public:
    CXProductExtrusion() = default;
    CXProductExtrusion(const CXProductExtrusion&) = delete;
    CXProductExtrusion& operator=(const CXProductExtrusion&) = delete;
    virtual ~CXProductExtrusion() = default;

    // Whether the extrusion can be a host column; PrepareColumn readies the model for
    // CreateHostColumn (its answer is of no use to the creators).
    virtual bool FitsHostColumn() const = 0;
    virtual bool PrepareColumn() = 0;
    // The further step that a beam of bounding-box representation (kind 1) takes before the
    // beam test.
    virtual bool PrepareBoxBeam() = 0;
    // Whether the extrusion can be a host beam; PrepareBeam readies the model for
    // CreateHostBeam.
    virtual bool FitsHostBeam() const = 0;
    virtual bool PrepareBeam() = 0;
    // Whether the extrusion can be a host zone.
    virtual bool FitsHostZone() const = 0;

    // The host elements, each given the product's ProjectId.
    virtual bool CreateHostColumn(ElemRecords records, std::int32_t i, const char* projectId) = 0;
    virtual bool CreateHostBeam(ElemRecords records, std::int32_t i, const char* projectId) = 0;
    virtual bool CreateHostZone(ElemRecords records, std::int32_t i, const char* projectId) = 0;
    // A generated library part placed as an element of the type (6, an object), with the IFC
    // kind text of its "IFCS" section and the suffix of its name.
    virtual bool WriteLibraryPart(ElemRecords records, std::int32_t i, std::int32_t type,
                                  const char* kindText, const char* suffix) = 0;
    // Places the created element of record i where the product stands (objects, lamps and
    // meshes; the host elements carry their position already). Its answer is of no use.
    virtual bool SetHostPlacement(ElemRecords records, std::int32_t i) = 0;

    // The model's half-space cuts; valid once complete.
    virtual const CXCutParams& CutRecords() const = 0;
};

// Builds the model of a product from its shape and placement with the length and angle factors
// of the file and the representation kind (1 bounding box or unset, 2 standard, 3 advanced).
using ProductExtrusionFactory = std::unique_ptr<CXProductExtrusion> (*)(
    const IFC_ProductShape_Hnd& shape, const IFC_LocalPlacement_Hnd& placement, double lengthFactor,
    double angleFactor, std::int32_t representationKind);

// Makes the factory the one MakeProductExtrusion calls and answers the one it replaces; the
// extrusions subsystem installs it at start-up. A null factory removes it.
ProductExtrusionFactory InstallProductExtrusionFactory(ProductExtrusionFactory factory);
// The model from the installed factory; null when none is installed or it made none.
std::unique_ptr<CXProductExtrusion> MakeProductExtrusion(const IFC_ProductShape_Hnd& shape,
                                                         const IFC_LocalPlacement_Hnd& placement,
                                                         double lengthFactor, double angleFactor,
                                                         std::int32_t representationKind);
