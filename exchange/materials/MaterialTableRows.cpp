// MaterialTableRows: the surface-material and fill tables written as IfcTable rows, and IfcMaterial lookup by name.
#include "exchange/materials/MaterialTableRows.h"

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

#include "addon/elements/Attributes.h"
#include "entities/IFC151Creators.gen.h"
#include "exchange/identity/GlobalId.h"
#include "exchange/materials/CXFillTable.h"
#include "exchange/materials/CXMatTable.h"
#include "exchange/materials/TableVocabulary.h"
#include "step/file/IFC_File.h"
#include "step/values/IFC_AggrIter.h"

namespace {

IFC_MeasureValue Descriptive(const char* text) {
    IFC_MeasureValue cell;
    cell.InitDescriptiveMeasureCell(IFC_String(std::string_view(text)));
    return cell;
}

IFC_MeasureValue Parameter(double value) {
    IFC_MeasureValue cell;
    cell.InitParameterValueCell(value);
    return cell;
}

IFC_MeasureValue Integer(std::int32_t value) {
    IFC_MeasureValue cell;
    cell.InitIntegerCell(value);
    return cell;
}

xL<IFC_MeasureValue> RowCells(const CXMaterialRec& record) {
    return {Descriptive(record.name.CStr()), Parameter(record.red), Parameter(record.green),
            Parameter(record.blue)};
}

xL<IFC_MeasureValue> RowCells(const CXFillRec& record) {
    xL<IFC_MeasureValue> cells{Descriptive(record.name.CStr()),
                               Integer(static_cast<std::int32_t>(record.fillType))};
    for (const std::uint8_t byte : record.pattern) {
        cells.Add(Integer(static_cast<std::int8_t>(byte)));
    }
    return cells;
}

// Where a new row goes among the new rows of its table. Surface materials keep the order of
// first use. Fills go in the host's order, those the host does not have last in the order of
// first use: the open makes the fills of the rows in row order, so each comes back at its index.
std::int32_t RowRank(const CXMaterialRec&) { return 0; }
std::int32_t RowRank(const CXFillRec& record) {
    const bool held = record.fillIndex != 0 && record.fillIndex <= INT16_MAX &&
                      GetFillInfo(static_cast<std::int16_t>(record.fillIndex), nullptr, nullptr);
    return held ? record.fillIndex : INT32_MAX;
}

template <std::int32_t N>
xL<IFC_MeasureValue> HeadingCells(const char* const (&columns)[N]) {
    xL<IFC_MeasureValue> cells;
    for (const char* column : columns) cells.Add(Descriptive(column));
    return cells;
}

template <typename T>
bool HasRowToWrite(const CXTable<T>& table) {
    for (std::int32_t k = 0; k < table.GetCount(); ++k) {
        if (table.GetRecordAt(k).inFile == 0) return true;
    }
    return false;
}

template <typename T, std::int32_t N>
IFC_Table_Hnd WriteTable(IFC_File& file, const CXTable<T>& table, const char* tableName,
                         const char* const (&columns)[N], const IFC_Table_Hnd& existing,
                         xL<IFC_Mat_Hnd>* registered) {
    if (!HasRowToWrite(table)) return IFC_Table_Hnd();
    xL<IFC_TableRow_Hnd> rows;
    if (existing.IsLive()) {
        rows = existing.GetRows();
    } else {
        rows.Add(NewTableRow(file, HeadingCells(columns), IFC_Bool::kTrue));
    }
    std::vector<std::int32_t> order;
    for (std::int32_t k = 0; k < table.GetCount(); ++k) {
        if (table.GetRecordAt(k).inFile == 0) order.push_back(k);
    }
    std::stable_sort(order.begin(), order.end(), [&table](std::int32_t a, std::int32_t b) {
        return RowRank(table.GetRecordAt(a)) < RowRank(table.GetRecordAt(b));
    });
    for (const std::int32_t k : order) {
        const T& record = table.GetRecordAt(k);
        rows.Add(NewTableRow(file, RowCells(record), IFC_Bool::kFalse));
        registered->Add(record.material);
    }
    if (existing.IsLive()) {
        existing.SetRows(rows);
        return existing;
    }
    return NewTable(file, NewGlobalId(), IFC_String(std::string_view(tableName)), rows);
}

IFC_ProjectMatRegistry_Hnd FirstLiveRegistry(IFC_File& model) {
    for (IFC_Instance* i = model.LeastRecent(); i != nullptr; i = IFC_File::Newer(*i)) {
        const IFC_ProjectMatRegistry_Hnd registry(i);
        if (registry.IsKindOf(IFC_ProjectMatRegistry_Hnd::kEntityCode)) return registry;
    }
    return IFC_ProjectMatRegistry_Hnd();
}

}  // namespace

bool FindIfcMaterialByName(IFC_File& model, const char* name, IFC_Mat_Hnd* material) {
    // Reading the registry would otherwise move it, and the first registry could change.
    const IFC_ReorderSuspension keepOrder(model);
    const IFC_ProjectMatRegistry_Hnd registry = FirstLiveRegistry(model);
    if (!registry.IsLive() || name == nullptr) return false;
    IFC_Mat_Hnd candidate;
    for (IFC_IList<IFC_Mat_Hnd> it(registry.GetRegisteredMaterials()); it.HasCurrent(); it.Next()) {
        it.Current(candidate);
        if (!candidate.IsLive()) continue;
        if (candidate.GetMaterialName().EqualsIgnoringCase(name)) {
            *material = candidate;
            return true;
        }
    }
    return false;
}

IFC_Table_Hnd WriteMaterialTable(IFC_File& file, const CXMatTable& table,
                                 const IFC_Table_Hnd& existing, xL<IFC_Mat_Hnd>* registered) {
    return WriteTable(file, table, kSurfaceMaterialTableName, kMaterialColumns, existing,
                      registered);
}

IFC_Table_Hnd WriteFillTable(IFC_File& file, const CXFillTable& table,
                             const IFC_Table_Hnd& existing, xL<IFC_Mat_Hnd>* registered) {
    return WriteTable(file, table, kFillMaterialTableName, kFillColumns, existing, registered);
}
