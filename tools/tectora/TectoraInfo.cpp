// The info command: load the add-ons, run the entry protocol and describe what happened.
#include "tools/tectora/TectoraInfo.h"

#include <cinttypes>
#include <cstdio>

#include "platform/host/TectoraHost.h"
#include "platform/vxroot/db02Manager.h"
#include "tools/tectora/TectoraAddOnData.h"
#include "tools/tectora/TectoraDrafting.h"
#include "tools/tectora/TectoraJson.h"
#include "tools/tectora/TectoraSelect.h"
#include "tools/tectora/TectoraSources.h"

namespace {

std::string Code(std::uint32_t code) {
    std::string text = "'";
    for (int shift = 24; shift >= 0; shift -= 8) text += static_cast<char>((code >> shift) & 0xFF);
    return text + "'";
}

std::string Answer(std::int32_t answer) {
    char text[32];
    if (answer >= 0 && answer < 0x10000) {
        std::snprintf(text, sizeof text, "%" PRId32, answer);
    } else {
        std::snprintf(text, sizeof text, "0x%08" PRIX32, static_cast<std::uint32_t>(answer));
    }
    return text;
}

std::string Hex(std::uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%" PRIX32, value);
    return text;
}

std::string Owner(const HostState& state, int addOn) {
    if (addOn < 0 || addOn >= static_cast<int>(state.addOns.size())) return " (no add-on)";
    return " (" + state.addOns[static_cast<std::size_t>(addOn)].name + ")";
}

// A fixed field of a host record may lack its terminator; it is read up to its end.
std::string FieldText(const char* field, std::size_t size) {
    std::size_t length = 0;
    while (length < size && field[length] != '\0') ++length;
    return std::string(field, length);
}

void DescribeAddOns(const HostState& state, std::string& out) {
    for (const HostAddOn& addOn : state.addOns) {
        out += "add-on " + addOn.name + "\n";
        out += "  CheckEnvironment: " + Answer(addOn.checkAnswer) + "\n";
        out +=
            "    name: " + FieldText(addOn.environment.name, sizeof addOn.environment.name) + "\n";
        out += "    description: " +
               FieldText(addOn.environment.description, sizeof addOn.environment.description) +
               "\n";
        out += "  RegisterInterface: " + Answer(addOn.registerAnswer) + "\n";
        out += "  InstallHandlers: " + Answer(addOn.installAnswer) + "\n";
    }
}

void DescribeRegistrations(const HostState& state, std::string& out) {
    out += "registered:\n";
    for (const HostFileTypeEntry& entry : state.fileTypes) {
        const tectora::FileTypeRegistration& r = entry.record;
        out += "  file type " + std::to_string(r.typeIndex) + " " + Code(r.fileType) + " creator " +
               Code(r.creator) + " extension \"" + FieldText(r.extension, sizeof r.extension) +
               "\" name list " + std::to_string(r.nameList) + " icon " + std::to_string(r.icon) +
               " methods " + Hex(r.methodMask) + Owner(state, entry.addOn) + "\n";
    }
    for (const HostMenuEntry& entry : state.menus) {
        const tectora::MenuRegistration& r = entry.record;
        out += "  menu " + std::to_string(r.menuList) + " prompts " + std::to_string(r.promptList) +
               " position " + std::to_string(r.position) + " flags " + std::to_string(r.flags) +
               Owner(state, entry.addOn) + "\n";
    }
    if (state.registrationFinishCount > 0) {
        out += "  registration finished " + std::to_string(state.registrationFinishCount) + "x\n";
    }
    for (const HostModuleCommandEntry& entry : state.moduleCommands) {
        out += "  module command " + Code(entry.command) + " version " +
               std::to_string(entry.version) + Owner(state, entry.addOn) + "\n";
    }
}

void DescribeHandlers(const HostState& state, std::string& out) {
    out += "installed:\n";
    for (const HostFileTypeHandler& entry : state.fileTypeHandlers) {
        out += "  file-type handler " + std::to_string(entry.typeIndex) +
               Owner(state, entry.addOn) + "\n";
    }
    for (const HostMenuHandler& entry : state.menuHandlers) {
        out += "  menu handler " + std::to_string(entry.menuId) + Owner(state, entry.addOn) + "\n";
    }
    for (const HostProjectHandler& entry : state.projectHandlers) {
        out += "  project-event handler mask " + Hex(entry.eventMask) + Owner(state, entry.addOn) +
               "\n";
    }
    for (const HostModuleCommandHandler& entry : state.moduleCommandHandlers) {
        out += "  module-command handler " + Code(entry.command) + " version " +
               std::to_string(entry.version) + Owner(state, entry.addOn) + "\n";
    }
}

}  // namespace

CLI::App& AddInfoCommand(TectoraCommandLine& commandLine) {
    CLI::App& command = commandLine.AddHostCommand(
        "info",
        "load the add-ons, run their entry protocol, print what they answered, registered and "
        "installed and the report window, then release them");
    commandLine.AddAddOnOptions(command);
    return command;
}

std::string DescribeStartedHost(const HostState& state) {
    std::string out;
    DescribeAddOns(state, out);
    DescribeRegistrations(state, out);
    DescribeHandlers(state, out);
    out += DescribeReportWindow(state);
    return out;
}

std::string DescribeReportWindow(const HostState& state) {
    std::string out = "report window:\n";
    for (const HostReportLine& line : state.reportWindow) {
        const std::string text = WithoutLineEnd(line.text);
        out += text.empty() ? "\n" : "  " + text + "\n";
    }
    return out;
}

int RunInfo(const TectoraOptions& options, std::string& out) {
    TectoraHost host;
    ApplyHostSources(host, options);
    if (std::string error; !DraftIfAsked(host.State(), options.drafting, error) ||
                           !SelectIfAsked(host.State(), options.select, error)) {
        out += "tectora: " + error + "\n";
        return 1;
    }
    const std::vector<std::string> paths =
        options.addOns.empty() ? DefaultAddOns() : options.addOns;
    if (paths.empty()) {
        out += "no add-on found beside the tool; give one with --addon PATH\n";
        return 1;
    }
    int exitCode = 0;
    std::vector<int> loaded;
    for (const std::string& path : paths) {
        const int addOn = host.LoadAddOn(path);
        if (addOn < 0) {
            out += "tectora: " + host.LastError() + "\n";
            exitCode = 1;
            continue;
        }
        loaded.push_back(addOn);
    }
    for (int addOn : loaded) {
        if (!host.StartAddOn(addOn)) {
            out += "tectora: " + host.LastError() + "\n";
            exitCode = 1;
        }
    }
    out += "application kind " + std::to_string(options.kind) + "\n";
    out += DescribeStartedHost(host.State());
    out += "debug log:\n";
    for (const std::string& line : db02Manager::Written()) {
        out += "  " + line.substr(0, line.find_last_not_of('\n') + 1) + "\n";
    }
    if (std::string error; !WriteProjectJsonIfAsked(host.State(), options.json, error)) {
        out += "tectora: " + error + "\n";
        exitCode = 1;
    }
    for (auto addOn = loaded.rbegin(); addOn != loaded.rend(); ++addOn) {
        const std::int32_t answer = host.ReleaseAddOn(*addOn);
        out += "ReleaseResources: " + Answer(answer) + Owner(host.State(), *addOn) + "\n";
        host.UnloadAddOn(*addOn);
    }
    return exitCode;
}
