// The save command: save a new host project as an IFC file through the add-ons and report it.
#include "tools/tectora/TectoraSave.h"

#include "tools/tectora/TectoraJson.h"
#include "tools/tectora/TectoraSession.h"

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
