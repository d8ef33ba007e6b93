// WallExport: a host wall written as an IfcWall with its layer-set usage, round-trip values,
// connections, doors and windows, or the IfcWall it was read from brought up to date.
#include "walls/WallExport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <unordered_set>

#include "addon/elements/Attributes.h"
#include "addon/elements/ElementTypeIds.h"
#include "addon/elements/ElementUserData.h"
#include "addon/ui/CXOptions.h"
#include "addon/ui/OptionUnitFactors.h"
#include "entities/IFC151Creators.gen.h"
#include "exchange/drivers/SpatialExport.h"
#include "exchange/export/CXExportBuilder.h"
#include "exchange/export/ElementDigestNotes.h"
#include "exchange/export/ExportIdentity.h"
#include "exchange/export/ExportRelations.h"
#include "exchange/export/ReloadDecision.h"
#include "exchange/file/FI2File.h"
#include "exchange/identity/GlobalId.h"
#include "exchange/materials/LayerSetExport.h"
#include "exchange/properties/ElementParams.h"
#include "exchange/registry/CXElementRegistry.h"
#include "geometry/LocalTran.h"
#include "openings/FillingExport.h"
#include "step/values/IFC_AggrIter.h"
#include "step/values/Tolerances.h"
#include "walls/CXWall.h"
#include "walls/WallConnections.h"
#include "walls/WallPieceMeasures.h"
#include "walls/WallUpdate.h"

namespace {

constexpr std::uint32_t kSolidWall = 1;
constexpr std::uint32_t kLayeredWall = 2;

// The host wall's GlobalId, or a new one where an element this export already wrote or kept
// went out under it (walls whose file GlobalIds the host kept alike, a wall copied in the host):
// no GlobalId is written twice.
IFC_String UnusedGlobalId(const CXExportBuilder& builder, ElemRecords records, std::int32_t i) {
    IFC_String globalId = GetElementGlobalId(records, i);
    std::uint64_t digest = 0;
    if (globalId.IsSet() && builder.exportedDigests.Find(globalId.Text(), &digest)) {
        return NewGlobalId();
    }
    return globalId;
}

// The new-wall road: shape, placement, properties, usage, quantities and identity of a wall
// that the file does not hold yet, written and linked to the host wall. False, nothing of the
// wall written, without shape. A wall written on a line of the file's beside the host wall's
// frame has its openings and leaves placed in the frame it is written in (wallLine).
bool WriteNewWall(CXWall& wall, CXExportBuilder& builder, ElemRecords records, std::int32_t i,
                  const IFC_LocalPlacement_Hnd& storeyPlacement, xL<IFC_Obj_Hnd>& storeyObjects,
                  IFC_Wall_Hnd& wallHnd, OpeningWallLine& wallLine) {
    // A wall joined in the file on a line beside the host's is written on that line.
    const std::optional<LocalTran> onFileLine = NotedFileLineFrame(records, i);
    const LocalTran* placementInWall = onFileLine ? &*onFileLine : nullptr;
    wallLine.keptPlacement = placementInWall != nullptr;
    IFC_ProductShape_Hnd shape;
    if (!wall.MakeProductShape(shape, builder, placementInWall).IsLive()) return false;
    IFC_LocalPlacement_Hnd placement;
    wall.MakeLocalPlacement(placement, builder, storeyPlacement, placementInWall);
    xL<xP> properties = xL<xP>::Empty();
    ExportElementParamsIfEnabled(*builder.GetFile(), properties, records, i);
    IFC_MaterialLayerSetUsage_Hnd usage;
    std::uint32_t wallType = kSolidWall;
    wall.MakeLayerSetUsage(usage, builder, wallType);
    double area = IFC_Real::kUnset;
    double volume = IFC_Real::kUnset;
    if (GetOptionAreaVolume()) {
        // The answer is not needed: whatever was calculated is written.
        wall.GetAreaAndVolume(records, i, &area, &volume, AreaUnitFactor, VolumeUnitFactor);
    }
    wall.WriteIfcWall(wallHnd, builder, UnusedGlobalId(builder, records, i), shape, placement,
                      usage, properties, wallType, area, volume);
    ExportWallConnections(builder, records, i, wallHnd);
    storeyObjects.Add(IFC_Obj_Hnd(wallHnd.Instance()));
    RegisterElement(records, i, wallHnd);
    return true;
}

// What a reload decides for the wall's own records, where the wall, with what it holds, is to be
// written as the host has it (CXExportBuilder::writesFromHost, which the host element as the open
// made it comes with): where the other file holds the wall's own records as the opened one did,
// they stay with no comparison of values. Compare for any other wall.
CXReloadDecision ReloadedWallDecision(const CXExportBuilder& builder, ElemRecords records,
                                      std::int32_t i) {
    char globalId[kGlobalIdLength + 1] = {};
    if (!builder.writesFromHost || !RecordGlobalId(records, i, globalId)) return {};
    return DecideReload(builder, globalId, true);
}

// The synchronize road: the IfcWall the host wall was read from gets what the decision on it
// writes, and new connections when anything changed. The decision, or none, the IfcWall as it
// was, when a new shape cannot be made.
std::optional<WallUpdate> UpdateWall(CXWall& wall, CXExportBuilder& builder, ElemRecords records,
                                     std::int32_t i, const IFC_LocalPlacement_Hnd& storeyPlacement,
                                     const IFC_Wall_Hnd& wallHnd, const CXWall& read) {
    const CXReloadDecision reload = ReloadedWallDecision(builder, records, i);
    WallComparison found;
    if (!reload.Keeps()) {
        found = CompareWallWithFile(wall, read, wallHnd, records, i, builder.storeyLevel);
    }
    // The other file made the wall thicker or thinner: its faces move.
    const bool otherThickness = reload.Writes() && !found.sameMaterial;
    if (reload.Writes()) {
        // The layer set usage is written from the host: the comparison weighs its thickness
        // alone, not how the layers split it. Shape and placement go by the comparisons, which
        // write what does not stand as the host has it.
        found.sameMaterial = false;
    }
    WallUpdate update = reload.Keeps() ? WallUpdate() : DecideWallUpdate(found);
    // A body written anew as the host has it between other faces carries the reload's answer to
    // what is cut through it: the openings, and their doors and windows, are written as the host
    // has them too.
    update.bodyFromHost = otherThickness && update.shape;
    const LocalTran* frame = update.frame ? &*update.frame : nullptr;
    if (update.shape) {
        IFC_ProductShape_Hnd shape;
        if (!wall.MakeProductShape(shape, builder, frame).IsLive()) return std::nullopt;
        wallHnd.SetProductShape(shape);
    }
    if (update.usage) {
        IFC_MaterialLayerSetUsage_Hnd usage;
        std::uint32_t wallType = kSolidWall;
        wall.MakeLayerSetUsage(usage, builder, wallType);
        wallHnd.SetGenericType(wallType);
        wallHnd.SetLayerInformation(usage);
    }
    if (update.placement != WallPlacementChoice::kKeep) {
        IFC_LocalPlacement_Hnd placement;
        wallHnd.SetLocalPlacement(
            wall.MakeLocalPlacement(placement, builder, storeyPlacement, frame));
    }
    if (update.Changed()) ExportWallConnections(builder, records, i, wallHnd);
    return update;
}

// Whether a host element is linked to the instance, of whatever type.
bool IsClaimed(const IFC_Root_Hnd& handle) {
    std::int32_t type = 0;
    std::uint32_t key = 0;
    return FindElementKeyAnyType(handle, &type, &key);
}

// The host wins a synchronize: an opening of the IfcWall that no host element claims, neither
// itself nor an element that fills it, is marked deleted with what fills it. An opening that
// never became a host element (skipped) stays as it is.
void MarkUnclaimedOpenings(CXExportBuilder& builder, const IFC_Wall_Hnd& wallHnd,
                           const std::unordered_set<const IFC_Instance*>& skipped) {
    for (IFC_IBag<IFC_RelVoidsElem_Hnd> it(wallHnd.GetHasOpenings()); it.HasCurrent(); it.Next()) {
        IFC_RelVoidsElem_Hnd voids;
        it.Current(voids);
        const IFC_OpeningElement_Hnd opening = voids.GetRelatedOpeningElement();
        if (!opening.IsLive() || IsClaimed(opening)) continue;
        if (skipped.count(opening.Instance()) != 0) continue;
        std::vector<IFC_BuildingElement_Hnd> fillings;
        bool claimed = false;
        for (IFC_IBag<IFC_RelFillsElement_Hnd> f(opening.GetHasFillings()); f.HasCurrent();
             f.Next()) {
            IFC_RelFillsElement_Hnd fills;
            f.Current(fills);
            const IFC_BuildingElement_Hnd filling = fills.GetRelatedBuildingElement();
            if (!filling.IsLive()) continue;
            claimed = claimed || IsClaimed(filling);
            fillings.push_back(filling);
        }
        if (claimed) continue;
        MarkObjectDeleted(builder, IFC_Obj_Hnd(opening.Instance()));
        for (const IFC_BuildingElement_Hnd& filling : fillings) {
            MarkObjectDeleted(builder, IFC_Obj_Hnd(filling.Instance()));
        }
    }
}

const bool kWallExporterInstalled = [] {
    InstallElementExporter(WallTypeId(), &ExportWall);
    return true;
}();

}  // namespace

std::int16_t ExportWall(CXExportBuilder& builder, ElemRecords records, std::int32_t i,
                        const IFC_BldgStorey_Hnd& storey, xL<IFC_Obj_Hnd>& storeyObjects) {
    const IFC_LocalPlacement_Hnd storeyPlacement =
        storey.IsLive() ? storey.GetLocalPlacement() : IFC_LocalPlacement_Hnd();
    CXWall wall(records, i, 1, storeyPlacement, LengthUnitFactor, AngleUnitFactor);
    if (wall.IsSimple == 0) return kWallNotExported;
    const IFC_Root_Hnd linked = FindElementHandle(WallTypeId(), GetRecordElemId(records, i));
    IFC_Wall_Hnd wallHnd;
    // The openings of an IfcWall read before are measured on its line as the import read them.
    OpeningWallLine wallLine;
    wallLine.radius = wall.WallRadius;
    // The openings reading the IfcWall skips, taken before this export adds any.
    std::unordered_set<const IFC_Instance*> skipped;
    if (linked.IsKindOf(IFC_Wall_Hnd::kEntityCode)) {
        wallHnd = IFC_Wall_Hnd(linked.Instance());
        for (const IFC_Instance* opening : OpeningsReadingSkips(wallHnd)) skipped.insert(opening);
        CXWall read(wallHnd, 1, wall.lengthFactor, wall.angleFactor);
        read.LowerToStorey(builder.storeyLevel);
        const IFC_LocalPlacement_Hnd filePlacement = wallHnd.GetLocalPlacement();
        const std::optional<WallUpdate> update =
            UpdateWall(wall, builder, records, i, storeyPlacement, wallHnd, read);
        if (!update) return kWallNotExported;
        wallLine = read.OpeningLine(0.0);
        const double fileBody = wallLine.bodyThickness;
        wallLine.keptPlacement = update->KeepsFilePlacement();
        // The line of the wall as written, where the next import reads it.
        const auto writtenLine = [&]() -> std::optional<OpeningWallLine> {
            CXWall written(wallHnd, 1, wall.lengthFactor, wall.angleFactor);
            if (written.FirstPiece() == nullptr) return std::nullopt;
            written.LowerToStorey(builder.storeyLevel);
            return written.OpeningLine(0.0);
        };
        if (update->placement != WallPlacementChoice::kKeep) {
            wallLine.filePlacement = filePlacement;
        }
        if (update->placement == WallPlacementChoice::kOwn) {
            // Written in a frame of its own, the wall's line is where the wall as written has
            // it: the file may have drawn the body anywhere in the placement it replaces.
            if (const std::optional<OpeningWallLine> line = writtenLine()) {
                wallLine.writtenLine = OpeningWallLine::Axis{line->start, line->direction};
            }
        } else if (update->placement == WallPlacementChoice::kKeep && update->shape) {
            // A new shape in the file's placement (a thicker or higher wall) moves the faces the
            // openings are cut from: they are measured on the wall as written, where the next
            // import reads them, so that a hole that stays where it is keeps its records.
            if (const std::optional<OpeningWallLine> line = writtenLine()) {
                wallLine = *line;
                wallLine.keptPlacement = update->KeepsFilePlacement();
            }
        }
        wallLine.bodyFromHostOver = update->bodyFromHost ? fileBody : 0.0;
    } else if (!WriteNewWall(wall, builder, records, i, storeyPlacement, storeyObjects, wallHnd,
                             wallLine)) {
        return kWallNotExported;
    }
    // The openings are placed in the host wall's frame, and written in the frame of the
    // placement the IfcWall has.
    wall.SetPlacementBlock(builder);
    // The openings of the IfcWall left without their door or window, which one of the host's
    // may fill again.
    SpareOpenings spare;
    if (linked.IsSet()) spare = SpareOpenings(wallHnd, skipped);
    wall.ExportWindows(builder, wallHnd, storeyObjects, wallLine, spare);
    wall.ExportDoors(builder, wallHnd, storeyObjects, wallLine, spare);
    if (linked.IsSet()) MarkUnclaimedOpenings(builder, wallHnd, skipped);
    return 0;
}

IFC_MaterialLayerSetUsage_Hnd& CXWall::MakeLayerSetUsage(IFC_MaterialLayerSetUsage_Hnd& usage,
                                                         CXExportBuilder& builder,
                                                         std::uint32_t& wallType) const {
    usage = IFC_MaterialLayerSetUsage_Hnd();
    wallType = kSolidWall;
    if (shapeRepCount < 1) return usage;
    const CWallShapeRep& shapeRep = shapeReps[0];
    char name[kAttributeNameSize] = {};
    GetCompositeOrFillName(shapeRep.compositeIndex, name);
    if (name[0] == '\0') {
        std::snprintf(name, sizeof name, "MissWallFill (%d)",
                      static_cast<int>(shapeRep.compositeIndex));
    }
    const IFC_MaterialLayerSet_Hnd layerSet = SharedLayerSet(
        builder, shapeRep.compositeIndex, name, shapeRep.profileThickness, lengthFactor);
    if (layerSet.GetHasMaterialLayers().Count() > 1) wallType = kLayeredWall;
    // Adding 0 writes an offset of -0 as 0.
    usage = NewMaterialLayerSetUsage(*builder.GetFile(), layerSet,
                                     shapeRep.offsetFromBaseline * lengthFactor + 0.0,
                                     static_cast<std::uint32_t>(shapeRep.layerSense));
    return usage;
}

bool CXWall::GetAreaAndVolume(ElemRecords records, std::int32_t i, double* area, double* volume,
                              double areaFactor, double volumeFactor) const {
    Matrix3x4 identity;
    identity.SetIdentity();
    const CManSolBRep solid(records, i, lengthFactor, identity, false);
    if (!solid.valid || !solid.GetAreaAndVolume(area, volume, areaFactor, volumeFactor)) {
        return false;
    }
    if (*area <= kLengthTolerance || *volume <= kLengthTolerance) return false;
    const WallParams* piece = FirstPiece();
    if (piece == nullptr) return false;
    // The axis length times the thickness that the volume over the largest face gives.
    *area = std::sqrt(SquaredAxisLength(*piece)) *
            ((*volume / volumeFactor) / (*area / areaFactor)) * areaFactor;
    return true;
}

IFC_Wall_Hnd& CXWall::WriteIfcWall(IFC_Wall_Hnd& wallHnd, CXExportBuilder& builder,
                                   const IFC_String& projectId, const IFC_ProductShape_Hnd& shape,
                                   const IFC_LocalPlacement_Hnd& placement,
                                   const IFC_MaterialLayerSetUsage_Hnd& usage, xL<xP>& properties,
                                   std::uint32_t wallType, double area, double volume) const {
    AppendRoundTripProperties(builder, properties);
    wallHnd = NewWall(*builder.GetFile(), projectId, builder.OwnerHistory(), xL<xPT>::Empty(),
                      xL<xOP>::Empty(), properties, placement, shape, IFC_Cost_Hnd(),
                      IFC_ClassificationList_Hnd(), wallType, usage, area, volume);
    return wallHnd;
}

bool CXWall::ExportDoors(CXExportBuilder& builder, const IFC_Wall_Hnd& wallHnd,
                         xL<IFC_Obj_Hnd>& elements, const OpeningWallLine& wallLine,
                         SpareOpenings& spare) {
    for (std::int32_t k = 0; k < doors.Count(); ++k) {
        ExportDoor(doors.GetAt(k), builder, wallHnd, elements, wallLine, &spare);
    }
    return true;
}

bool CXWall::ExportWindows(CXExportBuilder& builder, const IFC_Wall_Hnd& wallHnd,
                           xL<IFC_Obj_Hnd>& elements, const OpeningWallLine& wallLine,
                           SpareOpenings& spare) {
    for (std::int32_t k = 0; k < windows.Count(); ++k) {
        ExportWindow(windows.GetAt(k), builder, wallHnd, elements, wallLine, &spare);
    }
    return true;
}
