// StoreyElementsExport: a storey's host elements exported type by type through the exporter table.
#include <array>
#include <cstdio>
#include <span>
#include <vector>

#include "addon/elements/ElementDigest.h"
#include "addon/elements/ElementHostCalls.h"
#include "addon/elements/ElementUserData.h"
#include "addon/elements/ElementTypeIds.h"
#include "addon/elements/Storeys.h"
#include "addon/host/HostRequests.h"
#include "addon/text/CXReportLog.h"
#include "addon/text/IFCXString.h"
#include "exchange/registry/CXElementRegistry.h"
#include "exchange/elements/CXElementsForSave.h"
#include "exchange/export/CXExportBuilder.h"
#include "exchange/import/CXProgress.h"
#include "exchange/projectdata/CXProjectData.h"
#include "exchange/elements/CXStoreyElements.h"
#include "exchange/export/ElementDigestNotes.h"
#include "exchange/export/ReloadDecision.h"
#include "exchange/file/FI2File.h"
#include "exchange/import/SpatialImport.h"
#include "exchange/drivers/SpatialExport.h"
#include "exchange/drivers/MadeInstances.h"
#include "geometry/IfcPlacementChain.h"

namespace {

constexpr std::size_t kExporterCount = 64;
// Texts of list 135.
constexpr std::int16_t kConversionTitle = 11;
constexpr std::int16_t kOthersText = 24;

// The export order of a storey's elements; windows and doors only link to their instances.
constexpr std::int32_t kLinkedFirstTypes[] = {WindowTypeId(), DoorTypeId()};
constexpr std::int32_t kExportedTypes[] = {WallTypeId(),   MeshTypeId(),   ObjectTypeId(),
                                           LampTypeId(),   ColumnTypeId(), BeamTypeId(),
                                           SlabTypeId(),   RoofTypeId(),   ZoneTypeId()};

std::array<ElementExporter, kExporterCount>& Exporters() {
    static std::array<ElementExporter, kExporterCount> exporters{};
    return exporters;
}

// The list-135 text "... at floor: %d" of the type.
std::int16_t FloorText(std::int32_t type) {
    struct TypeText {
        std::int32_t type;
        std::int16_t text;
    };
    static constexpr TypeText kTexts[] = {
        {WallTypeId(), 13},   {ColumnTypeId(), 14}, {WindowTypeId(), 15}, {DoorTypeId(), 16},
        {ObjectTypeId(), 17}, {LampTypeId(), 18},   {SlabTypeId(), 19},   {RoofTypeId(), 20},
        {MeshTypeId(), 21},   {ZoneTypeId(), 22},   {BeamTypeId(), 23}};
    for (const TypeText& entry : kTexts) {
        if (entry.type == type) return entry.text;
    }
    return kOthersText;
}

void OpenProgress(CXProgress& progress, std::int32_t type, std::int16_t storeyIndex,
                  std::int32_t total) {
    if (!IsMainHost()) return;
    IFCXString title;
    title.AppendInfo(kConversionTitle);
    if (!progress.Open(title.CStr())) return;
    IFCXString format;
    format.AppendInfo(FloorText(type));
    char text[128];
    std::snprintf(text, sizeof text, format.CStr(), static_cast<int>(storeyIndex));
    progress.StartItem(text, total);
}

// Reads element index of the type into record 0; false when it is not to be exported here.
bool ReadStoreyElement(ElemRecords records, std::int32_t type, std::int32_t index,
                       std::int16_t storeyIndex, const CXElementsForSave& filter) {
    if (!ReadElementRecord(records, type, index)) return false;
    if (static_cast<std::int16_t>(GetRecordFloor(records, 0)) != storeyIndex) return false;
    return filter.Accepts(records, 0);
}

// Whether the product the element of record 0 is linked to is live in the file, not marked
// deleted, and carries the element's GlobalId.
bool HoldsLinkedProduct(ElemRecords records, const char* globalId) {
    // A design grid is no object, but its element is linked to it all the same.
    const IFC_Root_Hnd product =
        FindLinkHandle(GetRecordType(records, 0), GetRecordElemId(records, 0));
    if (!product.IsLive()) return false;
    if (product.IsKindOf(IFC_Obj_Hnd::kEntityCode) &&
        IsDeletedObject(IFC_Obj_Hnd(product.Instance()))) {
        return false;
    }
    const IFC_String productId = product.GetProjectId();
    return productId.IsSet() && GlobalIdKeyOf(productId.Text()) == GlobalIdKeyOf(globalId);
}

// Whether the product of the element of record 0 stays as the file holds it: the save goes into
// the file the digests describe, the element's digest is the one noted for its GlobalId, and
// its product is live in the file and not marked deleted.
bool KeepsProduct(const CXExportBuilder& builder, ElemRecords records, const char* globalId,
                  std::uint64_t digest) {
    const CXProjectData* data = FindProjectData();
    std::uint64_t noted = 0;
    if (!builder.keepUnchanged || data == nullptr || !data->digests.Find(globalId, &noted) ||
        noted != digest) {
        return false;
    }
    return HoldsLinkedProduct(records, globalId);
}

// How a report line names the element of record i: its type, index and GlobalId.
struct ElementNaming {
    const char* typeName;
    int index;
    char globalId[kGlobalIdLength + 1] = {};

    ElementNaming(ElemRecords records, std::int32_t i)
        : typeName(HostTypeName(GetRecordType(records, i))),
          index(static_cast<int>(GetRecordIndex(records, i))) {
        if (!RecordGlobalId(records, i, globalId)) globalId[0] = '\0';
    }
};

// The report line of an element whose writer failed: the file keeps the element's records when
// it held some, else the element is not in the written file.
void ReportElementNotWritten(ElemRecords records, std::int32_t i) {
    const ElementNaming named(records, i);
    const IFC_Root_Hnd held =
        FindLinkHandle(GetRecordType(records, i), GetRecordElemId(records, i));
    const bool kept = held.IsLive() && (!held.IsKindOf(IFC_Obj_Hnd::kEntityCode) ||
                                        !IsDeletedObject(IFC_Obj_Hnd(held.Instance())));
    gReportLog.Printf(kept ? "Warning: The host %s %d (GlobalId '%s') could not be written anew; "
                             "the file keeps it as it held it!\n"
                           : "Warning: The host %s %d (GlobalId '%s') could not be written and "
                             "is left out of the file!\n",
                      named.typeName, named.index, named.globalId);
}

// Notes where the host has the element of record 0 (CXExportBuilder::hostFrames): its product's
// frame as its exporter left it, or none for one kept by its digest.
void NoteHostFrame(CXExportBuilder& builder, ElemRecords records, bool keptByDigest) {
    if (!builder.notesHostFrames) return;
    const IFC_Root_Hnd held = FindLinkHandle(GetRecordType(records, 0), GetRecordElemId(records, 0));
    if (!held.IsLive() || !held.IsKindOf(IFC_Product_Hnd::kEntityCode)) return;
    const IFC_LocalPlacement_Hnd placement = IFC_Product_Hnd(held.Instance()).GetLocalPlacement();
    if (!placement.IsLive()) return;
    builder.hostFrames[held.Instance()] =
        keptByDigest ? std::nullopt : std::make_optional(PlacementToLocalTran(placement));
}

// Exports record 0, with its memo when it has one; a memo that cannot be read skips it. The
// product of an unchanged element is kept as it is; the digest of every element kept or
// exported is noted with the export. An element read from another building's storey at this
// level is written in that storey. hostLevel is the level of the element's host storey.
bool ExportRecord(CXExportBuilder& builder, ElemRecords records, const IFC_BldgStorey_Hnd& storey,
                  double hostLevel, xL<IFC_Obj_Hnd>& storeyObjects) {
    const bool memo = RecordHasMemo(records, 0);
    if (memo && !GetRecordMemo(records, 0)) return true;
    const bool digested = IsKeptByDigest(GetRecordType(records, 0));
    const std::uint64_t digest = digested ? ElementDigest(records, 0, hostLevel) : 0;
    char globalId[kGlobalIdLength + 1] = {};
    const bool identified = digested && RecordGlobalId(records, 0, globalId);
    // On a reload of another file, an element the host holds as the open made it keeps the
    // other file's product, with its openings and what fills them, where that file holds them
    // as the opened one did, and is written as the host has it where it does not.
    const CXReloadDecision reload =
        identified ? DecideReload(builder, globalId, HostElementAsOpened(globalId, digest),
                                  CXReloadScope::Whole)
                   : CXReloadDecision();
    const bool kept =
        identified && (reload.Keeps() ? HoldsLinkedProduct(records, globalId)
                                      : !reload.Writes() &&
                                            KeepsProduct(builder, records, globalId, digest));
    bool exported = kept;
    if (!kept) {
        CXExportBuilder::LevelStorey* own = OwnLevelStorey(builder, records, 0, storey);
        const double storeyLevel = builder.storeyLevel;
        if (own != nullptr) builder.storeyLevel = own->storeyLevel;
        builder.writesFromHost = reload.Writes();
        exported = own != nullptr ? ExportElement(builder, records, 0, own->storey, own->products)
                                  : ExportElement(builder, records, 0, storey, storeyObjects);
        builder.writesFromHost = false;
        if (exported && reload.Writes()) {
            WriteLive(builder,
                      FindLinkHandle(GetRecordType(records, 0), GetRecordElemId(records, 0)));
        }
        builder.storeyLevel = storeyLevel;
    }
    if (exported) NoteHostFrame(builder, records, kept);
    // An element written anew carries the GlobalId of its product only now.
    if (exported && digested && RecordGlobalId(records, 0, globalId)) {
        builder.exportedDigests.Note(globalId, digest);
    }
    if (memo) FreeRecordMemo(records, 0);
    return exported;
}

}  // namespace

void InstallElementExporter(std::int32_t type, ElementExporter exporter) {
    if (type < 0 || static_cast<std::size_t>(type) >= kExporterCount) return;
    Exporters()[static_cast<std::size_t>(type)] = exporter;
}

void ReportElementsOffStoreys(CXExportBuilder& builder, std::span<const std::int16_t> storeys,
                              const CXElementsForSave& filter) {
    ElemRecords records = nullptr;
    for (std::int32_t type : kExportedTypes) {
        std::int32_t count = 0;
        if (!GetElementCount(type, &count) || count <= 0) continue;
        for (const std::int32_t index : builder.storeyElements.OffStoreys(type, storeys, count)) {
            if (records == nullptr) records = AllocRecords(1);
            if (records == nullptr) return;
            if (!ReadElementRecord(records, type, index) || !filter.Accepts(records, 0)) continue;
            const ElementNaming named(records, 0);
            gReportLog.Printf(
                "Warning: The host %s %d (GlobalId '%s') stands on storey %d, which "
                "the project does not have, and is left out of the file!\n",
                named.typeName, named.index, named.globalId,
                static_cast<int>(static_cast<std::int16_t>(GetRecordFloor(records, 0))));
        }
    }
    FreeRecords(&records);
}

bool ExportStoreyElements(CXExportBuilder& builder, std::int16_t storeyIndex,
                          const IFC_BldgStorey_Hnd& storey, xL<IFC_Obj_Hnd>& storeyObjects,
                          CXElementsForSave& filter) {
    bool exported = true;
    if (builder.synchronized) {
        for (std::int32_t type : kLinkedFirstTypes) {
            exported &= ExportStoreyElementsOfType(builder, type, storeyIndex, storey,
                                                   storeyObjects, filter);
        }
    }
    for (std::int32_t type : kExportedTypes) {
        exported &=
            ExportStoreyElementsOfType(builder, type, storeyIndex, storey, storeyObjects, filter);
    }
    return exported;
}

bool ExportStoreyElementsOfType(CXExportBuilder& builder, std::int32_t type,
                                std::int16_t storeyIndex, const IFC_BldgStorey_Hnd& storey,
                                xL<IFC_Obj_Hnd>& storeyObjects, CXElementsForSave& filter) {
    std::int32_t count = 0;
    if (!GetElementCount(type, &count)) return false;
    if (count <= 0) return true;
    ElemRecords records = AllocRecords(1);
    if (records == nullptr) return false;
    CXProgress progress;
    OpenProgress(progress, type, storeyIndex, count);
    // The roots are brought up to date at the first element of the type on this storey, before
    // anything of the type is exported.
    const RootList* roots = nullptr;
    const bool linkOnly = type == WindowTypeId() || type == DoorTypeId();
    const double hostLevel = GetStoreyLevel(storeyIndex);
    bool exported = true;
    std::int32_t stepped = -1;
    for (const std::int32_t index : builder.storeyElements.OnStorey(type, storeyIndex, count)) {
        if (progress.IsOpen()) progress.Step(stepped = index - 1);
        if (!ReadStoreyElement(records, type, index, storeyIndex, filter)) continue;
        if (builder.synchronized) {
            if (roots == nullptr) roots = &builder.fileRoots.Current(*builder.GetFile());
            RegisterFromUserData(*roots, records, 0);
            if (linkOnly) continue;
        }
        exported &= ExportRecord(builder, records, storey, hostLevel, storeyObjects);
    }
    // The bar ends where a pass over every element of the type ends.
    if (progress.IsOpen() && stepped != count - 1) progress.Step(count - 1);
    FreeRecords(&records);
    return exported;
}

bool ExportElement(CXExportBuilder& builder, ElemRecords records, std::int32_t i,
                   const IFC_BldgStorey_Hnd& storey, xL<IFC_Obj_Hnd>& storeyObjects) {
    const std::int32_t type = GetRecordType(records, i);
    if (type < 0 || static_cast<std::size_t>(type) >= kExporterCount) return true;
    const ElementExporter exporter = Exporters()[static_cast<std::size_t>(type)];
    if (exporter == nullptr) return true;
    FI2File* file = builder.GetFile();
    const std::uint32_t listed = storeyObjects.Count();
    MadeMark before;
    if (file != nullptr) {
        before = MadeMark::Of(*file);
        builder.exportedElements.Begin(*file, type, GetRecordIndex(records, i));
    }
    const bool exported = exporter(builder, records, i, storey, storeyObjects) == 0;
    char globalId[kGlobalIdLength + 1] = {};
    if (file != nullptr) {
        builder.exportedElements.End(*file,
                                     RecordGlobalId(records, i, globalId) ? globalId : nullptr);
    }
    if (!exported) {
        // The products the writer listed for the storey go from the list; what it made goes
        // with the records the save replaced, unless something written after it refers to it
        // (a record the builder made once and shares).
        while (storeyObjects.Count() > listed) {
            IFC_Obj_Hnd made;
            storeyObjects.RemoveLastValue(made);
        }
        if (file != nullptr) before.AppendMadeSince(*file, builder.failedWrites);
        ReportElementNotWritten(records, i);
    }
    return exported;
}
