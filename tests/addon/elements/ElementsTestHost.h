// A started simulated host with an empty project, for the tests of element records, attributes
// and storeys.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "platform/host/HostProject.h"
#include "platform/vxroot/bmManager.h"
#include "tests/addon/host/AddOnTestHost.h"

// Starts the shell (so that handles are locked and disposed) and remembers the number of live
// memory handles, so that a test can check that everything it made was given back.
class ElementsTestHost {
public:
    explicit ElementsTestHost(std::uint32_t applicationKind = 0) {
        host_.Host().SetApplication(applicationKind, 4, 1);
        started_ = host_.Start();
        liveHandles_ = bmManager::LiveHandleCount();
    }

    bool Started() const { return started_; }
    TectoraHost& Host() { return host_.Host(); }
    HostProject& Project() { return host_.State().Part<HostProject>(); }
    // Live handles made since the host started.
    std::int64_t NewLiveHandles() const { return bmManager::LiveHandleCount() - liveHandles_; }

private:
    AddOnTestHost host_;
    bool started_ = false;
    std::int64_t liveHandles_ = 0;
};
