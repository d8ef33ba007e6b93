// The info command: load the add-ons, run the entry protocol and describe what happened.
#include "tools/tectora/TectoraInfo.h"

#include <cinttypes>
#include <cstdio>

#include "platform/host/TectoraHost.h"
#include "platform/vxroot/db02Manager.h"
#include "platform/win32/ModuleResources.h"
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

std::uint32_t ReadLittle(const std::uint8_t* bytes, int size) {
    std::uint32_t value = 0;
    for (int k = size - 1; k >= 0; --k) value = value << 8 | bytes[k];
    return value;
}

// The images of the icon group that the add-on's module holds under the id, as " (16x16
// 32-bit, ...)"; empty when the module has no such group. A group whose directory or images
// do not fit its bytes is told as damaged.
std::string IconText(const HostState& state, int addOn, std::uint16_t id) {
    if (addOn < 0 || addOn >= static_cast<int>(state.addOns.size())) return "";
    const ModuleResource* resource =
        FindModuleResource(state.addOns[static_cast<std::size_t>(addOn)].module, "ICNG", id);
    if (resource == nullptr) return "";
    constexpr std::uint32_t kDirectory = 6;
    constexpr std::uint32_t kEntry = 16;
    const std::uint32_t size = resource->size >= 4 ? ReadLittle(resource->bytes, 4) : 0;
    const std::uint8_t* group = resource->bytes + 4;
    if (resource->size < 4 || size > resource->size - 4 || size < kDirectory ||
        ReadLittle(group + 2, 2) != 1) {
        return " (damaged icon group)";
    }
    const std::uint32_t count = ReadLittle(group + 4, 2);
    if (count == 0 || count > (size - kDirectory) / kEntry) return " (damaged icon group)";
    std::string text;
    for (std::uint32_t k = 0; k < count; ++k) {
        const std::uint8_t* entry = group + kDirectory + k * kEntry;
        const std::uint32_t bytes = ReadLittle(entry + 8, 4);
        const std::uint32_t offset = ReadLittle(entry + 12, 4);
        if (offset > size || bytes > size - offset) return " (damaged icon group)";
        const int width = entry[0] == 0 ? 256 : entry[0];
        const int height = entry[1] == 0 ? 256 : entry[1];
        text += (k == 0 ? " (" : ", ") + std::to_string(width) + "x" + std::to_string(height) +
                " " + std::to_string(ReadLittle(entry + 6, 2)) + "-bit";
    }
    return text + ")";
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
               IconText(state, entry.addOn, r.icon) + " methods " + Hex(r.methodMask) +
               Owner(state, entry.addOn) + "\n";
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
