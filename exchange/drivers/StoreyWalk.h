// StoreyWalk: the state the storey export's files share while one export writes the host's storeys.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "addon/elements/CXElemRecord.h"
#include "entities/IFC151Handles.gen.h"
#include "exchange/export/CXExportBuilder.h"
#include "exchange/file/FileRaster.h"
#include "exchange/identity/GlobalIdKey.h"
#include "geometry/P3Vector.h"
#include "platform/tectora/TectoraApi.h"

class CXElementsForSave;
class IFC_File;

namespace storey_export {

// A storey read before, with the origin of its own building's placement, which its elevation
// is measured from. A storey the file last opened marks deleted (deletedInOpened) stands for no
// host storey: it is never matched, and leaves with what it holds.
struct BagStorey {
    IFC_BldgStorey_Hnd storey;
    P3Vector buildingOrigin;
    bool deletedInOpened = false;
};
using StoreyBag = std::vector<BagStorey>;

// A building written anew beside the first for the storeys the file last opened had in it.
struct OtherBuilding {
    std::string globalId;
    IFC_Bldg_Hnd building;
    xL<IFC_Obj_Hnd> storeys;
};

// What one host storey's export works with.
struct StoreyWalk {
    CXExportBuilder& builder;
    const IFC_Bldg_Hnd& building;
    P3Vector buildingOrigin;
    StoreyBag unmatched;
    xL<IFC_Obj_Hnd>& newStoreys;
    CXElementsForSave& filter;
    // The GlobalIds (20 characters) of the file's storeys, gathered at the first new storey.
    std::unordered_set<std::string> storeyIds;
    bool storeyIdsGathered = false;
    // The unmatched storeys at the level of a host storey: the host storey stands for them too,
    // so they stay, though the elements read from them may all be gone.
    std::unordered_set<const IFC_Instance*> atHostLevels;
    // The site of a building written anew, which other buildings written anew join (with their
    // instances listed in siteObjects); unset when the building was read before.
    IFC_Site_Hnd site;
    xL<IFC_Obj_Hnd>* siteObjects = nullptr;
    std::vector<OtherBuilding> others;
    // The storeys each host storey (by index) was written as: the storey matched with it first,
    // then the other storeys at its level that keep the elements read from them.
    std::unordered_map<std::int16_t, std::vector<IFC_BldgStorey_Hnd>> writtenAs;
};

// Matching (StoreyMatching.cpp).

// The storeys an import made host storeys of: those of the given building first, then those of
// every other building that the model's projects and sites contain (and that is not deleted),
// in the order of the containment. A storey of another building that the host still has is
// exported where it is, never copied into the given building.
StoreyBag ImportedStoreys(IFC_File& file, const IFC_Bldg_Hnd& building);
// Whether the storey stands at the elevation (file units): the elevation the import gave it and
// that one touch at the held file's raster, measured in host units at their height.
bool StandsAtElevation(const BagStorey& bagged, IFC_File& file, double elevation,
                       const TouchRaster& raster);
// The instance number inside an entry named "Ifc_Storey{#n}"; 0 for any other name.
std::uint32_t NamedStoreyNumber(tectora::Handle* entries, std::int32_t k);
// The storey of the file each of the count table entries keeps, brought to its entry's
// elevation (null where none is): every entry first claims the storey of the identity the host
// holds for it (registered, or the unmatched one its name stands for), and only then does an
// entry still without one take the first unmatched storey at its elevation as the import read it.
std::vector<IFC_BldgStorey_Hnd> MatchStoreys(StoreyWalk& walk, tectora::Handle* entries,
                                             std::int32_t count);
// Brings to the host storey's elevation (file units) the unmatched storeys the open made that
// host storey of together (storeys of two buildings at one level, which the file may since have
// moved apart): each stays at the host storey's level and keeps the elements read from it.
void MoveSharedLevelStoreys(StoreyWalk& walk, double elevation);

// Containment (StoreyContainment.cpp).

// Whether the storey contains an object that stands for an element the host still has: a
// storey the import merged into the host storey of its level keeps such elements.
bool HoldsHostElements(const IFC_BldgStorey_Hnd& storey);
// The spatial element holding the object: the relating object of its first live containment;
// null when none holds it.
IFC_Obj_Hnd ContainerOf(const IFC_Obj_Hnd& object);
// Whether the storey has the GlobalId key.
bool HasIdKey(const IFC_BldgStorey_Hnd& storey, const CXGlobalIdKey& key);
// Whether the host has an element of a contained type on the storey of that index.
bool HasElementsOn(std::int16_t storeyIndex);
// The placements of the products the file holds in its site or a building (not in a storey)
// whose host elements stand on the storey of that index, as they stand now.
std::unordered_set<const IFC_Instance*> PlacementsHeldElsewhere(std::int16_t storeyIndex);
// After the storeys' export: every element's product in the one storey the host has it on.
void ContainInHostStoreys(StoreyWalk& walk);

}  // namespace storey_export
