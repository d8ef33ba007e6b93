// TectoraSession: starting the add-ons, calling their file-type handlers and describing the run.
#include "tools/tectora/TectoraSession.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "platform/harness/StandInAddOn.h"
#include "platform/host/HostLibrary.h"
#include "platform/host/HostOpeningParts.h"
#include "platform/host/HostProgress.h"
#include "platform/host/HostProject.h"
#include "platform/vitrine/VitrineControl.h"
#include "tools/tectora/TectoraAddOnData.h"
#include "tools/tectora/TectoraDrafting.h"
#include "tools/tectora/TectoraInfo.h"
#include "tools/tectora/TectoraSelect.h"
#include "tools/tectora/TectoraSources.h"

namespace {

constexpr std::uint32_t kOpenMethodMask = 0x1;
constexpr std::int32_t kIfcMenu = 32501;
constexpr std::int32_t kCloseProjectEvent = 32;
constexpr std::int32_t kOpenProjectEvent = 2;
constexpr const char* kPlinthName = "Plinth";

void DescribeAlerts(std::size_t first, std::string& out) {
    const std::vector<Vitrine::AlertRecord>& alerts = Vitrine::Alerts();
    for (std::size_t k = first; k < alerts.size(); ++k) {
        out += "alert: " + alerts[k].title + ": " + WithoutLineEnd(alerts[k].text) + "\n";
    }
}

void DescribeDialogs(std::size_t firstDialog, std::size_t firstFileDialog, std::string& out) {
    const std::vector<Vitrine::DialogRun>& runs = Vitrine::DialogRuns();
    for (std::size_t k = firstDialog; k < runs.size(); ++k) {
        out += "dialog: " + runs[k].title + " (" + std::to_string(runs[k].resourceId) + "): item " +
               std::to_string(runs[k].result) + "\n";
    }
    const std::vector<Vitrine::FileDialogRecord>& fileDialogs = Vitrine::FileDialogs();
    for (std::size_t k = firstFileDialog; k < fileDialogs.size(); ++k) {
        const Vitrine::FileDialogRecord& record = fileDialogs[k];
        out += "file dialog: " + record.title + ": " +
               (record.confirmed ? record.answer : std::string("cancelled")) + "\n";
    }
}

void DescribeProject(HostState& state, std::size_t libraryBefore, std::string& out) {
    const HostProject& project = state.Part<HostProject>();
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
        lines += "  " + HostTypeKey(type) + " (" + std::to_string(type) +
                 "): " + std::to_string(count) + "\n";
    }
    out += "elements: " + std::to_string(total) + "\n" + lines;
    const std::size_t parts = state.Part<HostLibrary>().parts.size();
    out += "library parts: " + std::to_string(parts - libraryBefore) + "\n";
}

}  // namespace

TectoraSession::TectoraSession(const TectoraOptions& options) : options_(options) {
    ApplyHostSources(host_, options);
    host_.State().Part<HostProgressWindow>().terminal =
        TerminalProgress(TerminalProgress::ErrorTerminal());
    AddOpeningParts(host_.State().Part<HostLibrary>());
    // A host starts with the parts its library folder already holds.
    if (!options.libraryFolder.empty()) {
        LoadLibPartFolder(host_.State().Part<HostLibrary>(), options.libraryFolder);
    }
}

bool TectoraSession::ChooseMenuCommand(std::uint32_t command, std::string& problems) {
    const std::int32_t answer = host_.ChooseMenuCommand(kIfcMenu, command);
    if (answer == 0) return true;
    char text[96];
    std::snprintf(text, sizeof text,
                  "tectora: menu %" PRId32 " command %" PRIu32 " answered 0x%08" PRIX32 "\n",
                  kIfcMenu, command, static_cast<std::uint32_t>(answer));
    problems += text;
    return false;
}

void TectoraSession::ReopenProject() {
    host_.SendProjectEvent(kCloseProjectEvent);
    host_.SendProjectEvent(kOpenProjectEvent);
}

bool TectoraSession::Cancelled() { return State().Part<HostProgressWindow>().cancelled; }

bool TectoraSession::Start(const std::vector<std::string>& addOnPaths, std::string& out) {
    if (std::string error; !DraftIfAsked(host_.State(), options_.drafting, error) ||
                           !SelectIfAsked(host_.State(), options_.select, error)) {
        out += "tectora: " + error + "\n";
        return false;
    }
    for (const std::string& path : addOnPaths) {
        const int addOn = host_.LoadAddOn(path);
        if (addOn < 0) {
            out += "tectora: " + host_.LastError() + "\n";
            Release();
            return false;
        }
        loaded_.push_back(addOn);
    }
    for (int addOn : loaded_) {
        if (!host_.StartAddOn(addOn)) {
            out += "tectora: " + host_.LastError() + "\n";
            Release();
            return false;
        }
    }
    alertsBefore_ = Vitrine::Alerts().size();
    dialogsBefore_ = Vitrine::DialogRuns().size();
    fileDialogsBefore_ = Vitrine::FileDialogs().size();
    libraryBefore_ = host_.State().Part<HostLibrary>().parts.size();
    host_.SetCallLogging(false);
    return true;
}

std::optional<HostFileTypeHandler> TectoraSession::FindIfcHandler(bool forSaving) const {
    const HostState& state = host_.State();
    for (const HostFileTypeEntry& entry : state.fileTypes) {
        const tectora::FileTypeRegistration& r = entry.record;
        if (std::string(r.extension, strnlen(r.extension, sizeof r.extension)) != "ifc") continue;
        const bool opens = (r.methodMask & kOpenMethodMask) != 0;
        const bool saves = (r.methodMask & ~kOpenMethodMask) != 0;
        if (forSaving ? !saves : !opens) continue;
        for (const HostFileTypeHandler& handler : state.fileTypeHandlers) {
            if (handler.addOn == entry.addOn &&
                handler.typeIndex == static_cast<std::int32_t>(r.typeIndex)) {
                return handler;
            }
        }
    }
    return std::nullopt;
}

std::int32_t TectoraSession::CallFileTypeHandler(const HostFileTypeHandler& handler,
                                                 std::int16_t method, const std::string& path) {
    return CallFileTypeHandlerAt(host_, handler.addOn, handler.typeIndex, method, path);
}

void TectoraSession::Release() {
    for (auto addOn = loaded_.rbegin(); addOn != loaded_.rend(); ++addOn) {
        host_.ReleaseAddOn(*addOn);
        host_.UnloadAddOn(*addOn);
    }
    loaded_.clear();
}

std::string TectoraSession::Finish() {
    Release();
    std::string out = DescribeReportWindow(host_.State());
    DescribeAlerts(alertsBefore_, out);
    DescribeDialogs(dialogsBefore_, fileDialogsBefore_, out);
    DescribeProject(host_.State(), libraryBefore_, out);
    return out;
}

std::vector<std::string> SessionAddOnPaths(const TectoraOptions& options, bool withoutPlinth) {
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
