// TectoraDialogs: reading the dialog script and the special folders from the command line.
#include "tools/tectora/TectoraDialogs.h"

#include "platform/portway/IOFactory.h"
#include "platform/portway/PortwayControl.h"
#include "platform/vitrine/VitrineControl.h"
#include "tools/tectora/TectoraArgs.h"

const char* const kTectoraDialogUsage =
    "  --dialogs SCRIPT         answers to the add-ons' dialogs, one action a line\n"
    "                           (\"<dialog> click|doubleclick|value|text <item> ...\",\n"
    "                           \"file <path>|cancel\"); without it every dialog ends with its\n"
    "                           default button and every file dialog is cancelled\n"
    "  --library-folder PATH    the folder of generated library parts\n"
    "  --options-folder PATH    the folder of the options file \"IFC151Option.dat\"\n";

bool TakeDialogOptions(std::vector<std::string>& args, std::string& error) {
    return TakeValueOptions(
        args, {"--dialogs", "--library-folder", "--options-folder"}, "a value",
        [](const std::string& option, const std::string& value, std::string& message) {
            if (option == "--dialogs") return Vitrine::LoadScriptFile(value.c_str(), &message);
            Portway::SetSpecialFolder(
                option == "--library-folder" ? kIOSpecialLibraryParts : kIOSpecialOptions,
                value.c_str());
            return true;
        },
        error);
}
