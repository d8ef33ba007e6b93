// WallShapeBuild: the builder's wall shape and wall placement made from the wall work area.
#include "exchange/export/CXExportBuilder.h"

#include "entities/IFC151Creators.gen.h"
#include "exchange/file/FI2File.h"
#include "exchange/shapes/ProductShapeBuild.h"

namespace {

constexpr const char* kWallDescriptor = "Wall";
constexpr const char* kExtrudedUsage = "Extruded";
constexpr const char* kRevolvedUsage = "Revolved";

// The solid of the one-segment list: clipped by the half-spaces when the flag is set.
template <class Segment, class Clipped, class Plain>
IFC_GeometricRepItem_Hnd NewWallSolid(
    xIF& file, std::int32_t clipped, const xL<Segment>& segments,
    const xL<IFC_HalfSpaceSolid_Hnd>& halfSpaces,
    Clipped (*newClipped)(xIF&, const xL<Segment>&, const xL<IFC_HalfSpaceSolid_Hnd>&),
    Plain (*newPlain)(xIF&, const xL<Segment>&)) {
    if (clipped != 0) return newClipped(file, segments, halfSpaces);
    return newPlain(file, segments);
}

}  // namespace

IFC_RectangleProfileDef_Hnd CXExportBuilder::NewWallProfile(const CXWallSection& section) {
    const IFC_Axis2Placement2D_Hnd position =
        NewAxis2Placement2DFromVectors(section.profileLocation, section.profileDirection);
    return NewRectangleProfileDef(*file_, position, kAreaProfile, section.xDim, section.yDim);
}

IFC_ProductShape_Hnd CXExportBuilder::NewWallProductShape(const IFC_GeometricRepItem_Hnd& solid,
                                                          std::uint32_t representationType,
                                                          const char* usageDescriptor,
                                                          const CXWallSection& section) {
    return BuildBodyAndBoxShape(*this, kWallDescriptor, IFC_Set<IFC_GeometricRepItem_Hnd>{solid},
                                representationType, usageDescriptor, section.boxCorner,
                                section.boxDimensions);
}

IFC_ProductShape_Hnd CXExportBuilder::NewStraightWallShape(
    const xL<IFC_HalfSpaceSolid_Hnd>& halfSpaces, std::uint32_t representationType) {
    const CXWallSection& section = straightWall.section;
    const IFC_RectangleProfileDef_Hnd profile = NewWallProfile(section);
    const IFC_Axis2Placement3D_Hnd position = NewAxis2Placement3DFromVectors(
        section.segmentOrigin, section.segmentAxis, section.segmentReference);
    const xL<IFC_AttDrivenExtrudedSegment_Hnd> segments{
        NewAttDrivenExtrudedSegment(*file_, straightWall.depth, position, profile)};
    const IFC_GeometricRepItem_Hnd solid =
        NewWallSolid(*file_, clipped, segments, halfSpaces, &NewAttDrivenClippedExtrudedSolid,
                     &NewAttDrivenExtrudedSolid);
    return NewWallProductShape(solid, representationType, kExtrudedUsage, section);
}

IFC_ProductShape_Hnd CXExportBuilder::NewCurvedWallShape(
    const xL<IFC_HalfSpaceSolid_Hnd>& halfSpaces, std::uint32_t representationType) {
    const CXWallSection& section = curvedWall.section;
    const IFC_CartesianPoint_Hnd axisLocation = NewPointFromVector(curvedWall.axisLocation);
    const IFC_Axis1Placement_Hnd axis =
        NewAxis1Placement(*file_, axisLocation, NewDirection(curvedWall.axisDirection));
    const IFC_RectangleProfileDef_Hnd profile = NewWallProfile(section);
    const IFC_Axis2Placement3D_Hnd position = NewAxis2Placement3DFromVectors(
        section.segmentOrigin, section.segmentAxis, section.segmentReference);
    // The revolution starts at the profile's own position.
    const xL<IFC_AttDrivenRevolvedSegment_Hnd> segments{
        NewAttDrivenRevolvedSegment(*file_, axis, curvedWall.angle, position, 0.0, profile)};
    const IFC_GeometricRepItem_Hnd solid =
        NewWallSolid(*file_, clipped, segments, halfSpaces, &NewAttDrivenClippedRevolvedSolid,
                     &NewAttDrivenRevolvedSolid);
    return NewWallProductShape(solid, representationType, kRevolvedUsage, section);
}

IFC_ProductShape_Hnd CXExportBuilder::NewWallShape(const xL<IFC_HalfSpaceSolid_Hnd>& halfSpaces,
                                                   std::uint32_t representationType) {
    switch (wallKind) {
        case 1:
        case 2:
            return NewStraightWallShape(halfSpaces, representationType);
        case 3:
        case 4:
            return NewCurvedWallShape(halfSpaces, representationType);
        default:
            return IFC_ProductShape_Hnd();
    }
}

IFC_LocalPlacement_Hnd CXExportBuilder::NewWallPlacement(
    const IFC_ObjectWithPlacementSelect& relativeTo) {
    const IFC_Axis2Placement3D_Hnd frame =
        NewAxis2Placement3DFromVectors(wallOrigin, wallAxis, wallReference);
    return NewLocalPlacement(relativeTo, IFC_Axis2Placement(frame));
}
