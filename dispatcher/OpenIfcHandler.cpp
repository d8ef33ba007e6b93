// OpenIfcHandler: Plinth's file-type handler, which hands an opened IFC file to its schema's
// add-on.
#include "dispatcher/OpenIfcHandler.h"

#include "addon/host/HostCalls.h"
#include "dispatcher/SchemaSniffing.h"

using namespace tectora;

namespace {

constexpr std::int16_t kMethodOpen = 1;
constexpr std::int32_t kImportCommandVersion = 1;
constexpr std::int32_t kRefused = -1;

}  // namespace

std::int32_t OnOpenIfcFile(const FileTypeParams* params) {
    if (params == nullptr || params->method != kMethodOpen) return kRefused;
    try {
        ModuleIdentifier target{};
        bool unreadable = false;
        if (!SniffIfcSchema(static_cast<const IOLocation*>(params->location), &target,
                            &unreadable)) {
            // The host tells a file that could not be read from one no add-on serves.
            return unreadable ? kIOErrReadFailed : kRefused;
        }
        return Host_ModuleCommand_Call(&target, FourCc("IFCI"), kImportCommandVersion, params, 0,
                                       0);
    } catch (...) {
        return kRefused;
    }
}
