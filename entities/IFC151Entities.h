// Installs the IFC 1.5.1 schema and its partial-record engine into the toolkit core.
#pragma once

// Installs the schema tables (descriptors, schema order, name index) and the entity layer's
// destroyers and whole-instance walks. Safe to call more than once.
void IFC_InstallIfc151Entities();
