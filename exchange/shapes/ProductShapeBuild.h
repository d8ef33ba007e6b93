// ProductShapeBuild: an exported element's IfcProductShape of a body and a bounding-box representation.
#pragma once

#include <cstdint>

#include "entities/IFC151Handles.gen.h"
#include "geometry/P3Vector.h"

class CXExportBuilder;

// IfcRepDetailTypeEnum, IfcRepViewTypeEnum and IfcProfileTypeEnum values as the toolkit numbers
// them.
constexpr std::uint32_t kOutlineDetail = 2;
constexpr std::uint32_t kDesignDetail = 3;
constexpr std::uint32_t kPlanView = 1;
constexpr std::uint32_t kAreaProfile = 2;
// Precision of the body's and of the bounding box's representation context.
constexpr std::int32_t kBodyPrecision = 3;
constexpr std::int32_t kBoxPrecision = 4;

// Makes, in this order: a Design/Plan representation context with a new GlobalId, the body
// representation of the items with the given type and usage descriptor (null: unset), the
// IfcBoundingBox of the corner and extents, an Outline/Plan context with a new GlobalId, the
// BoundingBox representation of the box without usage descriptor, and the IfcProductShape of
// the two, body first, with its own GlobalId and the descriptor (null: unset).
IFC_ProductShape_Hnd BuildBodyAndBoxShape(CXExportBuilder& builder, const char* descriptor,
                                          const IFC_Set<IFC_GeometricRepItem_Hnd>& items,
                                          std::uint32_t representationType,
                                          const char* usageDescriptor, const P3Vector& corner,
                                          const P3Vector& extents);
// BuildBodyAndBoxShape without usage descriptor; extents are XDim, YDim, ZDim.
IFC_ProductShape_Hnd BuildProductShape(CXExportBuilder& builder, const char* descriptor,
                                       const IFC_Set<IFC_GeometricRepItem_Hnd>& items,
                                       std::uint32_t representationType, const P3Vector& corner,
                                       const P3Vector& extents);
// One IfcAttDrivenExtrudedSolid of the segments as the Standard body of BuildProductShape.
IFC_ProductShape_Hnd BuildExtrudedSolidShape(CXExportBuilder& builder, const char* descriptor,
                                             const xL<IFC_AttDrivenExtrudedSegment_Hnd>& segments,
                                             const P3Vector& corner, const P3Vector& extents);
