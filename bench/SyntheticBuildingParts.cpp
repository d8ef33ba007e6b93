// The records the whole-building generator shares: frames, shapes and property sets, and the
// head of the file.
#include "bench/SyntheticBuildingParts.h"

#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

namespace bench::synthetic {
namespace {

std::uint64_t TypeDefinition(Writer& w, const Building& b, std::string_view setName,
                             std::string_view typedClass, std::string_view genericType,
                             const std::vector<std::uint64_t>& sharedSets) {
    const std::uint64_t n = w.Begin("IFCPROPERTYTYPEDEF");
    w.GlobalId();
    w.Text(",");
    w.Ref(b.histories[0]);
    w.Text(",");
    Quoted(w, setName);
    w.Text(",");
    Quoted(w, typedClass);
    w.Text(",");
    Quoted(w, genericType);
    w.Text(",$,.CROSSDOMAIN.,");
    w.RefList(sharedSets);
    w.Text(",$");
    w.End();
    return n;
}

// The design office, its people and application, and the owner histories of their work.
void WriteActors(Writer& w, Building& b, std::uint64_t& team, std::uint64_t& apps) {
    const std::uint64_t role = w.Begin("IFCACTORROLE");
    w.Text(".ARCHITECT.,$");
    w.End();
    const std::uint64_t address = w.Begin("IFCADDRESS");
    w.Text(
        "$,('Office Street "
        "1'),'Officetown',$,'12345','Country',(),(),('office@example.invalid'),$,$,$");
    w.End();
    const std::uint64_t office = w.Begin("IFCORGANIZATION");
    w.Text("'Office Architects',");
    w.RefList({address});
    w.Text(",");
    w.RefList({role});
    w.Text(",'Design office'");
    w.End();
    static constexpr std::string_view kPeople[] = {"'Stone','Ada'", "'Beam','Ben'",
                                                   "'Glass','Cleo'"};
    std::vector<std::uint64_t> members;
    for (const std::string_view person : kPeople) {
        const std::uint64_t n = w.Begin("IFCPERSON");
        w.Text(person);
        w.Text(",$,$,$,(),()");
        w.End();
        const std::uint64_t member = w.Begin("IFCPERSONANDORGANIZATION");
        w.Ref(n);
        w.Text(",");
        w.Ref(office);
        w.Text(",");
        w.RefList({role});
        w.End();
        members.push_back(member);
    }
    const std::uint64_t application = w.Begin("IFCREGISTEREDAPPLICATION");
    w.Text("'BENCH','Building generator',");
    w.Ref(office);
    w.End();
    team = w.Begin("IFCPROJECTTEAMREGISTRY");
    w.RefList(members);
    w.End();
    apps = w.Begin("IFCPROJECTAPPREGISTRY");
    w.RefList({application});
    w.End();
    for (std::size_t i = 0; i < b.histories.size(); ++i) {
        b.histories[i] = w.Begin("IFCOWNERHISTORY");
        w.Text(std::to_string(i + 1));
        w.Text(",1,'BENCH',$,$");
        w.End();
    }
    b.s.ownerHistory = b.histories[0];
}

std::uint64_t LayerSetUsage(Writer& w, std::string_view name,
                            const std::vector<std::pair<std::uint64_t, double>>& layers) {
    std::vector<std::uint64_t> records;
    double offset = 0.0;
    for (const auto& [material, thickness] : layers) {
        const std::uint64_t n = w.Begin("IFCMATERIALLAYER");
        w.Ref(material);
        w.Text(",");
        w.Real(offset);
        w.Text(",");
        w.Real(thickness);
        w.Text(",1");
        w.End();
        records.push_back(n);
        offset += thickness;
    }
    const std::uint64_t set = w.Begin("IFCMATERIALLAYERSET");
    Quoted(w, name);
    w.Text(",");
    w.RefList(records);
    w.End();
    const std::uint64_t usage = w.Begin("IFCMATERIALLAYERSETUSAGE");
    w.Ref(set);
    w.Text(",0.,.T.");
    w.End();
    return usage;
}

// The materials, their registry and the layer sets of the walls and slabs.
std::uint64_t WriteMaterials(Writer& w, Building& b) {
    static constexpr std::string_view kMaterials[] = {"Concrete", "Brick",        "Insulation",
                                                      "Plaster",  "Gypsum board", "Timber"};
    std::vector<std::uint64_t> materials;
    for (const std::string_view name : kMaterials) {
        const std::uint64_t n = w.Begin("IFCMATERIAL");
        Quoted(w, name);
        w.Text(",$");
        w.End();
        materials.push_back(n);
    }
    const std::uint64_t registry = w.Begin("IFCPROJECTMATERIALREGISTRY");
    w.RefList(materials);
    w.End();
    b.s.material = materials[0];
    b.walls[0].usage =
        LayerSetUsage(w, "Exterior wall 300",
                      {{materials[3], 15.0}, {materials[1], 240.0}, {materials[2], 45.0}});
    b.walls[0].thickness = 300.0;
    b.walls[1].usage = LayerSetUsage(
        w, "Partition 150", {{materials[4], 12.5}, {materials[5], 125.0}, {materials[4], 12.5}});
    b.walls[1].thickness = 150.0;
    b.slabUsage = LayerSetUsage(w, "Slab 250", {{materials[0], 200.0}, {materials[3], 50.0}});
    b.s.wallUsage = b.walls[0].usage;
    b.s.slabUsage = b.slabUsage;
    return registry;
}

// The shared directions, frames, wall sections and opening profiles.
void WriteFrames(Writer& w, Building& b) {
    b.s.zAxis = Direction3(w, "(0.,0.,1.)");
    b.s.xAxis = Direction3(w, "(1.,0.,0.)");
    b.yAxis = Direction3(w, "(0.,1.,0.)");
    b.minusXAxis = Direction3(w, "(-1.,0.,0.)");
    const std::uint64_t origin = Point3(w, 0.0, 0.0, 0.0);
    b.world = Axes(w, origin, b.s.zAxis, b.s.xAxis);
    b.alongX = Axes(w, origin, b.s.xAxis, b.s.zAxis);
    b.beamFrame = Axes(w, origin, b.s.xAxis, b.yAxis);
    b.planeX = w.Begin("IFCDIRECTION");
    w.Text("(1.,0.)");
    w.End();
    b.planeOrigin = PlaneAxes(w, b, 0.0, 0.0);
    for (WallKind& wall : b.walls) {
        wall.section =
            Rectangle(w, PlaneAxes(w, b, 0.0, -wall.thickness / 2), kWallHeight, wall.thickness);
    }
    b.doorProfile = Rectangle(w, b.planeOrigin, 1000.0, 2100.0);
    b.windowProfile = Rectangle(w, b.planeOrigin, 1200.0, 1200.0);
}

// Two door types swinging either way, two window types and the type of the offices.
void WriteTypes(Writer& w, Building& b) {
    for (std::size_t i = 0; i < b.doorTypes.size(); ++i) {
        const std::uint64_t common = NamedSet(
            w, "IFCPROPERTYSET", "CommonDoorProperties",
            {SimpleProperty(w, "NominalWidth", "IFCPOSITIVELENGTHMEASURE", "1000."),
             SimpleProperty(w, "NominalHeight", "IFCPOSITIVELENGTHMEASURE", "2100."),
             SimpleProperty(w, "LiningWidth", "IFCPOSITIVELENGTHMEASURE", i ? "80." : "60.")});
        const std::uint64_t swing =
            SimpleProperty(w, "LeftNotRightSwing", "IFCBOOLEAN", i ? ".F." : ".T.");
        const std::uint64_t shared =
            NamedSet(w, "IFCSHAREDPROPERTYSET", "Pset_DoorSglSwing", {common, swing});
        b.doorTypes[i] = TypeDefinition(w, b, "Pset_DoorSglSwing", "IfcDoor", "IfcDoor", {shared});
    }
    for (std::size_t i = 0; i < b.windowTypes.size(); ++i) {
        const std::uint64_t shared = NamedSet(
            w, "IFCSHAREDPROPERTYSET", "Pset_WindowType",
            {SimpleProperty(w, "FrameWidth", "IFCPOSITIVELENGTHMEASURE", i ? "60." : "50."),
             SimpleProperty(w, "FrameDepth", "IFCPOSITIVELENGTHMEASURE", "70."),
             SimpleProperty(w, "SashWidth", "IFCPOSITIVELENGTHMEASURE", "40."),
             SimpleProperty(w, "SashDepth", "IFCPOSITIVELENGTHMEASURE", "60.")});
        b.windowTypes[i] =
            TypeDefinition(w, b, "Pset_WindowType", "IfcWindow", "Generic Window", {shared});
    }
    b.spaceType = TypeDefinition(w, b, "Pset_SpaceOccupied", "IfcSpace", "OCCUPIED", {});
}

// The structural grid over the bays: lettered axes along Y, numbered ones along X, and their
// crossings.
void WriteGrid(Writer& w, const Building& b) {
    const std::uint64_t placement = w.Begin("IFCLOCALPLACEMENT");
    w.GlobalId();
    w.Text(",$,");
    w.Ref(b.world);
    w.End();
    const std::uint64_t grid = w.Begin("IFCDESIGNGRID");
    w.GlobalId();
    w.Text(",'Structural grid',");
    w.Ref(placement);
    w.End();
    const std::uint64_t level = w.Begin("IFCGRIDLEVEL");
    w.GlobalId();
    w.Text(",");
    w.Ref(grid);
    w.Text(",0.,'Ground floor'");
    w.End();
    const double width = kBay * kBayColumns;
    const double depth = kBay * kBayRows;
    auto axis = [&](const std::string& tag, double x0, double y0, double x1, double y1) {
        const std::uint64_t start = Point2(w, x0, y0);
        const std::uint64_t end = Point2(w, x1, y1);
        const std::uint64_t line = w.Begin("IFCPOLYLINE");
        w.RefList({start, end});
        w.End();
        const std::uint64_t n = w.Begin("IFCGRIDAXIS");
        w.GlobalId();
        w.Text(",");
        w.Ref(level);
        w.Text(",");
        Quoted(w, tag);
        w.Text(",");
        w.Ref(line);
        w.Text(",.T.");
        w.End();
        return n;
    };
    std::vector<std::uint64_t> lettered;
    for (int c = 0; c <= kBayColumns; ++c) {
        lettered.push_back(axis(std::string(1, static_cast<char>('A' + c)), c * kBay, -1000.0,
                                c * kBay, depth + 1000.0));
    }
    std::vector<std::uint64_t> numbered;
    for (int r = 0; r <= kBayRows; ++r) {
        numbered.push_back(
            axis(std::to_string(r + 1), -1000.0, r * kBay, width + 1000.0, r * kBay));
    }
    for (int c = 0; c <= kBayColumns; ++c) {
        for (int r = 0; r <= kBayRows; ++r) {
            const std::uint64_t point = Point3(w, c * kBay, r * kBay, 0.0);
            w.Begin("IFCGRIDINTERSECTION");
            w.GlobalId();
            w.Text(",");
            w.RefList({lettered[c], numbered[r]});
            w.Text(",");
            w.Ref(point);
            w.End();
        }
    }
}

// A door or window: the opening through the wall from its face at -thickness/2, then the filler
}  // namespace

std::uint64_t PlaneAxes(Writer& w, const Building& b, double x, double y) {
    const std::uint64_t location = Point2(w, x, y);
    const std::uint64_t n = w.Begin("IFCAXIS2PLACEMENT2D");
    w.Ref(location);
    w.Text(",");
    w.Ref(b.planeX);
    w.End();
    return n;
}

std::uint64_t PlaceIn(Writer& w, const Building& b, std::uint64_t relativeTo, double x, double y,
                      double z, std::uint64_t refDirection) {
    const std::uint64_t axes = Axes(w, Point3(w, x, y, z), b.s.zAxis, refDirection);
    const std::uint64_t n = w.Begin("IFCLOCALPLACEMENT");
    w.GlobalId();
    w.Text(",");
    w.Ref(relativeTo);
    w.Text(",");
    w.Ref(axes);
    w.End();
    return n;
}

std::uint64_t Extruded(Writer& w, const Building& b, double depth, std::uint64_t frame,
                       std::uint64_t profile, std::string_view shapeName) {
    const std::uint64_t segment = w.Begin("IFCATTDRIVENEXTRUDEDSEGMENT");
    w.Text("*,*,");
    w.Real(depth);
    w.Text(",");
    w.Ref(frame);
    w.Text(",");
    w.Ref(profile);
    w.End();
    const std::uint64_t solid = w.Begin("IFCATTDRIVENEXTRUDEDSOLID");
    w.RefList({segment});
    w.End();
    const std::uint64_t representation = Representation(w, b.s.context, solid, ".STANDARD.,'Body'");
    return ProductShape(w, {representation}, "'" + std::string(shapeName) + "'");
}

std::uint64_t LocalBrep(Writer& w, const Building& b, int corners, double dx, double dy, double dz,
                        double rise) {
    const std::vector<std::pair<double, double>> footprint = Footprint(corners, dx, dy);
    std::vector<std::uint64_t> bottom;
    std::vector<std::uint64_t> top;
    for (int level = 0; level < 2; ++level) {
        for (const auto& [x, y] : footprint) {
            const double z = y * rise + (level ? dz : 0.0);
            (level ? top : bottom).push_back(Point3(w, x, y, z));
        }
    }
    const std::uint64_t representation =
        Representation(w, b.s.context, FacetedPrism(w, bottom, top), ".ARBITRARY.,'Body'");
    return ProductShape(w, {representation}, "$");
}

// The head of an element with its owner history, type definition (0 for none), occurrence set

std::uint64_t ElementSet(Writer& w, std::string_view setName, double height, double width) {
    static constexpr std::string_view kRatings[] = {"'F90'", "'F30 (EI 30)'", "'R45dB'",
                                                    "'Type A - external'"};
    Random& r = w.Rng();
    char measure[32];
    std::vector<std::uint64_t> properties;
    std::snprintf(measure, sizeof measure, "%.1f", height);
    properties.push_back(SimpleProperty(w, "Height", "IFCLENGTHMEASURE", measure));
    std::snprintf(measure, sizeof measure, "%.1f", width);
    properties.push_back(SimpleProperty(w, "Width", "IFCLENGTHMEASURE", measure));
    const int more = static_cast<int>(r.Next() % 4);
    if (more > 0) {
        properties.push_back(SimpleProperty(w, "FireRating", "IFCDESCRIPTIVEMEASURE",
                                            kRatings[r.Next() % std::size(kRatings)]));
    }
    if (more > 1) {
        properties.push_back(
            SimpleProperty(w, "IsExternal", "IFCBOOLEAN", r.Next() % 2 ? ".T." : ".F."));
    }
    if (more > 2) {
        properties.push_back(
            SimpleProperty(w, "LoadBearing", "IFCBOOLEAN", r.Next() % 2 ? ".T." : ".F."));
    }
    return NamedSet(w, "IFCPROPERTYSET", setName, properties);
}

void WriteBuildingHead(Writer& w, Building& b) {
    std::uint64_t team = 0;
    std::uint64_t apps = 0;
    WriteActors(w, b, team, apps);
    const std::uint64_t materials = WriteMaterials(w, b);
    const std::uint64_t lengthUnit = w.Begin("IFCSIUNIT");
    w.Text("*,.LENGTHUNIT.,.MILLI.,.METRE.");
    w.End();
    const std::uint64_t angleUnit = w.Begin("IFCSIUNIT");
    w.Text("*,.PLANEANGLEUNIT.,$,.RADIAN.");
    w.End();
    const std::uint64_t units = w.Begin("IFCUNITASSIGNMENT");
    w.RefList({lengthUnit, angleUnit});
    w.End();
    WriteFrames(w, b);
    b.s.context = w.Begin("IFCREPRESENTATIONCONTEXT");
    w.GlobalId();
    w.Text(",.DESIGN.,.PLAN.,3");
    w.End();
    WriteTypes(w, b);

    const std::uint64_t project = ObjectHead(w, b.s, "IFCPROJECT");
    w.Text(",(),(),(),");
    w.Ref(units);
    w.Text(",");
    w.Ref(team);
    w.Text(",");
    w.Ref(apps);
    w.Text(",$,");
    w.Ref(b.world);
    w.Text(",");
    w.Ref(materials);
    w.End();
    const std::uint64_t sitePlacement = w.Begin("IFCLOCALPLACEMENT");
    w.GlobalId();
    w.Text(",$,");
    w.Ref(b.world);
    w.End();
    const std::uint64_t site = ObjectHead(w, b.s, "IFCSITE");
    w.Text(",(),(),(),");
    w.Ref(sitePlacement);
    w.Text(",$,$,$,.BUILDINGSITE.,(52,21,0),(4,53,0),0.,$,$");
    w.End();
    const std::uint64_t buildingPlacement = PlaceIn(w, b, site, 0.0, 0.0, 0.0, b.s.xAxis);
    b.building = ObjectHead(w, b.s, "IFCBUILDING");
    w.Text(",(),(),(),");
    w.Ref(buildingPlacement);
    w.Text(",$,$,$,.BUILDING.,$,$,$");
    w.End();
    Contains(w, b.s, project, {site}, "PROJECTCONTAINER");
    Contains(w, b.s, site, {b.building}, "SITECONTAINER");
    WriteGrid(w, b);
}

}  // namespace bench::synthetic
