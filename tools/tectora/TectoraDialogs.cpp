// TectoraDialogs: handing the dialog script and the special folders to the stand-in libraries.
#include "tools/tectora/TectoraDialogs.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/portway/IOFactory.h"
#include "platform/portway/PortwayControl.h"
#include "platform/vitrine/VitrineControl.h"

namespace {

std::filesystem::path& RunLibraryFolder() {
    static std::filesystem::path folder;
    return folder;
}

void RemoveRunLibraryFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(RunLibraryFolder(), ignored);
}

// The library of the run's project when no folder was given: a fresh folder of this process,
// removed when the tool ends. Empty when it cannot be made.
std::string MakeRunLibraryFolder() {
    std::error_code failure;
    const std::filesystem::path folder = std::filesystem::temp_directory_path(failure) /
                                         ("tectora-library-" + std::to_string(getpid()));
    if (failure || !std::filesystem::create_directories(folder, failure) || failure) return "";
    RunLibraryFolder() = folder;
    std::atexit(&RemoveRunLibraryFolder);
    return folder.string();
}

// A named library folder that does not exist yet is made with its missing parents, as a user
// who names a new folder expects. One that cannot be made (a file in its place, no permission)
// is left to refuse the parts written into it, which the add-ons report.
void MakeNamedLibraryFolder(const std::string& folder) {
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
}

}  // namespace

bool ApplyDialogOptions(const TectoraOptions& options, std::string& error) {
    if (!options.libraryFolder.empty()) MakeNamedLibraryFolder(options.libraryFolder);
    const std::string library =
        options.libraryFolder.empty() ? MakeRunLibraryFolder() : options.libraryFolder;
    if (!library.empty()) Portway::SetSpecialFolder(kIOSpecialLibraryParts, library.c_str());
    if (!options.optionsFolder.empty()) {
        Portway::SetSpecialFolder(kIOSpecialOptions, options.optionsFolder.c_str());
    }
    return options.dialogs.empty() || Vitrine::LoadScriptFile(options.dialogs.c_str(), &error);
}
