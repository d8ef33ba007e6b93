// MaterialTables: the surface-material and fill tables of a file read into host materials and
// fills.
#include <algorithm>
#include <cstring>

#include "exchange/materials/TableRowReader.h"
#include "exchange/import/SpatialImport.h"
#include "step/file/IFC_File.h"
#include "step/values/IFC_AggrIter.h"

namespace {

constexpr std::uint8_t kParameterValue = 13;
constexpr std::size_t kMaxNameLength = kAttributeNameSize - 1;

bool IsHeading(const IFC_TableRow_Hnd& row) {
    const std::uint32_t heading = row.GetIsHeading();
    return heading != IFC_Bool::kUnset && heading != IFC_Bool::kFalse;
}

// The name of the first cell, cut to 31 characters; false when it is not a non-empty
// IfcDescriptiveMeasure.
bool ReadRowName(const IFC_MeasureValue& cell, char* name) {
    if (cell.Kind() != IFC_MeasureValue::kDescriptiveMeasure) return false;
    const IFC_String text = cell.GetDescriptiveMeasure();
    if (!text.IsSet() || text.View().empty()) return false;
    const std::size_t length = std::min(text.View().size(), kMaxNameLength);
    std::memcpy(name, text.View().data(), length);
    name[length] = '\0';
    return true;
}

// Cell `position` (from 2) of a row: the colour or fill values it stands for.
void ReadRowCell(const IFC_MeasureValue& cell, std::int32_t position, TableRowKind kind,
                 TableRowValues* values) {
    if (kind == TableRowKind::kMaterial) {
        double value = 0.0;
        if (position <= 4 && cell.Kind() == kParameterValue && cell.GetReal(value)) {
            values->colour[position - 2] = value;
        }
        return;
    }
    if (position > 10 || cell.Kind() != IFC_MeasureValue::kInteger) return;
    const std::int32_t value = cell.GetCell()->integer_;
    if (value == IFC_Int::kUnset) return;
    if (position == 2) {
        values->fillType = value;
    } else {
        values->pattern[position - 3] = static_cast<std::uint8_t>(value & 0xFF);
    }
}

}  // namespace

bool ReadTableRow(const IFC_TableRow_Hnd& row, TableRowKind kind, TableRowValues* values) {
    if (values == nullptr || IsHeading(row)) return false;
    IFC_IList<IFC_MeasureValue> cells(row.GetRowCells());
    IFC_MeasureValue cell;
    cells.Current(cell);
    char name[kAttributeNameSize];
    if (!cells.HasCurrent() || !ReadRowName(cell, name)) return false;
    std::memcpy(values->name, name, sizeof name);
    std::int32_t position = 2;
    for (cells.Next(); cells.HasCurrent(); cells.Next(), ++position) {
        cells.Current(cell);
        ReadRowCell(cell, position, kind, values);
    }
    return true;
}

void ImportMaterialTable(const IFC_Table_Hnd& table) {
    ForEachTableRow(table, TableRowKind::kMaterial, TableRowStart::kPreviousRow, TableRowValues{},
                    [](const TableRowValues& values) {
                        MaterialInfo description{};
                        std::memcpy(description.name, values.name, sizeof description.name);
                        std::copy(values.colour, values.colour + 3, description.values);
                        const std::int16_t existing = FindMaterial(values.name);
                        if (existing == 0) {
                            CreateMaterial(values.name, &description);
                        } else {
                            SetMaterialColour(existing, &description);
                        }
                    });
}

void ImportFillTable(const IFC_Table_Hnd& table) {
    ForEachTableRow(table, TableRowKind::kFill, TableRowStart::kPreviousRow, TableRowValues{},
                    [](const TableRowValues& values) {
                        if (FindFill(values.name) == 0) {
                            CreateFillAttribute(values.name, values.fillType, values.pattern);
                        }
                    });
}

std::int32_t FindIfcTable(IFC_File& model, const char* name, IFC_Table_Hnd* table) {
    const IFC_ReorderSuspension keepOrder(model);
    for (IFC_Instance* i = model.LeastRecent(); i != nullptr; i = IFC_File::Newer(*i)) {
        const IFC_Table_Hnd candidate(i);
        if (!candidate.IsKindOf(IFC_Table_Hnd::kEntityCode)) continue;
        if (candidate.GetName().EqualsIgnoringCase(name)) {
            *table = candidate;
            return 2;
        }
    }
    return 0;
}
