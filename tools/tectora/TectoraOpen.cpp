// The open command: open an IFC file in a new host project through the add-ons and report it.
#include "tools/tectora/TectoraOpen.h"

#include <filesystem>

#include "addon/text/FileSystemText.h"
#include "platform/host/HostAddOnData.h"
#include "platform/host/HostLibrary.h"
#include "platform/host/HostProject.h"
#include "platform/portway/IOFactory.h"
#include "tools/tectora/TectoraAddOnData.h"
#include "tools/tectora/TectoraJson.h"
#include "tools/tectora/TectoraSession.h"

namespace {

constexpr std::int16_t kMethodOpen = 1;
constexpr const char* kLintelName = "Lintel";

enum class OpenOutcome { Imported, PartsRefused, NoAddOn, Unreadable, Failed, Cancelled };

bool IsAddOnNamed(const HostState& state, int addOn, const char* name) {
    return addOn >= 0 && addOn < static_cast<int>(state.addOns.size()) &&
           state.addOns[static_cast<std::size_t>(addOn)].name == name;
}

// True when the handler was Lintel's own or a module command it sent reached an add-on.
bool ReachedAnAddOn(const HostState& state, const HostFileTypeHandler& handler) {
    if (IsAddOnNamed(state, handler.addOn, kLintelName)) return true;
    for (const HostModuleCommandCall& call : state.moduleCommandCalls) {
        if (call.answer != kHostErrorNoAddOn && call.answer != kHostErrorNoHandler) return true;
    }
    return false;
}

// `answer` is the handler's: the add-ons answer a file they could not read with the read
// failure of the file channels.
OpenOutcome Outcome(TectoraSession& session, const std::optional<HostFileTypeHandler>& handler,
                    const std::string& path, std::int32_t answer) {
    HostState& state = session.State();
    if (handler && answer == kIOErrReadFailed && !session.Cancelled()) {
        return OpenOutcome::Unreadable;
    }
    if (!handler || !ReachedAnAddOn(state, *handler)) return OpenOutcome::NoAddOn;
    const OpenOutcome failed = session.Cancelled() ? OpenOutcome::Cancelled : OpenOutcome::Failed;
    const auto& blocks = state.Part<HostAddOnDataStore>().blocks;
    const auto stored = blocks.find(kLintelName);
    if (stored == blocks.end()) return failed;
    // The project data hold the file's name as far as it fits their field.
    std::string name = std::filesystem::path(path).filename().string();
    name.resize(FileSystemTextCut(name, kStoredSourceNameLength));
    if (StoredSourceName(stored->second.bytes) != name) return failed;
    // Elements whose library part the host refused are missing from the project.
    return state.Part<HostLibrary>().refusals > 0 ? OpenOutcome::PartsRefused
                                                   : OpenOutcome::Imported;
}

const char* OutcomeText(OpenOutcome outcome) {
    switch (outcome) {
        case OpenOutcome::Imported:
            return "open: imported\n";
        case OpenOutcome::PartsRefused:
            return "open: imported in part (library parts refused)\n";
        case OpenOutcome::NoAddOn:
            return "open: not imported (no add-on for this file)\n";
        case OpenOutcome::Unreadable:
            return "open: not imported (the file could not be read)\n";
        case OpenOutcome::Cancelled:
            return "open: not imported (cancelled)\n";
        default:
            return "open: not imported (import failed)\n";
    }
}

OpenOutcome OpenThroughAddOn(TectoraSession& session, const OpenOptions& openOptions) {
    const std::optional<HostFileTypeHandler> handler =
        session.FindIfcHandler(openOptions.withoutPlinth);
    std::int32_t answer = 0;
    if (handler) answer = session.CallFileTypeHandler(*handler, kMethodOpen, openOptions.file);
    return Outcome(session, handler, openOptions.file, answer);
}

bool IsImported(OpenOutcome outcome) {
    return outcome == OpenOutcome::Imported || outcome == OpenOutcome::PartsRefused;
}

// The further steps asked for, as their options name them ("--delete, --save"); empty for none.
std::string AskedSteps(const OpenOptions& openOptions) {
    std::string steps;
    const auto add = [&steps](bool asked, const char* option) {
        if (!asked) return;
        if (!steps.empty()) steps += ", ";
        steps += option;
    };
    add(openOptions.deletion.has_value(), "--delete");
    add(openOptions.menu.has_value(), "--menu");
    add(openOptions.reopen, "--reopen");
    add(!openOptions.save.file.empty(), "--save");
    return steps;
}

// Cuts the opened file to percent % of its bytes, as another program may while the project is
// open. False, with a line in problems, when the file could not be cut.
bool CutOpenedFile(const OpenOptions& openOptions, std::uint32_t percent, std::string& problems) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(openOptions.file, error);
    if (!error) std::filesystem::resize_file(openOptions.file, size * percent / 100, error);
    if (!error) return true;
    problems += "tectora: --cut-before-save: " + error.message() + "\n";
    return false;
}

// The steps after the open: --delete, --menu, --reopen, --save. False when one of them failed.
bool RunFurtherSteps(TectoraSession& session, const OpenOptions& openOptions, bool& saved,
                     std::string& problems) {
    bool done = true;
    if (openOptions.deletion) {
        done = DeleteFromProject(session.State().Part<HostProject>(), *openOptions.deletion,
                                 problems) &&
               done;
    }
    if (openOptions.menu) done = session.ChooseMenuCommand(*openOptions.menu, problems) && done;
    if (openOptions.reopen) session.ReopenProject();
    if (!openOptions.save.file.empty()) {
        if (openOptions.cutBeforeSave &&
            !CutOpenedFile(openOptions, *openOptions.cutBeforeSave, problems)) {
            return false;
        }
        saved = SaveThroughAddOn(session, openOptions.save, problems);
        done = saved && done;
    }
    return done;
}

}  // namespace

int RunOpen(const TectoraOptions& options, const OpenOptions& openOptions, std::string& out) {
    TectoraSession session(options);
    if (!session.Start(SessionAddOnPaths(options, openOptions.withoutPlinth), out)) return 1;
    const OpenOutcome outcome = OpenThroughAddOn(session, openOptions);
    bool saved = false;
    std::string problems;
    bool stepsDone = true;
    if (IsImported(outcome)) {
        stepsDone = RunFurtherSteps(session, openOptions, saved, problems);
    } else if (const std::string steps = AskedSteps(openOptions); !steps.empty()) {
        problems += "tectora: the file was not imported; not run: " + steps + "\n";
    }
    std::string jsonError;
    const bool jsonWritten = WriteProjectJsonIfAsked(session.State(), options.json, jsonError);
    if (!jsonWritten) problems += "tectora: " + jsonError + "\n";
    out += session.Finish();
    out += OutcomeText(outcome);
    if (!openOptions.save.file.empty()) out += SaveOutcomeText(saved, session.Cancelled());
    out += problems;
    return outcome == OpenOutcome::Imported && stepsDone && jsonWritten ? 0 : 1;
}
