// StructuralEditsBuilding: seeded buildings whose truth the generator knows, written as IFC files,
// and twins of them with structural edits of a user's.
#pragma once

#include <cstdint>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace structural_edits {

// A frame in plan and height, turned about the vertical (metres, radians).
struct PlanFrame {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    double turnRad = 0.0;
};

struct StoreyDef {
    int key = 0;             // its GlobalId
    double elevation = 0.0;  // above the building
    // Its records and all after them are numbered 1000 on: the host's storey name, which holds
    // the number its storey had in the file opened, names none of the file's.
    bool renumbered = false;
};

// A straight wall with one opening, filled by a window or a door, placed on its storey.
struct WallDef {
    int key = 0;  // the GlobalIds of the wall, its opening and its filling
    int storey = 0;
    double x = 0.0;
    double y = 0.0;
    bool twoLayers = false;  // its layer set: one layer of 0.2 m, or two of 0.1 m
    bool door = false;
    int fillingKey = 0;
};

struct ColumnDef {
    int key = 0;
    int storey = 0;    // the storey whose level it stands on
    int listedIn = 0;  // the storey whose containment lists it and whose placement it hangs on
    double x = 0.0;
    double y = 0.0;
};

// A product the site holds beside its buildings, placed on the site's frame at (x, y, z): a
// column, a desk, or a floor with a square hole through it.
enum class SiteProductKind : std::uint8_t { Column, Furniture, Floor };
struct SiteProductDef {
    int key = 0;  // its GlobalId (and its hole's)
    SiteProductKind kind = SiteProductKind::Column;
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

// A building: its site and building frames, storeys in the file's order, walls, columns, and a
// design grid on the first storey whose axes across x stand at the given places. A second
// building, only moved on the site, may stand beside it with storeys of its own. The building
// may hold products beside its storeys (placed on its own frame, listed before or after the
// storeys), as the site may.
struct Building {
    PlanFrame site;
    PlanFrame building;
    std::vector<StoreyDef> storeys;
    bool hasSecond = false;
    PlanFrame second;
    std::vector<StoreyDef> secondStoreys;
    std::vector<WallDef> walls;
    std::vector<ColumnDef> columns;
    std::vector<double> gridAxes;
    std::vector<SiteProductDef> siteProducts;
    std::vector<SiteProductDef> buildingProducts;
    bool buildingProductsFirst = false;
};

// The GlobalIds the writer gives: "STOR" + the key in 16 digits, and so on.
std::string StoreyId(int key);
std::string WallId(int key);
std::string OpeningId(int key);
std::string FillingId(int key);
std::string ColumnId(int key);
std::string SiteProductId(int key);
std::string SiteHoleId(int key);
std::string BuildingProductId(int key);
std::string BuildingHoleId(int key);
inline constexpr char kSiteId[] = "SITE0000000000000001";
inline constexpr char kBuildingId[] = "BLDG0000000000000001";
inline constexpr char kSecondBuildingId[] = "BLDG0000000000000002";

// The IFC text of the building.
std::string WriteBuilding(const Building& building);

// A building of two or three storeys 3 m apart, the first at level 0, at 1.5 m (no storey at
// level 0) or at -0.3 m (one that a storey raised by 0.5 m takes across 0), each with a wall
// holding a window and a column, in one of three with a column and a desk the building holds at
// its base, and a design grid of two or three axes; with withSecond, in one of three, a second building of
// one or two storeys at the same levels, each with a column (without it, no draw is made for
// one), and, without a second building, in one of three a site raised or a building raised over
// it with a column, a desk and a floor with a hole that the site holds at the height of the
// first storey.
Building RandomBuilding(std::mt19937& random, bool withSecond);

// The structural edits a twin may hold.
enum class EditKind : std::uint8_t {
    StoreyRaised,
    StoreyLowered,
    StoreyAdded,
    StoreyRemoved,
    StoreyRenamed,
    StoreysSwapped,
    SiteMoved,
    SiteTurned,
    BuildingMoved,
    BuildingTurned,
    ElementOnOtherStorey,
    LayerSetChanged,
    DoorForWindow,
    GridAxisAdded,
    GridAxisRemoved,
    TwinOnlyWall,
    ElementOnOtherBuilding,
};
const char* NameOf(EditKind kind);
inline constexpr int kEditKindCount = 17;

// Applies the edit to the twin; the keys of what only the twin has are 100 and up. Answers
// false when the building offers nothing to edit that way (the twin is then unchanged).
bool ApplyEdit(EditKind kind, std::mt19937& random, Building& twin);

// The GlobalIds of the products of the building, with the storey key each stands on (a
// storey's own is its key, the site's and the buildings' -1); an opening and its filling stand
// on their wall's storey, and the products the site holds on the host storey at level 0.
std::map<std::string, int> ProductStoreys(const Building& building);
// The key of the building's storey at level 0, which the host storey the products the site holds
// stand on is made of; -1 without one.
int SiteProductStorey(const Building& building);
// The key of the storey the products the building holds at its base stand on: the highest at or
// below level 0, else the lowest.
int BuildingProductStorey(const Building& building);
// The index the host gives the host storey of the storey of that key: the host's own storey at
// level 0 is 0 (a storey of the file at level 0 is merged into it), those above count up from 1
// and those below down from -1, one per level.
int HostStoreyIndex(const Building& building, int storeyKey);
// The GlobalId of the building whose storey of that key it is.
std::string BuildingIdOf(const Building& building, int storeyKey);
// The building without the storey of that key and the walls and columns on it or listed in it
// (and, for the storey at level 0, the products the site holds).
Building WithoutStorey(const Building& building, int storeyKey);

}  // namespace structural_edits
