// StandInAddOn: an add-on loaded and started once on the stand-in host, for a program that runs
// it many times over (the fuzz targets, the benchmarks), and the call of a file-type handler.
#pragma once

#include <cstdint>
#include <string>

#include "platform/host/HostProject.h"
#include "platform/host/TectoraHost.h"

// Calls the handler of the add-on's file type with the method and the location of path, as the
// host does when the user opens or saves a file of that type; answers the handler's answer.
std::int32_t CallFileTypeHandlerAt(TectoraHost& host, int addOn, std::int32_t typeIndex,
                                   std::int16_t method, const std::string& path);

class StandInAddOn {
public:
    // Loads the shared library of that name from the folder of the running program and starts
    // it; Ready() tells whether it started, LastError() why not.
    explicit StandInAddOn(const std::string& libraryName);
    StandInAddOn(const StandInAddOn&) = delete;
    StandInAddOn& operator=(const StandInAddOn&) = delete;

    bool Ready() const { return addOn_ >= 0; }
    const std::string& LastError() const { return error_; }
    TectoraHost& Host() { return host_; }

    // A new project, as after the user's "New": the add-on hears of it; the host's project,
    // report window, progress events and dialogs start empty (its library is kept).
    HostProject& NewProject();

    // Calls the add-on's file-type handler with the method and the location of path; the
    // progress events of the call are dropped, so that a long run does not pile them up.
    std::int32_t Call(std::int16_t method, const std::string& path);

private:
    TectoraHost host_;
    int addOn_ = -1;
    std::int32_t typeIndex_ = 0;
    std::string error_;
};
