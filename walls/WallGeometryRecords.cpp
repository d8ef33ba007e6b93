// WallGeometryRecords: allocation of the wall's nested geometry records and the cut-record turn.
#include "walls/WallGeometryRecords.h"

#include <cmath>
#include <new>

#include "addon/elements/SafeAtan2.h"
#include "step/values/Tolerances.h"

namespace {

// Array-new of n elements into items when it is still null; count follows the outcome.
template <class T>
bool AllocArray(T*& items, std::int32_t& count, std::int32_t n) {
    if (items != nullptr || n <= 0) return false;
    items = new (std::nothrow) T[static_cast<std::size_t>(n)];
    count = items != nullptr ? n : 0;
    return items != nullptr;
}

}  // namespace

CWallGeomRep::~CWallGeomRep() {
    delete[] params;
    cutParams.Clear();
}

bool CWallGeomRep::AllocParams(std::int32_t n) { return AllocArray(params, paramCount, n); }

CWallShapeRep::~CWallShapeRep() { delete[] geomReps; }

bool CWallShapeRep::AllocGeomReps(std::int32_t n) { return AllocArray(geomReps, geomRepCount, n); }

bool RotateCutRecord(CXCutRecord& record, double angleRad) {
    const double half = angleRad / 2.0;
    const double r = std::hypot(record.planeA, record.planeB);
    const double phi = SafeAtan2(record.planeB, record.planeA) + half;
    record.planeA = r * std::cos(phi);
    record.planeB = r * std::sin(phi);
    if (r < kDirectionTolerance && std::fabs(record.ny) < kDirectionTolerance) return true;
    // An unlimited cut has no strip direction to turn; turning its (0, 0) would limit it.
    if (record.IsUnlimited()) return true;
    const double psi = SafeAtan2(record.ny, record.nx) + half;
    record.nx = std::cos(psi);
    record.ny = std::sin(psi);
    return true;
}
