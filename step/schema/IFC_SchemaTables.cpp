// The process-wide slot through which the schema and entity layers hand their tables to the core.
#include "step/schema/IFC_SchemaTables.h"

#include "step/schema/IFC_KeywordTable.h"

IFC_EntityDesc* ifc_schema::installedEntities = nullptr;

namespace {

IFC_SchemaTables& InstalledTables() {
    static IFC_SchemaTables tables{};
    return tables;
}

// Constant-initialised, so the lookup made for every record read needs no guard.
constinit IFC_KeywordTable installedKeywords;

IFC_KeywordTable& InstalledKeywords() { return installedKeywords; }

template <typename T>
void TakeIfSet(T& field, T value) {
    if (value != nullptr) field = value;
}

}  // namespace

void IFC_InstallSchemaTables(const IFC_SchemaTables& tables) {
    IFC_SchemaTables& installed = InstalledTables();
    TakeIfSet(installed.entities, tables.entities);
    ifc_schema::installedEntities = installed.entities;
    TakeIfSet(installed.order, tables.order);
    TakeIfSet(installed.nameIndex, tables.nameIndex);
    if (tables.nameIndex != nullptr) {
        InstalledKeywords().Build(tables.nameIndex);
    }
    TakeIfSet(installed.factories, tables.factories);
    TakeIfSet(installed.destroyers, tables.destroyers);
    TakeIfSet(installed.destroyAllPartials, tables.destroyAllPartials);
    TakeIfSet(installed.initAllPartials, tables.initAllPartials);
    TakeIfSet(installed.userDefinedConstruct, tables.userDefinedConstruct);
    TakeIfSet(installed.userDefinedDestroy, tables.userDefinedDestroy);
}

const IFC_SchemaTables& IFC_GetSchemaTables() { return InstalledTables(); }

const IFC_KeywordTable& IFC_GetKeywordTable() { return InstalledKeywords(); }

IFC_EntityDesc* IFC_EntityDescs() { return InstalledTables().entities; }

IFC_EntityDesc* const* IFC_EntityOrder() { return InstalledTables().order; }

const IFC_EntityNameIndex* IFC_GetEntityNameIndex() { return InstalledTables().nameIndex; }
