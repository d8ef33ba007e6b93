// FillingHeldOpening: how an opening the file holds without an element of an earlier import in
// it weighs against the host's hole.
#include "openings/FillingDecision.h"

#include <algorithm>
#include <cmath>

#include "exchange/shapes/ShapeItems.h"
#include "geometry/IfcPlacementChain.h"
#include "geometry/LocalPlace.h"
#include "geometry/ProductShapes.h"
#include "geometry/SameValue.h"
#include "openings/FillingExport.h"
#include "openings/FillingKinds.h"
#include "openings/OpenedLeaf.h"
#include "step/values/Tolerances.h"
#include "openings/FillingDecisionSteps.h"

namespace filling_export {

HeldOpening ReadHeldOpening(const CXOpening& hole, CXExportBuilder& builder,
                            const IFC_Wall_Hnd& wall, const IFC_OpeningElement_Hnd& opening,
                            const OpeningWallLine& wallLine) {
    OpeningWallLine line = HostFacedLine(hole, builder, wallLine);
    line.thickness = ReadBackThickness(wallLine, hole.wallThickness);
    // The opening is read while its wall stands as the file has it; reading the frames puts
    // the wall's written placement back.
    FilePlacementScope filePlaced(wall, wallLine.filePlacement);
    HeldOpening held{CXOpening(opening, IFC_LocalPlacement_Hnd(), line, 0.0, 0.0, hole.lengthFactor,
                               hole.angleFactor),
                     ReadFileOpeningFrames(filePlaced, opening, IFC_LocalPlacement_Hnd(),
                                           wallLine.filePlacement, hole.lengthFactor)};
    TakeFileFaces(line, hole.lengthFactor, &held.frames);
    return held;
}

FillingFacts WeighHeldOpening(const CXOpening& hole, const IFC_OpeningElement_Hnd& opening,
                              const HeldOpening& held, bool spare) {
    FillingFacts facts;
    facts.held = true;
    if (spare) {
        facts.changed = held.frames.displaced;
        facts.movable = true;
        return facts;
    }
    facts.changed = !SameOpening(hole, held.readBack) || held.frames.displaced;
    facts.resized = Changed(hole, held.readBack, hole.width, held.readBack.width) ||
                    Changed(hole, held.readBack, hole.height, held.readBack.height);
    facts.movable = hole.emptyHole != 0 && opening.GetProductShape().IsLive();
    return facts;
}

FillingFacts DecideHeldOpening(const CXOpening& hole, CXExportBuilder& builder,
                               const IFC_Wall_Hnd& wall, const IFC_OpeningElement_Hnd& opening,
                               const OpeningWallLine& wallLine, bool spare, FillingDecision* plan,
                               FileOpeningFrames* frames) {
    plan->keptPlacement = wallLine.keptPlacement;
    // The opening a lost door or window left stays where it is unless the wall's new placement
    // carries it away.
    if (spare && !wallLine.filePlacement.IsSet()) {
        FillingFacts facts;
        facts.held = true;
        return facts;
    }
    const HeldOpening held = ReadHeldOpening(hole, builder, wall, opening, wallLine);
    FillingFacts facts = WeighHeldOpening(hole, opening, held, spare);
    if (facts.changed && facts.movable && !facts.resized) {
        facts.motion = PlanCarry(hole, builder, IFC_Product_Hnd(wall.Instance()), held.readBack,
                                 held.frames, wallLine.keptPlacement, plan);
        if (facts.motion == FillingFacts::Motion::Moved && !spare &&
            std::fabs(hole.placement.arcAngle) >= kArcAngleTolerance) {
            SlideHeldCarryToHostPlace(hole, builder, wall, opening, wallLine, held.frames, plan);
        }
    }
    *frames = held.frames;
    return facts;
}

}  // namespace filling_export
