// Lintel's start of the toolkit and the IFC 1.5.1 schema, before and after its other statics.
#include "entities/IFC151Exchange.h"
#include "step/read/IFC_Toolkit.h"

namespace {

// Built before every other static object of the library (the report log among them, which then
// hooks into a started toolkit) and destroyed after them, so the report log has removed its
// hook before the toolkit ends.
struct ToolkitStartup {
    ToolkitStartup() noexcept {
        try {
            IFC_ToolkitInit();
            IFC_InstallIfc151Exchange();
        } catch (...) {
            // Without memory for the tables the library still loads; reads then find no entity.
        }
    }
    ~ToolkitStartup() { IFC_ToolkitExit(); }
    ToolkitStartup(const ToolkitStartup&) = delete;
    ToolkitStartup& operator=(const ToolkitStartup&) = delete;
};

__attribute__((init_priority(200))) ToolkitStartup toolkitStartup;

}  // namespace
