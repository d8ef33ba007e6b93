// A simulated host with Lintel's shell linked into the test program, for tests of the shell.
#pragma once

#include <cstdint>

#include "platform/host/TectoraHost.h"

// Attaches the program's own module (which holds Lintel's resources) as the add-on's module and
// adopts the shell as an add-on of a fresh host. The destructor releases, detaches and resets
// the shell's state, so each test starts from the state at load.
class AddOnTestHost {
public:
    AddOnTestHost();
    ~AddOnTestHost();
    AddOnTestHost(const AddOnTestHost&) = delete;
    AddOnTestHost& operator=(const AddOnTestHost&) = delete;

    TectoraHost& Host() { return host_; }
    HostState& State() { return host_.State(); }
    int AddOn() const { return addOn_; }
    // Runs the whole entry protocol up to InstallHandlers.
    bool Start() { return host_.StartAddOn(addOn_); }

private:
    TectoraHost host_;
    int addOn_ = -1;
};

// The shell's exports as the module file defines them.
void TestGetExportedFuncAddrs(tectora::EntryTable* table);
std::int32_t TestSetImportedFuncAddrs(const tectora::HostFunc* table);
