// The save command: save a new host project as an IFC file through the add-ons and report it.
#include "tools/tectora/TectoraSave.h"

#include "tools/tectora/TectoraJson.h"

namespace {

constexpr std::uint32_t kSaveWithDialog = 4;
constexpr std::uint32_t kSaveWithoutDialog = 5;

CLI::Option* AddMethodOption(CLI::App& command, SaveOptions& saveOptions) {
    return TectoraCommandLine::AddNumberOption(
        command, "--method",
        [&saveOptions](std::uint32_t method) {
            if (method != kSaveWithDialog && method != kSaveWithoutDialog) {
                throw CLI::ValidationError("--method expects 4 or 5, found " +
                                           std::to_string(method));
            }
            saveOptions.method = method;
        },
        "the save method handed to the add-on: 4 with the options dialog (the default), "
        "5 without dialog");
}

}  // namespace

CLI::App& AddSaveCommand(TectoraCommandLine& commandLine, SaveOptions& saveOptions) {
    CLI::App& command = commandLine.AddHostCommand(
        "save",
        "start the add-ons and a new project (one storey at level 0), save it as OUT through the "
        "handler registered for saving \"ifc\" files, release the add-ons and print the report "
        "window, the alerts, the dialogs, the storeys, the elements and the library parts made");
    commandLine.AddAddOnOptions(command);
    command.add_option("OUT", saveOptions.file, "the IFC file to write")->required();
    AddMethodOption(command, saveOptions);
    TectoraCommandLine::AddNumberOption(
        command, "--menu", [&saveOptions](std::uint32_t n) { saveOptions.menu = n; },
        "before the save, run command N of the add-ons' menu 32501");
    return command;
}

void AddSaveOptions(CLI::App& command, SaveOptions& saveOptions) {
    CLI::Option* save =
        command.add_option("--save", saveOptions.file, "after the other steps, save as OUT")
            ->type_name("OUT");
    AddMethodOption(command, saveOptions)->needs(save);
}

bool SaveThroughAddOn(TectoraSession& session, const SaveOptions& saveOptions,
                      std::string& problems) {
    const std::optional<HostFileTypeHandler> handler = session.FindIfcHandler(true);
    if (!handler) {
        problems += "tectora: no add-on registered \"ifc\" files for saving\n";
        return false;
    }
    const auto method = static_cast<std::int16_t>(saveOptions.method);
    return session.CallFileTypeHandler(*handler, method, saveOptions.file) == 0;
}

std::string SaveOutcomeText(bool written, bool cancelled) {
    if (written) return "save: written\n";
    return cancelled ? "save: not written (cancelled)\n" : "save: not written\n";
}

int RunSave(const TectoraOptions& options, const SaveOptions& saveOptions, std::string& out) {
    TectoraSession session(options);
    if (!session.Start(SessionAddOnPaths(options, false), out)) return 1;
    std::string problems;
    const bool chosen = !saveOptions.menu || session.ChooseMenuCommand(*saveOptions.menu, problems);
    const bool written = SaveThroughAddOn(session, saveOptions, problems);
    std::string jsonError;
    const bool jsonWritten = WriteProjectJsonIfAsked(session.State(), options.json, jsonError);
    if (!jsonWritten) problems += "tectora: " + jsonError + "\n";
    out += session.Finish();
    out += SaveOutcomeText(written, session.Cancelled());
    out += problems;
    return chosen && written && jsonWritten ? 0 : 1;
}
