// A simulated host with Lintel's shell linked into the test program, for tests of the shell.
#include "AddOnTestHost.h"

#include "addon/host/AddOnAttach.h"
#include "addon/host/AddOnEntries.h"
#include "addon/host/AddOnState.h"
#include "addon/host/LintelEntries.h"
#include "platform/vxroot/db02Manager.h"

void TestGetExportedFuncAddrs(tectora::EntryTable* table) {
    FillEntryTable(table, &LintelBodies());
}

std::int32_t TestSetImportedFuncAddrs(const tectora::HostFunc* table) {
    return TakeHostTable(table);
}

AddOnTestHost::AddOnTestHost() {
    ResetAddOnState();
    db02Manager::Clear();
    AttachAddOnModule(nullptr);
    addOn_ = host_.AdoptAddOn("Lintel", &TestGetExportedFuncAddrs, &TestSetImportedFuncAddrs);
}

AddOnTestHost::~AddOnTestHost() {
    if (State().addOns[static_cast<std::size_t>(addOn_)].started) host_.ReleaseAddOn(addOn_);
    DetachAddOnModule();
    ResetAddOnState();
}
