// Installs the IFC 1.5.1 schema and its partial-record engine into the toolkit core.
#include "entities/IFC151Entities.h"

#include <array>

#include "entities/IFC151Records.h"
#include "entities/IFC_PartialEngine.h"
#include "schema/IFC151Schema.h"
#include "step/schema/IFC_SchemaTables.h"

namespace {

// Every leaf shares the one destroyer, which walks the leaf's chain from the generated table.
constexpr auto MakeDestroyers() {
    std::array<IFC_PartialDestroyer, kEntityCount> rows{};
    rows.fill(&IFC_DestroyLeafPartials);
    return rows;
}

constexpr std::array<IFC_PartialDestroyer, kEntityCount> kDestroyers = MakeDestroyers();

}  // namespace

void IFC_InstallIfc151Entities() {
    IFC_InstallIfc151Schema();
    IFC_SchemaTables tables{};
    tables.destroyers = kDestroyers.data();
    tables.destroyAllPartials = &IFC_DestroyAllPartials;
    tables.initAllPartials = &IFC_InitAllPartials;
    IFC_InstallSchemaTables(tables);
    IFC_InstallIfc151Records();
}
