// MaterialExport: host materials and fills written as classified IfcMaterial instances, their tables and the project's material registry.
#include "exchange/materials/MaterialExport.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "addon/elements/Attributes.h"
#include "entities/IFC151Creators.gen.h"
#include "exchange/export/CXExportBuilder.h"
#include "exchange/materials/CXFillTable.h"
#include "exchange/materials/CXMatTable.h"
#include "exchange/file/FI2File.h"
#include "exchange/materials/TableRowReader.h"
#include "exchange/materials/MaterialTableRows.h"
#include "exchange/materials/TableVocabulary.h"
#include "platform/vxroot/ch03Manager.h"
#include "step/values/IFC_AggrIter.h"

namespace {

constexpr std::int32_t kClassificationPriority = 5;

bool SameName(const char* a, const char* b) {
    return ch03Manager::Compare(a, -1, b, -1, ch03Manager::kIgnoreCase, 0) == 0;
}

// Gives the table its columns when it has none yet, then its classification list; rows of a
// table the file already holds come in as rows not to be written again. False when the table
// stays invalid.
template <typename Table, std::int32_t N>
bool SetUpTable(CXExportBuilder& builder, Table& table, const char* const (&columns)[N],
                const char* tableName, const char* notationValue, const char* purpose) {
    if (!table.IsValid()) {
        table.SetColumns(ColumnNames(columns), true);
        if (!table.IsValid()) return false;
        bool created = false;
        table.classification =
            FindOrCreateTableClassification(builder, tableName, notationValue, purpose, &created);
        if (!created) table.LoadFromModel(*builder.GetFile(), tableName);
    }
    return table.IsValid();
}

// A new row of the fill table with a new IfcMaterial of the name.
IFC_Mat_Hnd AddFillRecord(CXExportBuilder& builder, std::uint16_t index, const char* name,
                          std::int32_t fillType, double patternPlace) {
    CXFillTable& table = *builder.GetFillTable();
    std::uint8_t pattern[kFillPatternSize];
    static_assert(sizeof pattern == sizeof patternPlace);
    std::memcpy(pattern, &patternPlace, sizeof pattern);
    const IFC_Mat_Hnd material =
        NewMaterial(*builder.GetFile(), IFC_StringOf(name), table.classification);
    return table
        .AddRecord(CXFillRec(material, index, name, static_cast<std::uint32_t>(fillType), pattern))
        .material;
}

// Gives every host fill the table has no row for a row of its own. The open makes the fills of
// the table's rows, in row order, before those its elements name: a table that left a fill out
// would give that fill, and every fill after it, another index on reopening, and a kept element
// another fill. Nothing when the table has no row to write.
void AddEveryHostFill(CXExportBuilder& builder) {
    CXFillTable& table = *builder.GetFillTable();
    bool rowToWrite = false;
    const std::int32_t count = GetFillCount();
    std::vector<bool> listed(static_cast<std::size_t>(std::max(count, 0)) + 1, false);
    for (std::int32_t k = 0; k < table.GetCount(); ++k) {
        const CXFillRec& record = table.GetRecordAt(k);
        rowToWrite = rowToWrite || record.inFile == 0;
        if (record.fillIndex <= count) listed[record.fillIndex] = true;
    }
    if (!rowToWrite) return;
    for (std::int32_t index = 1; index <= count && index <= INT16_MAX; ++index) {
        std::int32_t fillType = 0;
        double patternPlace = 0.0;
        const auto index16 = static_cast<std::int16_t>(index);
        if (listed[static_cast<std::size_t>(index)] ||
            !GetFillInfo(index16, &fillType, &patternPlace)) {
            continue;
        }
        char name[kAttributeNameSize] = {};
        GetFillName(index16, name);
        AddFillRecord(builder, static_cast<std::uint16_t>(index), name, fillType, patternPlace);
    }
}

}  // namespace

IFC_Mat_Hnd GetOrCreateMaterial(CXExportBuilder& builder, std::uint16_t index) {
    CXMatTable& table = *builder.GetMatTable();
    const auto index16 = static_cast<std::int16_t>(index);
    char name[kAttributeNameSize] = {};
    GetMaterialName(index16, name);
    MaterialInfo info{};
    GetMaterialInfo(index16, &info);
    if (!SetUpTable(builder, table, kMaterialColumns, kSurfaceMaterialTableName,
                    "Material Surface Color", "MSC")) {
        return IFC_Mat_Hnd();
    }
    for (std::int32_t k = 0; k < table.GetCount(); ++k) {
        const CXMaterialRec& record = table.GetRecordAt(k);
        if (record.hostIndex == index) return record.material;
    }
    CXMaterialRec record;
    record.material = NewMaterial(*builder.GetFile(), IFC_StringOf(name), table.classification);
    record.hostIndex = index;
    record.name = name;
    record.red = info.values[0];
    record.green = info.values[1];
    record.blue = info.values[2];
    return table.AddRecord(record).material;
}

IFC_Mat_Hnd GetOrCreateFillMaterial(CXExportBuilder& builder, std::uint16_t index,
                                    const char* name) {
    CXFillTable& table = *builder.GetFillTable();
    std::int32_t fillType = 0;
    double patternPlace = 0.0;
    // A fill the host does not have (an element without one) still gets a material, named by
    // the caller and with an empty pattern: a layer without a material is no valid layer, and
    // the reading drops it. Its row is found by that name, as a re-read file gives it.
    const bool missing = !GetFillInfo(static_cast<std::int16_t>(index), &fillType, &patternPlace);
    if (missing && (name == nullptr || name[0] == '\0')) return IFC_Mat_Hnd();
    if (!SetUpTable(builder, table, kFillColumns, kFillMaterialTableName, "Fill Pattern", "FPT")) {
        return IFC_Mat_Hnd();
    }
    for (std::int32_t k = 0; k < table.GetCount(); ++k) {
        const CXFillRec& record = table.GetRecordAt(k);
        const bool same = missing ? SameName(record.name.CStr(), name) : record.fillIndex == index;
        if (same && (!missing || record.material.IsLive())) return record.material;
    }
    return AddFillRecord(builder, index, name != nullptr ? name : "", fillType, patternPlace);
}

void AppendNotationFacet(IFC_File& file, xL<IFC_NotationFacet_Hnd>& facets,
                         const IFC_String& notationValue, const IFC_String& purpose) {
    facets.Add(NewNotationFacet(file, notationValue, purpose));
}

IFC_ClassificationList_Hnd FindOrCreateTableClassification(CXExportBuilder& builder,
                                                          const char* tableName,
                                                          const char* notationValue,
                                                          const char* notationPurpose,
                                                          bool* created) {
    IFC_File& file = *builder.GetFile();
    IFC_Classification_Hnd classification =
        FindTableClassification(file, kProductVersionLabel, tableName, kTableEdition);
    *created = !classification.IsLive();
    if (*created) {
        xL<IFC_NotationFacet_Hnd> facets;
        AppendNotationFacet(file, facets, IFC_StringOf(notationValue),
                            IFC_StringOf(notationPurpose));
        const IFC_ClassificationNotation_Hnd notation = NewClassificationNotation(file, facets);
        classification =
            NewClassification(file, IFC_StringOf(kProductVersionLabel), IFC_String(), notation,
                              IFC_StringOf(tableName), IFC_StringOf(kTableEdition));
    }
    IFC_ClassificationList_Hnd list;
    AddClassificationToList(file, &list, classification);
    return list;
}

IFC_Classification_Hnd FindTableClassification(IFC_File& file, const char* source,
                                               const char* description, const char* edition) {
    const IFC_ReorderSuspension keepOrder(file);
    for (IFC_Instance* i = file.LeastRecent(); i != nullptr; i = IFC_File::Newer(*i)) {
        const IFC_Classification_Hnd candidate(i);
        if (!candidate.IsKindOf(IFC_Classification_Hnd::kEntityCode)) continue;
        if (candidate.GetSource().EqualsIgnoringCase(source) &&
            candidate.GetDescription().EqualsIgnoringCase(description) &&
            candidate.GetEdition().EqualsIgnoringCase(edition)) {
            return candidate;
        }
    }
    return IFC_Classification_Hnd();
}

bool AddClassificationToList(IFC_File& file, IFC_ClassificationList_Hnd* list,
                             const IFC_Classification_Hnd& classification) {
    if (!list->IsLive()) {
        *list = NewClassificationList(file, {classification}, kClassificationPriority);
        return false;
    }
    xL<IFC_Classification_Hnd> held = list->GetClassifications();
    for (IFC_IList<IFC_Classification_Hnd> it(held); it.HasCurrent(); it.Next()) {
        IFC_Classification_Hnd entry;
        it.Current(entry);
        if (entry.IsLive() && entry.GetSource().EqualsIgnoringCase(kProductVersionLabel))
            return true;
    }
    held.Add(classification);
    list->SetClassifications(held);
    return false;
}

IFC_ProjectMatRegistry_Hnd FindMaterialRegistry(IFC_File& file) {
    const IFC_ReorderSuspension keepOrder(file);
    IFC_ProjectMatRegistry_Hnd first;
    bool projectSeen = false;
    for (IFC_Instance* i = file.LeastRecent(); i != nullptr; i = IFC_File::Newer(*i)) {
        const IFC_Hnd instance(i);
        if (!projectSeen && instance.IsKindOf(IFC_Project_Hnd::kEntityCode)) {
            projectSeen = true;
            const IFC_ProjectMatRegistry_Hnd own = IFC_Project_Hnd(i).GetProjectMaterials();
            if (own.IsLive()) return own;
        }
        if (!first.IsSet() && instance.IsKindOf(IFC_ProjectMatRegistry_Hnd::kEntityCode)) {
            first = IFC_ProjectMatRegistry_Hnd(i);
        }
    }
    return first;
}

IFC_ProjectMatRegistry_Hnd ExportMaterialRegistry(CXExportBuilder& builder, bool newFile) {
    IFC_File& file = *builder.GetFile();
    IFC_ProjectMatRegistry_Hnd registry = FindMaterialRegistry(file);
    if (!registry.IsLive()) {
        xL<IFC_Mat_Hnd> none;
        none.MakeEmpty();
        registry = NewProjectMaterialRegistry(file, none);
    }
    const CXMatTable& materials = *builder.GetMatTable();
    const CXFillTable& fills = *builder.GetFillTable();
    if (materials.GetCount() == 0 && fills.GetCount() == 0) return registry;
    IFC_Table_Hnd materialTable;
    IFC_Table_Hnd fillTable;
    if (!newFile) {
        FindIfcTable(file, kSurfaceMaterialTableName, &materialTable);
        FindIfcTable(file, kFillMaterialTableName, &fillTable);
    }
    AddEveryHostFill(builder);
    xL<IFC_Mat_Hnd> registered;
    WriteMaterialTable(file, materials, materialTable, &registered);
    WriteFillTable(file, fills, fillTable, &registered);
    if (registered.Count() > 0) {
        for (IFC_IList<IFC_Mat_Hnd> it(registry.GetRegisteredMaterials()); it.HasCurrent();
             it.Next()) {
            IFC_Mat_Hnd former;
            it.Current(former);
            registered.Add(former);
        }
        registry.SetRegisteredMaterials(registered);
    }
    return registry;
}
