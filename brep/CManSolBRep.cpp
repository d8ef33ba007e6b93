// CManSolBRep: construction of the empty model and the placement it takes.
#include "brep/CManSolBRep.h"

#include "addon/elements/Storeys.h"
#include "step/values/Tolerances.h"

CManSolBRep::CManSolBRep(double scale) : lengthScale(scale) {}

bool CManSolBRep::SetPlacement(const LocalTran& t) {
    transform = t;
    origin = t.Origin() / lengthScale;
    origin.z -= CurrentStoreyHeight();
    axis = t.TransformDirection(P3Vector::ZAxis);
    tilted = Cross(axis, P3Vector::ZAxis).Length() >= kDirectionTolerance ? 1 : 0;
    refDirection = tilted != 0 ? P3Vector::XAxis : t.TransformDirection(P3Vector::XAxis);
    return tilted != 0;
}
