// OptionsDialog: the options dialog with its Units, Export and Filter pages.
#pragma once

#include <cstdint>

constexpr std::int16_t kOptionsDialogId = 32580;
constexpr std::int16_t kUnitsPageId = 32550;
constexpr std::int16_t kExportPageId = 32560;
constexpr std::int16_t kFilterPageId = 32570;

// Whether the exchange drivers hold an IFC file (from an import or a synchronize re-read). The
// drivers hand their test down at start-up; until then, or with null, no file counts as held.
using ImportFileHeldQuery = bool (*)();
void SetImportFileHeldQuery(ImportFileHeldQuery query);
bool IsImportFileHeld();

// Runs dialog 32580 (forExport false from the menu, which greys the Filter page); true when it
// ends with OK, the options file then written. Any other end answers false.
bool ShowOptionsDialog(bool forExport);

// Before a save with the options dialog allowed: true at once when "Show Option before Save" is
// off. Otherwise runs the dialog for an export and answers true for OK; the keep-GlobalIds
// switch is put back to its value from before the dialog whatever the dialog did.
bool ShowOptionsBeforeSave();

// The dialog's handler; its user data is the forExport flag itself (0 or 1), not a pointer.
// Opening reads the options file again and fills the pages from it (the units of a held IFC
// file instead, greyed); OK on the dialog takes every page back into the record and writes the
// options file. OK answers 1, Cancel 2, other items 0.
std::int16_t OptionsDialogHandler(std::int16_t message, std::int16_t dialogId, std::int16_t item,
                                  void* userData, void* messageData);
