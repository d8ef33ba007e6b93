// TectoraDialogs: reading the dialog script and the special folders from the command line.
#include "tools/tectora/TectoraDialogs.h"

#include "platform/portway/IOFactory.h"
#include "platform/portway/PortwayControl.h"
#include "platform/vitrine/VitrineControl.h"

const char* const kTectoraDialogUsage =
    "  --dialogs SCRIPT         answers to the add-ons' dialogs, one action a line\n"
    "                           (\"<dialog> click|doubleclick|value|text <item> ...\",\n"
    "                           \"file <path>|cancel\"); without it every dialog ends with its\n"
    "                           default button and every file dialog is cancelled\n"
    "  --library-folder PATH    the folder of generated library parts\n"
    "  --options-folder PATH    the folder of the options file \"IFC151Option.dat\"\n";

bool TakeDialogOptions(std::vector<std::string>& args, std::string& error) {
    std::vector<std::string> rest;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg != "--dialogs" && arg != "--library-folder" && arg != "--options-folder") {
            rest.push_back(arg);
            continue;
        }
        if (i + 1 >= args.size()) {
            error = "option " + arg + " needs a value";
            return false;
        }
        const std::string& value = args[++i];
        if (arg == "--dialogs") {
            if (!Vitrine::LoadScriptFile(value.c_str(), &error)) return false;
        } else {
            Portway::SetSpecialFolder(
                arg == "--library-folder" ? kIOSpecialLibraryParts : kIOSpecialOptions,
                value.c_str());
        }
    }
    args = std::move(rest);
    return true;
}
