// Synchronize: reading the IFC file stored with the project again before an export writes into it.
#include <string>

#include "addon/text/FileSystemText.h"
#include "addon/text/IFCXString.h"
#include "addon/ui/Alerts.h"
#include "addon/ui/CXOptions.h"
#include "addon/ui/FileChoice.h"
#include "addon/ui/SynchronizeDialog.h"
#include "exchange/drivers/ImportDriver.h"
#include "exchange/projectdata/CXProjectData.h"
#include "exchange/projectdata/ProjectIdentities.h"
#include "platform/vxroot/ch03Manager.h"

namespace {

constexpr std::int16_t kFileDoesNotFitText = 35;
constexpr std::int16_t kFileNotReadText = 41;
constexpr std::int16_t kChooseFileTitleText = 37;
constexpr std::int16_t kChooseFilePromptText = 38;

// Reads the file into memory as the current IFC file; true when it was read and fits the
// identities stored with the project. Otherwise the file is released, so that no save writes
// into a model that is not the project's, and the user is told why: the file could not be read
// (the toolkit's messages say how), or it does not fit.
bool ReadFileThatFits(const FileNames& names) {
    const bool read = ImportIfcFile(names, true);
    if (read && StoredIdentitiesMatchImportFile()) return true;
    const bool unreadable = !read && IsLastImportUnreadable();
    CloseImportFile();
    IFCXString text;
    ShowErrorAlert(text.AppendText(unreadable ? kFileNotReadText : kFileDoesNotFitText));
    return false;
}

// Lets the user choose another file, starting at the stored one, and reads it.
bool ReloadOtherFile(const FileNames& stored) {
    char name[FileNames::kNameSize] = {};
    char path[FileNames::kPathSize] = {};
    if (stored.name != nullptr) ch03Manager::CopyN(name, stored.name, FileNames::kNameSize);
    if (stored.path != nullptr) ch03Manager::CopyN(path, stored.path, FileNames::kPathSize);
    FileNames chosen = stored;
    chosen.name = name;
    chosen.path = path;
    IFCXString title;
    IFCXString prompt;
    title.AppendText(kChooseFileTitleText);
    prompt.AppendText(kChooseFilePromptText);
    if (!ChooseIfcFile(chosen, title.CStr(), prompt.CStr())) return false;
    return ReadFileThatFits(chosen);
}

}  // namespace

bool SynchronizeIfcFile(bool* reloaded, bool* storedFile) {
    bool scratch = false;
    bool storedScratch = false;
    bool& reread = reloaded != nullptr ? *reloaded : scratch;
    bool& storedRead = storedFile != nullptr ? *storedFile : storedScratch;
    reread = false;
    storedRead = false;
    FileNames stored;
    if (!GetSourceFile(&stored) || stored.name == nullptr || stored.name[0] == '\0') return true;
    // The dialog shows the path as a host text; the path itself stays as the file system has it.
    const std::string shownPath =
        HostTextFromFileSystemText(stored.path != nullptr ? stored.path : "");
    SyncChoice choice;
    choice.path = shownPath.c_str();
    if (!ShowSynchronizeDialog(choice)) return false;
    if (choice.reloadStoredFile != 0) {
        storedRead = true;
        reread = ReadFileThatFits(stored);
        return reread;
    }
    if (choice.reloadOtherFile == 0) {
        SetOptionKeepGlobalIds(choice.keepGlobalIds != 0);
        return true;
    }
    reread = true;
    return ReloadOtherFile(stored);
}
