// Working views of host elements: the fields of each element type converted into the values
// the translators use (lengths times L, angles times A, attribute indexes as names).
#pragma once

#include <cstdint>

#include "addon/elements/CXElemRecord.h"
#include "addon/host/RecordFields.h"

// Views live in the record's view area and are rebuilt from the host element each time they
// are asked for; writing into a view does not change the host element. In-memory records only.

constexpr std::int32_t kViewNameSize = 32;
constexpr std::int32_t kViewIdTextSize = 16;

// The first fields of most views.
struct ViewHeader {
    std::int32_t elementIndex;
    std::uint32_t uniqueId;
    std::int16_t storey;
    std::int16_t layer;
    char layerName[kViewNameSize];  // "IFC Extra" when the layer cannot be read
};

// The first fields of slab, roof, line, arc and circle views, with the host's two header words.
struct WordViewHeader {
    std::int32_t elementIndex;
    std::uint32_t uniqueId;
    std::int32_t headerWords[2];
    std::int16_t storey;
    std::int16_t layer;
    char layerName[kViewNameSize];
};

struct WallView {
    ViewHeader header;
    char info[kViewIdTextSize];
    std::int32_t wallKind;  // 1 straight, 2 curved, 3 trapezoid, 4 polygonal
    std::int32_t referenceFlag;
    double baseOffset, height, thickness;
    double beginX, beginY, endX, endY;
    double offset;
    double faceOffsets[3];
    double arcAngle;
    double endThickness, endOffset;
    std::int32_t polygonCounts[9];
    std::int32_t words[2];
    std::int16_t contourPen, contourLineType, contour3DPen, fill, fillPen, fillBackgroundPen;
    std::int32_t gableCount;
    std::uint8_t useCompositePens, useCompositeBackgroundPen;
    std::int16_t materials[3];
    char refMatName[kViewNameSize], sideMatName[kViewNameSize], oppMatName[kViewNameSize];
};

struct ColumnView {
    ViewHeader header;
    char info[kViewIdTextSize];
    std::uint8_t columnFlag;
    std::int32_t columnWord;
    double totalWidth, totalDepth, height, baseOffset;
    double furtherMeasures[2];
    std::int32_t words[2];
    double veneerThickness;
    // Core type, core anchor, core pen, core fill, core fill pen, core background pen, veneer
    // pen, veneer fill, veneer background pen, 3D contour pen, contour line type, material.
    std::int16_t attributes[12];
    std::int16_t wrapping;
};

struct BeamView {
    ViewHeader header;
    char info[kBeamIdTextSize];  // the whole host field: up to 47 characters
    std::int16_t attributes[14];
    std::uint8_t flags[4];
    std::int32_t words[3];
    std::uint8_t moreFlags[2];
    std::int16_t word16;
    double measures[7];  // hole width, hole height, hole level and four beam measures
    std::int32_t lastWords[2];
    double lastMeasures[3];
    char refMatName[kViewNameSize], sideMatName[kViewNameSize], oppMatName[kViewNameSize];
    char leftMatName[kViewNameSize], rightMatName[kViewNameSize], fillName[kViewNameSize];
    std::uint8_t unpacked;
};

// Windows and doors have no storey, layer or layer name.
struct OpeningView {
    std::uint32_t uniqueId;  // windows only
    std::int32_t libPartIndex;
    char info[kViewIdTextSize];  // windows only
    double width, height, leftEdge;
    std::int32_t clearedWords[2];
    double thirdSize;
    double frameValues[2];
    std::uint8_t reveal;
    double frameDepth, headDepth, sillDepth, jambDepth, jambDepth2, parapetCorrection;
};

struct WindowView : OpeningView {
    double moreFrameValues[2];
    std::uint8_t notOpeningSide, referenceSide;
};

struct DoorView : OpeningView {
    std::uint8_t hingeAtStart, swingToInterior, referenceSide;
};

struct ObjectView {
    ViewHeader header;
    char info[kViewIdTextSize];
    std::int16_t pen, material, lineType, sectionFill, sectionFillPen, sectionBackgroundPen,
        sectionContourPen;
    std::int16_t useObjectMaterials, furtherFlag, furtherAttribute;
    std::int16_t showAlways, showAbove, showBelow;
    double angle, level, posX, posY, a, b;
    std::int32_t libPartIndex;
};

// The fields that slabs and roofs share after their measures.
struct SurfaceAttributes {
    std::int16_t sectionPen, sectionFillPen, sectionBackgroundPen, sectionContourPen;
    std::uint8_t useCompositePens, useBackgroundPen;
    std::int16_t fill, materials[3];
    char refMatName[kViewNameSize], sideMatName[kViewNameSize], oppMatName[kViewNameSize];
};

struct SlabView {
    WordViewHeader header;
    char info[kViewIdTextSize];
    double level, thickness;
    SurfaceAttributes surface;
    std::int16_t showAbove, showAlways, showBelow;
};

struct RoofView {
    WordViewHeader header;
    char info[kViewIdTextSize];
    double level, verticalThickness, slopeAngle;
    double lineBegin[3], lineEnd[3];
    SurfaceAttributes surface;
    std::int32_t sideType;
    std::int16_t showAbove, showAlways, showBelow;
};

struct MeshView {
    ViewHeader header;
    char info[kViewIdTextSize];
    std::int16_t attributes[10];
    std::uint8_t showAlways, showAbove, smoothRidges;
    std::int16_t furtherAttribute;
    double measures[2];
    std::int32_t counts[5];
};

// The room values of a zone, read from its parameter list by the room-value table.
struct ZoneRoomValues {
    char roomName[kViewNameSize + 1];  // 32 characters and a NUL
    char roomNumber[kViewNameSize + 1];
    double lsize, area, perimeter, holesPerimeter, wallsPerimeter, corners, concaves, wallsSurface,
        doorsWidth, doorsSurface, windowsWidth, windowsSurface, baseLevel, floorThickness, height;
};

struct ZoneView {
    ViewHeader header;
    std::int16_t attribute, categoryIndex;
    std::uint8_t useStampPens, manual, referenceLineFlag;
    char info[kViewIdTextSize];
    char roomName[kViewNameSize];
    char roomNumber[kViewNameSize];
    double measures[4];
    std::int32_t libPartIndex;
    char stampName[31];
    std::int32_t stampType;
    std::int32_t words[3];
    double moreMeasures[4];
    ZoneRoomValues room;
};

struct LineView {
    WordViewHeader header;
    std::int16_t pen;
    double values[4];
};

struct ArcView {
    WordViewHeader header;
    std::int16_t pen;
    double values[7];
    double flag;
};

struct CircleView {
    WordViewHeader header;
    std::int16_t pen;
    double values[5];
};

// The rows of the room-value table, in order, ended by a row without a name; fields are
// offsets into ZoneRoomValues. The same table builds a zone's parameter list.
struct ParamTableRow;
const ParamTableRow* ZoneRoomValueTable();

// Each fills the record's view and answers it; null when the record's type differs (and for a
// wall of an unknown shape). L is the length factor, A the angle factor.
WallView* GetWallRecord(ElemRecords records, std::int32_t i, double L, double A);
ColumnView* GetColumnRecord(ElemRecords records, std::int32_t i, double L);
BeamView* GetBeamRecord(ElemRecords records, std::int32_t i, double L);
WindowView* GetWindowRecord(ElemRecords records, std::int32_t i, double L);
DoorView* GetDoorRecord(ElemRecords records, std::int32_t i, double L);
// Fill the frame values of a window or door view already built: from the first parameters of
// the element's list, times L, or the defaults (window 0.038, 0.051, 0.044, 0.031 unless the
// list has exactly four; door 0.05, 0.1 unless it has at least two).
WindowView* GetWindowFrameValues(ElemRecords records, std::int32_t i, double L);
DoorView* GetDoorFrameValues(ElemRecords records, std::int32_t i, double L);
ObjectView* GetObjectRecord(ElemRecords records, std::int32_t i);
SlabView* GetSlabRecord(ElemRecords records, std::int32_t i, double L);
RoofView* GetRoofRecord(ElemRecords records, std::int32_t i, double L);
MeshView* GetMeshRecord(ElemRecords records, std::int32_t i);
ZoneView* GetZoneRecord(ElemRecords records, std::int32_t i, double L);
LineView* GetLineRecord(ElemRecords records, std::int32_t i);
ArcView* GetArcRecord(ElemRecords records, std::int32_t i);
CircleView* GetCircleRecord(ElemRecords records, std::int32_t i);

// Further readers.
// The first face of a straight wall that BuildWall makes with this thickness, offset and
// reference code: its offset across the reference line (left positive), from which the host
// cuts the wall's openings; the second face lies a thickness beyond it.
double WallFirstFace(double thickness, double offset, std::int32_t referenceCode);
// The reference line of a straight wall (shape 0), unscaled; false unless all outputs are given.
bool GetWallRefLine(ElemRecords records, std::int32_t i, double* x1, double* y1, double* x2,
                    double* y2);
// Width (host 88) and height (host 104) of a window or door, unscaled, each where given.
bool GetOpeningSizes(ElemRecords records, std::int32_t i, double* a, double* b);
// From the zone view last built: perimeter, area, their height (the view's second measure) and
// the area times that height as the volume.
bool GetZoneMeasures(ElemRecords records, std::int32_t i, double* perimeter, double* area,
                     double* volume, double* height);
// Into the zone view: perimeter / divisor, area, height / divisor; the volume is not stored.
bool SetZoneMeasures(ElemRecords records, std::int32_t i, double perimeter, double area,
                     double volume, double height, double divisor);
// At most len characters of the type's element ID text and a NUL at text[len]; false for types
// without one (beams included).
bool GetElementIdText(ElemRecords records, std::int32_t i, char* text, std::int32_t len);
// Points, sub-polygons and arcs of a slab or a roof.
bool GetSlabPolyCounts(ElemRecords records, std::int32_t i, std::int32_t* points,
                       std::int32_t* subPolygons, std::int32_t* arcs);
bool GetRoofPolyCounts(ElemRecords records, std::int32_t i, std::int32_t* points,
                       std::int32_t* subPolygons, std::int32_t* arcs);

static_assert(sizeof(WallView) <= kWorkingViewSize, "the wall view fits the view area");
static_assert(sizeof(ColumnView) <= kWorkingViewSize, "the column view fits the view area");
static_assert(sizeof(BeamView) <= kWorkingViewSize, "the beam view fits the view area");
static_assert(sizeof(WindowView) <= kWorkingViewSize, "the window view fits the view area");
static_assert(sizeof(DoorView) <= kWorkingViewSize, "the door view fits the view area");
static_assert(sizeof(ObjectView) <= kWorkingViewSize, "the object view fits the view area");
static_assert(sizeof(SlabView) <= kWorkingViewSize, "the slab view fits the view area");
static_assert(sizeof(RoofView) <= kWorkingViewSize, "the roof view fits the view area");
static_assert(sizeof(MeshView) <= kWorkingViewSize, "the mesh view fits the view area");
static_assert(sizeof(ZoneView) <= kWorkingViewSize, "the zone view fits the view area");
static_assert(sizeof(ArcView) <= kWorkingViewSize, "the arc view fits the view area");
