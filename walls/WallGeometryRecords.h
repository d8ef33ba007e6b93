// WallGeometryRecords: the nested records that hold a wall's shape while it is converted.
#pragma once

#include <cstdint>

#include "geometry/CXCutParams.h"
#include "geometry/CXCutRecord.h"

// One wall piece: one host wall that can be built from a geometry item. Lengths are in the
// file's unit while the shape is read and in host units after the wall's unit conversion,
// except Length, which stays as set. Kind is the reference line's position on import (1 centre,
// 2 and 3 the two faces) and the host wall's value on export.
struct WallParams {
    WallParams() = default;
    virtual ~WallParams() = default;

    std::int32_t Kind = 1;
    double Height = 0.0;
    double Thickness = 0.0;
    double Length = 0.0;
    double AxisOffset = 0.0;
    double RefOffset = 0.0;
    double BottomZ = 0.0;
    double BeginX = 0.0;
    double BeginY = 0.0;
    double EndX = 0.0;
    double EndY = 0.0;
    double ArcAngle = 0.0;
    double ShiftX = 0.0;
    double ShiftY = 0.0;
};

// One geometry item of a wall: its wall pieces and the cut records (gables or clipping planes)
// that clip them.
class CWallGeomRep {
public:
    // Item kind of a geometry item read from a faceted B-rep.
    static constexpr std::int32_t kBrepItemKind = 26;

    CWallGeomRep() = default;
    CWallGeomRep(const CWallGeomRep&) = delete;
    CWallGeomRep& operator=(const CWallGeomRep&) = delete;
    virtual ~CWallGeomRep();

    // Allocates n default pieces when none are allocated yet and n > 0; false, the pieces as
    // they were (count 0 when there were none), otherwise or when memory runs out.
    bool AllocParams(std::int32_t n);

    std::int32_t itemKind = 0;
    CXCutParams cutParams;
    std::int32_t paramCount = 0;
    WallParams* params = nullptr;
    std::int32_t polygonPointCount = 0;
};

// One shape representation of a wall with the wall's material-layer data.
class CWallShapeRep {
public:
    CWallShapeRep() = default;
    CWallShapeRep(const CWallShapeRep&) = delete;
    CWallShapeRep& operator=(const CWallShapeRep&) = delete;
    virtual ~CWallShapeRep();

    // Allocates n empty geometry items when none are allocated yet and n > 0; false, the items
    // as they were (count 0 when there were none), otherwise or when memory runs out.
    bool AllocGeomReps(std::int32_t n);

    // IfcShapeRepTypeEnum position: 1 BOUNDINGBOX, 2 STANDARD, 3 ADVANCED, 4 ARBITRARY.
    std::int32_t representationType = 0;
    std::int32_t geomRepCount = 0;
    CWallGeomRep* geomReps = nullptr;
    double offsetFromBaseline = 0.0;
    double layerThickness = 0.0;
    // MlsSenseLtoR as the toolkit holds a BOOLEAN: 2 TRUE, 0 FALSE, -1 unset.
    std::int32_t layerSense = 0;
    // A host fill when positive, the negated index of a host composite otherwise.
    std::int16_t compositeIndex = 0;
    std::int16_t referenceSideMaterial = 0;
    std::int16_t sideMaterial = 0;
    std::int16_t oppositeSideMaterial = 0;
    double profileThickness = 0.0;
    // Whether the wall read from a file has a material layer usage over a layer set: without one
    // the file holds no material and no thickness of it.
    bool layerUsageRead = false;
    double profileOffset = 0.0;
    double boxCornerOffset = 0.0;
};

// Turns the plane's horizontal normal (planeA, planeB) and the strip direction (nx, ny) of the
// record by half of angleRad about the vertical. The strip direction is left alone when both
// the plane's horizontal normal and ny are shorter than 1e-5, and an unlimited cut stays
// unlimited. Always true.
bool RotateCutRecord(CXCutRecord& record, double angleRad);
