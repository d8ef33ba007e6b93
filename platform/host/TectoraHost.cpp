// The simulated host: loads add-ons, runs their entry protocol and calls their handlers.
#include "platform/host/TectoraHost.h"

#include <cstring>

#include "platform/host/HostSlotRegistry.h"
#include "platform/win32/Win32.h"

using namespace tectora;

namespace {

constexpr std::uint32_t kFirstToken = 0x5100;
constexpr std::uint16_t kModuleIdResource = 32500;

std::string AddOnName(const std::string& path) {
    std::string name = path.substr(path.find_last_of('/') + 1);
    if (name.rfind("lib", 0) == 0) name.erase(0, 3);
    const std::size_t dot = name.find('.');
    if (dot != std::string::npos) name.resize(dot);
    return name;
}

std::optional<std::array<std::uint8_t, 8>> ReadModuleId(HMODULE module) {
    HRSRC resource = FindResourceA(module, MAKEINTRESOURCEA(kModuleIdResource), "MDID");
    if (resource == nullptr || SizeofResource(module, resource) < 12) return std::nullopt;
    const auto* bytes =
        static_cast<const std::uint8_t*>(LockResource(LoadResource(module, resource)));
    std::array<std::uint8_t, 8> id{};
    std::memcpy(id.data(), bytes + 4, id.size());
    return id;
}

// Runs an entry or handler of one add-on with that add-on marked as the active one.
template <typename F>
auto AsActive(HostState& state, int addOn, F call) {
    const int previous = state.activeAddOn;
    state.activeAddOn = addOn;
    auto answer = call();
    state.activeAddOn = previous;
    return answer;
}

}  // namespace

TectoraHost::TectoraHost() { SetCurrentHostState(&state_); }

TectoraHost::~TectoraHost() {
    for (std::size_t i = state_.addOns.size(); i-- > 0;) {
        HostAddOn& addOn = state_.addOns[i];
        if (addOn.started) ReleaseAddOn(static_cast<int>(i));
        if (addOn.module != nullptr) UnloadAddOn(static_cast<int>(i));
    }
    SystemSources::Reset();
    if (CurrentHostState() == &state_) SetCurrentHostState(nullptr);
}

void TectoraHost::SetApplication(std::uint32_t kind, std::uint16_t versionCode,
                                 std::uint16_t release) {
    state_.applicationKind = kind;
    state_.versionCode = versionCode;
    state_.release = release;
}

void TectoraHost::FixClock(std::int64_t unixSeconds) { SystemSources::SetUnixSeconds(unixSeconds); }

void TectoraHost::SetTickCount(std::function<std::uint32_t()> source) {
    SystemSources::SetTickCount(std::move(source));
}

void TectoraHost::SetGuidSource(std::function<std::optional<SystemSources::Guid>()> source) {
    SystemSources::SetGuidSource(std::move(source));
}

void TectoraHost::EmptySlot(int slot) { state_.emptySlots.push_back(slot); }

void TectoraHost::FailSlot(int slot, std::int32_t code) { state_.failingSlots[slot] = code; }

void TectoraHost::HealSlot(int slot) { state_.failingSlots.erase(slot); }

int TectoraHost::LoadAddOn(const std::string& path) {
    HMODULE module = LoadLibraryA(path.c_str());
    if (module == nullptr) {
        lastError_ = "cannot load " + path;
        return -1;
    }
    if (GetProcAddress(module, "GetExportedFuncAddrs") == nullptr ||
        GetProcAddress(module, "SetImportedFuncAddrs") == nullptr) {
        FreeLibrary(module);
        lastError_ = path + " exports no GetExportedFuncAddrs and SetImportedFuncAddrs";
        return -1;
    }
    HostAddOn addOn;
    addOn.name = AddOnName(path);
    addOn.path = path;
    addOn.module = module;
    addOn.getExported =
        reinterpret_cast<GetExportedFuncAddrsFunc>(GetProcAddress(module, "GetExportedFuncAddrs"));
    addOn.setImported =
        reinterpret_cast<SetImportedFuncAddrsFunc>(GetProcAddress(module, "SetImportedFuncAddrs"));
    addOn.moduleId = ReadModuleId(module);
    state_.addOns.push_back(addOn);
    return static_cast<int>(state_.addOns.size()) - 1;
}

int TectoraHost::AdoptAddOn(const std::string& name, GetExportedFuncAddrsFunc getExported,
                            SetImportedFuncAddrsFunc setImported) {
    if (getExported == nullptr || setImported == nullptr) {
        lastError_ = name + ": no exports given";
        return -1;
    }
    HostAddOn addOn;
    addOn.name = name;
    addOn.getExported = getExported;
    addOn.setImported = setImported;
    state_.addOns.push_back(addOn);
    return static_cast<int>(state_.addOns.size()) - 1;
}

bool TectoraHost::StartAddOn(int index) {
    if (index < 0 || index >= static_cast<int>(state_.addOns.size())) return false;
    HostAddOn& addOn = state_.addOns[static_cast<std::size_t>(index)];
    if (addOn.getExported == nullptr || addOn.setImported == nullptr) return false;
    return AsActive(state_, index, [&] {
        addOn.getExported(&addOn.entries);
        const EntryTable& entries = addOn.entries;
        if (entries.version != kEntryTableVersion || entries.checkEnvironment == nullptr ||
            entries.registerInterface == nullptr || entries.installHandlers == nullptr ||
            entries.releaseResources == nullptr) {
            lastError_ = addOn.name + ": unusable entry table";
            return false;
        }
        const auto table = BuildHostTable(state_);
        addOn.setImported(table.data());
        addOn.checkAnswer = entries.checkEnvironment(&addOn.environment);
        addOn.registerAnswer = entries.registerInterface();
        addOn.token = kFirstToken + static_cast<std::uint32_t>(index) + 1;
        addOn.installAnswer = entries.installHandlers(addOn.token);
        addOn.started = true;
        return true;
    });
}

std::int32_t TectoraHost::ReleaseAddOn(int index) {
    if (index < 0 || index >= static_cast<int>(state_.addOns.size())) return kHostErrorNoAddOn;
    HostAddOn& addOn = state_.addOns[static_cast<std::size_t>(index)];
    if (!addOn.started) return kHostErrorNoAddOn;
    addOn.releaseAnswer = AsActive(state_, index, [&] { return addOn.entries.releaseResources(); });
    addOn.started = false;
    return addOn.releaseAnswer;
}

void TectoraHost::UnloadAddOn(int index) {
    if (index < 0 || index >= static_cast<int>(state_.addOns.size())) return;
    HostAddOn& addOn = state_.addOns[static_cast<std::size_t>(index)];
    if (addOn.module == nullptr) return;
    FreeLibrary(addOn.module);
    addOn.module = nullptr;
}

std::int32_t TectoraHost::CallFileTypeHandler(int addOn, std::int32_t typeIndex,
                                              const FileTypeParams& params) {
    for (const HostFileTypeHandler& entry : state_.fileTypeHandlers) {
        if (entry.addOn == addOn && entry.typeIndex == typeIndex && entry.handler != nullptr) {
            return AsActive(state_, addOn, [&] { return entry.handler(&params); });
        }
    }
    return kHostErrorNoHandler;
}

std::int32_t TectoraHost::ChooseMenuCommand(std::int32_t menuId, std::uint32_t command) {
    for (const HostMenuHandler& entry : state_.menuHandlers) {
        if (entry.menuId == menuId && entry.handler != nullptr) {
            const MenuParams params{menuId, command};
            return AsActive(state_, entry.addOn, [&] { return entry.handler(&params); });
        }
    }
    return kHostErrorNoHandler;
}

void TectoraHost::SendProjectEvent(std::int32_t event) {
    const std::vector<HostProjectHandler> handlers = state_.projectHandlers;
    for (const HostProjectHandler& entry : handlers) {
        if ((entry.eventMask & static_cast<std::uint32_t>(event)) != 0 &&
            entry.handler != nullptr) {
            AsActive(state_, entry.addOn, [&] { return entry.handler(event); });
        }
    }
}

std::int32_t CallModuleCommand(HostState& state, std::uint32_t, const void* target,
                               std::uint32_t command, std::int32_t version,
                               const FileTypeParams* params) {
    if (target == nullptr) return kHostErrorNoAddOn;
    int found = -1;
    for (std::size_t i = 0; i < state.addOns.size(); ++i) {
        const HostAddOn& addOn = state.addOns[i];
        if (addOn.moduleId &&
            std::memcmp(addOn.moduleId->data(), target, addOn.moduleId->size()) == 0) {
            found = static_cast<int>(i);
            break;
        }
    }
    if (found < 0) return kHostErrorNoAddOn;
    for (const HostModuleCommandHandler& entry : state.moduleCommandHandlers) {
        if (entry.addOn == found && entry.command == command && entry.version == version &&
            entry.handler != nullptr) {
            return AsActive(state, found, [&] { return entry.handler(params); });
        }
    }
    return kHostErrorNoHandler;
}
