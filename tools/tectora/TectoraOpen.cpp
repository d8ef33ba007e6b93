// The open command: open an IFC file in a new host project through the add-ons and report it.
#include "tools/tectora/TectoraOpen.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>

#include "platform/host/HostAddOnData.h"
#include "platform/host/HostLibrary.h"
#include "platform/host/HostProject.h"
#include "platform/host/TectoraHost.h"
#include "platform/portway/IOFactory.h"
#include "platform/vitrine/VitrineControl.h"
#include "tools/tectora/TectoraAddOnData.h"
#include "tools/tectora/TectoraInfo.h"
#include "tools/tectora/TectoraJson.h"
#include "tools/tectora/TectoraSelect.h"

extern "C" IOFactory* GetFactory();

namespace {

constexpr std::uint32_t kOpenMethodMask = 0x1;
constexpr std::int16_t kMethodOpen = 1;
constexpr const char* kLintelName = "Lintel";
constexpr const char* kPlinthName = "Plinth";

enum class OpenOutcome { Imported, NoAddOn, Failed };

// The handler that opens an "ifc" file: the add-on and type index of the first registration
// for opening (with saving set, for saving), when that add-on installed its handler.
std::optional<HostFileTypeHandler> FindIfcHandler(const HostState& state, bool forSaving) {
    for (const HostFileTypeEntry& entry : state.fileTypes) {
        const tectora::FileTypeRegistration& r = entry.record;
        if (std::string(r.extension, strnlen(r.extension, sizeof r.extension)) != "ifc") continue;
        const bool opens = (r.methodMask & kOpenMethodMask) != 0;
        const bool saves = (r.methodMask & ~kOpenMethodMask) != 0;
        if (forSaving ? !saves : !opens) continue;
        for (const HostFileTypeHandler& handler : state.fileTypeHandlers) {
            if (handler.addOn == entry.addOn && handler.typeIndex == static_cast<std::int32_t>(r.typeIndex)) {
                return handler;
            }
        }
    }
    return std::nullopt;
}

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

// Calls the handler with method 1 and the file's location.
void CallHandler(TectoraHost& host, const HostFileTypeHandler& handler, const std::string& path) {
    IOFactory* factory = GetFactory();
    IOLocation* location = factory->ops->NewLocationFromPath(factory, path.c_str());
    tectora::FileTypeParams params{};
    params.method = kMethodOpen;
    params.location = location;
    host.CallFileTypeHandler(handler.addOn, handler.typeIndex, params);
    if (location != nullptr) factory->ops->DeleteLocation(factory, location);
}

OpenOutcome Outcome(HostState& state, const std::optional<HostFileTypeHandler>& handler,
                    const std::string& path) {
    if (!handler || !ReachedAnAddOn(state, *handler)) return OpenOutcome::NoAddOn;
    const auto& blocks = state.Part<HostAddOnDataStore>().blocks;
    const auto stored = blocks.find(kLintelName);
    if (stored == blocks.end()) return OpenOutcome::Failed;
    const std::string name = std::filesystem::path(path).filename().string();
    return StoredSourceName(stored->second.bytes) == name ? OpenOutcome::Imported
                                                          : OpenOutcome::Failed;
}

void DescribeAlerts(std::size_t first, std::string& out) {
    const std::vector<Vitrine::AlertRecord>& alerts = Vitrine::Alerts();
    for (std::size_t k = first; k < alerts.size(); ++k) {
        out += "alert: " + alerts[k].title + ": " + WithoutLineEnd(alerts[k].text) + "\n";
    }
}

void DescribeProject(const HostState& state, std::size_t libraryBefore, std::string& out) {
    const HostProject& project = const_cast<HostState&>(state).Part<HostProject>();
    const std::vector<HostStorey>& storeys = project.storeys.Storeys();
    out += "storeys: " + std::to_string(storeys.size()) + "\n";
    for (const HostStorey& storey : storeys) {
        char level[64];
        std::snprintf(level, sizeof level, "%.6f", storey.level);
        out += "  " + std::to_string(storey.index) + ": " + level + " \"" + storey.name + "\"\n";
    }
    std::int32_t total = 0;
    std::string lines;
    for (std::int32_t type : project.elements.Types()) {
        const std::int32_t count = project.elements.Count(type);
        if (count == 0) continue;
        total += count;
        lines += "  " + HostTypeKey(type) + " (" + std::to_string(type) + "): " +
                 std::to_string(count) + "\n";
    }
    out += "elements: " + std::to_string(total) + "\n" + lines;
    const std::size_t parts = const_cast<HostState&>(state).Part<HostLibrary>().parts.size();
    out += "library parts: " + std::to_string(parts - libraryBefore) + "\n";
}

const char* OutcomeText(OpenOutcome outcome) {
    switch (outcome) {
        case OpenOutcome::Imported:
            return "open: imported\n";
        case OpenOutcome::NoAddOn:
            return "open: not imported (no add-on for this file)\n";
        default:
            return "open: not imported (import failed)\n";
    }
}

std::vector<std::string> AddOnPaths(const TectoraOptions& options, bool withoutPlinth) {
    if (!options.addOns.empty()) return options.addOns;
    std::vector<std::string> paths;
    for (const std::string& path : DefaultAddOns()) {
        if (withoutPlinth && std::filesystem::path(path).filename().string().find(kPlinthName) !=
                                 std::string::npos) {
            continue;
        }
        paths.push_back(path);
    }
    return paths;
}

// Loads and starts the add-ons; false, with the reason in out, when one fails.
bool StartAddOns(TectoraHost& host, const std::vector<std::string>& paths,
                 std::vector<int>& loaded, std::string& out) {
    for (const std::string& path : paths) {
        const int addOn = host.LoadAddOn(path);
        if (addOn < 0) {
            out += "tectora: " + host.LastError() + "\n";
            return false;
        }
        loaded.push_back(addOn);
    }
    for (int addOn : loaded) {
        if (!host.StartAddOn(addOn)) {
            out += "tectora: " + host.LastError() + "\n";
            return false;
        }
    }
    return true;
}

void ReleaseAddOns(TectoraHost& host, const std::vector<int>& loaded) {
    for (auto addOn = loaded.rbegin(); addOn != loaded.rend(); ++addOn) {
        host.ReleaseAddOn(*addOn);
        host.UnloadAddOn(*addOn);
    }
}

}  // namespace

CLI::App& AddOpenCommand(TectoraCommandLine& commandLine, OpenOptions& openOptions) {
    CLI::App& command = commandLine.AddHostCommand(
        "open",
        "start the add-ons and a new project, open FILE through the handler registered for "
        "opening \"ifc\" files, release the add-ons and print the report window, the alerts, "
        "the storeys, the elements and the library parts made");
    commandLine.AddAddOnOptions(command);
    command.add_option("FILE", openOptions.file, "the IFC file to open")->required();
    command.add_flag("--without-plinth", openOptions.withoutPlinth,
                     "start Lintel alone and open the file through its own handler");
    return command;
}

int RunOpen(const TectoraOptions& options, const OpenOptions& openOptions, std::string& out) {
    TectoraHost host;
    host.SetApplication(options.kind, host.State().versionCode, host.State().release);
    if (std::string error; !SelectIfAsked(host.State(), options.select, error)) {
        out += "tectora: " + error + "\n";
        return 1;
    }
    std::vector<int> loaded;
    if (!StartAddOns(host, AddOnPaths(options, openOptions.withoutPlinth), loaded, out)) {
        ReleaseAddOns(host, loaded);
        return 1;
    }
    const std::size_t alertsBefore = Vitrine::Alerts().size();
    const std::size_t libraryBefore = host.State().Part<HostLibrary>().parts.size();
    host.SetCallLogging(false);
    const std::optional<HostFileTypeHandler> handler =
        FindIfcHandler(host.State(), openOptions.withoutPlinth);
    if (handler) CallHandler(host, *handler, openOptions.file);
    const OpenOutcome outcome = Outcome(host.State(), handler, openOptions.file);
    std::string jsonError;
    const bool jsonWritten = WriteProjectJsonIfAsked(host.State(), options.json, jsonError);
    ReleaseAddOns(host, loaded);
    out += DescribeReportWindow(host.State());
    DescribeAlerts(alertsBefore, out);
    DescribeProject(host.State(), libraryBefore, out);
    out += OutcomeText(outcome);
    if (!jsonWritten) out += "tectora: " + jsonError + "\n";
    return outcome == OpenOutcome::Imported && jsonWritten ? 0 : 1;
}
