// TectoraSession: one run of the add-ons on a new host project, from their start to the report.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/host/TectoraHost.h"
#include "tools/tectora/TectoraOptions.h"

// The host commands that open and save files run the add-ons through a session: it sets the host
// up from the global options, holds the door and window parts in its library, starts the add-ons,
// calls their handlers for the command's steps, and at the end releases them and describes what
// the user would have seen.
class TectoraSession {
public:
    explicit TectoraSession(const TectoraOptions& options);
    TectoraSession(const TectoraSession&) = delete;
    TectoraSession& operator=(const TectoraSession&) = delete;

    TectoraHost& Host() { return host_; }
    HostState& State() { return host_.State(); }

    // Puts the drafting elements into the project, sets the selection, loads and starts the
    // add-ons; false with the reason in out (the add-ons loaded are released then).
    bool Start(const std::vector<std::string>& addOnPaths, std::string& out);

    // The handler of the first registration of an "ifc" file type for opening (for saving: with
    // a save method in its mask) whose add-on installed it.
    std::optional<HostFileTypeHandler> FindIfcHandler(bool forSaving) const;
    // Calls the handler with the method and the location of path; answers its answer.
    std::int32_t CallFileTypeHandler(const HostFileTypeHandler& handler, std::int16_t method,
                                     const std::string& path);

    // Runs command N of the add-ons' menu 32501; false, with a line in problems, unless it
    // answered 0.
    bool ChooseMenuCommand(std::uint32_t command, std::string& problems);

    // Stores the project and opens it again from its own store: the add-ons get the event of a
    // project closed (32), then that of a project opened (2). What the store keeps (storeys,
    // elements with their user data, the add-ons' blocks) is the host's state as it stands.
    void ReopenProject();

    // True once the host answered a cancel poll that the user cancelled.
    bool Cancelled();

    // Releases the add-ons and describes the run: the report window, the alerts shown, the
    // modal dialogs and file dialogs run, the storeys, the elements and the library parts made.
    std::string Finish();

private:
    // Releases and unloads the add-ons started, the last first.
    void Release();

    TectoraHost host_;
    const TectoraOptions& options_;
    std::vector<int> loaded_;
    std::size_t alertsBefore_ = 0;
    std::size_t dialogsBefore_ = 0;
    std::size_t fileDialogsBefore_ = 0;
    std::size_t libraryBefore_ = 0;
};

// The add-ons a host command loads: those given with --addon, else the built ones (without
// Plinth when asked).
std::vector<std::string> SessionAddOnPaths(const TectoraOptions& options, bool withoutPlinth);
