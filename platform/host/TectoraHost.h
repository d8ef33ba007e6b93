// The simulated host: loads add-ons, runs their entry protocol and calls their handlers.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/host/HostState.h"
#include "platform/tectora/TectoraApi.h"
#include "platform/vxroot/SystemSources.h"

// Host answers of its own.
constexpr std::int32_t kHostErrorNoHandler = static_cast<std::int32_t>(0x81060011u);
constexpr std::int32_t kHostErrorNoAddOn = static_cast<std::int32_t>(0x81060012u);

// One host per process at a time: the constructor makes its state the current one, the
// destructor releases and unloads every add-on still loaded, puts the system sources back to the
// real clock and clears the current state. Tests set the application kind, the failure switches
// and the clock before they load add-ons.
class TectoraHost {
public:
    TectoraHost();
    ~TectoraHost();
    TectoraHost(const TectoraHost&) = delete;
    TectoraHost& operator=(const TectoraHost&) = delete;

    HostState& State() { return state_; }
    const HostState& State() const { return state_; }

    // ---- settings ----
    // The answer to 'APPL': 0 the full application.
    void SetApplication(std::uint32_t kind, std::uint16_t versionCode, std::uint16_t release);
    // Fixes the clock at seconds since 1970, the tick count and the GUIDs handed out.
    void FixClock(std::int64_t unixSeconds);
    void SetTickCount(std::function<std::uint32_t()> source);
    void SetGuidSource(std::function<std::optional<SystemSources::Guid>()> source);
    // The slot is handed to add-ons loaded later as null.
    void EmptySlot(int slot);
    // The slot answers code without doing anything (false for slot 142, nothing for slot 60).
    void FailSlot(int slot, std::int32_t code);
    void HealSlot(int slot);
    // Switches the record of the add-ons' calls on (the default) or off.
    void SetCallLogging(bool on) { state_.calls.SetEnabled(on); }

    // ---- add-ons ----
    // Loads a shared library (its attach step runs) and takes its two exports; answers its
    // index, or -1 with a reason in LastError() when it is no add-on.
    int LoadAddOn(const std::string& path);
    // Takes an add-on whose code is linked into this program, given by its two exports.
    int AdoptAddOn(const std::string& name, tectora::GetExportedFuncAddrsFunc getExported,
                   tectora::SetImportedFuncAddrsFunc setImported);
    // GetExportedFuncAddrs, SetImportedFuncAddrs, then CheckEnvironment, RegisterInterface and
    // InstallHandlers with the add-on's token. False when the add-on's entry table is unusable.
    bool StartAddOn(int addOn);
    // ReleaseResources; answers its answer.
    std::int32_t ReleaseAddOn(int addOn);
    // Unloads the library (detach step, then its static objects).
    void UnloadAddOn(int addOn);
    const std::string& LastError() const { return lastError_; }

    // ---- handlers ----
    // Calls the file-type handler that addOn installed under typeIndex.
    std::int32_t CallFileTypeHandler(int addOn, std::int32_t typeIndex,
                                     const tectora::FileTypeParams& params);
    // Calls the handler of menu menuId with the command (1 based).
    std::int32_t ChooseMenuCommand(std::int32_t menuId, std::uint32_t command);
    // Sends the event to every project-event handler whose mask holds it.
    void SendProjectEvent(std::int32_t event);

private:
    HostState state_;
    std::string lastError_;
};

// Calls the module command handler of the add-on whose module identifier (resource "MDID"
// 32500, eight bytes) equals target. kHostErrorNoAddOn or kHostErrorNoHandler when there is
// none.
std::int32_t CallModuleCommand(HostState& state, std::uint32_t token, const void* target,
                               std::uint32_t command, std::int32_t version,
                               const tectora::FileTypeParams* params);
