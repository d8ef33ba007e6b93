// ElementParamTables: the ten element-parameter tables over the working views.
#include "exchange/properties/ElementParamTables.h"

#include <cstddef>
#include <string_view>
#include <utility>

#include "addon/elements/ElementTypeIds.h"
#include "addon/elements/ElementViews.h"
#include "addon/text/IFCXString.h"
#include "platform/vxroot/ch03Manager.h"

namespace {

// The byte offset of a member in a view that is not of standard layout (the door and window
// views extend the opening view).
template <class View, class Field>
std::uint32_t MemberOffset(Field View::*member) {
    static const View probe{};
    return static_cast<std::uint32_t>(reinterpret_cast<const char*>(&(probe.*member)) -
                                      reinterpret_cast<const char*>(&probe));
}

template <class View, class Field>
CXRecordField OpeningRow(std::int16_t kind, const char* name, Field View::*member) {
    return {kind, name, MemberOffset(member), static_cast<std::uint32_t>(sizeof(Field))};
}

}  // namespace

// A row of a field of a standard-layout view; text rows carry their field's size.
#define PARAM_ROW(kind, name, View, field)                                  \
    {                                                                       \
        kind, name, offsetof(View, field),                                  \
            static_cast<std::uint32_t>(sizeof(std::declval<View&>().field)) \
    }
#define PARAM_END \
    { kFieldEnd, nullptr, 0, 0 }

namespace {

const CXRecordField kMeshRows[] = {
    PARAM_ROW(kFieldText, "LAYERNAME", MeshView, header.layerName),
    PARAM_ROW(kFieldText, "INFO", MeshView, info),
    PARAM_ROW(kFieldPen, "CONTPEN", MeshView, attributes[0]),
    PARAM_ROW(kFieldPen, "LEVELPEN", MeshView, attributes[1]),
    PARAM_ROW(kFieldLineType, "LTYPEIND", MeshView, attributes[2]),
    PARAM_ROW(kFieldFill, "SECTFILL", MeshView, attributes[3]),
    PARAM_ROW(kFieldPen, "SECTFILLPEN", MeshView, attributes[4]),
    PARAM_ROW(kFieldPen, "SECTBGPEN", MeshView, attributes[5]),
    PARAM_ROW(kFieldPen, "SECTCONTPEN", MeshView, attributes[6]),
    PARAM_ROW(kFieldMaterial, "TOPMAT", MeshView, attributes[7]),
    PARAM_ROW(kFieldMaterial, "SIDEMAT", MeshView, attributes[8]),
    PARAM_ROW(kFieldMaterial, "BOTMAT", MeshView, attributes[9]),
    PARAM_ROW(kFieldInt8, "SHOWALWAYS", MeshView, showAlways),
    PARAM_ROW(kFieldInt8, "SHOWABOVE", MeshView, showAbove),
    PARAM_ROW(kFieldInt8, "SMOOTHRIDGES", MeshView, smoothRidges),
    PARAM_END,
};

// The object view's flags are 16-bit words holding a host byte: the one-byte rows take their
// low byte.
const CXRecordField kObjectRows[] = {
    PARAM_ROW(kFieldText, "LAYERNAME", ObjectView, header.layerName),
    PARAM_ROW(kFieldText, "INFO", ObjectView, info),
    PARAM_ROW(kFieldPen, "PEN", ObjectView, pen),
    PARAM_ROW(kFieldMaterial, "MAT", ObjectView, material),
    PARAM_ROW(kFieldLineType, "LTYPEIND", ObjectView, lineType),
    PARAM_ROW(kFieldFill, "SECTFILL", ObjectView, sectionFill),
    PARAM_ROW(kFieldPen, "SECTFILLPEN", ObjectView, sectionFillPen),
    PARAM_ROW(kFieldPen, "SECTBGPEN", ObjectView, sectionBackgroundPen),
    PARAM_ROW(kFieldPen, "SECTCONTPEN", ObjectView, sectionContourPen),
    PARAM_ROW(kFieldInt8, "USEOBJMATERIALS", ObjectView, useObjectMaterials),
    PARAM_ROW(kFieldReal, "ANGLE", ObjectView, angle),
    PARAM_ROW(kFieldReal, "LEVEL", ObjectView, level),
    PARAM_ROW(kFieldReal, "POSX", ObjectView, posX),
    PARAM_ROW(kFieldReal, "POSY", ObjectView, posY),
    PARAM_ROW(kFieldReal, "XRATIO", ObjectView, a),
    PARAM_ROW(kFieldReal, "YRATIO", ObjectView, b),
    PARAM_ROW(kFieldInt8, "SHOWALWAYS", ObjectView, showAlways),
    PARAM_ROW(kFieldInt8, "SHOWABOVE", ObjectView, showAbove),
    PARAM_ROW(kFieldInt8, "SHOWBELOW", ObjectView, showBelow),
    PARAM_END,
};

const CXRecordField kSlabRows[] = {
    PARAM_ROW(kFieldText, "LAYERNAME", SlabView, header.layerName),
    PARAM_ROW(kFieldText, "INFO", SlabView, info),
    PARAM_ROW(kFieldPen, "SECTPEN", SlabView, surface.sectionPen),
    PARAM_ROW(kFieldPen, "SECTFILLPEN", SlabView, surface.sectionFillPen),
    PARAM_ROW(kFieldPen, "SECTBKGPEN", SlabView, surface.sectionBackgroundPen),
    PARAM_ROW(kFieldPen, "SECTCONTPEN", SlabView, surface.sectionContourPen),
    PARAM_ROW(kFieldInt8, "USECOMPPENS", SlabView, surface.useCompositePens),
    PARAM_ROW(kFieldInt8, "USEBKGPEN", SlabView, surface.useBackgroundPen),
    PARAM_ROW(kFieldText, "REFMATNAME", SlabView, surface.refMatName),
    PARAM_ROW(kFieldText, "SIDEMATNAME", SlabView, surface.sideMatName),
    PARAM_ROW(kFieldText, "OPPMATNAME", SlabView, surface.oppMatName),
    PARAM_ROW(kFieldInt8, "SHOWALWAYS", SlabView, showAlways),
    PARAM_ROW(kFieldInt8, "SHOWABOVE", SlabView, showAbove),
    PARAM_ROW(kFieldInt8, "SHOWBELOW", SlabView, showBelow),
    PARAM_END,
};

const CXRecordField kRoofRows[] = {
    PARAM_ROW(kFieldText, "LAYERNAME", RoofView, header.layerName),
    PARAM_ROW(kFieldText, "INFO", RoofView, info),
    PARAM_ROW(kFieldInt32, "SIDETYPE", RoofView, sideType),
    PARAM_ROW(kFieldPen, "SECTPEN", RoofView, surface.sectionPen),
    PARAM_ROW(kFieldPen, "SECTFILLPEN", RoofView, surface.sectionFillPen),
    PARAM_ROW(kFieldPen, "SECTBKGPEN", RoofView, surface.sectionBackgroundPen),
    PARAM_ROW(kFieldPen, "SECTCONTPEN", RoofView, surface.sectionContourPen),
    PARAM_ROW(kFieldInt8, "USECOMPPENS", RoofView, surface.useCompositePens),
    PARAM_ROW(kFieldInt8, "USEBKGPEN", RoofView, surface.useBackgroundPen),
    PARAM_ROW(kFieldText, "REFMATNAME", RoofView, surface.refMatName),
    PARAM_ROW(kFieldText, "SIDEMATNAME", RoofView, surface.sideMatName),
    PARAM_ROW(kFieldText, "OPPMATNAME", RoofView, surface.oppMatName),
    PARAM_ROW(kFieldInt8, "SHOWALWAYS", RoofView, showAlways),
    PARAM_ROW(kFieldInt8, "SHOWABOVE", RoofView, showAbove),
    PARAM_ROW(kFieldInt8, "SHOWBELOW", RoofView, showBelow),
    PARAM_END,
};

// The column view's attributes: core type, core anchor, core pen, core fill, core fill pen, core
// background pen, veneer pen, veneer fill, veneer background pen, 3D contour pen, contour line
// type, material.
const CXRecordField kColumnRows[] = {
    PARAM_ROW(kFieldText, "LAYERNAME", ColumnView, header.layerName),
    PARAM_ROW(kFieldText, "INFO", ColumnView, info),
    PARAM_ROW(kFieldReal, "COLUMN VENTHICK", ColumnView, veneerThickness),
    PARAM_ROW(kFieldInt16, "COLUMN CORETYPE", ColumnView, attributes[0]),
    PARAM_ROW(kFieldInt16, "COLUMN COREANCHOR", ColumnView, attributes[1]),
    PARAM_ROW(kFieldPen, "COLUMN COREPEN", ColumnView, attributes[2]),
    PARAM_ROW(kFieldFill, "COLUMN COREFILL", ColumnView, attributes[3]),
    PARAM_ROW(kFieldPen, "COLUMN COREFILLPEN", ColumnView, attributes[4]),
    PARAM_ROW(kFieldPen, "COLUMN COREBGPEN", ColumnView, attributes[5]),
    PARAM_ROW(kFieldPen, "COLUMN VENPEN", ColumnView, attributes[6]),
    PARAM_ROW(kFieldFill, "COLUMN VENFILL", ColumnView, attributes[7]),
    PARAM_ROW(kFieldPen, "COLUMN VENBGPEN", ColumnView, attributes[8]),
    PARAM_ROW(kFieldPen, "COLUMN CONT3DPEN", ColumnView, attributes[9]),
    PARAM_ROW(kFieldLineType, "COLUMN CONTLTYPE", ColumnView, attributes[10]),
    PARAM_ROW(kFieldMaterial, "COLUMN MATER", ColumnView, attributes[11]),
    PARAM_ROW(kFieldInt16, "COLUMN WRAPPING", ColumnView, wrapping),
    PARAM_END,
};

// The beam view's attributes start with pen, line type, reference pen, reference line type,
// section pen, section fill pen and section background pen; its words are a beam word, the
// structure type and the hole type; its first flags show always, above and below.
const CXRecordField kBeamRows[] = {
    PARAM_ROW(kFieldText, "LAYERNAME", BeamView, header.layerName),
    PARAM_ROW(kFieldText, "INFO", BeamView, info),
    PARAM_ROW(kFieldInt32, "BEAM BEAMSTRUCTTYP", BeamView, words[1]),
    PARAM_ROW(kFieldInt32, "BEAM HOLETYPE", BeamView, words[2]),
    PARAM_ROW(kFieldInt8, "BEAM HOLECONTUREON", BeamView, moreFlags[0]),
    PARAM_ROW(kFieldPen, "BEAM PEN", BeamView, attributes[0]),
    PARAM_ROW(kFieldLineType, "BEAM LTYPEIND", BeamView, attributes[1]),
    PARAM_ROW(kFieldPen, "BEAM REFPEN", BeamView, attributes[2]),
    PARAM_ROW(kFieldLineType, "BEAM REFLTYPE", BeamView, attributes[3]),
    PARAM_ROW(kFieldPen, "BEAM SECTPEN", BeamView, attributes[4]),
    PARAM_ROW(kFieldPen, "BEAM SECTFILLPEN", BeamView, attributes[5]),
    PARAM_ROW(kFieldPen, "BEAM SECTBKGPEN", BeamView, attributes[6]),
    PARAM_ROW(kFieldReal, "BEAM HOLEWIDTH", BeamView, measures[0]),
    PARAM_ROW(kFieldReal, "BEAM HOLEHEIGHT", BeamView, measures[1]),
    PARAM_ROW(kFieldReal, "BEAM HOLELEVEL", BeamView, measures[2]),
    PARAM_ROW(kFieldText, "BEAM FILLNAME", BeamView, fillName),
    PARAM_ROW(kFieldText, "REFMATNAME", BeamView, refMatName),
    PARAM_ROW(kFieldText, "SIDEMATNAME", BeamView, sideMatName),
    PARAM_ROW(kFieldText, "OPPMATNAME", BeamView, oppMatName),
    PARAM_ROW(kFieldText, "LEFTMATNAME", BeamView, leftMatName),
    PARAM_ROW(kFieldText, "RIGHTMATNAME", BeamView, rightMatName),
    PARAM_ROW(kFieldInt8, "SHOWALWAYS", BeamView, flags[0]),
    PARAM_ROW(kFieldInt8, "SHOWABOVE", BeamView, flags[1]),
    PARAM_ROW(kFieldInt8, "SHOWBELOW", BeamView, flags[2]),
    PARAM_END,
};

const CXRecordField kWallRows[] = {
    PARAM_ROW(kFieldText, "LAYERNAME", WallView, header.layerName),
    PARAM_ROW(kFieldText, "INFO", WallView, info),
    PARAM_ROW(kFieldText, "REFMATNAME", WallView, refMatName),
    PARAM_ROW(kFieldText, "SIDEMATNAME", WallView, sideMatName),
    PARAM_ROW(kFieldText, "OPPMATNAME", WallView, oppMatName),
    PARAM_ROW(kFieldPen, "WALL CONTPEN", WallView, contourPen),
    PARAM_ROW(kFieldLineType, "WALL CONTLTYPE", WallView, contourLineType),
    PARAM_ROW(kFieldPen, "WALL CONTPEN3D", WallView, contour3DPen),
    PARAM_ROW(kFieldPen, "WALL FILLPEN", WallView, fillPen),
    PARAM_ROW(kFieldPen, "WALL FILLBGPEN", WallView, fillBackgroundPen),
    PARAM_ROW(kFieldInt8, "WALL USECOMPPENS", WallView, useCompositePens),
    PARAM_ROW(kFieldInt8, "WALL USECOMPBGPEN", WallView, useCompositeBackgroundPen),
    PARAM_END,
};

const CXRecordField kSpaceRows[] = {
    PARAM_ROW(kFieldText, "LAYERNAME", ZoneView, header.layerName),
    PARAM_ROW(kFieldText, "INFO", ZoneView, info),
    PARAM_ROW(kFieldInt32, "SPACE LIBIND", ZoneView, libPartIndex),
    PARAM_ROW(kFieldInt32, "SPACE LIBTYPE", ZoneView, stampType),
    PARAM_ROW(kFieldText, "SPACE LIBNAME", ZoneView, stampName),
    PARAM_ROW(kFieldInt16, "SPACE CATIND", ZoneView, categoryIndex),
    PARAM_ROW(kFieldInt8, "SPACE USESTAMPPENS", ZoneView, useStampPens),
    PARAM_ROW(kFieldInt8, "SPACE MANUAL", ZoneView, manual),
    PARAM_ROW(kFieldInt8, "SPACE REFLINEFLAG", ZoneView, referenceLineFlag),
    PARAM_ROW(kFieldText, "SPACE ROOMNAME", ZoneView, roomName),
    PARAM_ROW(kFieldText, "SPACE ROOMNOSTR", ZoneView, roomNumber),
    PARAM_ROW(kFieldText, "ROOM NAME", ZoneView, room.roomName),
    PARAM_ROW(kFieldText, "ROOM NUMBER", ZoneView, room.roomNumber),
    PARAM_ROW(kFieldReal, "ROOM LSIZE", ZoneView, room.lsize),
    PARAM_ROW(kFieldReal, "ROOM AREA", ZoneView, room.area),
    PARAM_ROW(kFieldReal, "ROOM PERIM", ZoneView, room.perimeter),
    PARAM_ROW(kFieldReal, "ROOM HOLES_PERIM", ZoneView, room.holesPerimeter),
    PARAM_ROW(kFieldReal, "ROOM WALLS_PERIM", ZoneView, room.wallsPerimeter),
    PARAM_ROW(kFieldReal, "ROOM CORNERS", ZoneView, room.corners),
    PARAM_ROW(kFieldReal, "ROOM CONCAVES", ZoneView, room.concaves),
    PARAM_ROW(kFieldReal, "ROOM WALLS_SURF", ZoneView, room.wallsSurface),
    PARAM_ROW(kFieldReal, "ROOM DOORS_WIDTH", ZoneView, room.doorsWidth),
    PARAM_ROW(kFieldReal, "ROOM DOORS_SURF", ZoneView, room.doorsSurface),
    PARAM_ROW(kFieldReal, "ROOM WINDS_WIDTH", ZoneView, room.windowsWidth),
    PARAM_ROW(kFieldReal, "ROOM WINDS_SURF", ZoneView, room.windowsSurface),
    PARAM_ROW(kFieldReal, "ROOM BASELEVEL", ZoneView, room.baseLevel),
    PARAM_ROW(kFieldReal, "ROOM FL_THICK", ZoneView, room.floorThickness),
    PARAM_ROW(kFieldReal, "ROOM HEIGHT", ZoneView, room.height),
    PARAM_END,
};

// The rows that doors and windows share, then the view's own flags.
const CXRecordField kDoorRows[] = {
    OpeningRow(kFieldText, "INFO", &DoorView::info),
    OpeningRow(kFieldInt8, "REVEAL", &DoorView::reveal),
    OpeningRow(kFieldReal, "HEAD DEPTH", &DoorView::headDepth),
    OpeningRow(kFieldReal, "SILL DEPTH", &DoorView::sillDepth),
    OpeningRow(kFieldReal, "JAMB DEPTH", &DoorView::jambDepth),
    OpeningRow(kFieldReal, "JAMB DEPTH 2", &DoorView::jambDepth2),
    OpeningRow(kFieldReal, "PARAPET CORR", &DoorView::parapetCorrection),
    OpeningRow(kFieldInt8, "HINGE AT START", &DoorView::hingeAtStart),
    OpeningRow(kFieldInt8, "SWING TO INTERIOR", &DoorView::swingToInterior),
    OpeningRow(kFieldInt8, "REFSIDE", &DoorView::referenceSide),
    PARAM_END,
};

const CXRecordField kWindowRows[] = {
    OpeningRow(kFieldText, "INFO", &WindowView::info),
    OpeningRow(kFieldInt8, "REVEAL", &WindowView::reveal),
    OpeningRow(kFieldReal, "HEAD DEPTH", &WindowView::headDepth),
    OpeningRow(kFieldReal, "SILL DEPTH", &WindowView::sillDepth),
    OpeningRow(kFieldReal, "JAMB DEPTH", &WindowView::jambDepth),
    OpeningRow(kFieldReal, "JAMB DEPTH 2", &WindowView::jambDepth2),
    OpeningRow(kFieldReal, "PARAPET CORR", &WindowView::parapetCorrection),
    OpeningRow(kFieldInt8, "REFSIDE", &WindowView::referenceSide),
    PARAM_END,
};

#undef PARAM_ROW
#undef PARAM_END

// In the order the import tests the names.
const ElementParamSet kSets[] = {
    {"MESH", MeshTypeId(), kMeshRows},       {"OBJECT", ObjectTypeId(), kObjectRows},
    {"LAMP", LampTypeId(), kObjectRows},     {"SLAB", SlabTypeId(), kSlabRows},
    {"ROOF", RoofTypeId(), kRoofRows},       {"BEAM", BeamTypeId(), kBeamRows},
    {"COLUMN", ColumnTypeId(), kColumnRows}, {"WALL", WallTypeId(), kWallRows},
    {"SPACE", ZoneTypeId(), kSpaceRows},     {"DOOR", DoorTypeId(), kDoorRows},
    {"WINDOW", WindowTypeId(), kWindowRows},
};

}  // namespace

const ElementParamSet* ElementParamSetOfType(std::int32_t type) {
    for (const ElementParamSet& set : kSets) {
        if (set.type == type) return &set;
    }
    return nullptr;
}

const ElementParamSet* ElementParamSetNamed(const char* name) {
    if (name == nullptr) return nullptr;
    for (const ElementParamSet& set : kSets) {
        if (ch03Manager::Compare(name, -1, set.name, -1, ch03Manager::kIgnoreCase, 0) == 0) {
            return &set;
        }
    }
    return nullptr;
}

IFC_String ElementParamDescriptor() {
    const IFCXString text = IFCXString().AppendFixText(kParamSetFixText);
    return IFC_String(std::string_view(text.CStr()));
}

bool IsElementParamDescriptor(const IFC_String& descriptor, const IFC_String& fixText) {
    return descriptor.EqualsIgnoringCase(fixText.Text());
}
