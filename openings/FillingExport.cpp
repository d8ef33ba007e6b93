// FillingExport: a wall's door, window or empty hole written to IFC: what the file holds of
// it weighed first (FillingDecision), then the opening, the filling element and their relations
// written, or the instances of an earlier import brought up to date, as the decision says.
#include "openings/FillingExport.h"

#include <algorithm>
#include <optional>

#include "addon/elements/ElementTypeIds.h"
#include "addon/ui/CXOptions.h"
#include "entities/IFC151Creators.gen.h"
#include "entities/IFC151EntityConstants.gen.h"
#include "exchange/export/ElementDigestNotes.h"
#include "exchange/export/ReloadDecision.h"
#include "exchange/file/FI2File.h"
#include "exchange/identity/GlobalId.h"
#include "exchange/registry/CXElementRegistry.h"
#include "exchange/shapes/ShapeItems.h"
#include "geometry/IfcPlacementChain.h"
#include "geometry/ProductShapes.h"
#include "openings/FillingDecision.h"
#include "openings/FillingFrames.h"
#include "openings/FillingKinds.h"
#include "step/values/IFC_AggrIter.h"

namespace filling_export {
namespace {

constexpr std::uint32_t kTrue = IFC_Bool::kTrue;

// Whether the shape holds a representation other than an outline box: a body.
bool HasSolidRepresentation(const IFC_ProductShape_Hnd& shape) {
    bool solid = false;
    WalkShapeItems(shape, [&](const IFC_ShapeRep_Hnd& representation,
                              const IFC_GeometricRepItem_Hnd&, bool) {
        solid = solid || representation.GetRepresentationType() != kBoundingBoxRepresentation;
        return solid ? ItemWalk::kStop : ItemWalk::kNextRepresentation;
    });
    return solid;
}

// Places the leaf as the decision says: left as it is, reparented to the opening or at the
// decision's frame.
void WritePlannedLeaf(CXExportBuilder& builder, const IFC_Product_Hnd& relativeTo,
                      double lengthFactor, const IFC_OpeningElement_Hnd& opening,
                      const IFC_Product_Hnd& element, const FillingDecision& decision) {
    using Leaf = FillingDecision::Leaf;
    if (decision.leaf == Leaf::Reparented) {
        element.SetLocalPlacement(
            builder.NewLocalPlacement(IFC_ObjectWithPlacementSelect(opening),
                                      decision.reparented.GetRelativePlacement()));
    } else if (decision.leaf == Leaf::AtFrame) {
        const IFC_LocalPlacement_Hnd leaf = WritePlannedFrame(
            builder, relativeTo, decision.keptPlacement, lengthFactor, decision.leafFrame);
        if (leaf.IsSet()) element.SetLocalPlacement(leaf);
    }
}

// Carries the opening to the decision's frame, and its leaf as the decision says.
void WriteCarry(CXExportBuilder& builder, const IFC_Product_Hnd& relativeTo, double lengthFactor,
                const IFC_OpeningElement_Hnd& opening, const IFC_Product_Hnd& element,
                const FillingDecision& decision) {
    opening.SetLocalPlacement(WritePlannedFrame(builder, relativeTo, decision.keptPlacement,
                                                lengthFactor, decision.opening));
    WritePlannedLeaf(builder, relativeTo, lengthFactor, opening, element, decision);
}

// The leaf placement written for a weighing that the decision then did not take: it, its
// frame and its origin, which nothing else refers to, are not written.
void DiscardLeafPlacement(const IFC_LocalPlacement_Hnd& placement) {
    if (!placement.IsLive()) return;
    const IFC_Hnd axes = placement.GetRelativePlacement().Reference();
    if (IsKind(axes, kIfcAxis2Placement3D)) {
        const IFC_CartesianPoint_Hnd origin = IFC_Axis2Placement3D_Hnd(axes.Instance()).GetLocation();
        if (origin.IsLive()) IFC_Hnd(origin.Instance()).MarkDeleted();
        IFC_Hnd(axes.Instance()).MarkDeleted();
    }
    IFC_Hnd(placement.Instance()).MarkDeleted();
}

// A box shape written for a leaf frame that the decision then did not take: it, its
// representations with their contexts, and their boxes with their corners (the builder's shared
// origin left), which nothing else refers to, are not written.
void DiscardBoxShape(CXExportBuilder& builder, const IFC_ProductShape_Hnd& shape) {
    if (!shape.IsLive()) return;
    const IFC_CartesianPoint_Hnd origin = builder.NewPoint(0.0, 0.0, 0.0);
    for (IFC_IList<IFC_ShapeRep_Hnd> it(shape.GetShapeRepresentations()); it.HasCurrent();
         it.Next()) {
        IFC_ShapeRep_Hnd representation;
        it.Current(representation);
        if (!representation.IsLive()) continue;
        for (IFC_ISet<IFC_GeometricRepItem_Hnd> items(representation.GetItems()); items.HasCurrent();
             items.Next()) {
            IFC_GeometricRepItem_Hnd item;
            items.Current(item);
            if (!IsKind(item, kIfcBoundingBox)) continue;
            const IFC_CartesianPoint_Hnd corner = IFC_BoundingBox_Hnd(item.Instance()).GetCorner();
            if (corner.IsLive() && corner.Instance() != origin.Instance()) {
                IFC_Hnd(corner.Instance()).MarkDeleted();
            }
            IFC_Hnd(item.Instance()).MarkDeleted();
        }
        const IFC_RepresentationContext_Hnd context = representation.GetContextOfItems();
        if (context.IsLive()) IFC_Hnd(context.Instance()).MarkDeleted();
        IFC_Hnd(representation.Instance()).MarkDeleted();
    }
    IFC_Hnd(shape.Instance()).MarkDeleted();
}

// The opening takes the shape of the host's: its own sized anew where it has the form the save
// writes (resize), so that it keeps its records, else one written anew.
template <class Kind>
void ShapeOpening(const typename Kind::Filling& filling, CXExportBuilder& builder,
                  const IFC_OpeningElement_Hnd& opening, bool resize) {
    const double f = filling.lengthFactor;
    if (resize) {
        ResizeOpeningShape(opening.GetProductShape(), filling.width * f, filling.height * f,
                           filling.placement.depth * f);
        return;
    }
    opening.SetProductShape(
        WriteOpeningShape(filling.placement, builder, f, Kind::kDescriptor, filling.outline));
}

// The opening takes the host's shape, its own sized anew where that serves.
template <class Kind>
void ShapeHeldOpening(const typename Kind::Filling& filling, CXExportBuilder& builder,
                      const IFC_OpeningElement_Hnd& opening) {
    ShapeOpening<Kind>(filling, builder, opening,
                       OpeningShapeTakesHostSize(opening.GetProductShape(), filling.placement,
                                                 filling.outline.Count(), filling.lengthFactor));
}

// The leaf's body written anew from the host in the frame of the placement it now has, as a new
// element's is: a body the file gave the leaf is drawn in the frame of the placement it was
// kept with and goes with it. A leaf the file gave a body keeps one, the host's, without the
// body option too; one without stays so unless the option asks for bodies. reshaped is the
// opening whose profile takes the body's outline, unset when the opening keeps the file's shape.
// A leaf whose decision keeps its body (its size the host's, its new placement the file's moved
// rigidly to the host's leaf frame) keeps the file's body where that is a solid, not only an
// outline box. Where the host has no body of its own for the leaf, its box is written as one.
template <class Kind>
void ShapeLeafAnew(const typename Kind::Filling& filling, CXExportBuilder& builder,
                   const typename Kind::Element& element, const IFC_OpeningElement_Hnd& reshaped,
                   bool keepFileBody, double leafEdge = 0.0) {
    if (keepFileBody && HasSolidRepresentation(element.GetProductShape())) return;
    const SavedFlags saved(builder, Kind::kShapeFlag, Kind::kBodyFlag);
    if (GetOptionDoorWindowBrep() || element.GetProductShape().IsLive()) {
        builder.flags[Kind::kShapeFlag] = 1;
        builder.flags[Kind::kBodyFlag] = 1;
    }
    IFC_ProductShape_Hnd shape;
    if (builder.flags[Kind::kShapeFlag] != 0) {
        const P3Vector edge(leafEdge * filling.lengthFactor, 0.0, 0.0);
        shape = WriteBoxShape(filling.placement, builder, filling.lengthFactor, Kind::kDescriptor,
                              edge);
        if (!ExportBody(filling, Kind::Type(), builder.flags[Kind::kBodyFlag] != 0, builder,
                        shape, PlacementToLocalTran(element.GetLocalPlacement()), reshaped)) {
            AddLeafBoxBody(filling.placement, builder, filling.lengthFactor, Kind::kDescriptor,
                           shape, edge);
        }
    }
    element.SetProductShape(shape);
}

// Brings the instances of an imported element up to date as the decision says: a new size
// rewrites the nominal width and height; a carry moves the opening (and the leaf); a kept
// opening's leaf planned elsewhere is placed there; a rewrite gives the opening a new placement
// and shape and the leaf a new placement in it, and, for a changed reveal, side or part, new
// property sets.
template <class Kind>
void UpdateExisting(typename Kind::Filling& filling, CXExportBuilder& builder,
                    const IFC_Product_Hnd& relativeTo, const IFC_OpeningElement_Hnd& opening,
                    const typename Kind::Element& element, const FillingDecision& decision) {
    const double f = filling.lengthFactor;
    if (decision.resized) {
        SetCommonPropertyValue(builder, Kind::CommonTable(), element, "NominalHeight",
                               filling.height * f);
        SetCommonPropertyValue(builder, Kind::CommonTable(), element, "NominalWidth",
                               filling.width * f);
    }
    if (decision.road == FillingRoad::Carry && decision.bodyInPlacement) {
        ShiftOpeningBody(builder, opening, decision.bodyShift);
    } else if (decision.road == FillingRoad::Carry) {
        WriteCarry(builder, relativeTo, f, opening, IFC_Product_Hnd(element.Instance()), decision);
    } else if (decision.road == FillingRoad::Keep) {
        WritePlannedLeaf(builder, relativeTo, f, opening, IFC_Product_Hnd(element.Instance()),
                         decision);
    }
    if (decision.road != FillingRoad::Rewrite) {
        // A leaf set where the host frames it leaves its body's frame behind; one carried with
        // its opening, or reparented to it, moves rigidly with its body.
        if (decision.leaf == FillingDecision::Leaf::AtFrame && decision.leafAtHostFrame) {
            ShapeLeafAnew<Kind>(filling, builder, element, IFC_OpeningElement_Hnd(),
                                decision.leafKeepsBody, decision.leafEdge);
        }
        return;
    }
    opening.SetGenericType(kOpeningType);
    opening.SetLocalPlacement(
        MakeOpeningPlacement(filling, builder, relativeTo, decision.keptPlacement));
    ShapeOpening<Kind>(filling, builder, opening, decision.resizeShape);
    // A leaf placed apart from the opening, already where it belongs, stays as the file has it.
    if (decision.leaf == FillingDecision::Leaf::InOpening) {
        element.SetLocalPlacement(WriteLeafPlacement(builder, opening, decision.leafInOpening));
        ShapeLeafAnew<Kind>(filling, builder, element, opening, decision.leafKeepsBody);
    }
    if (!decision.newSets) return;
    xL<xPT> typeDefinitions = xL<xPT>::Empty();
    xL<xOP> occurrenceSets = xL<xOP>::Empty();
    WriteFillingSets<Kind>(filling, builder, typeDefinitions, occurrenceSets);
    element.SetTypeDefinitions(typeDefinitions);
    element.SetOccurrenceProperties(occurrenceSets);
}

// What a reload decides for the door, window or hole the host holds as the open made it
// (DecideReload). A Write the comparisons of values can see (the other file moved it, or changed
// what it stands with) goes by them, which bring a leaf the host holds as the open made it back
// to the frame the open read it in.
CXReloadDecision FillingReloadDecision(const CXExportBuilder& builder, const CXFilling& filling) {
    if (filling.openedGlobalId[0] == '\0') return {};
    return DecideReload(builder, filling.openedGlobalId, filling.asOpened);
}

// What a reload decides for the opening a door or window the host holds as the open made it
// fills: WritesAll where the other file changed its records where the comparisons of values do
// not look (its depth, its place across the wall).
CXReloadDecision OpeningReloadDecision(const CXExportBuilder& builder, const CXFilling& filling,
                                       const IFC_OpeningElement_Hnd& opening) {
    if (!opening.IsLive()) return {};
    const IFC_String id = opening.GetProjectId();
    if (!id.IsSet()) return {};
    return DecideReload(builder, id.Text(), filling.asOpened);
}

// While it lives, the builder writes the element it is given as the host has it
// (CXExportBuilder::writesFromHost), or, not set, decides by the comparisons of values.
class FromHostScope {
public:
    FromHostScope(CXExportBuilder& builder, bool fromHost)
        : builder_(builder), saved_(builder.writesFromHost) {
        builder_.writesFromHost = fromHost;
    }
    FromHostScope(const FromHostScope&) = delete;
    FromHostScope& operator=(const FromHostScope&) = delete;
    ~FromHostScope() { builder_.writesFromHost = saved_; }

private:
    CXExportBuilder& builder_;
    bool saved_;
};

// An imported element that still fills an opening is brought up to date; true when it was
// imported (nothing more is written for it then).
template <class Kind>
bool ExportImported(typename Kind::Filling& filling, CXExportBuilder& builder,
                    const IFC_Wall_Hnd& wall, const OpeningWallLine& wallLine) {
    if (!IsKind(filling.registeredHandle, Kind::kEntity)) return false;
    const typename Kind::Element element(filling.registeredHandle.Instance());
    IFC_RelFillsElement_Hnd fills;
    for (IFC_ISet<IFC_RelFillsElement_Hnd> it(element.GetFillsVoids()); it.HasCurrent();
         it.Next()) {
        it.Current(fills);
        break;
    }
    if (!fills.IsLive()) return true;
    const IFC_OpeningElement_Hnd opening = fills.GetRelatingOpeningElement();
    if (!opening.IsLive()) return true;
    OpeningWallLine line = HostFacedLine(filling, builder, wallLine);
    line.thickness = ReadBackThickness(wallLine, filling.wallThickness);
    // Read back with the wall where the file has it, as the import read them.
    FilePlacementScope filePlaced(wall, wallLine.filePlacement);
    const typename Kind::Filling readBack = ReadBack<Kind>(filling, opening, element, line);
    FileOpeningFrames frames =
        ReadFileOpeningFrames(filePlaced, opening, element.GetLocalPlacement(),
                              wallLine.filePlacement, filling.lengthFactor);
    TakeFileFaces(line, filling.lengthFactor, &frames);
    // On a reload, an element the host holds as the open made it keeps the element and opening
    // the other file holds as the opened one did, and is written as the host has it where that
    // file changed them. The opening's answer, and the wall's where it writes anew the body the
    // other file cut the opening through face to face, carry to the leaf.
    const CXReloadDecision openingReload = OpeningReloadDecision(builder, filling, opening);
    const bool cutThroughWallAnew =
        wallLine.bodyFromHostOver > 0.0 &&
        !Differs(readBack.placement.depth, wallLine.bodyFromHostOver);
    const CXReloadDecision reload = CarriedDecision(FillingReloadDecision(builder, filling),
                                                    openingReload, cutThroughWallAnew);
    if (reload.Keeps()) {
        FillingDecision kept;
        kept.road = FillingRoad::Keep;
        kept.keptPlacement = wallLine.keptPlacement;
        Kind::Update(filling, builder, IFC_Product_Hnd(wall.Instance()), opening, element, kept);
        return true;
    }
    // A leaf whose body the other file changed is written as the host has it, with its
    // opening where that file changed the opening's records too; an opening changed where the
    // comparisons do not look is written anew.
    const IFC_Product_Hnd wallProduct(wall.Instance());
    const bool openingEdited = openingReload.WritesAll();
    FillingDecision decision;
    if (reload.WritesAll() && openingEdited) {
        decision = DecideWrittenAsHost<Kind>(filling, readBack, wallLine.keptPlacement);
    } else {
        decision = DecideImported<Kind>(filling, builder, wallProduct, opening, element, readBack,
                                        wallLine.keptPlacement, frames, &line, openingEdited);
        if (reload.WritesAll()) {
            FrameLeafAnewAsHost<Kind>(filling, builder, wallProduct, readBack, &decision);
        }
    }
    // A leaf framed where the host frames it, at the edge of a hole wider than it, has its body
    // written anew from its own edge.
    if (decision.leaf == FillingDecision::Leaf::AtFrame && decision.leafAtHostFrame) {
        decision.leafEdge = LeafEdgeInHole<Kind>(filling, readBack);
    }
    Kind::Update(filling, builder, wallProduct, opening, element, decision);
    if (reload.Writes()) {
        WriteLive(builder, IFC_Root_Hnd(element.Instance()));
        WriteLive(builder, IFC_Root_Hnd(opening.Instance()));
    }
    return true;
}

template <class Kind>
bool ExportFilling(typename Kind::Filling& filling, CXExportBuilder& builder,
                   const IFC_Wall_Hnd& wall, xL<IFC_Obj_Hnd>& elements,
                   const OpeningWallLine& wallLine, SpareOpenings* spare) {
    // What the wall's reload decided is the wall's: the door or window has a verdict of its own.
    const FromHostScope ownVerdict(builder, false);
    if (ExportImported<Kind>(filling, builder, wall, wallLine)) return true;
    const double f = filling.lengthFactor;
    const IFC_Product_Hnd wallProduct(wall.Instance());
    IFC_OpeningElement_Hnd opening;
    bool spareTaken = false;
    double holeWidth = filling.width;
    if (IsKind(filling.registeredHandle, kIfcOpeningElement)) {
        opening = IFC_OpeningElement_Hnd(filling.registeredHandle.Instance());
    } else if (IsKind(filling.openingHandle, kIfcOpeningElement)) {
        opening = filling.openingHandle;
    } else if (filling.emptyHole == 0 && spare != nullptr) {
        // A door or window the file lost fills the opening it left at its place, which keeps
        // its instance: it holds the filling as the import reads it.
        opening = spare->Take(filling, HostFacedLine(filling, builder, wallLine),
                              Kind::WritesSizeInSet(filling), &holeWidth);
        spareTaken = opening.IsSet();
    }
    const bool newOpening = !opening.IsSet();
    // What the file holds is weighed first: the opening, and for the opening a lost door or
    // window left, taken as a hole as wide as it, the leaf framed in it once the element is made.
    FillingDecision plan;
    plan.keptPlacement = wallLine.keptPlacement;
    FileOpeningFrames frames;
    FillingFacts facts;
    if (!newOpening && spareTaken) {
        CXOpening hole(filling);
        hole.position.x -= std::max(0.0, (holeWidth - filling.width) / 2.0);
        hole.width = holeWidth;
        facts = DecideHeldOpening(hole, builder, wall, opening, wallLine, true, &plan, &frames);
    } else if (!newOpening) {
        const CXReloadDecision reload = IsKind(filling.registeredHandle, kIfcOpeningElement)
                                            ? FillingReloadDecision(builder, filling)
                                            : CXReloadDecision();
        if (reload.Writes()) WriteLive(builder, IFC_Root_Hnd(opening.Instance()));
        if (!reload.Keeps() && !reload.WritesAll()) {
            facts = DecideHeldOpening(filling, builder, wall, opening, wallLine, false, &plan,
                                      &frames);
        } else if (reload.Keeps()) {
            // A hole the host holds as the open made it, and the other file as the opened one
            // did: kept as that file holds it.
            facts.held = true;
        } else {
            // Changed where the comparisons do not look (its depth, its place across the wall):
            // cut anew where the host has it, unless they find a change of their own.
            facts = DecideHeldOpening(filling, builder, wall, opening, wallLine, false, &plan,
                                      &frames);
            if (!facts.changed) {
                facts.changed = true;
                facts.movable = false;
            }
        }
    }
    const FillingRoad openingRoad = ChooseRoad(facts);
    const bool openingChanged = openingRoad == FillingRoad::Rewrite;
    const bool keptSpare = spareTaken && !openingChanged;
    // A kept spare opening is carried once its leaf is known to read there as the host's.
    if (openingRoad == FillingRoad::Carry && !spareTaken) {
        WriteCarry(builder, wallProduct, f, opening, IFC_Product_Hnd(), plan);
    }
    const IFC_LocalPlacement_Hnd openingPlacement =
        newOpening || openingChanged
            ? MakeOpeningPlacement(filling, builder, wallProduct, wallLine.keptPlacement)
            : opening.GetLocalPlacement();
    xL<xPT> typeDefinitions = xL<xPT>::Empty();
    xL<xOP> occurrenceSets = xL<xOP>::Empty();
    xL<xP> extendedSets = xL<xP>::Empty();

    const SavedFlags saved(builder, Kind::kShapeFlag, Kind::kBodyFlag);
    if (filling.emptyHole == 0) {
        WriteFillingSets<Kind>(filling, builder, typeDefinitions, occurrenceSets);
        if (GetOptionDoorWindowBrep()) {
            builder.flags[Kind::kShapeFlag] = 1;
            builder.flags[Kind::kBodyFlag] = 1;
        }
    }

    if (newOpening) {
        const IFC_ProductShape_Hnd shape =
            WriteOpeningShape(filling.placement, builder, f, Kind::kDescriptor, filling.outline);
        // An empty hole is the opening itself: the opening keeps the hole's identity.
        const IFC_String openingId =
            filling.emptyHole != 0 ? IFC_StringOf(filling.fillingGlobalId) : NewGlobalId();
        opening = builder.NewOpeningElement(
            openingId, builder.OwnerHistory(), xL<xPT>::Empty(), xL<xOP>::Empty(), xL<xP>::Empty(),
            openingPlacement, shape, IFC_Cost_Hnd(), IFC_ClassificationList_Hnd(), kOpeningType);
        builder.NewRelVoidsElement(NewGlobalId(), builder.OwnerHistory(), xL<xP>::Empty(), kTrue,
                                   kTrue, IFC_BuildingElement_Hnd(wall.Instance()), opening);
        elements.Add(IFC_Obj_Hnd(opening.Instance()));
    } else if (openingChanged || !opening.GetProductShape().IsLive()) {
        // The shape is written with the placement it is measured from: a shape of another
        // writer may hold the opening's place in its own solid.
        opening.SetGenericType(kOpeningType);
        opening.SetLocalPlacement(openingPlacement);
        ShapeHeldOpening<Kind>(filling, builder, opening);
        opening.SetProductCost(IFC_Cost_Hnd());
        opening.SetClassification(IFC_ClassificationList_Hnd());
    }

    if (filling.emptyHole != 0) {
        if (newOpening) {
            AddElementLink(filling.hostElementId, OpeningTypeId(),
                           IFC_Root_Hnd(opening.Instance()));
        }
        return true;
    }

    // A filling whose set narrows it stands in the middle of the spare hole it takes, unless the
    // hole is cut anew as the host has it; in a kept spare opening its leaf is framed from the
    // host's opening, in the frame of the kept one (as carried with the wall).
    const double margin = keptSpare ? std::max(0.0, (holeWidth - filling.width) / 2.0) : 0.0;
    LeafFrame leaf = LeafFrameInOpening(filling, filling.sideFlag, false, margin);
    LocalTran kept;
    if (keptSpare) {
        kept = openingRoad == FillingRoad::Carry
                   ? WorldOfPlannedFrame(builder, wallProduct, wallLine.keptPlacement, f,
                                         plan.opening)
                   : PlacementToLocalTran(opening.GetLocalPlacement());
        leaf = LeafFrameInKeptOpening(filling, builder, kept, leaf);
    }
    const bool bodied = builder.flags[Kind::kShapeFlag] != 0;
    // The leaf of a kept spare opening without a body of its own is placed once weighed; a
    // body is written in the leaf's frame, which the element's read-back then goes by.
    const bool weighLeafFirst = keptSpare && !bodied;
    IFC_LocalPlacement_Hnd placement;
    if (!weighLeafFirst) placement = WriteLeafPlacement(builder, opening, leaf);
    // A leaf framed at the edge of a kept hole wider than it has its box drawn from its own edge,
    // half the difference along the leaf: it stands where the host has it, as a save that writes
    // it anew in a hole of its own width puts it.
    const P3Vector boxShift(margin * f, 0.0, 0.0);
    IFC_ProductShape_Hnd shape;
    bool bodyWritten = false;
    if (bodied) shape = WriteBoxShape(filling.placement, builder, f, Kind::kDescriptor, boxShift);
    WriteHostParamsPsets(filling, builder, extendedSets, Kind::Type());
    if (bodied) {
        // The leaf's frame: in a spare opening yet to be carried, where the carry takes it.
        const LocalTran leafFrame = keptSpare && openingRoad == FillingRoad::Carry
                                        ? WorldOfFrameIn(kept, leaf)
                                        : PlacementToLocalTran(placement);
        bodyWritten = ExportBody(filling, Kind::Type(), builder.flags[Kind::kBodyFlag] != 0,
                                 builder, shape, leafFrame, opening);
    }
    const typename Kind::Element element = Kind::NewElement(
        builder, filling, typeDefinitions, occurrenceSets, extendedSets, placement, shape);
    elements.Add(IFC_Obj_Hnd(element.Instance()));
    AddElementLink(filling.hostElementId, Kind::Type(), IFC_Root_Hnd(element.Instance()));
    NewRelFillsElement(*builder.GetFile(), NewGlobalId(), builder.OwnerHistory(), xL<xP>::Empty(),
                       kTrue, kTrue, opening, IFC_BuildingElement_Hnd(element.Instance()));
    if (!keptSpare) return true;
    // A leaf that the import would read with another reveal or side in the kept opening (one
    // cut from the other face, or beginning elsewhere across the wall) is framed in the kept
    // opening's own extrusion, as a file frames it there, when it has no body of its own; where
    // no frame reads as the host's element, the opening is placed and shaped as the host cuts
    // it, in the same place, and the leaf placed in it: the opening keeps its identity. An
    // opening carried with the wall is read where the file has it.
    const OpeningWallLine line = HostFacedLine(filling, builder, wallLine);
    const LocalTran readFrame = openingRoad == FillingRoad::Carry
                                    ? frames.opening
                                    : PlacementToLocalTran(opening.GetLocalPlacement());
    const std::optional<LeafFrame> framed =
        FrameLeafInKeptOpening<Kind>(filling, opening, element, line, readFrame, leaf, bodied);
    facts.leafFits = framed.has_value();
    if (ChooseRoad(facts) != FillingRoad::Rewrite) {
        if (openingRoad == FillingRoad::Carry) {
            WriteCarry(builder, wallProduct, f, opening, IFC_Product_Hnd(), plan);
        }
        if (weighLeafFirst) element.SetLocalPlacement(WriteLeafPlacement(builder, opening, *framed));
        return true;
    }
    opening.SetLocalPlacement(
        MakeOpeningPlacement(filling, builder, wallProduct, wallLine.keptPlacement));
    ShapeHeldOpening<Kind>(filling, builder, opening);
    DiscardLeafPlacement(placement);
    element.SetLocalPlacement(WriteLeafPlacement(
        builder, opening, LeafFrameInOpening(filling, filling.sideFlag, false, 0.0)));
    if (bodied && margin > 0.0 && !bodyWritten) {
        // Its box was drawn from its own edge in the frame at the kept hole's edge: drawn anew
        // in the frame at its own edge.
        DiscardBoxShape(builder, shape);
        element.SetProductShape(WriteBoxShape(filling.placement, builder, f, Kind::kDescriptor));
    }
    return true;
}

}  // namespace

}  // namespace filling_export

using filling_export::DoorKind;
using filling_export::IsKind;
using filling_export::WindowKind;

bool ExportDoor(CXDoor& door, CXExportBuilder& builder, const IFC_Wall_Hnd& wall,
                xL<IFC_Obj_Hnd>& elements, const OpeningWallLine& wallLine, SpareOpenings* spare) {
    return filling_export::ExportFilling<DoorKind>(door, builder, wall, elements, wallLine, spare);
}

bool ExportWindow(CXWindow& window, CXExportBuilder& builder, const IFC_Wall_Hnd& wall,
                  xL<IFC_Obj_Hnd>& elements, const OpeningWallLine& wallLine,
                  SpareOpenings* spare) {
    return filling_export::ExportFilling<WindowKind>(window, builder, wall, elements, wallLine,
                                                     spare);
}

IFC_LocalPlacement_Hnd MakeOpeningPlacement(const CXOpening& opening, CXExportBuilder& builder,
                                            const IFC_Product_Hnd& relativeTo, bool keptPlacement) {
    const CXOpeningPlacement& placement = opening.placement;
    const filling_export::PlannedFrame frame{filling_export::PlannedFrame::Space::HostWall,
                                             placement.position * opening.lengthFactor,
                                             placement.direction, placement.xAxis};
    return filling_export::WritePlannedFrame(builder, relativeTo, keptPlacement,
                                             opening.lengthFactor, frame);
}

void UpdateExistingDoor(CXDoor& door, CXExportBuilder& builder, const IFC_Product_Hnd& relativeTo,
                        const IFC_OpeningElement_Hnd& opening, const IFC_Door_Hnd& ifcDoor,
                        const filling_export::FillingDecision& decision) {
    filling_export::UpdateExisting<DoorKind>(door, builder, relativeTo, opening, ifcDoor,
                                             decision);
}

void UpdateExistingWindow(CXWindow& window, CXExportBuilder& builder,
                          const IFC_Product_Hnd& relativeTo, const IFC_OpeningElement_Hnd& opening,
                          const IFC_Window_Hnd& ifcWindow,
                          const filling_export::FillingDecision& decision) {
    filling_export::UpdateExisting<WindowKind>(window, builder, relativeTo, opening, ifcWindow,
                                               decision);
}

bool SetCommonPropertyValue(CXExportBuilder& builder, const PsetTableRow* table,
                            const IFC_Obj_Hnd& element, const char* propertyName, double value) {
    const PsetTableRow* row = table;
    bool named = false;
    for (; row->kind != PsetRowKind::End && row->kind != PsetRowKind::NestedSet; ++row) {
        named = named || IsSameNoCase(row->ifcName, propertyName);
    }
    if (!named || row->kind != PsetRowKind::NestedSet) return false;
    xPT typeDefinition;
    element.GetTypeDefinitions().GetAt(typeDefinition, 0);
    if (!typeDefinition.IsLive()) return false;
    const char* setName = row->ifcName;
    FI2File& file = *builder.GetFile();
    IFC_MeasureValue measure;
    measure.InitPositiveLengthMeasureCell(value);

    bool found = false;
    for (IFC_IList<xOP> sets(element.GetOccurrenceProperties()); sets.HasCurrent(); sets.Next()) {
        xOP occurrence;
        sets.Current(occurrence);
        if (!occurrence.IsLive()) continue;
        for (IFC_IList<IFC_Property_Hnd> members(occurrence.GetHasProperties());
             members.HasCurrent(); members.Next()) {
            IFC_Property_Hnd member;
            members.Current(member);
            if (!IsKind(member, kIfcPropertySet)) continue;
            const xP set(member.Instance());
            const IFC_String name = set.GetDescriptor();
            if (!name.IsSet() || !IsSameNoCase(name.Text(), setName)) continue;
            found = true;
            bool set_ = false;
            xL<IFC_Property_Hnd> properties = set.GetHasProperties();
            for (IFC_IList<IFC_Property_Hnd> it(properties); it.HasCurrent(); it.Next()) {
                IFC_Property_Hnd property;
                it.Current(property);
                if (!IsKind(property, kIfcSimpleProperty)) continue;
                const IFC_SimpleProperty_Hnd simple(property.Instance());
                const IFC_String descriptor = simple.GetDescriptor();
                if (descriptor.IsSet() && IsSameNoCase(descriptor.Text(), propertyName)) {
                    simple.SetValueComponent(measure);
                    set_ = true;
                    break;
                }
            }
            if (!set_) {
                properties.Add(NewSimpleProperty(file, IFC_StringOf(propertyName), measure));
                set.SetHasProperties(properties);
            }
        }
    }
    if (!found) {
        const xP set = NewPropertySet(
            file, NewGlobalId(), IFC_StringOf(setName),
            xL<IFC_Property_Hnd>{NewSimpleProperty(file, IFC_StringOf(propertyName), measure)});
        xL<xOP> occurrences = element.GetOccurrenceProperties();
        occurrences.Add(NewOccurrencePropertySet(file, NewGlobalId(),
                                                 typeDefinition.GetTypeDefName(),
                                                 xL<IFC_Property_Hnd>{set}, typeDefinition));
        element.SetOccurrenceProperties(occurrences);
    }
    return true;
}

