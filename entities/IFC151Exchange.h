// Installs everything an exchange file needs to read and write IFC 1.5.1 models.
#pragma once

// Installs the schema and its partial-record engine, then the factory table, the readers and
// writers of partial records, the user-defined slot's record operations and the inverse table.
// Safe to call more than once.
void IFC_InstallIfc151Exchange();
