// Installs the validators and swap-file record writers and readers of the IFC 1.5.1 entities.
#pragma once

// Fills the store's validate and swap tables: every leaf 0 to 185 validates and swaps through the
// descriptor-driven engines, the user-defined leaf 186 validates as true and is never swapped
// out; types of several leaves go to the complex forms. Validation reads derived values through
// the derived-aware getters of the handles. Safe to call more than once.
void IFC_InstallIfc151Records();
