// ImportDriver: turns one IFC 1.5.1 file into host elements and holds the model it read.
#include "exchange/drivers/ImportDriver.h"

#include <vector>

#include "addon/host/AddOnRelease.h"
#include "addon/text/CXReportLog.h"
#include "addon/ui/Alerts.h"
#include "exchange/registry/CXElementRegistry.h"
#include "exchange/import/ConnectionImport.h"
#include "exchange/projectdata/CXProjectData.h"
#include "exchange/file/DeletedObjects.h"
#include "exchange/file/RecordDigest.h"
#include "exchange/export/ElementDigestNotes.h"
#include "exchange/export/SkippedRecordsCheck.h"
#include "exchange/import/ImportDispatcher.h"
#include "exchange/file/ImportFile.h"
#include "exchange/import/ImportHeaderText.h"
#include "exchange/import/SpatialImport.h"
#include "exchange/drivers/DigestNoting.h"
#include "exchange/drivers/ProductStoreyNotes.h"
#include "exchange/drivers/ProjectImport.h"
#include "exchange/materials/TableRowReader.h"
#include "exchange/materials/TableVocabulary.h"
#include "exchange/identity/UserData.h"
#include "platform/vxroot/ch03Manager.h"
#include "step/file/IFC_Report.h"
#include "step/store/IFC_InstanceList.h"

namespace {

constexpr std::int16_t kLineBreakText = 1;
constexpr std::int16_t kOtherSchemaError = 1;
constexpr std::int16_t kSecondProjectError = 2;
constexpr std::int16_t kNoProjectError = 3;
constexpr const char* kToolboxErrorLabel = "Toolbox Error:     ";
constexpr const char* kToolboxWarningLabel = "Toolbox Warning:   ";

void ReportLineBreak() { gReportLog.Append(IFCXString().AppendText(kLineBreakText).CStr()); }

void ReportError(std::int16_t row) { gReportLog.Append(IFCXString().AppendError(row).CStr()); }

// The instances an import walks beside the project, each list in instance order.
struct ImportLists {
    std::vector<IFC_Root_Hnd> modelingAids;
    std::vector<IFC_Root_Hnd> roots;
    std::vector<IFC_RelConnectsElems_Hnd> connections;
    std::vector<IFC_Project_Hnd> projects;
};

ImportLists CollectImportLists(IFC_File& file) {
    ImportLists lists;
    const IFC_ReorderSuspension keepOrder(file);
    for (IFC_Instance* i = file.LeastRecent(); i != nullptr; i = IFC_File::Newer(*i)) {
        const IFC_Hnd handle(i);
        if (handle.IsKindOf(IFC_ModelingAid_Hnd::kEntityCode)) lists.modelingAids.emplace_back(i);
        if (handle.IsKindOf(IFC_Root_Hnd::kEntityCode)) lists.roots.emplace_back(i);
        if (handle.IsKindOf(IFC_RelConnectsElems_Hnd::kEntityCode))
            lists.connections.emplace_back(i);
        if (handle.IsKindOf(IFC_Project_Hnd::kEntityCode)) lists.projects.emplace_back(i);
    }
    return lists;
}

void ReportToolboxCounts(bool readSucceeded) {
    const IFC_MessageLog& log = IFC_DefaultMessageLog();
    const int errors = readSucceeded ? 0 : static_cast<int>(log.ErrorCount());
    const int warnings = readSucceeded ? 0 : static_cast<int>(log.WarningCount());
    ReportLineBreak();
    ReportLineBreak();
    gReportLog.Append(kToolboxErrorLabel).AppendInt(errors);
    ReportLineBreak();
    gReportLog.Append(kToolboxWarningLabel).AppendInt(warnings);
    ReportLineBreak();
    ReportLineBreak();
    ReportLineBreak();
}

void ImportTables(IFC_File& file) {
    IFC_Table_Hnd table;
    if (FindIfcTable(file, kSurfaceMaterialTableName, &table) != 0) ImportMaterialTable(table);
    IFC_Table_Hnd fills;
    if (FindIfcTable(file, kFillMaterialTableName, &fills) != 0) ImportFillTable(fills);
}

void ImportFirstProject(const std::vector<IFC_Project_Hnd>& projects, CXImportContext& context) {
    if (projects.empty()) {
        ReportError(kNoProjectError);
        return;
    }
    if (projects.size() > 1) ReportError(kSecondProjectError);
    context.project = projects.front();
    ImportProject(context);
}

// Every live object that no walk or translator has imported: buildings with their contents,
// groups skipped, the others through the dispatcher.
void ImportRemainingRoots(const std::vector<IFC_Root_Hnd>& roots, CXImportContext& context) {
    for (const IFC_Root_Hnd& root : roots) {
        if (!root.IsKindOf(IFC_Obj_Hnd::kEntityCode) || FindUserData(root) != nullptr) continue;
        if (root.IsKindOf(IFC_Bldg_Hnd::kEntityCode)) {
            context.building = IFC_Bldg_Hnd(root.Instance());
            ImportContainment(context);
        } else if (!root.IsKindOf(IFC_Group_Hnd::kEntityCode)) {
            DispatchImportObject(IFC_Obj_Hnd(root.Instance()), context);
        }
    }
}

void ImportModel(IFC_File& file) {
    ImportLists lists = CollectImportLists(file);
    RemoveDeletedObjects(lists.roots);
    ImportTables(file);
    CXImportContext context{};
    ImportFirstProject(lists.projects, context);
    for (const IFC_Root_Hnd& aid : lists.modelingAids)
        DispatchImportObject(IFC_Obj_Hnd(aid.Instance()), context);
    ImportRemainingRoots(lists.roots, context);
    ImportElementConnections(lists.connections);
}

// Releases the cache when the add-on is unloaded and installs the release of the held file
// for ReleaseResources.
struct ImportFileLifetime {
    // The registry and the cache are made first, so that they outlive this object.
    ImportFileLifetime() {
        ClearElementRegistry();
        PropertyTypeDefCache();
        SetReleaseStep(ReleaseStep::CloseImportFile, &CloseImportFile);
    }
    ~ImportFileLifetime() { CloseImportFile(); }
} importFileLifetime;

bool lastImportUnreadable = false;

}  // namespace

bool IsLastImportUnreadable() { return lastImportUnreadable; }

bool ImportIfcFile(const FileNames& names, bool synchronizeOnly) {
    ReportLineBreak();
    FI2File* file = nullptr;
    IFCXString header;
    const bool opened = OpenIfcFile(names, &file, header, synchronizeOnly);
    ReportLineBreak();
    bool processed = false;
    if (opened) {
        SetImportFile(file);
        ReportLineBreak();
        processed = ProcessIfcModel(*file, names, synchronizeOnly);
        ReportLineBreak();
    }
    // Whether the file itself could not be read, as against one of another schema or a read the
    // user cancelled.
    lastImportUnreadable =
        !processed && file != nullptr && !file->AbortedFlag() &&
        (file->HasOpenFailed() || file->HasReadFailed() || (opened && !file->HasReadAll()));
    EndIfcRead(file);
    // A file that failed to open, or whose read was cancelled, is not held: the next save must
    // not write into it.
    if (!opened) delete file;
    if (opened && !processed) CloseImportFile();
    return processed;
}

bool OpenIfcFile(const FileNames& names, FI2File** file, IFCXString& header,
                 bool synchronizeOnly) {
    CloseImportFile();
    *file = new FI2File(nullptr, 0, 0);
    header.Assign(CXString());
    if (!(*file)->Read(names, true)) return false;
    if (!(*file)->CheckSchema()) {
        IFCXString error;
        error.AppendError(kOtherSchemaError);
        gReportLog.Append(error.CStr());
        ShowErrorAlert(error);
        return false;
    }
    AppendHeaderText(**file, header);
    if (!synchronizeOnly) {
        ReportLineBreak();
        gReportLog.Append(header.CStr());
        ReportLineBreak();
    }
    return true;
}

bool ProcessIfcModel(FI2File& file, const FileNames& names, bool synchronizeOnly) {
    const bool readSucceeded = file.Read(names, false);
    // A cancelled read built part of the model only: none of it is imported.
    if (file.AbortedFlag()) return false;
    // Nor is a model the read did not take in whole (the file could not be opened or read again,
    // or it ends short): it lacks what the file holds beyond, which a save into it would drop.
    // A file read whole with invalid instances is imported as read.
    if (!file.HasReadAll()) {
        if (!synchronizeOnly) ReportToolboxCounts(false);
        return false;
    }
    if (synchronizeOnly) return true;
    ReportToolboxCounts(readSucceeded);
    // The leaves the import reads are noted as it reads them: those of the file opened before
    // go.
    const bool notesDigests = DigestNoting().atOpen;
    if (CXProjectData* data = GetProjectData()) {
        data->openedLeaves.Clear();
        // A save that writes the project anew, not into this file, names what it cannot hold.
        data->skippedAtOpen = SkippedRecordPlaces(file);
        // What the file holds of each product before the import links anything to it, so that
        // a reload of another file can tell the products that file holds as this one does.
        if (notesDigests) {
            NoteProductRecordDigests(data->recordDigests, file);
        } else {
            data->recordDigests.Clear();
            data->digests.Clear();
        }
    }
    ImportModel(file);
    // What the open made of each product, so that a save into this file keeps the products of
    // the elements the user leaves as they are; and of each door and window with its wall, so
    // that a save writes the leaf of one the user left as it is where the open read it.
    if (CXProjectData* data = GetProjectData(); data != nullptr && notesDigests) {
        // Each element is read once: a wall's digest reads its doors and windows, and theirs
        // the wall.
        CXElementDigestMemo memo;
        NoteHostElementDigests(data->digests, names.path, memo);
        NoteFillingDigests(data->digests, memo);
    }
    // Which products the file held, so that a save into another file can tell those only that
    // file has, and, where two storeys became one host storey, the storey each product stood
    // in, so that an element written anew goes back into its own building.
    NoteWhatTheOpenSaw(file);
    return true;
}

bool EndIfcRead(FI2File* file) {
    if (file != nullptr) file->Close();
    IFC_DefaultMessageLog().Clear();
    gReportLog.FlushLine();
    return true;
}

void CloseImportFile() {
    FI2File* file = GetImportFile();
    if (file == nullptr) return;
    ClearPropertyTypeDefCache();
    ClearElementRegistry();
    SetImportFile(nullptr);
    delete file;
}
