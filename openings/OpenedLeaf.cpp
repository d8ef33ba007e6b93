// OpenedLeaf: a leaf a save leaves or plans, weighed against the frame the open read it in.
#include "openings/OpenedLeaf.h"

#include <algorithm>

#include "exchange/file/FileRaster.h"
#include "exchange/projectdata/CXProjectData.h"
#include "geometry/LocalPlace.h"
#include "geometry/SameValue.h"

namespace filling_export {

namespace {

// The length factor, a unit where it is unset.
double LengthFactorOf(const CXFilling& filling) {
    return filling.lengthFactor > 0.0 ? filling.lengthFactor : 1.0;
}

}  // namespace

std::optional<CXLeafPlace> OpenedLeafPlace(const CXFilling& filling) {
    const CXProjectData* data = FindProjectData();
    CXLeafPlace opened;
    if (data == nullptr || !data->openedLeaves.Find(filling.fillingGlobalId, &opened)) {
        return std::nullopt;
    }
    return opened;
}

bool IsAtOpenedPlace(const CXFilling& filling, const CXLeafPlace& opened, const LocalTran& leaf) {
    const P3Vector origin = leaf.Origin() * (1.0 / LengthFactorOf(filling));
    const double reach = std::max(origin.Length(), opened.origin.Length());
    return IsSamePoint(opened.origin, origin, reach) &&
           IsSameDirection(opened.zAxis, leaf.TransformDirection(P3Vector::ZAxis)) &&
           IsSameDirection(opened.xAxis, leaf.TransformDirection(P3Vector::XAxis));
}

bool IsLeafAsOpened(const CXFilling& filling, const LocalTran& leaf) {
    const std::optional<CXLeafPlace> opened = OpenedLeafPlace(filling);
    return opened.has_value() && IsAtOpenedPlace(filling, *opened, leaf);
}

std::optional<LocalTran> AsOpenedLeafFrame(const CXFilling& filling) {
    if (!filling.asOpened) return std::nullopt;
    const std::optional<CXLeafPlace> opened = OpenedLeafPlace(filling);
    if (!opened) return std::nullopt;
    const LocalPlace place(opened->origin * LengthFactorOf(filling), opened->zAxis, opened->xAxis);
    return LocalTran(&place);
}

bool StandsInHostLeafPlane(const CXFilling& filling, const LocalTran& hostLeaf,
                           const LocalTran& leaf) {
    const double f = LengthFactorOf(filling);
    const P3Vector across = hostLeaf.TransformDirection(P3Vector::YAxis);
    const double depth = Dot(leaf.Origin() - hostLeaf.Origin(), across) / f;
    const double reach = std::max(hostLeaf.Origin().Length(), leaf.Origin().Length()) / f;
    const auto sameWay = [&](const P3Vector& axis) {
        return Dot(hostLeaf.TransformDirection(axis), leaf.TransformDirection(axis)) > 0.0;
    };
    if (!sameWay(P3Vector::XAxis) || !sameWay(P3Vector::ZAxis)) return false;
    if (IsSameValue(depth, 0.0, reach)) return true;
    // The import reads a leaf out of the wall at the nearer face: where the host's leaf stands
    // at a face, one beyond that face reads there too. The host leaf's Y axis runs the way its
    // reveal grows.
    const double thickness = filling.thicknessAtOpening;
    const double reveal = filling.reveal + depth;
    const double touch = CurrentTouchRaster().length;
    return (IsSameValue(filling.reveal, 0.0, reach) && reveal <= touch) ||
           (IsSameValue(filling.reveal, thickness, reach) && reveal >= thickness);
}

}  // namespace filling_export
