// TectoraDialogs: handing the dialog script and the special folders to the stand-in libraries.
#include "tools/tectora/TectoraDialogs.h"

#include "platform/portway/IOFactory.h"
#include "platform/portway/PortwayControl.h"
#include "platform/vitrine/VitrineControl.h"

bool ApplyDialogOptions(const TectoraOptions& options, std::string& error) {
    if (!options.libraryFolder.empty()) {
        Portway::SetSpecialFolder(kIOSpecialLibraryParts, options.libraryFolder.c_str());
    }
    if (!options.optionsFolder.empty()) {
        Portway::SetSpecialFolder(kIOSpecialOptions, options.optionsFolder.c_str());
    }
    return options.dialogs.empty() || Vitrine::LoadScriptFile(options.dialogs.c_str(), &error);
}
