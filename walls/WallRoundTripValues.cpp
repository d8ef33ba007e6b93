// WallRoundTripValues: the values a wall's shape keeps beside its IfcWall (height, the polygon of
// its footprint and its gables), added to the wall's element-parameter set.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "entities/IFC151Creators.gen.h"
#include "exchange/export/CXExportBuilder.h"
#include "exchange/file/FI2File.h"
#include "exchange/properties/ElementParams.h"
#include "step/values/Tolerances.h"
#include "walls/CXWall.h"
#include "walls/WallPieceMeasures.h"

namespace {

IFC_MeasureValue RealValue(double value) {
    IFC_MeasureValue measure;
    measure.InitNumericMeasureCell(IFC_Number(value));
    return measure;
}

IFC_MeasureValue CountValue(std::int32_t count) {
    IFC_MeasureValue measure;
    measure.InitIntegerCell(count);
    return measure;
}

void AddProperty(IFC_File& file, xL<IFC_Property_Hnd>& members, const char* name,
                 const IFC_MeasureValue& value) {
    members.Add(NewSimpleProperty(file, IFC_String(std::string_view(name)), value));
}

// The points of the bottom loop of the wall's B-rep that it has, moved from the wall frame
// (origin at the piece's start, x along it) into plan coordinates, where the host keeps a
// polygonal wall's points: counterclockwise, from the point nearest the start of the piece.
std::vector<P3Vector> PlanPolygon(const CXWall& wall, const WallParams& piece) {
    std::vector<P3Vector> points;
    double x = 0.0;
    double y = 0.0;
    const std::int32_t pairs = wall.GetPolygonPoint(-1, &x, &y);
    if (pairs <= 0) return points;
    const double length = std::sqrt(SquaredAxisLength(piece));
    const double dx = length > 0.0 ? (piece.EndX - piece.BeginX) / length : 1.0;
    const double dy = length > 0.0 ? (piece.EndY - piece.BeginY) / length : 0.0;
    points.reserve(static_cast<std::size_t>(pairs));
    for (std::int32_t k = 0; k < pairs; ++k) {
        if (wall.GetPolygonPoint(k, &x, &y) != k) continue;
        points.emplace_back(piece.BeginX + x * dx - y * dy, piece.BeginY + x * dy + y * dx, 0.0);
    }
    double twiceArea = 0.0;
    std::size_t nearest = 0;
    for (std::size_t k = 0; k < points.size(); ++k) {
        const P3Vector& p = points[k];
        const P3Vector& q = points[(k + 1) % points.size()];
        twiceArea += p.x * q.y - q.x * p.y;
    }
    if (twiceArea < 0.0) std::reverse(points.begin(), points.end());
    const auto distance = [&](const P3Vector& p) {
        return std::hypot(p.x - piece.BeginX, p.y - piece.BeginY);
    };
    for (std::size_t k = 1; k < points.size(); ++k) {
        if (distance(points[k]) < distance(points[nearest]) - kLengthTolerance) nearest = k;
    }
    std::rotate(points.begin(), points.begin() + static_cast<std::ptrdiff_t>(nearest),
                points.end());
    return points;
}

}  // namespace

bool CXWall::AppendRoundTripProperties(CXExportBuilder& builder, xL<xP>& properties) const {
    const xP wallSet = FindRoundTripSet(properties);
    if (!wallSet.IsLive()) return false;
    CXCutRecord cut;
    const std::int32_t cutCount = std::max(GetCutRecord(-1, cut), 0);
    const WallParams* piece = FirstPiece();
    if ((brep == nullptr && cutCount == 0) || piece == nullptr) return true;

    // The reader takes points and gables only after the counts that announce them, and the
    // height of the wall it rebuilds from the set.
    IFC_File& file = *builder.GetFile();
    xL<IFC_Property_Hnd> members = wallSet.GetHasProperties();
    AddProperty(file, members, "WALL HEIGHT", RealValue(piece->Height));
    const std::vector<P3Vector> points = PlanPolygon(*this, *piece);
    if (!points.empty()) {
        AddProperty(file, members, "WALL POLY_NCOORDS",
                    CountValue(static_cast<std::int32_t>(points.size()) + 1));
        for (const P3Vector& point : points) {
            AddProperty(file, members, "WALL POLY_X", RealValue(point.x));
            AddProperty(file, members, "WALL POLY_Y", RealValue(point.y));
        }
    }
    if (cutCount > 0) AddProperty(file, members, "WALL NGABLES", CountValue(cutCount));
    for (std::int32_t k = 0; k < cutCount; ++k) {
        GetCutRecord(k, cut);
        const std::pair<const char*, double> values[] = {
            {"WALL GABLES A", cut.planeA},  {"WALL GABLES B", cut.planeB},
            {"WALL GABLES C", cut.planeC},  {"WALL GABLES D", cut.planeD},
            {"WALL GABLES NX", cut.nx},     {"WALL GABLES NY", cut.ny},
            {"WALL GABLES XB", cut.xBegin}, {"WALL GABLES XE", cut.xEnd}};
        for (const auto& [name, value] : values) AddProperty(file, members, name, RealValue(value));
    }
    wallSet.SetHasProperties(members);
    return true;
}

std::int32_t CXWall::GetCutRecord(std::int32_t k, CXCutRecord& record) const {
    if (shapeRepCount < 1 || shapeReps[0].geomRepCount < 1) return -1;
    const CXCutParams& cuts = shapeReps[0].geomReps[0].cutParams;
    if (k < 0) return cuts.Count();
    if (k >= cuts.Count()) return -1;
    record = k < cuts.Filled() ? cuts.Record(k) : CXCutRecord();
    return k;
}

std::int32_t CXWall::GetPolygonPoint(std::int32_t k, double* x, double* y) const {
    if (brep == nullptr) return 0;
    if (k >= 0) return brep->GetBottomLoopPoint(k, x, y);
    if (shapeRepCount < 1 || shapeReps[0].geomRepCount < 1) return 0;
    const std::int32_t count = shapeReps[0].geomReps[0].polygonPointCount;
    return count < 1 ? 0 : count - 1;
}
