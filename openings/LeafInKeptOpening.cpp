// LeafInKeptOpening: where a save frames the leaf of a door or window the file lost, in the
// opening it left, which the save keeps.
#include "openings/FillingDecision.h"

#include <cmath>

#include "openings/FillingKinds.h"

namespace filling_export {

template <class Kind>
std::optional<LeafFrame> FrameLeafInKeptOpening(const typename Kind::Filling& filling,
                                                const IFC_OpeningElement_Hnd& opening,
                                                const typename Kind::Element& element,
                                                const OpeningWallLine& line,
                                                const LocalTran& openingFrame,
                                                const LeafFrame& inKept, bool bodied) {
    const double f = filling.lengthFactor;
    OpeningWallLine framed = line;
    framed.openingFrame = openingFrame;
    const auto readAt = [&](const LeafFrame& leaf) {
        framed.leafFrame = WorldOfFrameIn(openingFrame, leaf);
        return ReadBack<Kind>(filling, opening, element, framed);
    };
    const typename Kind::Filling first = readAt(inKept);
    if (first.sideFlag == filling.sideFlag && !Differs(first.reveal, filling.reveal)) {
        return inKept;
    }
    // A leaf with a body of its own is not framed elsewhere: its body stands in that frame.
    if (bodied) return std::nullopt;
    const CXOpeningPlacement& kept = first.placement;
    const P3Vector through = kept.segmentAxis.Normalized();
    const P3Vector along = kept.segmentReference.Normalized();
    const P3Vector up = Cross(through, along);
    // Through the wall and along it level, the leaf upright: checked in the world, since the
    // opening's own placement may turn the extrusion's frame.
    if (std::fabs(filling.placement.arcAngle) >= kArcAngleTolerance || first.valid != 1 ||
        !openingFrame.IsValid() || std::fabs(Dot(through, along)) > kDirectionTolerance ||
        std::fabs(openingFrame.TransformDirection(through).z) > kDirectionTolerance ||
        std::fabs(openingFrame.TransformDirection(along).z) > kDirectionTolerance ||
        openingFrame.TransformDirection(up).z < 1.0 - kDirectionTolerance) {
        return std::nullopt;
    }
    const auto readsAsHost = [&](const typename Kind::Filling& readBack) {
        return readBack.sideFlag == filling.sideFlag && !Differs(readBack.reveal, filling.reveal) &&
               !Differs(readBack.position.x, filling.position.x) &&
               !Differs(readBack.position.z, filling.position.z);
    };
    for (const bool turned : {false, true}) {
        const P3Vector start =
            kept.segmentOrigin * f + (turned ? along * (first.width * f) : P3Vector());
        // The reveal read changes with the depth of the leaf one for one, up or down: the leaf
        // at the start gives the miss, and the leaf moved by it either way is weighed.
        double miss = 0.0;
        for (const double depth : {0.0, 1.0, -1.0}) {
            if (depth != 0.0 && !Differs(miss, 0.0)) break;
            LeafFrame leaf;
            leaf.origin = start + through * (depth * miss * f);
            leaf.xAxis = turned ? along * -1.0 : along;
            leaf.zAxis = up;
            const typename Kind::Filling readBack = readAt(leaf);
            if (readsAsHost(readBack)) return leaf;
            if (depth == 0.0) miss = filling.reveal - readBack.reveal;
        }
    }
    return std::nullopt;
}

template std::optional<LeafFrame> FrameLeafInKeptOpening<DoorKind>(
    const CXDoor&, const IFC_OpeningElement_Hnd&, const IFC_Door_Hnd&, const OpeningWallLine&,
    const LocalTran&, const LeafFrame&, bool);
template std::optional<LeafFrame> FrameLeafInKeptOpening<WindowKind>(
    const CXWindow&, const IFC_OpeningElement_Hnd&, const IFC_Window_Hnd&,
    const OpeningWallLine&, const LocalTran&, const LeafFrame&, bool);

}  // namespace filling_export
