// CXWallRecords: the host records of an imported wall: its pieces, its holes and an arbitrary
// wall's generated part.
#include <cmath>

#include "addon/elements/ElementBuilders.h"
#include "addon/elements/ElementTypeIds.h"
#include "exchange/properties/ElementParams.h"
#include "geometry/IfcPlacementChain.h"
#include "geometry/LocalPlace.h"
#include "step/values/Tolerances.h"
#include "walls/CXWall.h"

namespace {

// The frame of a piece: its begin point, X along its reference line, Z up.
LocalTran PieceFrame(const WallParams& piece) {
    P3Vector along(piece.EndX - piece.BeginX, piece.EndY - piece.BeginY, 0.0);
    along = along.Length() < kIdentityTolerance ? P3Vector::XAxis : along.Normalized();
    const LocalPlace place(P3Vector(piece.BeginX, piece.BeginY, 0.0), P3Vector::ZAxis, along);
    return LocalTran(&place);
}

}  // namespace

bool CXWall::MakeHostRecords(ElemRecords* records, std::int32_t* count,
                             const IFC_Wall_Hnd& wallHnd) {
    *count = 0;
    const std::int32_t pieces = IsSimple == 1 && shapeRepCount > 0 && shapeReps[0].geomRepCount > 0
                                    ? shapeReps[0].geomReps[0].paramCount
                                    : 0;
    const std::int32_t holes = pieces > 0 ? openings.Count() : 0;
    const std::int32_t fillings = pieces > 0 ? FillingRecordCount() : 0;
    const std::int32_t total = pieces + holes + fillings;
    *records = AllocRecords(total);
    if (*records == nullptr) return false;
    *count = total;

    std::uint16_t layer = 0;
    if (ImportElementParamsPset(wallHnd.GetExtendedProperties(), *records, 0) &&
        SetElementLayer(*records, 0)) {
        layer = GetRecordLayer(*records, 0);
    }
    for (std::int32_t i = 1; i < total; ++i) ClearRecord(*records, i);
    for (std::int32_t k = 0; k < pieces; ++k) MakeWallRecord(*records, k, k, wallHnd);
    for (std::int32_t h = 0; h < holes; ++h) {
        CXOpening& hole = openings.GetAt(h);
        hole.layerIndex = layer;
        hole.CreateWallHoleElement(*records, pieces + h);
        // The owner is the wall's element, known once the wall is created.
        SetRecordOwnerIndex(*records, pieces + h, 0);
    }
    MakeFillingRecords(*records, pieces + holes, layer);
    if (layer != 0) {
        for (std::int32_t i = 0; i < total; ++i) SetRecordLayer(*records, i, layer);
    }
    return true;
}

bool CXWall::MakeWallRecord(ElemRecords records, std::int32_t r, std::int32_t k,
                            const IFC_Wall_Hnd& wallHnd) {
    if (IsSimple != 1 || shapeRepCount < 1 || shapeReps[0].geomRepCount < 1) return false;
    const CWallShapeRep& shapeRep = shapeReps[0];
    const CWallGeomRep& geomRep = shapeRep.geomReps[0];
    if (k < 0 || k >= geomRep.paramCount) return false;
    const WallParams& piece = geomRep.params[k];
    LocalTran frame = PieceFrame(piece);
    BuildWall(records, r, globalId.IsSet() ? globalId.Text() : "", 0, shapeRep.compositeIndex,
              shapeRep.referenceSideMaterial, shapeRep.sideMaterial, shapeRep.oppositeSideMaterial,
              piece.Kind, piece.BottomZ, piece.Height, piece.Thickness, piece.RefOffset,
              {piece.BeginX, piece.BeginY, piece.EndX, piece.EndY}, piece.ArcAngle);
    if (k == 0 && brep != nullptr) {
        // A set that announces the polygon holds the host wall whole, gables too; the solid
        // alone gives only its footprint.
        const bool rebuilt =
            HasRoundTripPolygon(wallHnd) && FindRoundTripProperties(records, r, wallHnd);
        if (!rebuilt && !brep->SetHostWallShape(records, r, frame)) {
            FindRoundTripProperties(records, r, wallHnd);
        }
    }
    StoreCutRecordsInMemo(geomRep.cutParams, records, r);
    return true;
}

bool CXWall::MakeArbitraryWallPart(const IFC_Wall_Hnd& wallHnd, ElemRecords* records) {
    *records = AllocRecords(1);
    if (*records == nullptr || brep == nullptr ||
        !SetupImportElement(*records, 0, ObjectTypeId())) {
        return false;
    }
    if (!brep->WriteLibraryPart(*records, 0, ObjectTypeId(), "IFCWALL_ARBITRARY", "WA", nullptr,
                                nullptr)) {
        return false;
    }
    // The view carries only what the set-up changed; without a change there is nothing to put.
    PutObjectRecord(*records, 0);
    if (!SetElementLayer(*records, 0)) return false;
    return ApplyPlacementToElement(wallHnd.GetLocalPlacement(), *records, 0);
}
