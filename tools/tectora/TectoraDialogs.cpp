// TectoraDialogs: handing the dialog script and the special folders to the stand-in libraries.
#include "tools/tectora/TectoraDialogs.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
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
// and one that exists but cannot be written into are still handed on, so that the add-ons refuse
// the parts written into them; the user learns once here which folder failed and why.
void MakeNamedLibraryFolder(const std::string& folder) {
    std::error_code failure;
    std::filesystem::create_directories(folder, failure);
    if (!failure && !std::filesystem::is_directory(folder, failure) && !failure) {
        failure = std::make_error_code(std::errc::not_a_directory);
    }
    if (failure) {
        std::fprintf(stderr, "library folder: cannot make %s: %s\n", folder.c_str(),
                     failure.message().c_str());
    } else if (access(folder.c_str(), W_OK | X_OK) != 0) {
        const std::error_code refused(errno, std::generic_category());
        std::fprintf(stderr, "library folder: cannot write into %s: %s\n", folder.c_str(),
                     refused.message().c_str());
    }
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
