// The readers and writers of partial records that the schema layers install for the exchange file.
#include "step/file/IFC_PartialStepOps.h"

namespace {

IFC_PartialStepOps& Installed() noexcept {
    static IFC_PartialStepOps ops;
    return ops;
}

}  // namespace

void IFC_InstallPartialStepOps(const IFC_PartialStepOps& ops) noexcept { Installed() = ops; }

const IFC_PartialStepOps& IFC_GetPartialStepOps() noexcept { return Installed(); }
