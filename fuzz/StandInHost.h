// The add-on beside the fuzz program, loaded and started once on the stand-in host for a whole run.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/host/HostProject.h"
#include "platform/host/TectoraHost.h"
#include "platform/portway/IOFactory.h"
#include "platform/vitrine/VitrineControl.h"

extern "C" IOFactory* GetFactory();

// libFuzzer keeps the coverage of a library loaded once, so the add-on stays loaded and started
// while each input gets a new project.
class StandInHost {
public:
    StandInHost() {
        std::error_code error;
        const std::filesystem::path folder =
            std::filesystem::read_symlink("/proc/self/exe", error).parent_path();
        addOn_ = host_.LoadAddOn((folder / "libLintel.so").string());
        if (addOn_ < 0 || !host_.StartAddOn(addOn_)) {
            std::fprintf(stderr, "the add-on cannot be started: %s\n", host_.LastError().c_str());
            std::abort();
        }
        host_.SetCallLogging(false);
        for (const HostFileTypeHandler& handler : host_.State().fileTypeHandlers) {
            if (handler.addOn == addOn_) typeIndex_ = handler.typeIndex;
        }
    }
    StandInHost(const StandInHost&) = delete;
    StandInHost& operator=(const StandInHost&) = delete;

    TectoraHost& Host() { return host_; }

    // A new project, as after the user's "New": the add-on hears of it, the host's project,
    // report window and dialogs start empty.
    HostProject& NewProject() {
        host_.SendProjectEvent(kNewProjectEvent);
        HostProject& project = host_.State().ResetPart<HostProject>();
        host_.State().reportWindow.clear();
        Vitrine::ResetDialogs();
        return project;
    }

    // Calls the add-on's file-type handler with the method and the location of path.
    std::int32_t Call(std::int16_t method, const std::string& path) {
        IOFactory* factory = GetFactory();
        IOLocation* location = factory->ops->NewLocationFromPath(factory, path.c_str());
        tectora::FileTypeParams params{};
        params.method = method;
        params.location = location;
        const std::int32_t answer = host_.CallFileTypeHandler(addOn_, typeIndex_, params);
        if (location != nullptr) factory->ops->DeleteLocation(factory, location);
        return answer;
    }

private:
    static constexpr std::int32_t kNewProjectEvent = 1;

    TectoraHost host_;
    int addOn_ = -1;
    std::int32_t typeIndex_ = 0;
};
