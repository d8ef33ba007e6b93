// ReloadDecisions: what a save into another file ("Reload other IFC file") decided for each
// product, told from the written records: the runs of the host that save with the dialog answered
// either way, and the checks that a product the other file changed stands as the host has it and
// one it did not keeps the other file's records.
#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace reload_decisions {

// The dialog answers of "No Reloading": every element written anew from the host.
inline const std::string kNoReloading = "32610 click 7\n32610 click 1\n";
// The dialog answers of "Reload other IFC file" into `other`.
std::string ReloadScript(const std::filesystem::path& other);

// Opens the source and saves it with the synchronize dialog answered as the script says, with
// the same GlobalIds handed out and the same clock in every run, by the save method given; the
// canonical records written (17 digits, every double as read). The files of the run are name.txt
// and name.ifc in the folder.
std::map<int, std::string> Saved(const std::filesystem::path& source,
                                 const std::filesystem::path& folder, const std::string& name,
                                 const std::string& script, bool reopened = false, int method = 4);

// The GlobalId of a canonical record of a rooted entity; empty for another record.
std::string GlobalIdOf(const std::string& record);
// Metres per length unit of the records' project: an SI unit with its prefix, or a foot or inch.
double MetresPerUnit(const std::map<int, std::string>& records);
// The thicknesses (metres) of the layers of the wall's layer set usage, in their order.
std::vector<double> LayerThicknesses(const std::map<int, std::string>& records,
                                     const std::string& wallId);
// The products the records mark deleted through their owner history's audit trail, by GlobalId.
std::set<std::string> MarkedDeleted(const std::map<int, std::string>& records);
// Adds to `edited` the doors and windows of the records that fill an opening in it: a leaf goes
// with the opening it fills, which the reload writes anew as the host has it.
void AddFillingsOfEditedOpenings(const std::map<int, std::string>& records,
                                 std::set<std::string>& edited);
// The products of the records whose entity is one of the kinds, by GlobalId.
std::set<std::string> ProductsOf(const std::map<int, std::string>& records,
                                 const std::set<std::string>& kinds);

// The elements whose decisions the reload tables weigh: walls, openings, doors and windows.
inline const std::set<std::string> kElements = {"IFCWALL", "IFCOPENINGELEMENT", "IFCDOOR",
                                                "IFCWINDOW"};

// What a reload decided for each element of the other file (its resolved products): "kept" where
// the written file holds it as the other file does, else where it stands (its world points, or
// a fault).
std::map<std::string, std::string> Decisions(const std::map<int, std::string>& written,
                                             const std::map<std::string, std::string>& other);

// "" when every product the other file edited stands in `reloaded` as in `anew`, the save of the
// same source writing every element from the host: a door or window with its leaf's frame, any
// other product with the same world points (an opening, which that save gives a new GlobalId,
// against any opening there) and, for a wall, the same layers. Else the first that does not.
// With the records of the source the host opened, a product may also stand as the source has it,
// and a leaf without a body in either file at the frame the open read it in: the host holds them
// as the open read them, however the save writing them anew would frame or cut them. A product
// the host does not hold stands as it has it where `reloaded` marks it deleted.
std::string EditedAsTheHostHasThem(const std::map<int, std::string>& reloaded,
                                   const std::map<int, std::string>& anew,
                                   const std::set<std::string>& edited,
                                   const std::map<int, std::string>* source = nullptr);

}  // namespace reload_decisions
