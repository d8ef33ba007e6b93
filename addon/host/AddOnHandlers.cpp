// The four handlers that InstallHandlers gives the host: file type, menu, project events, 'IFCI'.
#include "addon/host/AddOnHandlers.h"

#include "addon/elements/GlobalIdReport.h"
#include "addon/elements/Storeys.h"
#include "addon/host/ExchangeEntries.h"
#include "addon/host/FpuState.h"
#include "addon/host/HostCalls.h"
#include "addon/host/HostRequests.h"
#include "addon/host/StoredAddOnData.h"
#include "addon/io/IOFactoryUse.h"
#include "addon/text/IFCXString.h"
#include "addon/ui/Alerts.h"
#include "addon/ui/OptionsDialog.h"

using namespace tectora;

namespace {

constexpr std::int16_t kMethodOpen = 1;
constexpr std::int16_t kMethodSaveWithDialog = 4;
constexpr std::int16_t kMethodSaveWithoutDialog = 5;
constexpr std::int16_t kUnidentifiedFailureError = 49;
constexpr std::int16_t kNameTooLongError = 51;
constexpr std::int16_t kPathTooLongError = 52;
constexpr std::uint32_t kGlobalIdReportCommand = 1;
constexpr std::uint32_t kOptionsCommand = 2;
constexpr std::uint32_t kDesignGridCommand = 3;
constexpr std::uint32_t kProjectTeamCommand = 5;
constexpr std::int32_t kModuleCommandAnswer = -1;
constexpr const char* kImportOperationTitle = "Reading IFC 1.5.1 File";
// The answer of an open, and of the module command that hands a file over, whose file could not
// be read: the host tells it from a file that was read and not imported.
constexpr std::int32_t kFileNotReadAnswer = kIOErrReadFailed;

constexpr std::int32_t kOpenProjectEvent = 2;
constexpr std::int32_t kCloseProjectEvent = 32;

// The events that start or end a project: new, open, close and quit.
bool IsResetEvent(std::int32_t event) {
    return event == 1 || event == 2 || event == 32 || event == 64;
}

// The common beginning of the file-type, menu and project-event handlers.
void BeginHandler() {
    SaveFpuState();
    Host_Addon_SetEntryFlag(IsMainHost());
}

// The alert's text for a handler that could not do its work: what was wrong with the file's
// name or path, with the limit it broke, else "Unidentified failure!".
CXString FailureText(FileNamesProblem problem) {
    IFCXString text;
    if (problem == FileNamesProblem::NameTooLong || problem == FileNamesProblem::PathTooLong) {
        const bool name = problem == FileNamesProblem::NameTooLong;
        text.AppendError(name ? kNameTooLongError : kPathTooLongError);
        CXString limited;
        limited.Format(text.CStr(), (name ? FileNames::kNameSize : FileNames::kPathSize) - 1);
        return limited;
    }
    return text.AppendError(kUnidentifiedFailureError);
}

// The end of a handler that failed or caught an exception: the alert, then the exchange state
// at rest.
void Recover(FileNamesProblem problem = FileNamesProblem::Unreadable) {
    try {
        ShowErrorAlert(FailureText(problem));
        ResetExchangeState();
    } catch (...) {
    }
}

// One file record of a handler with its own buffers.
struct HandlerFileNames {
    char name[FileNames::kNameSize] = {};
    char path[FileNames::kPathSize] = {};
    FileNames names;

    HandlerFileNames() {
        names.name = name;
        names.path = path;
    }
    HandlerFileNames(const HandlerFileNames&) = delete;
    HandlerFileNames& operator=(const HandlerFileNames&) = delete;
};

// The file of the record (a) and the file stored with the project (b); false when either
// cannot be had, and *problem says why.
bool TakeFileNames(const FileTypeParams* params, HandlerFileNames& a, HandlerFileNames& b,
                   FileNamesProblem* problem) {
    return GetFileNames(params, &a.names, &b.names, FileNames::kNameSize, FileNames::kPathSize,
                        problem);
}

void FreeProjectData(const ExchangeEntries& entries) {
    if (entries.freeProjectData != nullptr) entries.freeProjectData();
}

void LoadDefaultProjectData(const ExchangeEntries& entries) {
    if (entries.loadProjectData != nullptr) entries.loadProjectData(true);
}

// Imports a's file; on success stores b with the project, releases the file and asks for a
// zoom. True when the import failed because the file could not be read.
bool ImportFile(const ExchangeEntries& entries, const FileNames& a, const FileNames& b) {
    if (entries.importIfcFile == nullptr) return false;
    if (!entries.importIfcFile(a, false)) {
        return entries.isLastImportUnreadable != nullptr && entries.isLastImportUnreadable();
    }
    if (entries.saveProjectData != nullptr) entries.saveProjectData(&b);
    if (entries.closeImportFile != nullptr) entries.closeImportFile();
    RequestZoom();
    return false;
}

// Method 1. False when the file's names cannot be had (nothing is read then; *problem says why);
// *unreadable tells whether the file could not be read.
bool OpenFile(const FileTypeParams* params, FileNamesProblem* problem, bool* unreadable) {
    const ExchangeEntries& entries = GetExchangeEntries();
    FreeProjectData(entries);
    HandlerFileNames a;
    HandlerFileNames b;
    if (!TakeFileNames(params, a, b, problem)) return false;
    *unreadable = ImportFile(entries, a.names, b.names);
    LoadDefaultProjectData(entries);
    return true;
}

// The module command's work. False when the file's names cannot be had (*problem says why);
// operationOpen tells whether the host operation is still to be ended, *unreadable whether the
// file could not be read.
bool ImportHandedOverFile(const FileTypeParams* params, bool& operationOpen,
                          FileNamesProblem* problem, bool* unreadable) {
    const ExchangeEntries& entries = GetExchangeEntries();
    FreeProjectData(entries);
    HandlerFileNames a;
    HandlerFileNames b;
    if (!TakeFileNames(params, a, b, problem)) return false;
    Host_Operation_Begin(kImportOperationTitle);
    operationOpen = true;
    *unreadable = ImportFile(entries, a.names, b.names);
    operationOpen = false;
    Host_Operation_End();
    LoadDefaultProjectData(entries);
    return true;
}

// Methods 4 and 5. Method 4 (withDialog) makes sure project data exist, and stores the file
// with the project only when it was written; the IFC file is released in either case. Method 5
// keeps the written file held for the next save. The export's answer goes to *answer; false when
// the file's names cannot be had (nothing is written then; *problem says why).
bool SaveFile(const FileTypeParams* params, bool withDialog, std::int32_t* answer,
              FileNamesProblem* problem) {
    const ExchangeEntries& entries = GetExchangeEntries();
    HandlerFileNames a;
    HandlerFileNames b;
    if (!GetFileNames(params, &a.names, withDialog ? &b.names : nullptr, FileNames::kNameSize,
                      FileNames::kPathSize, problem)) {
        return false;
    }
    if (!withDialog) {
        *answer = entries.exportIfcFile(a.names, true);
        return true;
    }
    if (!GetStoredAddOnData(nullptr)) {
        LoadDefaultProjectData(entries);
        if (entries.reloadProjectData != nullptr) entries.reloadProjectData();
    }
    *answer = entries.exportIfcFile(a.names, false);
    if (*answer == 0 && entries.saveProjectData != nullptr) entries.saveProjectData(&b.names);
    if (entries.closeImportFile != nullptr) entries.closeImportFile();
    return true;
}

// "Project Team...": nothing unless project data are stored with the project; OK writes the
// edited team to the host, Cancel reads the stored data again.
void EditProjectTeam() {
    const ExchangeEntries& entries = GetExchangeEntries();
    if (entries.loadProjectData == nullptr || entries.showProjectTeamDialog == nullptr) return;
    if (!entries.loadProjectData(false)) return;
    if (entries.showProjectTeamDialog()) {
        if (entries.saveProjectData != nullptr) entries.saveProjectData(nullptr);
    } else if (entries.reloadProjectData != nullptr) {
        entries.reloadProjectData();
    }
}

// The grid command that the design grids install at start-up.
void (*gDesignGridCommand)() = nullptr;

void RunMenuCommand(std::uint32_t command) {
    switch (command) {
        case kGlobalIdReportCommand:
            ReportSelectedElements();
            break;
        case kOptionsCommand:
            ShowOptionsDialog(false);
            break;
        case kProjectTeamCommand:
            EditProjectTeam();
            break;
        case kDesignGridCommand:
            if (gDesignGridCommand != nullptr) gDesignGridCommand();
            break;
        default:
            // 4 (library) and any other number do nothing here.
            break;
    }
}

}  // namespace

void InstallDesignGridCommand(void (*command)()) { gDesignGridCommand = command; }

void TakeOpenedProjectData() {
    const ExchangeEntries& entries = GetExchangeEntries();
    if (entries.closeImportFile != nullptr) entries.closeImportFile();
    ClearStoreyCache();
    if (entries.reloadProjectData != nullptr) entries.reloadProjectData();
}

void ResetExchangeState() {
    const ExchangeEntries& entries = GetExchangeEntries();
    if (entries.closeImportFile != nullptr) entries.closeImportFile();
    if (entries.disposeActorsHandle != nullptr) entries.disposeActorsHandle();
    LoadDefaultProjectData(entries);
    if (entries.saveProjectData != nullptr) entries.saveProjectData(nullptr);
    ClearStoreyCache();
    FreeProjectData(entries);
}

void ReleaseExchangeState() {
    const ExchangeEntries& entries = GetExchangeEntries();
    if (entries.closeImportFile != nullptr) entries.closeImportFile();
    ClearStoreyCache();
    FreeProjectData(entries);
}

std::int32_t FileTypeHandler(const FileTypeParams* params) {
    FileNamesProblem problem = FileNamesProblem::Unreadable;
    try {
        BeginHandler();
        const std::int16_t method = params != nullptr ? params->method : 0;
        if (method == kMethodSaveWithDialog || method == kMethodSaveWithoutDialog) {
            if (GetExchangeEntries().exportIfcFile == nullptr) return APIERR_FAILURE;
            std::int32_t answer = 0;
            if (SaveFile(params, method == kMethodSaveWithDialog, &answer, &problem)) {
                return answer;
            }
        } else if (method != kMethodOpen) {
            return 0;
        } else if (GetExchangeEntries().importIfcFile == nullptr) {
            return APIERR_FAILURE;
        } else if (bool unreadable = false; OpenFile(params, &problem, &unreadable)) {
            return unreadable ? kFileNotReadAnswer : 0;
        }
    } catch (...) {
        problem = FileNamesProblem::Unreadable;
    }
    Recover(problem);
    return APIERR_FAILURE;
}

std::int32_t MenuCommandHandler(const MenuParams* params) {
    try {
        BeginHandler();
        if (params != nullptr) RunMenuCommand(params->command);
    } catch (...) {
        Recover();
    }
    return 0;
}

std::int32_t ProjectEventHandler(std::int32_t event) {
    try {
        BeginHandler();
        // A project opened from its store holds the data the add-on stored with it (what the
        // open of its file saw among them): they are read, not overwritten with defaults, so that
        // its saves decide as those of the project that stored them did.
        if (event == kOpenProjectEvent && GetStoredAddOnData(nullptr)) {
            TakeOpenedProjectData();
        } else if (event == kCloseProjectEvent) {
            // The project that closes keeps what the add-on stored with it, its team among them:
            // defaults written now would be what it holds when it is opened again.
            ReleaseExchangeState();
        } else if (IsResetEvent(event)) {
            ResetExchangeState();
        }
    } catch (...) {
        Recover();
    }
    return 0;
}

std::int32_t ModuleCommandHandler(const FileTypeParams* params) {
    bool operationOpen = false;
    bool imported = false;
    bool unreadable = false;
    FileNamesProblem problem = FileNamesProblem::Unreadable;
    try {
        imported = ImportHandedOverFile(params, operationOpen, &problem, &unreadable);
    } catch (...) {
        problem = FileNamesProblem::Unreadable;
    }
    if (operationOpen) {
        try {
            Host_Operation_End();
        } catch (...) {
        }
    }
    if (!imported) Recover(problem);
    return unreadable ? kFileNotReadAnswer : kModuleCommandAnswer;
}
