// The whole-building kind of synthetic file: office bays on storeys, as a large office building is
// exported.
#include "bench/SyntheticBuilding.h"

#include <string>
#include <string_view>
#include <vector>

#include "bench/SyntheticBuildingParts.h"

namespace bench::synthetic {
namespace {

void Filler(Writer& w, const Building& b, const WallKind& kind, std::uint64_t wall,
            std::uint64_t history, bool door, double left, int variant) {
    const double width = door ? 1000.0 : 1200.0;
    const double sill = door ? 0.0 : 900.0;
    const double half = kind.thickness / 2;
    const std::uint64_t frame =
        Axes(w, Point3(w, left + width, -half, sill), b.yAxis, b.minusXAxis);
    const std::uint64_t shape =
        Extruded(w, b, kind.thickness, frame, door ? b.doorProfile : b.windowProfile, "Opening");
    const std::uint64_t openingPlacement = PlaceIn(w, b, wall, 0.0, 0.0, 0.0, b.s.xAxis);
    const std::uint64_t opening =
        Element(w, history, "IFCOPENINGELEMENT", 0, 0, 0, openingPlacement, shape);
    w.Text(",$,$,.OPENING.,$");
    w.End();
    Relation(w, history, "IFCRELVOIDSELEMENT", wall, opening);
    // A window's frame is a B-rep 70 deep against the far face; a door has no body of its own.
    constexpr double kFrameDepth = 70.0;
    const std::uint64_t body = door ? 0 : LocalBrep(w, b, 4, width, kFrameDepth, 1200.0, 0.0);
    const std::uint64_t fillerPlacement =
        PlaceIn(w, b, wall, left, door ? -half + 50.0 : half - kFrameDepth, sill, b.s.xAxis);
    const std::uint64_t filler =
        Element(w, history, door ? "IFCDOOR" : "IFCWINDOW",
                door ? b.doorTypes[variant] : b.windowTypes[variant], 0, 0, fillerPlacement, body);
    w.Text(door ? ",$,$,$,.SINGLESWING." : ",$,$,$,.FIXEDCASEMENT.");
    w.End();
    Relation(w, history, "IFCRELFILLSELEMENT", opening, filler);
}

// Where a bay stands on its storey, its number there and whose work it is.
struct BayPlace {
    std::uint64_t storey;
    double x;
    double y;
    int index;
    std::uint64_t history;
};

// The wall along the bay's lower edge, from its column to the next, with a door and one or two
// windows.
void BayWall(Writer& w, const Building& b, const BayPlace& p,
             std::vector<std::uint64_t>& contained) {
    Random& r = w.Rng();
    const bool exterior = (p.index % kBayColumns) == 0;
    const WallKind& kind = b.walls[exterior ? 0 : 1];
    const std::uint64_t wallPlacement = PlaceIn(w, b, p.storey, p.x, p.y, 0.0, b.s.xAxis);
    const std::uint64_t wallShape = Extruded(w, b, kBay, b.alongX, kind.section, "Wall");
    const std::uint64_t wallSet = ElementSet(w, "Pset_WallCommon", kWallHeight, kind.thickness);
    const std::uint64_t wall =
        Element(w, p.history, "IFCWALL", 0, 0, wallSet, wallPlacement, wallShape);
    w.Text(",$,$,*,.LAYEREDWALL.,");
    w.Ref(kind.usage);
    w.Text(",$,$");
    w.End();
    contained.push_back(wall);
    Filler(w, b, kind, wall, p.history, true, 500.0, p.index % 2);
    const int windows = 1 + static_cast<int>(r.Next() % 2);
    for (int k = 0; k < windows; ++k) {
        Filler(w, b, kind, wall, p.history, false, 2500.0 + k * 1800.0,
               static_cast<int>(r.Next() % 2));
    }
}

// The column at the bay's corner, square or round, and the beam across the bay under the slab
// above.
void BayFrame(Writer& w, const Building& b, const BayPlace& p,
              std::vector<std::uint64_t>& contained) {
    Random& r = w.Rng();
    const bool round = (r.Next() % 3) == 0;
    const std::uint64_t section =
        round ? w.Begin("IFCCIRCLEPROFILEDEF") : Rectangle(w, b.planeOrigin, 400.0, 400.0);
    if (round) {
        w.Ref(b.planeOrigin);
        w.Text(",.AREA.,250.");
        w.End();
    }
    const std::uint64_t columnShape =
        Extruded(w, b, kStoreyHeight - kSlabDepth, b.world, section, "Column");
    const std::uint64_t columnPlacement =
        PlaceIn(w, b, p.storey, p.x, p.y + 1000.0, 0.0, b.s.xAxis);
    const std::uint64_t columnSet =
        ElementSet(w, "Pset_ColumnCommon", kStoreyHeight - kSlabDepth, 400.0);
    contained.push_back(
        Element(w, p.history, "IFCCOLUMN", 0, 0, columnSet, columnPlacement, columnShape));
    w.Text(",$,$,$,.SIMPLECOLUMN.,$,$");
    w.End();

    const std::uint64_t beamSection = Rectangle(w, PlaneAxes(w, b, -50.0, 0.0), 200.0, 400.0);
    const std::uint64_t beamShape = Extruded(w, b, kBay, b.beamFrame, beamSection, "Beam");
    const std::uint64_t beamPlacement =
        PlaceIn(w, b, p.storey, p.x, p.y + kBay / 2, kStoreyHeight - kSlabDepth - 400.0, b.s.xAxis);
    const std::uint64_t beamSet = ElementSet(w, "Pset_BeamCommon", 400.0, 200.0);
    contained.push_back(Element(w, p.history, "IFCBEAM", 0, 0, beamSet, beamPlacement, beamShape));
    w.Text(",$,$,$,.SIMPLEBEAM.,$,$");
    w.End();
}

// The office, bounded by its walls.
void BaySpace(Writer& w, const Building& b, const BayPlace& p,
              std::vector<std::uint64_t>& contained) {
    const double room = kBay - 300.0;
    const std::uint64_t spaceShape = Extruded(w, b, kWallHeight - 500.0, b.world,
                                              Rectangle(w, b.planeOrigin, room, room), "Space");
    const std::uint64_t spacePlacement =
        PlaceIn(w, b, p.storey, p.x + 150.0, p.y + 150.0, 0.0, b.s.xAxis);
    const std::string number = std::to_string(p.index + 1);
    const std::uint64_t spaceSet =
        NamedSet(w, "IFCPROPERTYSET", "CommonSpaceProperties",
                 {SimpleProperty(w, "SpaceName", "IFCDESCRIPTIVEMEASURE", "'Office'"),
                  SimpleProperty(w, "SpaceNumber", "IFCDESCRIPTIVEMEASURE", "'" + number + "'")});
    const std::uint64_t occurrence = w.Begin("IFCOCCURRENCEPROPERTYSET");
    w.GlobalId();
    w.Text(",'Pset_SpaceOccupied',");
    w.RefList({spaceSet});
    w.Text(",");
    w.Ref(b.spaceType);
    w.End();
    const std::uint64_t boundary =
        Element(w, p.history, "IFCSPACEBOUNDARY", 0, 0, 0, spacePlacement, 0);
    w.Text(",$,$,.F.,$");
    w.End();
    const std::uint64_t space =
        Element(w, p.history, "IFCSPACE", b.spaceType, occurrence, 0, spacePlacement, spaceShape);
    w.Text(",$,$,.OCCUPIED.,");
    w.RefList({boundary});
    w.Text(",");
    w.Real(4 * room);
    w.Text(",");
    w.Real(room * room / 1e6);
    w.Text(",");
    w.Real(room * room * (kWallHeight - 500.0) / 1e9);
    w.Text(",");
    w.Real(kWallHeight - 500.0);
    w.End();
    contained.push_back(space);
}

// A desk, a chair of eight facets and every third bay a washbasin.
void BayFurniture(Writer& w, const Building& b, const BayPlace& p,
                  std::vector<std::uint64_t>& contained) {
    Random& r = w.Rng();
    struct Piece {
        const char* keyword;
        const char* tail;
        int corners;
        double dx, dy, dz;
        double at;
        bool everyThirdBay;
    };
    static constexpr Piece kPieces[] = {
        {"IFCFURNITURE", ",$,$,$,.DESK.,$", 4, 1600.0, 800.0, 750.0, 2000.0, false},
        {"IFCFURNITURE", ",$,$,$,.CHAIR.,$", 8, 500.0, 500.0, 450.0, 3000.0, false},
        {"IFCFIXTURE", ",$,$,$,.PLUMBING.", 4, 600.0, 450.0, 850.0, 5000.0, true},
    };
    for (const Piece& piece : kPieces) {
        if (piece.everyThirdBay && p.index % 3 != 0) continue;
        const std::uint64_t shape =
            LocalBrep(w, b, piece.corners, piece.dx, piece.dy, piece.dz, 0.0);
        const std::uint64_t placement =
            PlaceIn(w, b, p.storey, p.x + 1000.0 + r.Length(2000), p.y + piece.at, 0.0,
                    r.Next() % 2 ? b.yAxis : b.s.xAxis);
        const std::uint64_t set = ElementSet(w, "Pset_FurnitureCommon", piece.dz, piece.dx);
        contained.push_back(Element(w, p.history, piece.keyword, 0, 0, set, placement, shape));
        w.Text(piece.tail);
        w.End();
    }
}

// One office bay at (x, y) on the storey: its wall, column and beam, the office and its
// furniture.
void Bay(Writer& w, const Building& b, std::uint64_t storey, double x, double y, int index,
         std::vector<std::uint64_t>& contained) {
    const BayPlace place{storey, x, y, index, b.histories[static_cast<std::size_t>(index) % 3]};
    BayWall(w, b, place, contained);
    BayFrame(w, b, place, contained);
    BaySpace(w, b, place, contained);
    BayFurniture(w, b, place, contained);
}

// A slab of the layered kind under a row of bays or over the roof, with a shaft opening.
std::uint64_t Slab(Writer& w, const Building& b, std::string_view keyword, std::string_view tail,
                   std::uint64_t storey, double y, double z, std::uint64_t history) {
    const double width = kBay * kBayColumns;
    const std::uint64_t shape =
        Extruded(w, b, kSlabDepth, b.world, Rectangle(w, b.planeOrigin, width, kBay), "Slab");
    const std::uint64_t placement = PlaceIn(w, b, storey, 0.0, y, z, b.s.xAxis);
    const std::uint64_t set = ElementSet(w, "Pset_SlabCommon", kSlabDepth, kBay);
    const std::uint64_t slab = Element(w, history, keyword, 0, 0, set, placement, shape);
    w.Text(",$,$,*,");
    w.Text(tail);
    w.Text(",");
    w.Ref(b.slabUsage);
    w.Text(",$,$");
    w.End();
    const std::uint64_t shaftShape =
        Extruded(w, b, kSlabDepth, b.world, Rectangle(w, b.planeOrigin, 1500.0, 1500.0), "Opening");
    const std::uint64_t shaftPlacement =
        PlaceIn(w, b, storey, kBay * 2 + 500.0, y + 2000.0, z, b.s.xAxis);
    const std::uint64_t shaft =
        Element(w, history, "IFCOPENINGELEMENT", 0, 0, 0, shaftPlacement, shaftShape);
    w.Text(",$,$,.OPENING.,$");
    w.End();
    Relation(w, history, "IFCRELVOIDSELEMENT", slab, shaft);
    return slab;
}

std::uint64_t Storey(Writer& w, const Building& b, double elevation) {
    const std::uint64_t placement = PlaceIn(w, b, b.building, 0.0, 0.0, elevation, b.s.xAxis);
    const std::uint64_t storey = ObjectHead(w, b.s, "IFCBUILDINGSTOREY");
    w.Text(",(),(),(),");
    w.Ref(placement);
    w.Text(",$,$,$,.BUILDINGSTOREY.,");
    w.Real(elevation);
    w.Text(",");
    w.Real(kStoreyHeight);
    w.Text(",$,$");
    w.End();
    return storey;
}

// The roof storey: a flat roof slab over every row of bays and two sloped B-rep plates.
std::uint64_t Roof(Writer& w, const Building& b, double elevation) {
    const std::uint64_t storey = Storey(w, b, elevation);
    std::vector<std::uint64_t> contained;
    for (int row = 0; row < kBayRows; ++row) {
        contained.push_back(
            Slab(w, b, "IFCROOFSLAB", ".SOLIDSLAB.", storey, row * kBay, 0.0, b.histories[0]));
    }
    for (int side = 0; side < 2; ++side) {
        const std::uint64_t shape = LocalBrep(w, b, 4, 4000.0, 3000.0, 200.0, 0.5);
        const std::uint64_t placement =
            PlaceIn(w, b, storey, side * 8000.0, 0.0, kSlabDepth, b.s.xAxis);
        const std::uint64_t roof =
            Element(w, b.histories[1], "IFCROOFSLAB", 0, 0, 0, placement, shape);
        w.Text(",$,$,*,.SOLIDSLAB.,");
        w.Ref(b.slabUsage);
        w.Text(",$,$");
        w.End();
        contained.push_back(roof);
    }
    Contains(w, b.s, storey, contained, "BUILDINGSTOREYCONTAINER");
    return storey;
}

}  // namespace

void WriteBuilding(Writer& w, std::uint64_t targetBytes) {
    FileHead(w, "synthetic office building");
    Building b;
    WriteBuildingHead(w, b);
    std::vector<std::uint64_t> storeys;
    std::vector<std::uint64_t> contained;
    int level = 0;
    while (w.Bytes() + kRoofReserve < targetBytes && !w.Failed()) {
        const double elevation = kStoreyHeight * level;
        const std::uint64_t storey = Storey(w, b, elevation);
        ++level;
        storeys.push_back(storey);
        contained.clear();
        for (int row = 0; row < kBayRows && w.Bytes() + kRoofReserve < targetBytes; ++row) {
            contained.push_back(Slab(w, b, "IFCFLOOR", ".SOLIDFLOOR.", storey, row * kBay,
                                     -kSlabDepth, b.histories[row % 3]));
            for (int column = 0; column < kBayColumns && w.Bytes() + kRoofReserve < targetBytes;
                 ++column) {
                Bay(w, b, storey, column * kBay, row * kBay, row * kBayColumns + column, contained);
            }
        }
        Contains(w, b.s, storey, contained, "BUILDINGSTOREYCONTAINER");
    }
    storeys.push_back(Roof(w, b, kStoreyHeight * level));
    Contains(w, b.s, b.building, storeys, "BUILDINGCONTAINER");
    FileEnd(w);
}

}  // namespace bench::synthetic
