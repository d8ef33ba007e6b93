// PsetReader: reads a tree of IFC property sets into a door or window property-set object by
// the rows of its table.
#include "openings/PsetReader.h"

#include <cstdint>
#include <unordered_set>

#include "step/values/IFC_AggrIter.h"

namespace {

// Measure kinds of IfcMeasureValue that the reader takes.
constexpr std::uint8_t kLengthMeasure = 1;
constexpr std::uint8_t kPlaneAngleMeasure = 8;
constexpr std::uint8_t kAreaMeasure = 10;
constexpr std::uint8_t kPositiveLengthMeasure = 17;
constexpr std::uint8_t kReal = 26;
// The word of an IfcBoolean TRUE.
constexpr std::uint32_t kBooleanTrue = 2;

// Nesting below the top level that is still read.
constexpr int kMaxNesting = 9;

// The walk state: how deep the top-level and nested reads are, and the sets entered during the
// current walk. A property belongs to one set only, so a set met a second time is a loop or a
// shared branch of a malformed file and is not read again.
int topLevelDepth = 0;
int nestedDepth = 0;
int walkDepth = 0;
std::unordered_set<const IFC_Instance*> setsEntered;

// Marks one entry into the reader; the outermost entry starts a new walk.
class WalkScope {
public:
    WalkScope() {
        if (walkDepth++ == 0) setsEntered.clear();
    }
    ~WalkScope() { --walkDepth; }
    WalkScope(const WalkScope&) = delete;
    WalkScope& operator=(const WalkScope&) = delete;
};

// A value taken from a property: a real, a flag or a text, by the measure's kind.
struct PropertyValue {
    enum class Form { None, Real, Flag, Text } form = Form::None;
    double real = 0.0;
    std::uint8_t flag = 0;
    IFC_String text;
};

PropertyValue ValueOf(const IFC_MeasureValue& measure) {
    PropertyValue value;
    switch (measure.Kind()) {
        case kLengthMeasure:
        case kPlaneAngleMeasure:
        case kAreaMeasure:
        case kPositiveLengthMeasure:
        case kReal:
            if (measure.GetReal(value.real)) value.form = PropertyValue::Form::Real;
            break;
        case IFC_MeasureValue::kBoolean:
            value.flag = measure.GetCell()->boolean_ == kBooleanTrue ? 1 : 0;
            value.form = PropertyValue::Form::Flag;
            break;
        case IFC_MeasureValue::kDescriptiveMeasure:
            value.text = measure.GetDescriptiveMeasure();
            value.form = PropertyValue::Form::Text;
            break;
        case IFC_MeasureValue::kString:
            value.text = measure.GetString();
            value.form = PropertyValue::Form::Text;
            break;
        default:
            break;
    }
    return value;
}

// Rows [first, last) of the group named groupName; without a group name, or for a name the table
// does not know, the top-level group.
void GroupRange(const PsetTableRow* table, const char* groupName, std::int32_t& first,
                std::int32_t& last) {
    first = 0;
    std::int32_t row = 0;
    for (; table[row].kind != PsetRowKind::End; ++row) {
        if (table[row].kind != PsetRowKind::NestedSet) continue;
        if (groupName != nullptr && IsSameNoCase(table[row].ifcName, groupName)) {
            last = row;
            return;
        }
        first = row + 1;
    }
    last = row;
}

// Converts a file value into the row's unit.
double FromFileUnits(double value, PsetUnit unit, double lengthFactor, double angleFactor) {
    if (unit == PsetUnit::Length) return value / lengthFactor;
    if (unit == PsetUnit::Angle) return value / angleFactor;
    return value;
}

// Stores the value in the row's field when its form fits the row's kind.
bool StoreValue(const PsetTableRow& row, const PropertyValue& value, Pset_OpeningCommon& object,
                double lengthFactor, double angleFactor) {
    if (IsPsetRealKind(row.kind) && value.form == PropertyValue::Form::Real) {
        RealField(object, row) = FromFileUnits(value.real, row.unit, lengthFactor, angleFactor);
    } else if (row.kind == PsetRowKind::Flag && value.form == PropertyValue::Form::Flag) {
        FlagField(object, row) = value.flag;
    } else if (row.kind == PsetRowKind::Text && value.form == PropertyValue::Form::Text) {
        TextField(object, row).Assign(value.text.Text());
    } else {
        return false;
    }
    return true;
}

// Reads the members of the set, matching simple properties in the named group.
void ReadMembers(const xP& set, Pset_OpeningCommon& object, const PsetTableRow* table,
                 const char* groupName, double lengthFactor, double angleFactor) {
    for (IFC_IList<IFC_Property_Hnd> members(set.GetHasProperties()); members.HasCurrent();
         members.Next()) {
        IFC_Property_Hnd member;
        members.Current(member);
        if (!member.IsLive()) continue;
        if (member.IsKindOf(IFC_SimpleProperty_Hnd::kEntityCode)) {
            ReadPsetProperty(IFC_SimpleProperty_Hnd(member.Instance()), object, table, groupName,
                             lengthFactor, angleFactor);
        } else if (member.IsKindOf(xP::kEntityCode)) {
            ReadNestedPset(xP(member.Instance()), object, table, lengthFactor, angleFactor);
        }
        // Object references and other members carry nothing the table holds.
    }
}

// True the first time the walk meets the set.
bool EnterSet(const xP& set) { return set.IsLive() && setsEntered.insert(set.Instance()).second; }

}  // namespace

bool ReadPsetProperties(const xP& set, Pset_OpeningCommon& object, const PsetTableRow* table,
                        double lengthFactor, double angleFactor) {
    if (table == nullptr) return true;
    const WalkScope scope;
    if (++topLevelDepth <= kMaxNesting && EnterSet(set)) {
        ReadMembers(set, object, table, nullptr, lengthFactor, angleFactor);
    }
    --topLevelDepth;
    return true;
}

bool ReadOccurrencePset(const xL<xOP>& occurrenceSets, const xPT& typeDefinition,
                        Pset_OpeningCommon& object, const PsetTableRow* table, double lengthFactor,
                        double angleFactor) {
    const IFC_Instance* wanted = typeDefinition.LiveInstance();
    for (IFC_IList<xOP> sets(occurrenceSets); sets.HasCurrent(); sets.Next()) {
        xOP set;
        sets.Current(set);
        const IFC_Instance* referred =
            set.IsLive() ? set.GetTypeReference().LiveInstance() : nullptr;
        if (referred != wanted) continue;
        if (table != nullptr) {
            const WalkScope scope;
            if (EnterSet(set)) ReadMembers(set, object, table, nullptr, lengthFactor, angleFactor);
        }
        return true;
    }
    return false;
}

bool ReadNestedPset(const xP& set, Pset_OpeningCommon& object, const PsetTableRow* table,
                    double lengthFactor, double angleFactor) {
    if (table == nullptr) return true;
    const WalkScope scope;
    if (++nestedDepth <= kMaxNesting && EnterSet(set)) {
        const IFC_String groupName = set.GetDescriptor();
        ReadMembers(set, object, table, groupName.IsSet() ? groupName.Text() : "", lengthFactor,
                    angleFactor);
    }
    --nestedDepth;
    return true;
}

bool ReadPsetProperty(const IFC_SimpleProperty_Hnd& property, Pset_OpeningCommon& object,
                      const PsetTableRow* table, const char* groupName, double lengthFactor,
                      double angleFactor) {
    if (table == nullptr || !property.IsLive()) return false;
    const IFC_String name = property.GetDescriptor();
    if (!name.IsSet()) return false;
    std::int32_t first = 0;
    std::int32_t last = 0;
    GroupRange(table, groupName, first, last);
    std::int32_t found = first;
    while (found < last && !IsSameNoCase(table[found].ifcName, name.Text())) ++found;
    if (found == last) return false;

    const IFC_MeasureValue measure = property.GetValueComponent();
    if (!measure.IsSet()) return false;
    const PropertyValue value = ValueOf(measure);
    if (value.form == PropertyValue::Form::None) return false;
    if (StoreValue(table[found], value, object, lengthFactor, angleFactor)) {
        object.ReadRows.Append(found);
    }
    return true;
}
