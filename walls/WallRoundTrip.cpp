// WallRoundTrip: the "WALL" set of an IfcWall's element parameters, which gives a host wall back
// its height, polygon and gables where its solid alone does not.
#include <cmath>
#include <memory>

#include "addon/elements/ElementBuilders.h"
#include "addon/elements/ElementViews.h"
#include "addon/elements/Storeys.h"
#include "exchange/properties/CPropValue.h"
#include "exchange/properties/ElementParamTables.h"
#include "exchange/properties/PropertySetWalk.h"
#include "step/values/IFC_AggrIter.h"
#include "walls/CXWall.h"

namespace {

constexpr const char* kWallSetName = "WALL";

// Calls visit(set) for every "WALL" member set of the element-parameter sets of the list, in
// order, until visit answers false.
template <class Visit>
void ForEachWallSet(const xL<xP>& propertySets, Visit&& visit) {
    const IFC_String fixText = ElementParamDescriptor();
    for (IFC_IList<xP> sets(propertySets); sets.HasCurrent(); sets.Next()) {
        xP outer;
        sets.Current(outer);
        if (!outer.IsLive() || !IsElementParamDescriptor(outer.GetDescriptor(), fixText)) continue;
        for (IFC_IList<IFC_Property_Hnd> members(outer.GetHasProperties()); members.HasCurrent();
             members.Next()) {
            IFC_Property_Hnd member;
            members.Current(member);
            if (!member.IsKindOf(xP::kEntityCode)) continue;
            const xP set(member.Instance());
            if (set.GetDescriptor().EqualsIgnoringCase(kWallSetName) && !visit(set)) return;
        }
    }
}

enum class RoundTripField {
    Height,
    PointCount,
    PointX,
    PointY,
    GableCount,
    GableA,
    GableB,
    GableC,
    GableD,
    GableNx,
    GableNy,
    GableXb,
    GableXe
};

struct RoundTripRow {
    const char* name;
    std::int32_t kind;
    RoundTripField field;
};

constexpr RoundTripRow kRows[] = {
    {"WALL HEIGHT", CPropValue::kDouble, RoundTripField::Height},
    {"WALL POLY_NCOORDS", CPropValue::kInteger, RoundTripField::PointCount},
    {"WALL POLY_X", CPropValue::kDouble, RoundTripField::PointX},
    {"WALL POLY_Y", CPropValue::kDouble, RoundTripField::PointY},
    {"WALL NGABLES", CPropValue::kInteger, RoundTripField::GableCount},
    {"WALL GABLES A", CPropValue::kDouble, RoundTripField::GableA},
    {"WALL GABLES B", CPropValue::kDouble, RoundTripField::GableB},
    {"WALL GABLES C", CPropValue::kDouble, RoundTripField::GableC},
    {"WALL GABLES D", CPropValue::kDouble, RoundTripField::GableD},
    {"WALL GABLES NX", CPropValue::kDouble, RoundTripField::GableNx},
    {"WALL GABLES NY", CPropValue::kDouble, RoundTripField::GableNy},
    {"WALL GABLES XB", CPropValue::kDouble, RoundTripField::GableXb},
    {"WALL GABLES XE", CPropValue::kDouble, RoundTripField::GableXe},
};

const RoundTripRow* FindRow(const IFC_String& name) {
    for (const RoundTripRow& row : kRows) {
        if (name.EqualsIgnoringCase(row.name)) return &row;
    }
    return nullptr;
}

// The reading of one "WALL" set. Every member either keeps the order the rows ask for or makes
// the set unusable; the values read are applied only when the set is complete.
class RoundTripReading {
public:
    explicit RoundTripReading(std::int32_t gableMembers) : gableMembers_(gableMembers) {}

    void Read(const RoundTripRow& row, const CPropValue& value) {
        if (value.GetKind() != row.kind) {
            ok_ = false;
            return;
        }
        std::int32_t count = 0;
        double real = 0.0;
        if (row.kind == CPropValue::kInteger) {
            value.GetValue(&count, sizeof count);
        } else if (!value.GetValue(&real, sizeof real) || !std::isfinite(real)) {
            ok_ = false;
            return;
        }
        if (row.field >= RoundTripField::GableA) {
            ReadGableField(row.field, real);
        } else {
            ReadWallField(row.field, count, real);
        }
    }

    // Whether every announced point and gable was read, and none is left open.
    bool IsComplete() const {
        return ok_ && pointsAnnounced == points.Count() && gablesAnnounced == gablesRead_ &&
               xyState_ == 0 && gableField_ == 0;
    }
    // Whether the set is complete and gives the wall a height: a set without one (the pens of
    // the element parameters alone, say) holds no wall to rebuild.
    bool HoldsWall() const { return IsComplete() && height > 0.0; }

    double height = 0.0;
    PagedArray<P3Vector> points;
    std::int32_t pointsAnnounced = 0;
    std::int32_t gablesAnnounced = 0;
    CXCutParams gables;

private:
    void ReadWallField(RoundTripField field, std::int32_t count, double real) {
        switch (field) {
            case RoundTripField::Height:
                height = real;
                break;
            case RoundTripField::PointCount:
                if (pointsAnnounced != 0 || xyState_ != 0) {
                    ok_ = false;
                } else if (count > 0) {
                    pointsAnnounced = count - 1;
                }
                break;
            case RoundTripField::PointX:
                pendingX_ = real;
                ++xyState_;
                break;
            case RoundTripField::PointY:
                if (xyState_ != 1) {
                    ok_ = false;
                } else {
                    points.Append(P3Vector(pendingX_, real, 0.0));
                    xyState_ = 0;
                }
                break;
            default:
                ReadGableCount(count);
                break;
        }
    }

    // Only as many cut records are set up as the set has gables to fill them.
    void ReadGableCount(std::int32_t count) {
        if (gablesAnnounced != 0 || gableField_ != 0) {
            ok_ = false;
        } else if (count > 0) {
            if (count > gableMembers_ || !gables.Reserve(count)) {
                ok_ = false;
                return;
            }
            gablesAnnounced = count;
        }
    }

    void ReadGableField(RoundTripField field, double real) {
        const std::int32_t position =
            static_cast<std::int32_t>(field) - static_cast<std::int32_t>(RoundTripField::GableA);
        if (position != gableField_) {
            ok_ = false;
            return;
        }
        double* const fields[] = {&gable_.planeA, &gable_.planeB, &gable_.planeC, &gable_.planeD,
                                  &gable_.nx,     &gable_.ny,     &gable_.xBegin, &gable_.xEnd};
        *fields[position] = real;
        if (field != RoundTripField::GableXe) {
            ++gableField_;
            return;
        }
        gableField_ = 0;
        if (gablesRead_ < gablesAnnounced && gables.Filled() < gables.Count()) {
            gables.Append(gable_);
        }
        ++gablesRead_;
    }

    const std::int32_t gableMembers_;
    bool ok_ = true;
    std::int32_t xyState_ = 0;
    double pendingX_ = 0.0;
    std::int32_t gablesRead_ = 0;
    std::int32_t gableField_ = 0;
    CXCutRecord gable_;
};

// The number of "WALL GABLES A" members: the most gables the set can fill.
std::int32_t CountGableMembers(const xP& set) {
    std::int32_t count = 0;
    ForEachSimpleProperty(set, [&](const IFC_SimpleProperty_Hnd& property) {
        if (property.GetDescriptor().EqualsIgnoringCase("WALL GABLES A")) ++count;
    });
    return count;
}

// Reads the round-trip members of a "WALL" set, in order, into the reading.
void ReadRoundTripSet(const xP& set, RoundTripReading& reading) {
    ForEachSimpleProperty(set, [&](const IFC_SimpleProperty_Hnd& property) {
        const RoundTripRow* row = FindRow(property.GetDescriptor());
        if (row == nullptr) return;
        const std::unique_ptr<CPropValue> value(CPropValue::Create(property));
        if (value != nullptr) reading.Read(*row, *value);
    });
}

// Rebuilds record r as a wall of reference kind 2 with the view's values, its six polygon
// counts mirrored against the first one.
void RebuildAsPolyWall(ElemRecords records, std::int32_t r, const WallView& view,
                       const CWallShapeRep& shapeRep, const char* idText) {
    const std::int32_t* w = view.polygonCounts;
    // The first count stays; the six behind the two that follow it are mirrored.
    const std::int32_t counts[6] = {w[0] - w[6], w[0] - w[5], w[0] - w[6],
                                    w[0] - w[5], w[0] - w[7], w[0] - w[8]};
    // The view's base is relative to its storey; the builder takes a height in the frame the
    // import reads element heights in.
    const double baseLevel =
        view.baseOffset + GetStoreyLevel(view.header.storey) + GetStoreyFrameBase();
    BuildWallWithCounts(records, r, idText, view.header.layer, shapeRep.compositeIndex,
                        shapeRep.referenceSideMaterial, shapeRep.sideMaterial,
                        shapeRep.oppositeSideMaterial, 2, baseLevel, view.height, view.thickness,
                        view.offset, {view.beginX, view.beginY, view.endX, view.endY},
                        view.arcAngle, counts);
}

}  // namespace

bool HasRoundTripSet(const IFC_Wall_Hnd& wall) {
    bool holds = false;
    if (!wall.IsLive()) return holds;
    ForEachWallSet(wall.GetExtendedProperties(), [&](const xP& set) {
        RoundTripReading reading(CountGableMembers(set));
        ReadRoundTripSet(set, reading);
        holds = reading.HoldsWall();
        return !holds;
    });
    return holds;
}

bool HasRoundTripPolygon(const IFC_Wall_Hnd& wall) {
    bool announced = false;
    if (!wall.IsLive()) return announced;
    ForEachWallSet(wall.GetExtendedProperties(), [&](const xP& set) {
        ForEachSimpleProperty(set, [&](const IFC_SimpleProperty_Hnd& property) {
            if (!property.GetDescriptor().EqualsIgnoringCase("WALL POLY_NCOORDS")) return;
            const IFC_MeasureValue value = property.GetValueComponent();
            // The count includes the closing point.
            if (value.Kind() == IFC_MeasureValue::kInteger && value.GetCell()->integer_ > 1) {
                announced = true;
            }
        });
        return !announced;
    });
    return announced;
}

xP FindRoundTripSet(const xL<xP>& propertySets) {
    xP found;
    ForEachWallSet(propertySets, [&](const xP& set) {
        found = set;
        return false;
    });
    return found;
}

bool CXWall::FindRoundTripProperties(ElemRecords records, std::int32_t r,
                                     const IFC_Wall_Hnd& wallHnd) {
    // The element parameters were read into the record before its wall was built; reading them
    // again would start the record over from the host's default wall.
    bool answer = false;
    if (!wallHnd.IsLive()) return answer;
    ForEachWallSet(wallHnd.GetExtendedProperties(), [&](const xP& set) {
        answer = ApplyRoundTripProperties(records, r, set);
        return true;
    });
    return answer;
}

bool CXWall::ApplyRoundTripProperties(ElemRecords records, std::int32_t r, const xP& set) {
    RoundTripReading reading(CountGableMembers(set));
    ReadRoundTripSet(set, reading);
    if (!reading.HoldsWall() || shapeRepCount < 1) return false;
    const WallView* current = GetWallRecord(records, r, 1.0, 1.0);
    if (current == nullptr) return false;
    const WallView view = *current;

    RebuildAsPolyWall(records, r, view, shapeReps[0], globalId.IsSet() ? globalId.Text() : "");
    if (reading.gablesAnnounced > 0) StoreCutRecordsInMemo(reading.gables, records, r);
    const RefLine line{view.beginX, view.beginY, view.endX, view.endY};
    const std::int32_t n = reading.pointsAnnounced;
    if (n == 0) {
        SetWallGeometry(records, r, reading.height, line, view.thickness, view.endThickness, true);
        return true;
    }
    InitPolyWall(records, r, reading.height, n);
    for (std::int32_t k = n - 1; k >= 0; --k) {
        const P3Vector& p = reading.points.GetAt(k);
        SetPolyWallPoint(records, r, k, p.x, p.y);
    }
    return true;
}
