// PsetWriter: writes a door or window property-set object to IFC and into the parameters of a
// placed host door or window.
#include "openings/PsetWriter.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "addon/elements/LibPartParams.h"
#include "entities/IFC151Creators.gen.h"
#include "exchange/export/CXExportBuilder.h"
#include "exchange/file/FI2File.h"
#include "exchange/file/ImportFile.h"
#include "exchange/identity/GlobalId.h"
#include "geometry/SameValue.h"
#include "openings/PsetReader.h"
#include "openings/Pset_OpeningCommon.h"
#include "platform/vxroot/ch03Manager.h"
#include "step/values/IFC_AggrIter.h"

namespace {

// IfcTypeDefDomainViewEnum, its first enumerator.
constexpr std::uint32_t kTypeDomainView = 1;
constexpr std::uint32_t kBooleanTrue = 2;
constexpr std::uint32_t kBooleanFalse = 0;
// What an empty text read from a file may stand for.
constexpr const char* kEmptyText = "Empty";
// The swing flag that is always written FALSE.
constexpr const char* kSwingShortName = "OSIDE";
// The longest text a library-part parameter takes from a row.
constexpr std::int32_t kParamTextLength = 253;

bool IsNamed(const IFC_String& read, const char* name) {
    return IsSameNoCase(read.IsSet() ? read.Text() : nullptr, name);
}

// The first shared set of the type definition named setName, null when it has none.
IFC_SharedPropertySet_Hnd SharedSetNamed(const xPT& typeDefinition, const char* setName) {
    for (IFC_IList<IFC_SharedPropertySet_Hnd> sets(typeDefinition.GetSharedProperties());
         sets.HasCurrent(); sets.Next()) {
        IFC_SharedPropertySet_Hnd set;
        sets.Current(set);
        if (set.IsLive() && IsNamed(set.GetDescriptor(), setName)) return set;
    }
    return IFC_SharedPropertySet_Hnd();
}

// The first cached type definition holding a shared set named setName, null when none does.
xPT CachedTypeDefinition(const char* setName) {
    for (IFC_IBag<xPT> defs(PropertyTypeDefCache()); defs.HasCurrent(); defs.Next()) {
        xPT typeDefinition;
        defs.Current(typeDefinition);
        if (typeDefinition.IsLive() && SharedSetNamed(typeDefinition, setName).IsSet()) {
            return typeDefinition;
        }
    }
    return xPT();
}

double ToFileUnits(double value, PsetUnit unit, const Pset_OpeningCommon& object) {
    if (unit == PsetUnit::Length) return value * object.LengthFactor;
    if (unit == PsetUnit::Angle) return value * object.AngleFactor;
    return value;
}

bool IsEmptyOrPlaceholder(const CXString& text) {
    return text.Length() == 0 || IsSameNoCase(text.CStr(), kEmptyText);
}

// An empty text and a positive length of 0 or less are values the part leaves unset: they are
// not written, since no measure can hold them, and a reader leaves the parameter as it is.
bool IsUnsetValue(const PsetTableRow& row, Pset_OpeningCommon& object) {
    if (row.kind == PsetRowKind::Text) return TextField(object, row).Length() == 0;
    return row.kind == PsetRowKind::PositiveLength && !(RealField(object, row) > 0.0);
}

// True when the row's value of the object equals the shared one. A real is the shared one only
// by the same-value rule: the shared value is read back from the digits the file holds, and any
// change the file's digits can show is written.
bool HasSharedValue(const PsetTableRow& row, Pset_OpeningCommon& object,
                    Pset_OpeningCommon& shared) {
    if (IsPsetRealKind(row.kind)) {
        const double value = RealField(object, row);
        const double sharedValue = RealField(shared, row);
        return IsSameValue(value, sharedValue, std::max(std::fabs(value), std::fabs(sharedValue)));
    }
    if (row.kind == PsetRowKind::Flag) return FlagField(object, row) == FlagField(shared, row);
    const CXString& text = TextField(object, row);
    const CXString& sharedText = TextField(shared, row);
    return IsSameNoCase(text.CStr(), sharedText.CStr()) ||
           (text.Length() == 0 && IsEmptyOrPlaceholder(sharedText));
}

// The measure a row's value is written as.
IFC_MeasureValue RowMeasure(const PsetTableRow& row, Pset_OpeningCommon& object) {
    IFC_MeasureValue measure;
    switch (row.kind) {
        case PsetRowKind::Area:
            measure.InitAreaMeasureCell(ToFileUnits(RealField(object, row), row.unit, object));
            break;
        case PsetRowKind::Flag: {
            const bool set =
                FlagField(object, row) != 0 && !IsSameNoCase(row.shortName, kSwingShortName);
            measure.InitBooleanCell(set ? kBooleanTrue : kBooleanFalse);
            break;
        }
        case PsetRowKind::Length:
        case PsetRowKind::Rating:
            measure.InitLengthMeasureCell(ToFileUnits(RealField(object, row), row.unit, object));
            break;
        case PsetRowKind::Angle:
            measure.InitPlaneAngleMeasureCell(
                ToFileUnits(RealField(object, row), row.unit, object));
            break;
        case PsetRowKind::PositiveLength:
            measure.InitPositiveLengthMeasureCell(
                ToFileUnits(RealField(object, row), row.unit, object));
            break;
        case PsetRowKind::Text:
            measure.InitDescriptiveMeasureCell(IFC_StringOf(TextField(object, row).CStr()));
            break;
        default:
            break;
    }
    return measure;
}

bool IsWrittenKind(PsetRowKind kind) {
    return IsPsetRealKind(kind) || kind == PsetRowKind::Flag || kind == PsetRowKind::Text;
}

// The members of the set: one nested set per group that has members, in table order, then the
// top-level properties, each without the unset values. With a shared object, only the rows
// whose values differ from it.
xL<IFC_Property_Hnd> SetMembers(FI2File& file, const PsetTableRow* table,
                                Pset_OpeningCommon& object, Pset_OpeningCommon* shared) {
    xL<IFC_Property_Hnd> members;
    xL<IFC_Property_Hnd> group;
    for (const PsetTableRow* row = table; row->kind != PsetRowKind::End; ++row) {
        if (row->kind == PsetRowKind::NestedSet) {
            if (group.Count() > 0) {
                members.Add(NewPropertySet(file, NewGlobalId(), IFC_StringOf(row->ifcName), group));
            }
            group = xL<IFC_Property_Hnd>();
            continue;
        }
        if (!IsWrittenKind(row->kind) || IsUnsetValue(*row, object)) continue;
        if (shared != nullptr && HasSharedValue(*row, object, *shared)) continue;
        group.Add(NewSimpleProperty(file, IFC_StringOf(row->ifcName), RowMeasure(*row, object)));
    }
    for (IFC_IList<IFC_Property_Hnd> top(group); top.HasCurrent(); top.Next()) {
        IFC_Property_Hnd property;
        top.Current(property);
        members.Add(property);
    }
    return members;
}

// Whether the shared values hold every value the object leaves unset: an occurrence set can
// only add values to them.
bool SharesUnsetValues(const PsetTableRow* table, Pset_OpeningCommon& object,
                       Pset_OpeningCommon& shared) {
    for (const PsetTableRow* row = table; row->kind != PsetRowKind::End; ++row) {
        if (IsWrittenKind(row->kind) && IsUnsetValue(*row, object) &&
            !HasSharedValue(*row, object, shared)) {
            return false;
        }
    }
    return true;
}

// The shared values of the cached type definition read into a new object of the set's class;
// null when the class is not known by name or does not use the writer's table.
std::unique_ptr<Pset_OpeningCommon> SharedValues(const xPT& typeDefinition,
                                                 const Pset_OpeningCommon& object,
                                                 const PsetTableRow* table, const char* setName) {
    const PsetTableRow* sharedTable = nullptr;
    std::unique_ptr<Pset_OpeningCommon> shared = PsetFromName(
        setName, &sharedTable, object.LengthFactor, object.AngleFactor, nullptr, nullptr);
    if (shared == nullptr) return nullptr;
    const IFC_SharedPropertySet_Hnd set = SharedSetNamed(typeDefinition, setName);
    if (set.IsSet()) {
        ReadPsetProperties(set, *shared, sharedTable, object.LengthFactor, object.AngleFactor);
    }
    if (sharedTable != table) return nullptr;
    return shared;
}

}  // namespace

bool WritePsetToIfc(Pset_OpeningCommon& object, CXExportBuilder& builder, xL<xPT>& typeDefinitions,
                    xL<xOP>& occurrenceProperties, const PsetTableRow* table,
                    const char* entityName, const char* setName) {
    FI2File* file = builder.GetFile();
    if (file == nullptr || table == nullptr) return true;
    const xPT cached = CachedTypeDefinition(setName);
    std::unique_ptr<Pset_OpeningCommon> shared;
    if (cached.IsSet()) shared = SharedValues(cached, object, table, setName);
    if (shared != nullptr && !SharesUnsetValues(table, object, *shared)) shared.reset();

    if (shared != nullptr) {
        typeDefinitions.Add(cached);
        const xL<IFC_Property_Hnd> members = SetMembers(*file, table, object, shared.get());
        if (members.Count() > 0) {
            occurrenceProperties.Add(NewOccurrencePropertySet(
                *file, NewGlobalId(), IFC_StringOf(setName), members, cached));
        }
        return true;
    }
    const xL<IFC_Property_Hnd> members = SetMembers(*file, table, object, nullptr);
    // A set holds at least one property.
    if (members.Count() == 0) return true;
    const IFC_SharedPropertySet_Hnd set =
        NewSharedPropertySet(*file, NewGlobalId(), IFC_StringOf(setName), members);
    typeDefinitions.Add(NewPropertyTypeDef(*file, NewGlobalId(), builder.OwnerHistory(),
                                           IFC_StringOf(setName), IFC_StringOf(entityName),
                                           IFC_StringOf(entityName), IFC_String(), kTypeDomainView,
                                           {set}, xPT()));
    for (IFC_IList<xPT> defs(typeDefinitions); defs.HasCurrent(); defs.Next()) {
        xPT typeDefinition;
        defs.Current(typeDefinition);
        PropertyTypeDefCache().Add(typeDefinition);
    }
    return true;
}

bool WritePsetToLibPart(Pset_OpeningCommon& object, ElemRecords records, std::int32_t index,
                        const PsetTableRow* table) {
    const std::int32_t rowCount = PsetRowCount(table);
    for (std::int32_t k = 0; k < object.ReadRows.Count(); ++k) {
        const std::int32_t at = object.ReadRows.GetAt(k);
        if (at < 0 || at >= rowCount) continue;
        const PsetTableRow& row = table[at];
        if (row.kind == PsetRowKind::Text) {
            char text[kParamTextLength + 1];
            ch03Manager::CopyN(text, TextField(object, row).CStr(), sizeof text);
            if (!SetIdParam(records, index, row.shortName, text)) {
                SetIfcStrParam(records, index, row.shortName, text);
            }
            continue;
        }
        double value = 0.0;
        if (IsPsetRealKind(row.kind)) {
            value = RealField(object, row);
        } else if (row.kind == PsetRowKind::Flag) {
            value = FlagField(object, row) != 0 ? 1.0 : 0.0;
        } else {
            continue;
        }
        if (!SetLibPartParam(records, index, row.shortName, value)) {
            SetIfcNumParam(records, index, row.shortName, value);
        }
    }
    return true;
}
