// SlabAdapters: host slabs and roofs seen through one interface, so that the polygon model of
// either is read the same way: the outline with its holes and arcs, the thickness and the frames.
#pragma once

#include <cstdint>

#include "addon/containers/PagedArray.h"
#include "addon/elements/CXElemRecord.h"
#include "geometry/P3Vector.h"

struct RoofView;
struct SlabView;

// One host element of a type with an outline polygon. Every operation takes the element records
// and the element's index; the first one fetches the element's working view (factor 1.0), the
// later ones reuse it, so an adapter serves one element. Lengths are host units.
class CAPIBaseObject {
public:
    // The polygon counts of the element: coordinates, sub-polygons, arcs.
    virtual void GetPolygonSizes(ElemRecords records, std::int32_t index, std::int32_t* coordinates,
                                 std::int32_t* subPolygons, std::int32_t* arcs) = 0;
    // The thickness and the frame of the model's segment.
    virtual void GetThicknessAndAxes(ElemRecords records, std::int32_t index, double* thickness,
                                     P3Vector* origin, P3Vector* axis, P3Vector* refDirection) = 0;
    // The plan extent of points 1 on as the corner and the size, the thickness as its height;
    // slabs and roofs alike.
    virtual void GetBoundingBox(ElemRecords records, std::int32_t index,
                                const PagedArray<P3Vector>& points, P3Vector* corner,
                                P3Vector* size);
    // The element's own frame.
    virtual void GetOrigin(ElemRecords records, std::int32_t index, P3Vector* origin,
                           P3Vector* axis, P3Vector* refDirection) = 0;
    // Points first to last (inclusive) from plan coordinates into the element's frame. A point
    // the frame cannot take becomes (0,0,0). A frame without a direction (a first edge or pivot
    // line of no length) or one whose inverse fails marks the adapter as without an invertible
    // frame.
    virtual void TransformPoints(ElemRecords records, std::int32_t index,
                                 PagedArray<P3Vector>& points, std::int32_t first,
                                 std::int32_t last) = 0;

    // False once a point could not be taken into the element's frame.
    bool HasInvertibleFrame() const { return invertible_; }
    std::int32_t ElementType() const { return elementType_; }

protected:
    CAPIBaseObject(std::int32_t elementType, double lengthFactor)
        : elementType_(elementType), lengthFactor_(lengthFactor) {}
    ~CAPIBaseObject() = default;
    CAPIBaseObject(const CAPIBaseObject&) = delete;
    CAPIBaseObject& operator=(const CAPIBaseObject&) = delete;
    // Reads the element's working view and the frame values once.
    virtual void Init(ElemRecords records, std::int32_t index) = 0;

    std::int32_t elementType_;
    double lengthFactor_;
    bool invertible_ = true;
    double thickness_ = 0.0;
};

// A host slab: flat, its top at its level; the frame starts at the first outline point and
// runs along the first outline edge as stored.
class CAPISlab final : public CAPIBaseObject {
public:
    explicit CAPISlab(double lengthFactor);

    void GetPolygonSizes(ElemRecords records, std::int32_t index, std::int32_t* coordinates,
                         std::int32_t* subPolygons, std::int32_t* arcs) override;
    void GetThicknessAndAxes(ElemRecords records, std::int32_t index, double* thickness,
                             P3Vector* origin, P3Vector* axis, P3Vector* refDirection) override;
    void GetOrigin(ElemRecords records, std::int32_t index, P3Vector* origin, P3Vector* axis,
                   P3Vector* refDirection) override;
    void TransformPoints(ElemRecords records, std::int32_t index, PagedArray<P3Vector>& points,
                         std::int32_t first, std::int32_t last) override;

private:
    void Init(ElemRecords records, std::int32_t index) override;

    const SlabView* view_ = nullptr;
    double level_ = 0.0;
    P3Vector frameOrigin_;
    P3Vector frameX_;
};

// A host roof: its plane tilted by the slope about the pivot line, rising to the left of it; the
// outline, which the host holds as the upper face, is moved one thickness down the plane's
// normal to the lower face and unfolded into its plane, x along the pivot line and y up the slope.
class CAPIRoof final : public CAPIBaseObject {
public:
    explicit CAPIRoof(double lengthFactor);

    void GetPolygonSizes(ElemRecords records, std::int32_t index, std::int32_t* coordinates,
                         std::int32_t* subPolygons, std::int32_t* arcs) override;
    void GetThicknessAndAxes(ElemRecords records, std::int32_t index, double* thickness,
                             P3Vector* origin, P3Vector* axis, P3Vector* refDirection) override;
    void GetOrigin(ElemRecords records, std::int32_t index, P3Vector* origin, P3Vector* axis,
                   P3Vector* refDirection) override;
    void TransformPoints(ElemRecords records, std::int32_t index, PagedArray<P3Vector>& points,
                         std::int32_t first, std::int32_t last) override;

    // The roof's values once read: the unit normal of its plane.
    const P3Vector& PlaneNormal() const { return normal_; }

private:
    void Init(ElemRecords records, std::int32_t index) override;

    const RoofView* view_ = nullptr;
    double slopeTangent_ = 0.0;
    double slopeCosine_ = 1.0;
    P3Vector pivotOrigin_;
    P3Vector pivotX_;
    P3Vector normal_;
};
