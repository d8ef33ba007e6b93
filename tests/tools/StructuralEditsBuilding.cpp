// StructuralEditsBuilding: the writer of a generated building and the edits a twin of it holds.
#include "tests/tools/StructuralEditsBuilding.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>

#include "tests/support/IfcText.h"

namespace structural_edits {

namespace {

std::string Id(const char* prefix, int key) {
    char text[32];
    std::snprintf(text, sizeof text, "%s%016d", prefix, key);
    return text;
}

std::string Ref(int id) { return ifc_text::RecordText::Ref(id); }

// Numbers the records as they are added and keeps the text; its numbers with 12 significant
// digits, a turn's rounding left out of them.
class RecordWriter : public ifc_text::RecordText {
public:
    RecordWriter()
        : RecordText(1, ifc_text::RealStyle::Significant(12).ZeroBelow(5e-13),
                     ifc_text::RealStyle::Significant(12).ZeroBelow(5e-13)) {}
    // A placement at (x, y, z) in its parent (0 for none), turned about the vertical; the x axis
    // given when it is not the turn's.
    int Placement(const std::string& globalId, int parent, double x, double y, double z,
                  double turnRad, int xAxis = 0) {
        const int point = Point(x, y, z);
        const int up = Direction(0.0, 0.0, 1.0);
        const int along = xAxis != 0 ? xAxis : Direction(std::cos(turnRad), std::sin(turnRad), 0.0);
        const int axes = AxesOf(point, up, along);
        return Add("IFCLOCALPLACEMENT('" + globalId + "'," + (parent != 0 ? Ref(parent) : "$") +
                   "," + Ref(axes) + ")");
    }
    void Skip(int count) { NumberFrom(NextNumber() + count); }
};

std::string Quoted(const std::string& text) { return "'" + text + "'"; }

std::string List(const std::vector<int>& ids) {
    std::string list = "(";
    for (std::size_t i = 0; i < ids.size(); ++i) list += (i != 0 ? "," : "") + Ref(ids[i]);
    return list + ")";
}

const StoreyDef* FindStorey(const Building& building, int key) {
    for (const std::vector<StoreyDef>* storeys : {&building.storeys, &building.secondStoreys}) {
        for (const StoreyDef& storey : *storeys) {
            if (storey.key == key) return &storey;
        }
    }
    return nullptr;
}

bool InSecond(const Building& building, int storeyKey) {
    return std::any_of(building.secondStoreys.begin(), building.secondStoreys.end(),
                       [storeyKey](const StoreyDef& storey) { return storey.key == storeyKey; });
}

// The frame, on the site, of the building whose storey of that key it is.
const PlanFrame& BuildingFrameOf(const Building& building, int storeyKey) {
    return InSecond(building, storeyKey) ? building.second : building.building;
}

// Where a column standing at (x, y) on its storey is placed in the storey that lists it, with
// the turn of its placement: the same place on the site, whichever building lists it.
PlanFrame ColumnPlacement(const Building& building, const ColumnDef& column) {
    const PlanFrame& standing = BuildingFrameOf(building, column.storey);
    const PlanFrame& listing = BuildingFrameOf(building, column.listedIn);
    const double z = FindStorey(building, column.storey)->elevation;
    const double siteX = standing.x + std::cos(standing.turnRad) * column.x -
                         std::sin(standing.turnRad) * column.y - listing.x;
    const double siteY = standing.y + std::sin(standing.turnRad) * column.x +
                         std::cos(standing.turnRad) * column.y - listing.y;
    PlanFrame placed;
    placed.x = std::cos(listing.turnRad) * siteX + std::sin(listing.turnRad) * siteY;
    placed.y = -std::sin(listing.turnRad) * siteX + std::cos(listing.turnRad) * siteY;
    placed.z = standing.z + z - listing.z - FindStorey(building, column.listedIn)->elevation;
    placed.turnRad = standing.turnRad - listing.turnRad;
    return placed;
}

// The records every building shares: owner history, units, project, context, materials.
struct Common {
    int owner = 0;
    int project = 0;
    int context = 0;
    int concrete = 0;
    int brick = 0;
    int origin = 0;
    int up = 0;
    int along = 0;
    int across = 0;
};

Common WriteCommon(RecordWriter& out) {
    Common common;
    common.owner = out.Add("IFCOWNERHISTORY(1,1,'HAND',$,$)");
    const int metre = out.Add("IFCSIUNIT(*,.LENGTHUNIT.,$,.METRE.)");
    const int radian = out.Add("IFCSIUNIT(*,.PLANEANGLEUNIT.,$,.RADIAN.)");
    const int units = out.Add("IFCUNITASSIGNMENT((" + Ref(metre) + "," + Ref(radian) + "))");
    const int office = out.Add("IFCORGANIZATION('Example Office',(),(),$)");
    const int app = out.Add("IFCREGISTEREDAPPLICATION('HAND','hand'," + Ref(office) + ")");
    const int team = out.Add("IFCPROJECTTEAMREGISTRY(())");
    const int apps = out.Add("IFCPROJECTAPPREGISTRY((" + Ref(app) + "))");
    common.concrete = out.Add("IFCMATERIAL('Concrete',$)");
    common.brick = out.Add("IFCMATERIAL('Brick',$)");
    const int materials = out.Add("IFCPROJECTMATERIALREGISTRY((" + Ref(common.concrete) + "," +
                                  Ref(common.brick) + "))");
    common.origin = out.Point(0.0, 0.0, 0.0);
    common.up = out.Direction(0.0, 0.0, 1.0);
    common.along = out.Direction(1.0, 0.0, 0.0);
    common.across = out.Direction(-1.0, 0.0, 0.0);
    const int axes = out.Add("IFCAXIS2PLACEMENT3D(" + Ref(common.origin) + "," + Ref(common.up) +
                             "," + Ref(common.along) + ")");
    common.project = out.Add("IFCPROJECT('PROJ0000000000000001'," + Ref(common.owner) +
                             ",(),(),()," + Ref(units) + "," + Ref(team) + "," + Ref(apps) + ",$," +
                             Ref(axes) + "," + Ref(materials) + ")");
    common.context = out.Add("IFCREPRESENTATIONCONTEXT('CTX00000000000000001',.DESIGN.,.PLAN.,3)");
    return common;
}

// A shape of one extruded rectangle: the profile's corner, its sizes and the extrusion's depth
// along the axis placement given.
int ExtrudedShape(RecordWriter& out, const Common& common, const std::string& globalId,
                  double cornerX, double cornerY, double sizeX, double sizeY, double depth,
                  int extrusionAxes, const char* name) {
    const int corner = out.Point(cornerX, cornerY);
    const int x2 = out.Add("IFCDIRECTION((1.,0.))");
    const int profileAxes = out.Add("IFCAXIS2PLACEMENT2D(" + Ref(corner) + "," + Ref(x2) + ")");
    const int profile = out.Add("IFCRECTANGLEPROFILEDEF(" + Ref(profileAxes) + ",.AREA.," +
                                out.Length(sizeX) + "," + out.Length(sizeY) + ")");
    const int segment = out.Add("IFCATTDRIVENEXTRUDEDSEGMENT(*,*," + out.Length(depth) + "," +
                                Ref(extrusionAxes) + "," + Ref(profile) + ")");
    const int solid = out.Add("IFCATTDRIVENEXTRUDEDSOLID((" + Ref(segment) + "))");
    const int representation = out.Add("IFCSHAPEREPRESENTATION((" + Ref(solid) + ")," +
                                       Ref(common.context) + ",.STANDARD.," + Quoted(name) + ")");
    return out.Add("IFCPRODUCTSHAPE(" + Quoted(globalId) + ",(" + Ref(representation) + ")," +
                   Quoted(name) + ")");
}

// A wall 5 m long, 3 m high and 0.2 m thick along x from its placement, with a hole 1 m wide and
// 1.2 m high 2 m along it, 0.9 m up, filled by a window or a door. Answers the wall's record.
int WriteWall(RecordWriter& out, const Common& common, const WallDef& wall, int storeyPlacement,
              std::vector<int>& relations) {
    const std::string wallId = WallId(wall.key);
    const int placement =
        out.Placement("LPW" + wallId.substr(3), storeyPlacement, wall.x, wall.y, 0.0, 0.0);
    const int extrusion = out.Add("IFCAXIS2PLACEMENT3D(" + Ref(common.origin) + "," +
                                  Ref(common.along) + "," + Ref(common.up) + ")");
    const int shape = ExtrudedShape(out, common, "SHW" + wallId.substr(3), 0.0, -0.1, 3.0, 0.2, 5.0,
                                    extrusion, "Wall");
    std::vector<int> layers;
    if (wall.twoLayers) {
        layers.push_back(out.Add("IFCMATERIALLAYER(" + Ref(common.concrete) + ",0.,0.1,1)"));
        layers.push_back(out.Add("IFCMATERIALLAYER(" + Ref(common.brick) + ",0.,0.1,1)"));
    } else {
        layers.push_back(out.Add("IFCMATERIALLAYER(" + Ref(common.concrete) + ",0.,0.2,1)"));
    }
    const int layerSet =
        out.Add("IFCMATERIALLAYERSET(" + Quoted(wall.twoLayers ? "Wall 0.1+0.1" : "Wall 0.2") +
                "," + List(layers) + ")");
    const int usage = out.Add("IFCMATERIALLAYERSETUSAGE(" + Ref(layerSet) + ",0.,.T.)");
    const int record =
        out.Add("IFCWALL(" + Quoted(wallId) + "," + Ref(common.owner) + ",(),(),()," +
                Ref(placement) + "," + Ref(shape) + ",$,$,*,.LAYEREDWALL.," + Ref(usage) + ",$,$)");

    const std::string openingId = OpeningId(wall.key);
    const int holeAxis = out.Direction(0.0, -1.0, 0.0);
    const int holePoint = out.Point(2.0, 0.1, 0.9);
    const int holeAxes = out.Add("IFCAXIS2PLACEMENT3D(" + Ref(holePoint) + "," + Ref(holeAxis) +
                                 "," + Ref(common.along) + ")");
    const int holePlacement = out.Add("IFCLOCALPLACEMENT('LPO" + openingId.substr(3) + "'," +
                                      Ref(placement) + "," + Ref(holeAxes) + ")");
    const int holeExtrusion = out.Add("IFCAXIS2PLACEMENT3D(" + Ref(common.origin) + "," +
                                      Ref(common.up) + "," + Ref(common.along) + ")");
    const int holeShape = ExtrudedShape(out, common, "SHO" + openingId.substr(3), 0.0, 0.0, 1.0,
                                        1.2, 0.2, holeExtrusion, "Opening");
    const int opening =
        out.Add("IFCOPENINGELEMENT(" + Quoted(openingId) + "," + Ref(common.owner) + ",(),(),()," +
                Ref(holePlacement) + "," + Ref(holeShape) + ",$,$,.OPENING.,$)");
    relations.push_back(out.Add("IFCRELVOIDSELEMENT('VOI" + openingId.substr(3) + "'," +
                                Ref(common.owner) + ",(),.T.,.F.," + Ref(record) + "," +
                                Ref(opening) + ")"));
    const std::string fillingId = FillingId(wall.fillingKey);
    const int leafPlacement =
        out.Placement("LPF" + fillingId.substr(3), placement, 3.0, 0.1, 0.9, 0.0, common.across);
    const int filling =
        out.Add(std::string(wall.door ? "IFCDOOR(" : "IFCWINDOW(") + Quoted(fillingId) + "," +
                Ref(common.owner) + ",(),(),()," + Ref(leafPlacement) + ",$,$,$,$," +
                (wall.door ? ".SINGLESWING.)" : ".CASEMENT.)"));
    relations.push_back(out.Add("IFCRELFILLSELEMENT('FIL" + fillingId.substr(3) + "'," +
                                Ref(common.owner) + ",(),.T.,.F.," + Ref(opening) + "," +
                                Ref(filling) + ")"));
    return record;
}

// The product the site holds, placed on the site's placement; answers its record. A floor's hole
// is placed on the floor's placement and voids it through one relation added to relations.
int WriteSiteProduct(RecordWriter& out, const Common& common, const SiteProductDef& product,
                     int sitePlacement, std::vector<int>& relations, bool inBuilding = false) {
    const std::string id =
        inBuilding ? BuildingProductId(product.key) : SiteProductId(product.key);
    const int placement =
        out.Placement("LPP" + id.substr(3), sitePlacement, product.x, product.y, product.z, 0.0);
    const int upright = out.Add("IFCAXIS2PLACEMENT3D(" + Ref(common.origin) + "," + Ref(common.up) +
                                "," + Ref(common.along) + ")");
    const std::string head =
        Quoted(id) + "," + Ref(common.owner) + ",(),(),()," + Ref(placement) + ",";
    switch (product.kind) {
        case SiteProductKind::Column: {
            const int shape = ExtrudedShape(out, common, "SHP" + id.substr(3), -0.2, -0.2, 0.4, 0.4,
                                            2.5, upright, "Column");
            return out.Add("IFCCOLUMN(" + head + Ref(shape) + ",$,$,$,.SIMPLECOLUMN.,$,$)");
        }
        case SiteProductKind::Furniture: {
            const int shape = ExtrudedShape(out, common, "SHP" + id.substr(3), 0.0, 0.0, 1.4, 0.7,
                                            0.75, upright, "Desk");
            return out.Add("IFCFURNITURE(" + head + Ref(shape) + ",$,$,$,.DESK.,$)");
        }
        case SiteProductKind::Floor:
            break;
    }
    const int shape = ExtrudedShape(out, common, "SHP" + id.substr(3), 0.0, 0.0, 5.0, 4.0, 0.25,
                                    upright, "Floor");
    const int layer = out.Add("IFCMATERIALLAYER(" + Ref(common.concrete) + ",0.,0.25,1)");
    const int layerSet = out.Add("IFCMATERIALLAYERSET('Slab 0.25',(" + Ref(layer) + "))");
    const int usage = out.Add("IFCMATERIALLAYERSETUSAGE(" + Ref(layerSet) + ",0.,.T.)");
    const int floor =
        out.Add("IFCFLOOR(" + head + Ref(shape) + ",$,$,*,.SOLIDFLOOR.," + Ref(usage) + ",$,$)");
    const std::string holeId =
        inBuilding ? BuildingHoleId(product.key) : SiteHoleId(product.key);
    const int holePlacement =
        out.Placement("LPH" + holeId.substr(3), placement, 2.0, 1.5, 0.0, 0.0);
    const int holeShape = ExtrudedShape(out, common, "SHH" + holeId.substr(3), 0.0, 0.0, 1.0, 1.0,
                                        0.25, upright, "Opening");
    const int hole =
        out.Add("IFCOPENINGELEMENT(" + Quoted(holeId) + "," + Ref(common.owner) + ",(),(),()," +
                Ref(holePlacement) + "," + Ref(holeShape) + ",$,$,.OPENING.,$)");
    relations.push_back(out.Add("IFCRELVOIDSELEMENT('VOS" + holeId.substr(3) + "'," +
                                Ref(common.owner) + ",(),.T.,.F.," + Ref(floor) + "," + Ref(hole) +
                                ")"));
    return floor;
}

// The design grid on the storey: a level, one axis along x and the axes across it.
void WriteGrid(RecordWriter& out, const std::vector<double>& axes, int storeyPlacement) {
    const int placement =
        out.Placement("LPGRID00000000000001", storeyPlacement, 1.0, 1.0, 0.0, 0.0);
    const int grid =
        out.Add("IFCDESIGNGRID('GRID0000000000000001','Grid 0'," + Ref(placement) + ")");
    const int level = out.Add("IFCGRIDLEVEL('GLEV0000000000000001'," + Ref(grid) + ",0.,'Level')");
    const auto axis = [&](const char* globalId, const std::string& name, double x0, double y0,
                          double x1, double y1, bool across) {
        const int from = out.Point(x0, y0);
        const int to = out.Point(x1, y1);
        const int line = out.Add("IFCPOLYLINE((" + Ref(from) + "," + Ref(to) + "))");
        out.Add("IFCGRIDAXIS(" + Quoted(globalId) + "," + Ref(level) + "," + Quoted(name) + "," +
                Ref(line) + "," + (across ? ".T." : ".F.") + ")");
    };
    axis("GAXY0000000000000001", "Y0", -1.0, 0.0, 9.0, 0.0, false);
    for (std::size_t i = 0; i < axes.size(); ++i) {
        char globalId[32];
        std::snprintf(globalId, sizeof globalId, "GAXX%016d", static_cast<int>(i + 1));
        axis(globalId, "X" + std::to_string(i), axes[i], -1.0, axes[i], 5.0, true);
    }
}

}  // namespace

std::string StoreyId(int key) { return Id("STOR", key); }
std::string WallId(int key) { return Id("WALL", key); }
std::string OpeningId(int key) { return Id("OPEN", key); }
std::string FillingId(int key) { return Id("FILL", key); }
std::string ColumnId(int key) { return Id("COLU", key); }
std::string SiteProductId(int key) { return Id("SITP", key); }
std::string SiteHoleId(int key) { return Id("SITH", key); }
std::string BuildingProductId(int key) { return Id("BLDP", key); }
std::string BuildingHoleId(int key) { return Id("BLDH", key); }

std::string WriteBuilding(const Building& building) {
    RecordWriter out;
    const Common common = WriteCommon(out);
    const PlanFrame& s = building.site;
    const int sitePlacement = out.Placement("LPSITE00000000000001", 0, s.x, s.y, s.z, s.turnRad);
    const int site =
        out.Add(std::string("IFCSITE('") + kSiteId + "'," + Ref(common.owner) + ",(),(),()," +
                Ref(sitePlacement) + ",$,$,$,.BUILDINGSITE.,(52,21,0),(4,53,0),0.,$,$)");
    const PlanFrame& b = building.building;
    const int buildingPlacement =
        out.Placement("LPBLDG00000000000001", sitePlacement, b.x, b.y, b.z, b.turnRad);
    const int buildingRecord =
        out.Add(std::string("IFCBUILDING('") + kBuildingId + "'," + Ref(common.owner) +
                ",(),(),()," + Ref(buildingPlacement) + ",$,$,$,.BUILDING.,$,$,$)");
    std::map<int, int> storeyPlacements;
    std::map<int, int> storeyRecords;
    const auto writeStoreys = [&](const std::vector<StoreyDef>& storeys, int placementOf) {
        std::vector<int> storeyList;
        for (const StoreyDef& storey : storeys) {
            const std::string id = StoreyId(storey.key);
            if (storey.renumbered) out.Skip(1000);
            const int placement =
                out.Placement("LPS" + id.substr(3), placementOf, 0.0, 0.0, storey.elevation, 0.0);
            const int record = out.Add("IFCBUILDINGSTOREY(" + Quoted(id) + "," + Ref(common.owner) +
                                       ",(),(),()," + Ref(placement) + ",$,$,$,.BUILDINGSTOREY.," +
                                       out.Length(storey.elevation) + ",3.,$,$)");
            storeyPlacements[storey.key] = placement;
            storeyRecords[storey.key] = record;
            storeyList.push_back(record);
        }
        return storeyList;
    };
    const std::vector<int> storeyList = writeStoreys(building.storeys, buildingPlacement);
    std::vector<int> buildings = {buildingRecord};
    std::vector<int> secondStoreyList;
    if (building.hasSecond) {
        const PlanFrame& f = building.second;
        const int placement =
            out.Placement("LPBLDG00000000000002", sitePlacement, f.x, f.y, f.z, f.turnRad);
        buildings.push_back(out.Add(std::string("IFCBUILDING('") + kSecondBuildingId + "'," +
                                    Ref(common.owner) + ",(),(),()," + Ref(placement) +
                                    ",$,$,$,.BUILDING.,$,$,$)"));
        secondStoreyList = writeStoreys(building.secondStoreys, placement);
    }
    std::map<int, std::vector<int>> listed;
    std::vector<int> relations;
    for (const WallDef& wall : building.walls) {
        listed[wall.storey].push_back(
            WriteWall(out, common, wall, storeyPlacements.at(wall.storey), relations));
    }
    if (!building.columns.empty()) {
        const int columnShape =
            ExtrudedShape(out, common, "SHCOL000000000000001", -0.15, -0.15, 0.3, 0.3, 3.0,
                          out.Add("IFCAXIS2PLACEMENT3D(" + Ref(common.origin) + "," +
                                  Ref(common.up) + "," + Ref(common.along) + ")"),
                          "Column");
        for (const ColumnDef& column : building.columns) {
            const PlanFrame at = ColumnPlacement(building, column);
            const std::string id = ColumnId(column.key);
            const int placement =
                out.Placement("LPC" + id.substr(3), storeyPlacements.at(column.listedIn), at.x,
                              at.y, at.z, at.turnRad);
            listed[column.listedIn].push_back(
                out.Add("IFCCOLUMN(" + Quoted(id) + "," + Ref(common.owner) + ",(),(),()," +
                        Ref(placement) + "," + Ref(columnShape) + ",$,$,$,.SIMPLECOLUMN.,$,$)"));
        }
    }
    if (!building.gridAxes.empty()) {
        WriteGrid(out, building.gridAxes, storeyPlacements.at(building.storeys.front().key));
    }
    std::vector<int> siteHeld = buildings;
    for (const SiteProductDef& product : building.siteProducts) {
        siteHeld.push_back(WriteSiteProduct(out, common, product, sitePlacement, relations));
    }
    out.Add("IFCRELCONTAINS('RELP0000000000000001'," + Ref(common.owner) + ",(),.F.,.F.," +
            Ref(common.project) + ",(" + Ref(site) + "),.PROJECTCONTAINER.,.T.)");
    out.Add("IFCRELCONTAINS('RELT0000000000000001'," + Ref(common.owner) + ",(),.F.,.F.," +
            Ref(site) + "," + List(siteHeld) + ",.SITECONTAINER.,.T.)");
    std::vector<int> buildingHeld;
    for (const SiteProductDef& product : building.buildingProducts) {
        buildingHeld.push_back(
            WriteSiteProduct(out, common, product, buildingPlacement, relations, true));
    }
    std::vector<int> buildingList = building.buildingProductsFirst ? buildingHeld : storeyList;
    for (const int record : building.buildingProductsFirst ? storeyList : buildingHeld) {
        buildingList.push_back(record);
    }
    out.Add("IFCRELCONTAINS('RELB0000000000000001'," + Ref(common.owner) + ",(),.F.,.F.," +
            Ref(buildingRecord) + "," + List(buildingList) + ",.BUILDINGCONTAINER.,.T.)");
    if (!secondStoreyList.empty()) {
        out.Add("IFCRELCONTAINS('RELB0000000000000002'," + Ref(common.owner) + ",(),.F.,.F.," +
                Ref(buildings.back()) + "," + List(secondStoreyList) + ",.BUILDINGCONTAINER.,.T.)");
    }
    std::vector<StoreyDef> allStoreys = building.storeys;
    allStoreys.insert(allStoreys.end(), building.secondStoreys.begin(),
                      building.secondStoreys.end());
    for (const StoreyDef& storey : allStoreys) {
        const auto members = listed.find(storey.key);
        if (members == listed.end()) continue;
        out.Add("IFCRELCONTAINS('RELS" + StoreyId(storey.key).substr(4) + "'," + Ref(common.owner) +
                ",(),.F.,.F.," + Ref(storeyRecords.at(storey.key)) + "," + List(members->second) +
                ",.BUILDINGSTOREYCONTAINER.,.T.)");
    }
    return "ISO-10303-21;\nHEADER;\nFILE_DESCRIPTION(('generated building'),'2;1');\n"
           "FILE_NAME('building.ifc','2026-01-01T00:00:00',('a'),('a'),'gen','gen','none');\n"
           "FILE_SCHEMA(('IFC151'));\nENDSEC;\nDATA;\n" +
           out.Text() + "ENDSEC;\nEND-ISO-10303-21;\n";
}

Building RandomBuilding(std::mt19937& random, bool withSecond) {
    std::uniform_int_distribution<int> storeyCount(2, 3);
    std::uniform_int_distribution<int> axisCount(2, 3);
    std::uniform_real_distribution<double> spot(0.0, 4.0);
    const auto round = [](double value) { return std::round(value * 100.0) / 100.0; };
    Building building;
    const int storeys = storeyCount(random);
    // Half the buildings have their first storey at level 0; a quarter have none there, and a
    // quarter one just below it.
    const int firstDraw = std::uniform_int_distribution<int>(0, 3)(random);
    const double first = firstDraw < 2 ? 0.0 : (firstDraw == 2 ? 1.5 : -0.3);
    for (int k = 0; k < storeys; ++k) {
        building.storeys.push_back({k + 1, first + 3.0 * k, false});
        WallDef wall;
        wall.key = k + 1;
        wall.storey = k + 1;
        wall.x = round(spot(random));
        wall.y = round(spot(random));
        wall.fillingKey = k + 1;
        building.walls.push_back(wall);
        ColumnDef column;
        column.key = k + 1;
        column.storey = column.listedIn = k + 1;
        column.x = round(spot(random) + 6.0);
        column.y = round(spot(random));
        building.columns.push_back(column);
    }
    for (int i = axisCount(random); i > 0; --i) {
        building.gridAxes.push_back(4.0 * static_cast<double>(building.gridAxes.size()));
    }
    if (withSecond && std::uniform_int_distribution<int>(0, 2)(random) == 0) {
        building.hasSecond = true;
        building.second.x = round(spot(random) + 20.0);
        building.second.y = round(spot(random));
        for (int k = std::uniform_int_distribution<int>(1, 2)(random); k > 0; --k) {
            const int key = 51 + static_cast<int>(building.secondStoreys.size());
            building.secondStoreys.push_back(
                {key, 3.0 * static_cast<double>(building.secondStoreys.size()), false});
            building.columns.push_back(
                {key, key, key, round(spot(random) + 1.0), round(spot(random) + 1.0)});
        }
    }
    if (!building.hasSecond && std::uniform_int_distribution<int>(0, 2)(random) == 0) {
        // The site or the building over it raised, and products the site holds at the height of
        // the first storey, off the building's plan. Beside a second building, whose storey at
        // level 0 may stand at another height, none is drawn.
        const double raise = round(spot(random) * 0.5 + 0.5);
        (std::uniform_int_distribution<int>(0, 1)(random) == 0 ? building.site : building.building)
            .z = raise;
        const double base = building.building.z;
        building.siteProducts = {{1, SiteProductKind::Column, -3.0, round(spot(random)), base},
                                 {2, SiteProductKind::Furniture, -6.0, round(spot(random)), base},
                                 {3, SiteProductKind::Floor, -12.0, round(spot(random)), base}};
    }
    if (std::uniform_int_distribution<int>(0, 2)(random) == 0) {
        // A column and a desk the building holds at its base, beside its plan.
        building.buildingProducts = {{1, SiteProductKind::Column, -2.0, round(spot(random)), 0.0},
                                     {2, SiteProductKind::Furniture, 12.0, round(spot(random)), 0.0}};
        building.buildingProductsFirst = std::uniform_int_distribution<int>(0, 1)(random) == 0;
    }
    return building;
}

const char* NameOf(EditKind kind) {
    static const char* const kNames[kEditKindCount] = {"StoreyRaised",
                                                       "StoreyLowered",
                                                       "StoreyAdded",
                                                       "StoreyRemoved",
                                                       "StoreyRenamed",
                                                       "StoreysSwapped",
                                                       "SiteMoved",
                                                       "SiteTurned",
                                                       "BuildingMoved",
                                                       "BuildingTurned",
                                                       "ElementOnOtherStorey",
                                                       "LayerSetChanged",
                                                       "DoorForWindow",
                                                       "GridAxisAdded",
                                                       "GridAxisRemoved",
                                                       "TwinOnlyWall",
                                                       "ElementOnOtherBuilding"};
    return kNames[static_cast<int>(kind)];
}

bool ApplyEdit(EditKind kind, std::mt19937& random, Building& twin) {
    const auto pick = [&](std::size_t count) {
        return std::uniform_int_distribution<std::size_t>(0, count - 1)(random);
    };
    std::uniform_real_distribution<double> shift(0.5, 2.0);
    std::uniform_real_distribution<double> turn(0.2, 1.2);
    const auto highest = [&] {
        int top = 0;
        for (const StoreyDef& storey : twin.storeys) top = std::max(top, storey.key);
        return top;
    };
    // The storeys that keep their neighbours' order when moved 0.5 m either way.
    StoreyDef& storey = twin.storeys[pick(twin.storeys.size())];
    switch (kind) {
        case EditKind::StoreyRaised:
            storey.elevation += 0.5;
            return true;
        case EditKind::StoreyLowered:
            storey.elevation -= 0.5;
            return true;
        case EditKind::StoreyAdded: {
            double top = 0.0;
            for (const StoreyDef& s : twin.storeys) top = std::max(top, s.elevation);
            const int key = std::max(100, highest() + 1);
            twin.storeys.push_back({key, top + 3.0, false});
            twin.columns.push_back({key, key, key, 7.0, 2.0});
            return true;
        }
        case EditKind::StoreyRemoved: {
            if (twin.storeys.size() < 2) return false;
            const int key = storey.key;
            if (key == twin.storeys.front().key && !twin.gridAxes.empty()) return false;
            twin = WithoutStorey(twin, key);
            return true;
        }
        case EditKind::StoreyRenamed:
            if (storey.renumbered) return false;
            storey.renumbered = true;
            return true;
        case EditKind::StoreysSwapped: {
            if (twin.storeys.size() < 2) return false;
            const std::size_t i = pick(twin.storeys.size() - 1);
            std::swap(twin.storeys[i], twin.storeys[i + 1]);
            return true;
        }
        case EditKind::SiteMoved:
        case EditKind::BuildingMoved: {
            PlanFrame& frame = kind == EditKind::SiteMoved ? twin.site : twin.building;
            frame.x += shift(random);
            frame.y -= shift(random);
            frame.z += shift(random) - 1.25;
            return true;
        }
        case EditKind::SiteTurned:
        case EditKind::BuildingTurned:
            (kind == EditKind::SiteTurned ? twin.site : twin.building).turnRad += turn(random);
            return true;
        case EditKind::ElementOnOtherStorey:
        case EditKind::ElementOnOtherBuilding: {
            ColumnDef& column = twin.columns[pick(twin.columns.size())];
            const bool own = InSecond(twin, column.storey);
            const bool across = kind == EditKind::ElementOnOtherBuilding;
            for (const StoreyDef& other : own != across ? twin.secondStoreys : twin.storeys) {
                if (other.key != column.storey) {
                    column.listedIn = other.key;
                    return true;
                }
            }
            return false;
        }
        case EditKind::LayerSetChanged: {
            WallDef& wall = twin.walls[pick(twin.walls.size())];
            wall.twoLayers = !wall.twoLayers;
            return true;
        }
        case EditKind::DoorForWindow: {
            WallDef& wall = twin.walls[pick(twin.walls.size())];
            if (wall.door) return false;
            wall.door = true;
            wall.fillingKey += 100;
            return true;
        }
        case EditKind::GridAxisAdded:
            twin.gridAxes.push_back(twin.gridAxes.back() + 3.0);
            return true;
        case EditKind::GridAxisRemoved:
            if (twin.gridAxes.size() < 2) return false;
            twin.gridAxes.pop_back();
            return true;
        case EditKind::TwinOnlyWall: {
            int key = 100;
            for (const WallDef& w : twin.walls) key = std::max(key, w.key + 1);
            WallDef wall;
            wall.key = wall.fillingKey = key;
            wall.storey = storey.key;
            wall.x = 0.5;
            wall.y = 6.0;
            twin.walls.push_back(wall);
            return true;
        }
    }
    return false;
}

std::map<std::string, int> ProductStoreys(const Building& building) {
    std::map<std::string, int> storeys = {{kSiteId, -1}, {kBuildingId, -1}};
    if (building.hasSecond) storeys[kSecondBuildingId] = -1;
    for (const StoreyDef& storey : building.storeys) storeys[StoreyId(storey.key)] = storey.key;
    for (const StoreyDef& storey : building.secondStoreys) {
        storeys[StoreyId(storey.key)] = storey.key;
    }
    for (const WallDef& wall : building.walls) {
        storeys[WallId(wall.key)] = wall.storey;
        storeys[OpeningId(wall.key)] = wall.storey;
        storeys[FillingId(wall.fillingKey)] = wall.storey;
    }
    for (const ColumnDef& column : building.columns) storeys[ColumnId(column.key)] = column.storey;
    for (const SiteProductDef& product : building.buildingProducts) {
        storeys[BuildingProductId(product.key)] = BuildingProductStorey(building);
        if (product.kind == SiteProductKind::Floor) {
            storeys[BuildingHoleId(product.key)] = BuildingProductStorey(building);
        }
    }
    for (const SiteProductDef& product : building.siteProducts) {
        storeys[SiteProductId(product.key)] = SiteProductStorey(building);
        if (product.kind == SiteProductKind::Floor) {
            storeys[SiteHoleId(product.key)] = SiteProductStorey(building);
        }
    }
    return storeys;
}

int SiteProductStorey(const Building& building) {
    for (const StoreyDef& storey : building.storeys) {
        if (storey.elevation == 0.0) return storey.key;
    }
    return -1;
}

int BuildingProductStorey(const Building& building) {
    const StoreyDef* lowest = nullptr;
    const StoreyDef* under = nullptr;
    for (const StoreyDef& storey : building.storeys) {
        if (lowest == nullptr || storey.elevation < lowest->elevation) lowest = &storey;
        if (storey.elevation <= 0.0 && (under == nullptr || storey.elevation > under->elevation)) {
            under = &storey;
        }
    }
    const StoreyDef* on = under != nullptr ? under : lowest;
    return on != nullptr ? on->key : -1;
}

int HostStoreyIndex(const Building& building, int storeyKey) {
    const StoreyDef* storey = FindStorey(building, storeyKey);
    if (storey == nullptr) return 0;
    std::set<double> levels;
    for (const std::vector<StoreyDef>* storeys : {&building.storeys, &building.secondStoreys}) {
        for (const StoreyDef& other : *storeys) levels.insert(other.elevation);
    }
    const double level = storey->elevation;
    if (level == 0.0) return 0;
    int between = 0;
    for (const double other : levels) {
        if (level > 0.0 ? other > 0.0 && other < level : other < 0.0 && other > level) ++between;
    }
    return level > 0.0 ? 1 + between : -1 - between;
}

std::string BuildingIdOf(const Building& building, int storeyKey) {
    return InSecond(building, storeyKey) ? kSecondBuildingId : kBuildingId;
}

Building WithoutStorey(const Building& building, int storeyKey) {
    Building left = building;
    std::erase_if(left.walls, [&](const WallDef& w) { return w.storey == storeyKey; });
    if (storeyKey == SiteProductStorey(building)) left.siteProducts.clear();
    if (storeyKey == BuildingProductStorey(building)) left.buildingProducts.clear();
    std::erase_if(left.columns, [&](const ColumnDef& c) {
        return c.storey == storeyKey || c.listedIn == storeyKey;
    });
    for (std::vector<StoreyDef>* storeys : {&left.storeys, &left.secondStoreys}) {
        std::erase_if(*storeys, [&](const StoreyDef& s) { return s.key == storeyKey; });
    }
    return left;
}

}  // namespace structural_edits
