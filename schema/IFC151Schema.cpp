// Installs the compiled IFC 1.5.1 schema into the toolkit core.
#include "schema/IFC151Schema.h"

#include "schema/IFC151Tables.h"
#include "step/schema/IFC_SchemaTables.h"

void IFC_InstallIfc151Schema() {
    IFC_SchemaTables tables{};
    tables.entities = ifc151::gEntityDescs;
    tables.order = ifc151::gEntityOrder;
    tables.nameIndex = &ifc151::gNameIndex;
    IFC_InstallSchemaTables(tables);
}
