// CXExportBuilder: the shared origin, axes and world placement and the small geometric factories.
#include "exchange/export/CXExportBuilder.h"

#include "entities/IFC151Creators.gen.h"
#include "exchange/file/FI2File.h"
#include "exchange/identity/GlobalId.h"
#include "step/values/Tolerances.h"

namespace {

// value + 1e-12 > target and value < target + 1e-12.
bool IsNear(double value, double target) {
    return value + kIdentityTolerance > target && value < target + kIdentityTolerance;
}

bool IsNearVector(const P3Vector& v, const P3Vector& target) {
    return IsNear(v.x, target.x) && IsNear(v.y, target.y) && IsNear(v.z, target.z);
}

}  // namespace

CXExportBuilder::CXExportBuilder(FI2File* file, CXFillTable* fillTable, CXMatTable* matTable)
    : file_(file), fillTable_(fillTable), matTable_(matTable) {}

IFC_CartesianPoint_Hnd CXExportBuilder::NewPoint2D(double x, double y) {
    return NewCartesianPoint(*file_, xL<IFC_Real>{{x}, {y}});
}

IFC_CartesianPoint_Hnd CXExportBuilder::CachedOrigin() {
    if (!origin_.IsLive()) {
        origin_ = NewCartesianPoint(*file_, xL<IFC_Real>{{0.0}, {0.0}, {0.0}});
    }
    return origin_;
}

IFC_CartesianPoint_Hnd CXExportBuilder::NewPoint(double x, double y, double z) {
    if (IsNearVector({x, y, z}, P3Vector::Origin)) return CachedOrigin();
    return NewCartesianPoint(*file_, xL<IFC_Real>{{x}, {y}, {z}});
}

IFC_CartesianPoint_Hnd CXExportBuilder::NewPointFromVector(const P3Vector& point) {
    return NewPoint(point.x, point.y, point.z);
}

IFC_Direction_Hnd CXExportBuilder::NewDirection2D(double x, double y) {
    const P3Vector unit = P3Vector(x, y, 0.0).Normalized();
    // A negative zero is written as 0.
    return ::NewDirection(*file_, xL<IFC_Real>{{unit.x + 0.0}, {unit.y + 0.0}});
}

IFC_Direction_Hnd CXExportBuilder::NewDirection2DFromVector(const double direction[2]) {
    return NewDirection2D(direction[0], direction[1]);
}

IFC_Direction_Hnd CXExportBuilder::NewRatios(const P3Vector& direction) {
    // A negative zero is written as 0.
    return ::NewDirection(
        *file_, xL<IFC_Real>{{direction.x + 0.0}, {direction.y + 0.0}, {direction.z + 0.0}});
}

IFC_Direction_Hnd CXExportBuilder::CachedDirection(IFC_Direction_Hnd& cache, const P3Vector& axis) {
    if (!cache.IsLive()) cache = NewRatios(axis);
    return cache;
}

IFC_Direction_Hnd CXExportBuilder::NewDirection(const P3Vector& direction) {
    if (IsNearVector(direction, P3Vector::Origin)) return IFC_Direction_Hnd();
    const P3Vector unit = direction.Normalized();
    if (IsNearVector(unit, P3Vector::XAxis)) return CachedDirection(xDirection_, P3Vector::XAxis);
    if (IsNearVector(unit, P3Vector::YAxis)) return CachedDirection(yDirection_, P3Vector::YAxis);
    if (IsNearVector(unit, P3Vector::ZAxis)) return CachedDirection(zDirection_, P3Vector::ZAxis);
    return NewRatios(unit);
}

IFC_Axis2Placement2D_Hnd CXExportBuilder::NewAxis2Placement2D(
    double x, double y, const IFC_Direction_Hnd& refDirection) {
    return ::NewAxis2Placement2D(*file_, NewPoint2D(x, y), refDirection);
}

IFC_Axis2Placement2D_Hnd CXExportBuilder::NewAxis2Placement2DFromVectors(
    const double location[2], const double direction[2]) {
    const IFC_CartesianPoint_Hnd point = NewPoint2D(location[0], location[1]);
    return ::NewAxis2Placement2D(*file_, point, NewDirection2DFromVector(direction));
}

IFC_Axis2Placement3D_Hnd CXExportBuilder::NewAxis2Placement3D(
    double x, double y, double z, const IFC_Direction_Hnd& axis,
    const IFC_Direction_Hnd& refDirection) {
    return ::NewAxis2Placement3D(*file_, NewPoint(x, y, z), axis, refDirection);
}

IFC_Axis2Placement3D_Hnd CXExportBuilder::NewAxis2Placement3D(
    const IFC_CartesianPoint_Hnd& location, const IFC_Direction_Hnd& axis,
    const IFC_Direction_Hnd& refDirection) {
    return ::NewAxis2Placement3D(*file_, location, axis, refDirection);
}

IFC_Axis2Placement3D_Hnd CXExportBuilder::NewAxis2Placement3DFromVectors(
    const P3Vector& origin, const P3Vector& axis, const P3Vector& reference) {
    const IFC_CartesianPoint_Hnd location = NewPointFromVector(origin);
    const IFC_Direction_Hnd axisDirection = NewDirection(axis);
    const IFC_Direction_Hnd refDirection = NewDirection(reference);
    return ::NewAxis2Placement3D(*file_, location, axisDirection, refDirection);
}

IFC_LocalPlacement_Hnd CXExportBuilder::NewLocalPlacement(
    const IFC_ObjectWithPlacementSelect& relativeTo, const IFC_Axis2Placement& relativePlacement) {
    return ::NewLocalPlacement(*file_, NewGlobalId(), relativeTo, relativePlacement);
}

IFC_Axis2Placement3D_Hnd CXExportBuilder::GetWorldPlacement() {
    if (worldPlacement_.IsLive()) return worldPlacement_;
    xDirection_ = NewRatios(P3Vector::XAxis);
    zDirection_ = NewRatios(P3Vector::ZAxis);
    origin_ = NewCartesianPoint(*file_, xL<IFC_Real>{{0.0}, {0.0}, {0.0}});
    worldPlacement_ = ::NewAxis2Placement3D(*file_, origin_, zDirection_, xDirection_);
    return worldPlacement_;
}

IFC_OwnerHistory_Hnd CXExportBuilder::OwnerHistory() {
    if (ownerHistoryMaker_ != nullptr && !ownerHistory_.IsLive()) ownerHistoryMaker_(*this);
    return ownerHistory_;
}

IFC_BoundingBox_Hnd CXExportBuilder::NewBoundingBox(const P3Vector& corner, double xDim,
                                                    double yDim, double zDim) {
    return ::NewBoundingBox(*file_, NewPointFromVector(corner), xDim, yDim, zDim);
}

IFC_ArbitraryProfileDef_Hnd CXExportBuilder::NewArbitraryProfileDef(
    std::uint32_t profileType, const IFC_BoundedCurve_Hnd& curve) {
    return ::NewArbitraryProfileDef(*file_, profileType, curve);
}

IFC_ProductShape_Hnd CXExportBuilder::NewProductShape(const xL<IFC_ShapeRep_Hnd>& representations,
                                                      const IFC_String& descriptor) {
    return ::NewProductShape(*file_, NewGlobalId(), representations, descriptor);
}

IFC_OpeningElement_Hnd CXExportBuilder::NewOpeningElement(
    const IFC_String& projectId, const IFC_OwnerHistory_Hnd& ownerHistory,
    const xL<xPT>& typeDefinitions, const xL<xOP>& occurrenceProperties,
    const xL<xP>& extendedProperties, const IFC_LocalPlacement_Hnd& localPlacement,
    const IFC_ProductShape_Hnd& productShape, const IFC_Cost_Hnd& productCost,
    const IFC_ClassificationList_Hnd& classification, std::uint32_t genericType) {
    return ::NewOpeningElement(
        *file_, projectId, ownerHistory, typeDefinitions, occurrenceProperties, extendedProperties,
        localPlacement, productShape, productCost, classification, genericType, IFC_Real::kUnset);
}

IFC_RelVoidsElem_Hnd CXExportBuilder::NewRelVoidsElement(
    const IFC_String& projectId, const IFC_OwnerHistory_Hnd& ownerHistory,
    const xL<xP>& extendedProperties, std::uint32_t relatedIsDependent,
    std::uint32_t relatingIsDependent, const IFC_BuildingElement_Hnd& buildingElement,
    const IFC_OpeningElement_Hnd& opening) {
    return ::NewRelVoidsElement(*file_, projectId, ownerHistory, extendedProperties,
                                relatedIsDependent, relatingIsDependent, buildingElement, opening);
}

IFC_SpaceBoundary_Hnd CXExportBuilder::NewSpaceBoundary(
    const IFC_OwnerHistory_Hnd& ownerHistory, const xL<xPT>& typeDefinitions,
    const xL<xOP>& occurrenceProperties, const xL<xP>& extendedProperties,
    const IFC_LocalPlacement_Hnd& localPlacement, const IFC_ProductShape_Hnd& productShape,
    const IFC_Cost_Hnd& productCost, const IFC_ClassificationList_Hnd& classification,
    std::uint32_t physicalOrVirtual, double calcBoundarySurfaceArea) {
    return ::NewSpaceBoundary(*file_, NewGlobalId(), ownerHistory, typeDefinitions,
                              occurrenceProperties, extendedProperties, localPlacement,
                              productShape, productCost, classification, physicalOrVirtual,
                              calcBoundarySurfaceArea);
}
