// CXGrid: one design grid in memory between its IFC instances, its grid library part and the
// curves it is built from: levels, each with its own axes and intersection points.
#pragma once

#include <cstdint>

#include "addon/containers/PagedArray.h"
#include "addon/elements/CXElemRecord.h"
#include "addon/text/CXString.h"
#include "entities/IFC151Handles.gen.h"
#include "exchange/export/CXExportBuilder.h"
#include "geometry/CurveEvaluator.h"
#include "geometry/P3Vector.h"

class CXCurve;

// An axis: its tag, whether its label belongs at its start (SameSense TRUE), and its curve, a
// contour of vertices in metres with arc records marking the arc segments.
class CXGridAxis {
public:
    // An empty curve of mode 1 with the current length unit factor.
    CXGridAxis();
    CXGridAxis(const CXGridAxis& other);
    // Copies name, flag and curve; the curve keeps its own length factor.
    CXGridAxis& operator=(const CXGridAxis& other);
    virtual ~CXGridAxis() = default;

    CXString name;
    std::uint8_t sameSense = 0;
    CurveEvaluator curve;
};

// A level: its height (in metres), its name, its axes and the points where they meet, each
// point once.
class CXGridLevel {
public:
    CXGridLevel() = default;
    CXGridLevel(const CXGridLevel& other) = default;
    CXGridLevel& operator=(const CXGridLevel& other) = default;
    virtual ~CXGridLevel() = default;

    double height = 0.0;
    CXString name;
    PagedArray<CXGridAxis> axes;
    PagedArray<P3Vector> points;
};

// A grid: its placement (origin in metres, Z and X directions), its purpose, the GlobalId it
// was read under, and its levels in reading order. A grid lives for one operation.
class CXGrid {
public:
    // Reads an IfcDesignGrid through its inverses: levels, axes and intersection points in the
    // order of the sets, lengths and heights divided by the factor (file units per metre). Valid
    // when at least one axis was read; an axis whose curve is unset or gives fewer than two
    // vertices keeps its place with an empty curve.
    CXGrid(const IFC_DesignGrid_Hnd& grid, double lengthFactor);
    // Reads the grid library part that record i places back from its 2D script and the values
    // the placed object holds now; origin in metres, directions as given. Valid when the script
    // was read to its end.
    CXGrid(ElemRecords records, std::int32_t i, double lengthFactor, const P3Vector& origin,
           const P3Vector& zDirection, const P3Vector& xDirection);
    // One level per run of curves on one storey, one axis per chain of curves meeting end to
    // end, named A, B, ... within a level; placed at the origin with zero directions.
    explicit CXGrid(PagedArray<CXCurve>& curves);
    CXGrid(const CXGrid&) = delete;
    CXGrid& operator=(const CXGrid&) = delete;
    virtual ~CXGrid() = default;

    // Valid flags, purposes, levels (heights exactly, names, axes by name, flag and curve,
    // intersection points within 1e-12) all equal.
    bool IsEqual(const CXGrid& other) const;
    // The same counts of levels, axes and points, and axes of the same vertex and arc structure.
    bool HasSameTopology(const CXGrid& other) const;
    // Origins and directions agree within 1e-12 per coordinate.
    bool IsSamePlacement(const CXGrid& other) const;

    // Writers of the grid into the builder's file, lengths times the length unit factor; each
    // answers true. A new placement (origin and directions) relative to placementRelTo becomes
    // the existing grid's LocalPlacement.
    bool WritePlacement(CXExportBuilder& builder,
                        const IFC_ObjectWithPlacementSelect& placementRelTo,
                        const IFC_DesignGrid_Hnd& existing) const;
    // Rewrites an existing grid of the same topology in place: placement, purpose, and by
    // position its levels' heights and names, its axes' curves, tags and senses, and its
    // intersections' points; GlobalIds, alignments and constraint relations stay.
    bool UpdateDesignGrid(CXExportBuilder& builder,
                          const IFC_ObjectWithPlacementSelect& placementRelTo,
                          const IFC_DesignGrid_Hnd& existing) const;
    // Rewrites an existing grid of another shape: its purpose, and its levels anew, those it
    // had removed from the file with their axes, intersections and intersection constraints;
    // the grid keeps its instance, GlobalId and placement, its new parts take new GlobalIds.
    bool ReplaceDesignGrid(CXExportBuilder& builder, const IFC_DesignGrid_Hnd& existing) const;
    // A new IfcDesignGrid with its levels and axes, and for each intersection point its point,
    // and when two or more axes pass through it (the first three are taken) its
    // IfcGridIntersection and IfcConstraintRelIntersection. The grid takes gridId when it is
    // set, a new GlobalId otherwise; its parts always take new ones.
    bool WriteDesignGrid(CXExportBuilder& builder,
                         const IFC_ObjectWithPlacementSelect& placementRelTo,
                         IFC_DesignGrid_Hnd* written, const IFC_String& gridId = IFC_String()) const;

    // A new default level or axis at the end, to be filled in place.
    CXGridLevel& AppendLevel();
    static CXGridAxis& AppendAxis(CXGridLevel& level);

    std::uint8_t valid = 0;
    double lengthFactor = 1.0;
    P3Vector origin;
    P3Vector zDirection{0.0, 0.0, 1.0};
    P3Vector xDirection{1.0, 0.0, 0.0};
    double lowestElevation = 1e20;
    std::uint8_t elevationKnown = 0;
    CXString purpose;
    CXString globalId;
    PagedArray<CXGridLevel> levels;

private:
    // Reading the grid library part's 2D script (see GridFromLibPart.cpp).
    bool ParseScriptStatements(const char* text, std::uint32_t& cursor, bool& done,
                               PagedArray<double>& xs, PagedArray<double>& ys);
    bool ParseAxis(const char* text, std::uint32_t& cursor, PagedArray<double>& xs,
                   PagedArray<double>& ys);

    ElemRecords sourceRecords_ = nullptr;
    std::int32_t sourceIndex_ = 0;
};

// Reads the entries of a POLY2_ statement (after its name) into vertices and arc records: a
// count of at least 1, the mask 1, then per entry x, y and a status whose hundreds say a vertex
// (0, 6), an arc centre (9, after a vertex) or a sweep in degrees (40, after a centre), which
// turns the last vertex about the centre into the next one.
bool ReadAxisPoly2(const char* text, std::uint32_t& cursor, PagedArray<P3Vector>& vertices,
                   PagedArray<CXPolyArc>& arcs, PagedArray<double>& xs, PagedArray<double>& ys,
                   ElemRecords records, std::int32_t index);
