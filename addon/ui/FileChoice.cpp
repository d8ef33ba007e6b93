// FileChoice: the open-file dialog for an IFC file, filtered on the extension of a stored path.
#include "addon/ui/FileChoice.h"

#include <cstdint>
#include <string>

#include "addon/text/IFCXString.h"
#include "addon/text/SpecialFolderPath.h"
#include "addon/ui/Alerts.h"
#include "platform/portway/FileTypeManager.h"
#include "platform/portway/Location.h"
#include "platform/vitrine/FileDialog.h"
#include "platform/vxroot/ch03Manager.h"

namespace {

constexpr std::uint32_t kCreatorTtxt = 0x74747874;  // 'ttxt'
constexpr std::uint32_t kTypeText = 0x54455854;     // 'TEXT'
constexpr std::int16_t kUnidentifiedFailure = 49;

// The extension of the path's last name: the text after its last ".", "ifc" when it has none.
// A dot in a folder name never counts.
std::string ExtensionOf(const char* path) {
    const std::int32_t slash = ch03Manager::FindLastChar(path, '/');
    const char* lastName = path + (slash >= 0 ? slash + 1 : 0);
    const std::int32_t dot = ch03Manager::FindLastChar(lastName, '.');
    return dot >= 0 ? std::string(lastName + dot + 1) : std::string("ifc");
}

// Copies the chosen file's path into the path buffer; false, with an error alert, when it does
// not fit, so that a cut path can never name another file.
bool StoreChosenPath(const IO::Location& chosen, FileNames& file) {
    IO::CString<256> text;
    if (chosen.ToPath(&text) != 0) {
        FreePathText(&text);
        return false;
    }
    const std::size_t length = text.GetLength();
    const bool fits = length < static_cast<std::size_t>(FileNames::kPathSize);
    if (fits) ch03Manager::CopyN(file.path, text.Get(), FileNames::kPathSize);
    FreePathText(&text);
    if (!fits) {
        IFCXString message;
        message.AppendError(kUnidentifiedFailure);
        ShowErrorAlert(message);
    }
    return fits;
}

}  // namespace

bool ChooseIfcFile(FileNames& file, const char* title, const char* typeName) {
    if (file.path == nullptr || file.path[0] == '\0') return false;
    const std::string extension = ExtensionOf(file.path);

    FTM::FileTypeManager manager("IFC man");
    const FTM::TypeID typeId = manager.AddType(
        FTM::FileType(typeName, extension.c_str(), kCreatorTtxt, kTypeText, -1, nullptr, nullptr),
        FTM::RootGroup);

    IO::Location folder(file.path);
    if (folder.GetStatus() == 0) {
        folder.DeleteLastLocalName();
    } else {
        folder.Clear();
    }

    Vitrine::FileDialog dialog(Vitrine::FileDialog::Type::OpenFile);
    dialog.AddFilter(typeId, 0);
    if (title != nullptr) dialog.SetTitle(title);
    if (!folder.IsEmpty()) dialog.SetFolder(folder);
    bool chosen = dialog.Invoke();
    if (chosen) chosen = StoreChosenPath(dialog.GetSelectedFile(0), file);

    manager.RemoveType(typeId);
    return chosen;
}
