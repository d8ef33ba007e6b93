// The working view of walls: kind, measures, face offsets by host version, pens and materials.
#include <cmath>

#include "addon/elements/ElementBuilders.h"
#include "addon/elements/ElementMemo.h"
#include "addon/elements/ElementTypeIds.h"
#include "addon/elements/ElementViewFields.h"
#include "addon/host/HostRequests.h"
#include "step/values/Tolerances.h"

namespace {

constexpr std::int32_t kStraight = 1;
constexpr std::int32_t kCurved = 2;
constexpr std::int32_t kTrapezoid = 3;
constexpr std::int32_t kPolygonal = 4;
constexpr std::uint16_t kFaceOffsetRelease = 5;

// The wall kind of a shape and arc angle; 0 for a shape the view does not know.
std::int32_t WallKind(std::int32_t shape, double arcAngle) {
    switch (shape) {
        case 0:
            return std::fabs(arcAngle) >= kIdentityTolerance ? kCurved : kStraight;
        case 1:
            return kTrapezoid;
        case 2:
            return kPolygonal;
        default:
            return 0;
    }
}

// The three face offsets from the scaled thickness t and offset o and the reference-line code
// c (3 read as 1); the older host releases lay them out differently.
void FaceOffsets(double t, double o, std::int32_t c, double (&faces)[3]) {
    if (c == 1) {
        faces[0] = faces[1] = faces[2] = -t / 2;
        return;
    }
    std::uint16_t versionCode = 0, release = 0;
    GetApplicationKind(&versionCode, &release);
    const bool older = versionCode == FirstHostVersionCode() && release < kFaceOffsetRelease;
    if (!older) {
        if (c != 0) {
            faces[0] = -o, faces[1] = -o, faces[2] = o - t;
        } else {
            faces[0] = o - t, faces[1] = o, faces[2] = -o;
        }
    } else if (c != 0) {
        faces[0] = -(o + t), faces[1] = -(o + t), faces[2] = o;
    } else {
        faces[0] = -(o + t), faces[1] = -o, faces[2] = o;
    }
}

}  // namespace

double WallFirstFace(double thickness, double offset, std::int32_t referenceCode) {
    double faces[3];
    FaceOffsets(thickness, offset, WallLineCode(referenceCode), faces);
    return -(faces[0] + thickness);
}

WallView* GetWallRecord(ElemRecords records, std::int32_t i, double L, double A) {
    WallView* view = FreshView<WallView>(records, i, WallTypeId());
    if (view == nullptr) return nullptr;
    const std::uint8_t* host = HostOf(records, i);
    const double arcAngle = ReadRecordField<double>(host, 280);
    view->wallKind = WallKind(ReadRecordField<std::int32_t>(host, 88), arcAngle);
    if (view->wallKind == 0) return nullptr;
    FillViewHeader(view->header, host);
    CopyIdText(view->info, host, 160);
    std::int32_t code = ReadRecordField<std::int32_t>(host, 92);
    if (code == 3) code = 1;
    view->referenceFlag = code != 0 ? 1 : 0;
    view->baseOffset = L * ReadRecordField<double>(host, 104);
    view->height = L * ReadRecordField<double>(host, 96);
    view->thickness = AtLeastMinimum(L * ReadRecordField<double>(host, 112));
    view->beginX = L * ReadRecordField<double>(host, 208);
    view->beginY = L * ReadRecordField<double>(host, 216);
    view->endX = L * ReadRecordField<double>(host, 224);
    view->endY = L * ReadRecordField<double>(host, 232);
    view->offset = L * ReadRecordField<double>(host, 128);
    FaceOffsets(view->thickness, view->offset, code, view->faceOffsets);
    view->arcAngle = A * arcAngle;
    if (view->wallKind == kTrapezoid) {
        view->endThickness = AtLeastMinimum(ReadRecordField<double>(host, 120));
        view->endOffset = ReadRecordField<double>(host, 136);
    } else {
        view->endThickness = view->thickness;
        view->endOffset = view->offset;
    }
    if (view->wallKind == kPolygonal) {
        static const std::size_t kCounts[] = {240, 244, 248, 256, 260, 264, 268, 272, 276};
        for (int k = 0; k < 9; ++k)
            view->polygonCounts[k] = ReadRecordField<std::int32_t>(host, kCounts[k]);
    }
    view->words[0] = ReadRecordField<std::int32_t>(host, 292);
    view->words[1] = ReadRecordField<std::int32_t>(host, 296);
    view->contourPen = ReadRecordField<std::int16_t>(host, 64);
    view->contourLineType = ReadRecordField<std::int16_t>(host, 66);
    view->contour3DPen = ReadRecordField<std::int16_t>(host, 68);
    view->fill = ReadRecordField<std::int16_t>(host, 74);
    view->fillPen = ReadRecordField<std::int16_t>(host, 70);
    view->fillBackgroundPen = ReadRecordField<std::int16_t>(host, 72);
    view->gableCount = GetGableCount(records, i);
    view->useCompositePens = host[82] != 0;
    view->useCompositeBackgroundPen = host[83] != 0;
    ReadWords16(view->materials, host, {76, 78, 80});
    GetMaterialName(view->materials[0], view->refMatName);
    GetMaterialName(view->materials[2], view->sideMatName);
    GetMaterialName(view->materials[1], view->oppMatName);
    return view;
}

bool GetWallRefLine(ElemRecords records, std::int32_t i, double* x1, double* y1, double* x2,
                    double* y2) {
    if (CurrentView<WallView>(records, i, WallTypeId()) == nullptr || x1 == nullptr ||
        y1 == nullptr || x2 == nullptr || y2 == nullptr) {
        return false;
    }
    const std::uint8_t* host = HostOf(records, i);
    if (ReadRecordField<std::int32_t>(host, 88) != 0) return false;
    *x1 = ReadRecordField<double>(host, 208);
    *y1 = ReadRecordField<double>(host, 216);
    *x2 = ReadRecordField<double>(host, 224);
    *y2 = ReadRecordField<double>(host, 232);
    return true;
}
