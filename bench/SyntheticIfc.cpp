// Seeded generator of synthetic IFC 1.5.1 files: a realistic mix of geometry, elements and
// relations.
#include "bench/SyntheticIfc.h"

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "bench/SyntheticBuilding.h"
#include "bench/SyntheticRecords.h"

namespace bench {
namespace {

using namespace synthetic;

// One wall with a faceted body, a property set, a polyline axis, an opening and its relation.
void WallUnit(Writer& w, const Shared& s, std::uint64_t storeyPlacement,
              std::vector<std::uint64_t>& contained) {
    Random& r = w.Rng();
    const double length = 1000.0 + r.Length(9000);
    const double height = 2400.0 + r.Length(800);
    const std::uint64_t placement =
        Placement(w, s, storeyPlacement, r.Length(50000), r.Length(50000), 0.0);
    const std::uint64_t axisStart = Point2(w, 0.0, 150.0);
    const std::uint64_t axisEnd = Point2(w, length, 150.0);
    const std::uint64_t axis = w.Begin("IFCPOLYLINE");
    w.RefList({axisStart, axisEnd});
    w.End();
    const std::uint64_t axisRepresentation = w.Begin("IFCSHAPEREPRESENTATION");
    w.RefList({axis});
    w.Text(",");
    w.Ref(s.context);
    w.Text(",.STANDARD.,'Axis'");
    w.End();
    const std::uint64_t shape = BrepShape(w, s, length, 300.0, height, axisRepresentation);
    const std::uint64_t properties = PropertySet(w, height, 300.0, "Pset_WallCommon");

    const std::uint64_t wall = ElementHead(w, s, "IFCWALL", properties, placement, shape);
    w.Text(",$,$,*,.SOLIDWALL.,");
    w.Ref(s.wallUsage);
    w.Text(",");
    w.Real(length * height / 1e6);
    w.Text(",$");
    w.End();
    contained.push_back(wall);

    const std::uint64_t openingPlacement = Placement(w, s, placement, r.Length(800), 0.0, 900.0);
    const std::uint64_t openingShape = BrepShape(w, s, 1000.0, 300.0, 1200.0);
    const std::uint64_t openingProperties = PropertySet(w, 1200.0, 1000.0, "Pset_OpeningCommon");
    const std::uint64_t opening =
        ElementHead(w, s, "IFCOPENINGELEMENT", openingProperties, openingPlacement, openingShape);
    w.Text(",$,$,.OPENING.,1.2");
    w.End();
    const std::uint64_t voids = ObjectHead(w, s, "IFCRELVOIDSELEMENT");
    w.Text(",(),.T.,.F.,");
    w.Ref(wall);
    w.Text(",");
    w.Ref(opening);
    w.End();
    (void)voids;
}

void SlabUnit(Writer& w, const Shared& s, std::uint64_t storeyPlacement,
              std::vector<std::uint64_t>& contained) {
    Random& r = w.Rng();
    const double dx = 2000.0 + r.Length(8000);
    const double dy = 2000.0 + r.Length(8000);
    const std::uint64_t placement =
        Placement(w, s, storeyPlacement, r.Length(50000), r.Length(50000), -200.0);
    const std::uint64_t shape = BrepShape(w, s, dx, dy, 200.0);
    const std::uint64_t properties = PropertySet(w, 200.0, dx, "Pset_SlabCommon");
    const std::uint64_t slab = ElementHead(w, s, "IFCFLOOR", properties, placement, shape);
    w.Text(",$,$,*,.SOLIDFLOOR.,");
    w.Ref(s.slabUsage);
    w.Text(",");
    w.Real(dx * dy / 1e6);
    w.Text(",$");
    w.End();
    contained.push_back(slab);
}

// The mix of the reader benchmarks: storeys of faceted walls with openings and slabs.
void WriteMix(Writer& w, std::uint64_t targetBytes) {
    FileHead(w, "synthetic benchmark model");

    Shared s{};
    s.ownerHistory = w.Begin("IFCOWNERHISTORY");
    w.Text("1,1,$,$,$");
    w.End();
    const std::uint64_t units[] = {w.Begin("IFCSIUNIT")};
    w.Text("*,.LENGTHUNIT.,.MILLI.,.METRE.");
    w.End();
    const std::uint64_t unitAssignment = w.Begin("IFCUNITASSIGNMENT");
    w.RefList({units[0]});
    w.End();
    s.material = w.Begin("IFCMATERIAL");
    w.Text("'Concrete',$");
    w.End();
    const std::uint64_t team = w.Begin("IFCPROJECTTEAMREGISTRY");
    w.Text("()");
    w.End();
    const std::uint64_t apps = w.Begin("IFCPROJECTAPPREGISTRY");
    w.Text("()");
    w.End();
    const std::uint64_t materials = w.Begin("IFCPROJECTMATERIALREGISTRY");
    w.RefList({s.material});
    w.End();
    s.zAxis = w.Begin("IFCDIRECTION");
    w.Text("(0.,0.,1.)");
    w.End();
    s.xAxis = w.Begin("IFCDIRECTION");
    w.Text("(1.,0.,0.)");
    w.End();
    const std::uint64_t origin = Point3(w, 0.0, 0.0, 0.0);
    const std::uint64_t world = Axes(w, origin, s.zAxis, s.xAxis);
    s.context = w.Begin("IFCREPRESENTATIONCONTEXT");
    w.GlobalId();
    w.Text(",.DESIGN.,.ISOMETRIC.,4");
    w.End();
    const std::uint64_t layer = w.Begin("IFCMATERIALLAYER");
    w.Ref(s.material);
    w.Text(",0.,300.,1");
    w.End();
    const std::uint64_t layerSet = w.Begin("IFCMATERIALLAYERSET");
    w.Text("'Wall',");
    w.RefList({layer});
    w.End();
    s.wallUsage = w.Begin("IFCMATERIALLAYERSETUSAGE");
    w.Ref(layerSet);
    w.Text(",0.,.T.");
    w.End();
    s.slabUsage = s.wallUsage;

    const std::uint64_t project = ObjectHead(w, s, "IFCPROJECT");
    w.Text(",(),(),(),");
    w.Ref(unitAssignment);
    w.Text(",");
    w.Ref(team);
    w.Text(",");
    w.Ref(apps);
    w.Text(",$,");
    w.Ref(world);
    w.Text(",");
    w.Ref(materials);
    w.End();
    const std::uint64_t sitePlacement = Placement(w, s, 0, 0.0, 0.0, 0.0);
    const std::uint64_t site = ObjectHead(w, s, "IFCSITE");
    w.Text(",(),(),(),");
    w.Ref(sitePlacement);
    w.Text(",$,$,$,.BUILDINGSITE.,(52,21,0),(4,53,0),0.,$,$");
    w.End();
    const std::uint64_t buildingPlacement = Placement(w, s, site, 0.0, 0.0, 0.0);
    const std::uint64_t building = ObjectHead(w, s, "IFCBUILDING");
    w.Text(",(),(),(),");
    w.Ref(buildingPlacement);
    w.Text(",$,$,$,.BUILDING.,$,$,$");
    w.End();
    Contains(w, s, project, {site}, "PROJECTCONTAINER");
    Contains(w, s, site, {building}, "SITECONTAINER");

    // Storeys of 200 elements each until the file is large enough; the footer needs ~1 KB.
    std::vector<std::uint64_t> storeys;
    int level = 0;
    while (w.Bytes() + 1024 < targetBytes && !w.Failed()) {
        const double elevation = 3000.0 * level++;
        const std::uint64_t storeyPlacement = Placement(w, s, building, 0.0, 0.0, elevation);
        const std::uint64_t storey = ObjectHead(w, s, "IFCBUILDINGSTOREY");
        w.Text(",(),(),(),");
        w.Ref(storeyPlacement);
        w.Text(",$,$,$,.BUILDINGSTOREY.,");
        w.Real(elevation);
        w.Text(",$,$,$");
        w.End();
        storeys.push_back(storey);
        std::vector<std::uint64_t> contained;
        for (int element = 0; element < 200 && w.Bytes() + 1024 < targetBytes; ++element) {
            if (element % 5 == 4) {
                SlabUnit(w, s, storeyPlacement, contained);
            } else {
                WallUnit(w, s, storeyPlacement, contained);
            }
        }
        Contains(w, s, storey, contained, "BUILDINGSTOREYCONTAINER");
    }
    Contains(w, s, building, storeys, "BUILDINGCONTAINER");
    FileEnd(w);
}

}  // namespace

bool WriteSyntheticIfc(const std::string& path, std::uint64_t targetBytes, std::uint64_t seed,
                       SyntheticIfcStats* stats, SyntheticIfcKind kind) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "wb"),
                                                         &std::fclose);
    if (!file) return false;
    Writer w(file.get(), seed);
    if (kind == SyntheticIfcKind::Building) {
        WriteBuilding(w, targetBytes);
    } else {
        WriteMix(w, targetBytes);
    }
    w.Flush();
    if (stats) {
        stats->bytes = w.Bytes();
        stats->instances = w.Instances();
    }
    return !w.Failed() && std::fflush(file.get()) == 0;
}

}  // namespace bench