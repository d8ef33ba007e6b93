// CXWall: the wall's life, its representation choice, the item dispatch and the unit conversion.
#include "walls/CXWall.h"

#include <cmath>
#include <new>

#include "exchange/materials/CMaterialLayers.h"
#include "exchange/properties/ElementParams.h"
#include "geometry/GeometryMessages.h"
#include "geometry/IfcPlacementChain.h"
#include "geometry/ProductShapes.h"
#include "step/values/Tolerances.h"
#include "walls/AggregateWalk.h"
#include "walls/WallMessages.h"

namespace {

// The representation count under which a wall's B-rep is read.
constexpr int kBrepRepresentationCount = 2;

}  // namespace

std::int32_t ClassifyReferenceLine(double a, double t, std::int32_t s, double* acrossShift,
                                   double* referenceOffset) {
    *acrossShift = 0.0;
    *referenceOffset = a;
    if (s == 2) {
        if (std::fabs(0.5 * t + a) < kLengthTolerance) return 1;
        if (-(t + kIdentityTolerance) <= a && a <= kIdentityTolerance) {
            *referenceOffset = -a;
        } else {
            *referenceOffset = 0.0;
            *acrossShift = -a;
        }
        return 3;
    }
    if (-kIdentityTolerance <= a + t && a + t <= t + kIdentityTolerance) {
        *referenceOffset = a + t;
    } else {
        *referenceOffset = 0.0;
        *acrossShift = -(a + t);
    }
    return 2;
}

CXWall::CXWall(double lengthFactorValue, double angleFactorValue)
    : lengthFactor(lengthFactorValue), angleFactor(angleFactorValue) {}

CXWall::CXWall(const IFC_Wall_Hnd& wallHandle, int mode, double lengthFactorValue,
               double angleFactorValue)
    : CXWall(lengthFactorValue, angleFactorValue) {
    wall = wallHandle;
    WallType = wall.GetGenericType();
    if (WallType == 0) WallType = 1;
    globalId = wall.GetProjectId();
    const LocalTran t = PlacementToLocalTran(wall.GetLocalPlacement());
    const IFC_ProductShape_Hnd shape = wall.GetProductShape();
    IFC_ShapeRep_Hnd chosen;
    if (!shape.IsLive() ||
        !SelectShapeRepresentation(shape.GetShapeRepresentations(), mode, &chosen))
        return;
    shapeReps = new (std::nothrow) CWallShapeRep[1];
    if (shapeReps == nullptr) return;
    shapeRepCount = 1;
    ReadLayerUsage(shapeReps[0]);
    ReadSideMaterials(shapeReps[0]);
    ReadChosenRepresentation(t, chosen);
    const WallParams* first = FirstPiece();
    if (first != nullptr && first->Height > 0.0) {
        WallBottom = first->BottomZ;
        WallBegin = P3Vector(first->BeginX, first->BeginY, 0.0);
    }
    ConvertWallUnits();
}

CXWall::~CXWall() { delete[] shapeReps; }

void CXWall::ReadLayerUsage(CWallShapeRep& shapeRep) const {
    const IFC_MaterialLayerSetUsage_Hnd usage = wall.GetLayerInformation();
    if (!usage.IsLive()) return;
    // A usage without a layer set gives the wall no material either.
    shapeRep.layerUsageRead = usage.GetForLayerSet().IsLive();
    double offset = 0.0;
    ReadMaterialLayerUsage(usage, &shapeRep.layerThickness, &shapeRep.layerSense, &offset,
                           &shapeRep.compositeIndex);
    // An unset offset counts as none: only finite values reach the records.
    if (offset != IFC_Real::kUnset && std::isfinite(offset)) shapeRep.offsetFromBaseline = offset;
    shapeRep.profileThickness = shapeRep.layerThickness;
    // The host keeps eight layers of a set of more, while the wall keeps the thickness of all.
    const IFC_MaterialLayerSet_Hnd layerSet = usage.GetForLayerSet();
    if (layerSet.IsLive() && layerSet.GetHasMaterialLayers().Count() > kMaxMaterialLayers) {
        shapeRep.profileThickness = LayerSetThickness(layerSet);
    }
}

void CXWall::ReadSideMaterials(CWallShapeRep& shapeRep) const {
    std::int32_t materials[3] = {};
    if (!ImportSideMaterials(wall.GetExtendedProperties(), &materials[0], &materials[1],
                             &materials[2])) {
        return;
    }
    shapeRep.referenceSideMaterial = static_cast<std::int16_t>(materials[0]);
    shapeRep.sideMaterial = static_cast<std::int16_t>(materials[1]);
    shapeRep.oppositeSideMaterial = static_cast<std::int16_t>(materials[2]);
}

void CXWall::ReadChosenRepresentation(const LocalTran& t, const IFC_ShapeRep_Hnd& representation) {
    CWallShapeRep& shapeRep = shapeReps[0];
    std::uint32_t type = representation.GetRepresentationType();
    if (type == 0) type = kBoundingBoxRepresentation;
    shapeRep.representationType = static_cast<std::int32_t>(type);
    const IFC_Set<IFC_GeometricRepItem_Hnd> items = representation.GetItems();
    bool read = true;
    if (type == kBoundingBoxRepresentation) {
        ReadBoundingBoxWall(t, items, shapeRep.layerSense, shapeRep);
    } else if (type == kStandardRepresentation || type == kAdvancedRepresentation) {
        ReadWallItems(t, items, shapeRep.layerThickness, shapeRep.layerSense, shapeRep);
    } else {
        read = ReadBrepWall(t, items, shapeRep.layerThickness, shapeRep.layerSense, shapeRep);
    }
    if (read && shapeRep.geomRepCount == 1 && shapeRep.geomReps[0].paramCount == 1) IsSimple = 1;
}

void CXWall::ReadWallItems(const LocalTran& t, const IFC_Set<IFC_GeometricRepItem_Hnd>& items,
                           double layerThickness, std::int32_t layerSense,
                           CWallShapeRep& shapeRep) {
    const auto count = static_cast<std::int32_t>(items.Count());
    if (count < 1) {
        ReportGeometryError(kNoWallItemError);
        return;
    }
    // Without geometry items the wall stays without pieces (and so not simple).
    if (!shapeRep.AllocGeomReps(count)) return;
    ForEachElement(items, count, [&](const IFC_GeometricRepItem_Hnd& item, int i) {
        ReadWallItem(t, item, layerThickness, layerSense, shapeRep.geomReps[i]);
    });
}

void CXWall::ReadWallItem(const LocalTran& t, const IFC_GeometricRepItem_Hnd& item,
                          double layerThickness, std::int32_t layerSense, CWallGeomRep& geomRep) {
    IFC_Instance* const instance = item.LiveInstance();
    if (item.IsKindOf(kIfcAttDrivenClippedExtrudedSolid)) {
        WallShapeKind = kExtrudedWallShape;
        ReadClippedExtrudedWall(t, IFC_AttDrivenClippedExtrudedSolid_Hnd(instance), layerThickness,
                                layerSense, geomRep);
    } else if (item.IsKindOf(kIfcAttDrivenExtrudedSolid)) {
        WallShapeKind = kExtrudedWallShape;
        ReadExtrudedWall(t, IFC_AttDrivenExtrudedSolid_Hnd(instance), layerThickness, layerSense,
                         geomRep);
    } else if (item.IsKindOf(kIfcAttDrivenClippedRevolvedSolid)) {
        WallShapeKind = kRevolvedWallShape;
        ReadClippedRevolvedWall(t, IFC_AttDrivenClippedRevolvedSolid_Hnd(instance), layerThickness,
                                layerSense, geomRep);
    } else if (item.IsKindOf(kIfcAttDrivenRevolvedSolid)) {
        WallShapeKind = kRevolvedWallShape;
        ReadRevolvedWall(t, IFC_AttDrivenRevolvedSolid_Hnd(instance), layerThickness, layerSense,
                         geomRep);
    } else if (item.IsKindOf(kIfcManifoldSolidBrep)) {
        ReportGeometryWarning(kManifoldBrepItemWarning);
    } else if (item.IsKindOf(kIfcSweptAreaSolid)) {
        ReportGeometryWarning(kSweptAreaItemWarning);
    } else {
        ReportGeometryError(kUnknownWallItemError);
        WallShapeKind = kUnknownWallShape;
    }
}

bool CXWall::ReadBrepWall(const LocalTran& t, const IFC_Set<IFC_GeometricRepItem_Hnd>& items,
                          double /*layerThickness*/, std::int32_t /*layerSense*/,
                          CWallShapeRep& shapeRep) {
    const P3Vector origin = t.Origin();
    const P3Vector direction = t.TransformDirection(P3Vector::XAxis);
    SetWallAxis(t, P3Vector::Origin, P3Vector::XAxis);
    brep.reset(new (std::nothrow) CManSolBRep(items, t, lengthFactor, kBrepRepresentationCount));
    if (brep == nullptr) return true;
    shapeRep.representationType = static_cast<std::int32_t>(kArbitraryRepresentation);
    const bool prism =
        brep->IsBoxPrism(nullptr, nullptr, nullptr) || brep->IsVerticalPrism(nullptr, nullptr);
    // A solid of another shape still makes a wall when its round-trip set can rebuild it.
    const bool usable = prism || HasRoundTripSet(wall);
    if (!shapeRep.AllocGeomReps(1)) return usable;
    CWallGeomRep& geomRep = shapeRep.geomReps[0];
    geomRep.itemKind = CWallGeomRep::kBrepItemKind;
    if (!usable || !geomRep.AllocParams(1)) return usable;
    // The box is held in host units; the piece is in file units until the conversion.
    const P3Vector extent = brep->boxMax * lengthFactor;
    WallParams& piece = geomRep.params[0];
    piece.Kind = 2;
    piece.Height = extent.z;
    piece.Thickness = extent.y;
    piece.Length = extent.x;
    piece.BottomZ = origin.z;
    piece.BeginX = origin.x;
    piece.BeginY = origin.y;
    piece.EndX = extent.x * direction.x + origin.x;
    piece.EndY = extent.x * direction.y + origin.y;
    return true;
}

bool CXWall::SetWallAxis(const LocalTran& t, const P3Vector& origin, const P3Vector& axis) {
    WallOrigin = t.TransformPoint(origin);
    const P3Vector direction = t.TransformDirection(axis);
    if (direction.Length() >= kLengthTolerance) {
        const P3Vector unit = direction.Normalized();
        if (std::fabs(unit.z) <= kDirectionTolerance) {
            WallDirection = unit;
            return true;
        }
    }
    WallDirection = P3Vector::XAxis;
    return false;
}

void CXWall::LowerToStorey(double storeyLevel) {
    for (std::int32_t r = 0; r < shapeRepCount; ++r) {
        const CWallShapeRep& shapeRep = shapeReps[r];
        for (std::int32_t g = 0; g < shapeRep.geomRepCount; ++g) {
            CWallGeomRep& geomRep = shapeRep.geomReps[g];
            for (std::int32_t k = 0; k < geomRep.paramCount; ++k) {
                geomRep.params[k].BottomZ -= storeyLevel;
            }
        }
    }
}

bool CXWall::ConvertWallUnits() {
    for (std::int32_t r = 0; r < shapeRepCount; ++r) {
        const CWallShapeRep& shapeRep = shapeReps[r];
        for (std::int32_t g = 0; g < shapeRep.geomRepCount; ++g) {
            CWallGeomRep& geomRep = shapeRep.geomReps[g];
            double arcSum = 0.0;
            for (std::int32_t k = 0; k < geomRep.paramCount; ++k) {
                WallParams& piece = geomRep.params[k];
                for (double* length :
                     {&piece.Height, &piece.Thickness, &piece.AxisOffset, &piece.RefOffset,
                      &piece.BottomZ, &piece.BeginX, &piece.BeginY, &piece.EndX, &piece.EndY,
                      &piece.ShiftX, &piece.ShiftY}) {
                    *length /= lengthFactor;
                }
                piece.ArcAngle /= angleFactor;
                arcSum += piece.ArcAngle;
            }
            if (std::fabs(arcSum) < kLengthTolerance) continue;
            for (std::int32_t i = 0; i < geomRep.cutParams.Count(); ++i) {
                RotateCutRecord(geomRep.cutParams.Record(i), -arcSum);
            }
        }
    }
    return true;
}

const WallParams* CXWall::FirstPiece() const {
    if (shapeRepCount < 1 || shapeReps[0].geomRepCount < 1) return nullptr;
    const CWallGeomRep& geomRep = shapeReps[0].geomReps[0];
    return geomRep.paramCount > 0 ? &geomRep.params[0] : nullptr;
}
