// The one set of per-entity instance tables that the entity layer fills at start-up.
#include "step/store/IFC_InstanceTables.h"

namespace {

IFC_InstanceTables& Tables() noexcept {
    static IFC_InstanceTables tables;
    return tables;
}

}  // namespace

const IFC_InstanceTables& IFC_GetInstanceTables() noexcept { return Tables(); }

IFC_InstanceTables& IFC_InstanceTablesForInstall() noexcept { return Tables(); }
