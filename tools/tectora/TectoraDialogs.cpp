// TectoraDialogs: handing the dialog script and the special folders to the stand-in libraries.
#include "tools/tectora/TectoraDialogs.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/portway/IOFactory.h"
#include "platform/portway/PortwayControl.h"
#include "platform/vitrine/VitrineControl.h"
#include "platform/vxroot/LeftOnSignal.h"
#include "platform/vxroot/RetryOnInterrupt.h"
#include "platform/vxroot/SystemFiles.h"

namespace {

std::filesystem::path& RunLibraryFolder() {
    static std::filesystem::path folder;
    return folder;
}

// Removes the run's library folder; says so when it could not be removed, or not whole.
void RemoveRunLibraryFolder() {
    const std::filesystem::path& folder = RunLibraryFolder();
    std::error_code failure;
    // A removal a signal interrupted is made again, as the system's calls are.
    const int removed = SystemFiles::CountedCall(SystemFiles::FileCallKind::Remove, [&] {
        failure.clear();
        std::filesystem::remove_all(folder, failure);
        if (failure) errno = failure.value();
        return failure ? -1 : 0;
    });
    if (removed != 0 && !failure) failure = std::error_code(errno, std::generic_category());
    if (!failure) {
        LeftOnSignal::Forget(folder.string());
        return;
    }
    std::fprintf(stderr, "tectora: the run's library folder %s could not be removed: %s\n",
                 folder.c_str(), failure.message().c_str());
}

// The library of the run's project when no folder was given: a new folder of a name no other
// has (a run killed before it could remove its own leaves one behind, whose process id a later
// run may have), removed when the tool ends, or by a signal that ends it at once. Empty when it
// cannot be made.
std::string MakeRunLibraryFolder() {
    std::error_code failure;
    const std::filesystem::path temporary = std::filesystem::temp_directory_path(failure);
    if (failure) return "";
    const std::string pattern = (temporary / "tectora-library-XXXXXX").string();
    std::string name;
    // A making of the folder a signal interrupted is made again, with a fresh name pattern.
    const int made = RetryOnInterrupt([&] {
        name = pattern;
        return ::mkdtemp(name.data()) == nullptr ? -1 : 0;
    });
    if (made != 0) {
        std::fprintf(stderr, "tectora: the run's library folder cannot be made in %s: %s\n",
                     temporary.c_str(), std::strerror(errno));
        return "";
    }
    RunLibraryFolder() = name;
    LeftOnSignal::NoteFolder(name);
    std::atexit(&RemoveRunLibraryFolder);
    return name;
}

// A named library folder that does not exist yet is made with its missing parents, as a user
// who names a new folder expects. One that cannot be made (a file in its place, no permission)
// and one that exists but cannot be written into are still handed on, so that the add-ons refuse
// the parts written into them; the user learns once here which folder failed and why.
void MakeNamedLibraryFolder(const std::string& folder) {
    std::error_code failure;
    // The folder calls a signal interrupted are made again.
    RetryOnInterrupt(failure, [&] {
        std::filesystem::create_directories(folder, failure);
        if (!failure && !std::filesystem::is_directory(folder, failure) && !failure) {
            failure = std::make_error_code(std::errc::not_a_directory);
        }
        return 0;
    });
    if (failure) {
        std::fprintf(stderr, "library folder: cannot make %s: %s\n", folder.c_str(),
                     failure.message().c_str());
    } else if (RetryOnInterrupt([&] { return access(folder.c_str(), W_OK | X_OK); }) != 0) {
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
