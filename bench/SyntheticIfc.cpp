// Seeded generator of synthetic IFC 1.5.1 files: a realistic mix of geometry, elements and
// relations.
#include "bench/SyntheticIfc.h"

#include <cmath>
#include <cstdio>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace bench {
namespace {

// A small deterministic generator (splitmix64), so that files do not depend on the standard
// library's distributions.
class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}
    std::uint64_t Next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    // A length in millimetres on a micrometre grid, 0 to limit.
    double Length(int limit) {
        return static_cast<double>(Next() % (static_cast<std::uint64_t>(limit) * 1000)) / 1000.0;
    }

private:
    std::uint64_t state_;
};

class Writer {
public:
    Writer(std::FILE* file, std::uint64_t seed) : file_(file), random_(seed) {
        buffer_.reserve(kFlushSize + 4096);
    }

    std::uint64_t Instances() const { return next_ - 1; }
    std::uint64_t Bytes() const { return written_ + buffer_.size(); }
    bool Failed() const { return failed_; }

    void Text(std::string_view text) {
        buffer_.append(text);
        if (buffer_.size() >= kFlushSize) Flush();
    }

    // Starts a record "#n=KEYWORD(" and answers its number; the caller adds the parameters.
    std::uint64_t Begin(std::string_view keyword) {
        const std::uint64_t number = next_++;
        char head[32];
        const int length =
            std::snprintf(head, sizeof head, "#%llu=", static_cast<unsigned long long>(number));
        buffer_.append(head, static_cast<std::size_t>(length));
        buffer_.append(keyword);
        buffer_.push_back('(');
        return number;
    }
    void End() { Text(");\n"); }

    void Ref(std::uint64_t number) {
        char text[24];
        const int length =
            std::snprintf(text, sizeof text, "#%llu", static_cast<unsigned long long>(number));
        buffer_.append(text, static_cast<std::size_t>(length));
    }
    void Real(double value) {
        char text[32];
        int length = std::snprintf(text, sizeof text, "%.16G", value);
        buffer_.append(text, static_cast<std::size_t>(length));
        if (std::string_view(text, static_cast<std::size_t>(length)).find_first_of(".E") ==
            std::string_view::npos) {
            buffer_.push_back('.');
        }
    }
    void GlobalId() {
        static constexpr char kDigits[] =
            "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz_$";
        char text[22];
        text[0] = '\'';
        std::uint64_t bits = random_.Next();
        for (int i = 1; i <= 20; ++i) {
            if (i == 11) bits = random_.Next();
            text[i] = kDigits[bits & 63];
            bits >>= 6;
        }
        text[21] = '\'';
        buffer_.append(text, sizeof text);
    }
    void RefList(const std::vector<std::uint64_t>& numbers) {
        buffer_.push_back('(');
        for (std::size_t i = 0; i < numbers.size(); ++i) {
            if (i) buffer_.push_back(',');
            Ref(numbers[i]);
        }
        buffer_.push_back(')');
        if (buffer_.size() >= kFlushSize) Flush();
    }

    Random& Rng() { return random_; }

    void Flush() {
        if (!buffer_.empty() &&
            std::fwrite(buffer_.data(), 1, buffer_.size(), file_) != buffer_.size()) {
            failed_ = true;
        }
        written_ += buffer_.size();
        buffer_.clear();
    }

private:
    static constexpr std::size_t kFlushSize = 1 << 20;
    std::FILE* file_;
    Random random_;
    std::string buffer_;
    std::uint64_t next_ = 1;
    std::uint64_t written_ = 0;
    bool failed_ = false;
};

struct Shared {
    std::uint64_t ownerHistory;
    std::uint64_t zAxis;
    std::uint64_t xAxis;
    std::uint64_t context;
    std::uint64_t wallUsage;
    std::uint64_t slabUsage;
    std::uint64_t material;
};

std::uint64_t Point3(Writer& w, double x, double y, double z) {
    const std::uint64_t n = w.Begin("IFCCARTESIANPOINT");
    w.Text("(");
    w.Real(x);
    w.Text(",");
    w.Real(y);
    w.Text(",");
    w.Real(z);
    w.Text(")");
    w.End();
    return n;
}

std::uint64_t Point2(Writer& w, double x, double y) {
    const std::uint64_t n = w.Begin("IFCCARTESIANPOINT");
    w.Text("(");
    w.Real(x);
    w.Text(",");
    w.Real(y);
    w.Text(")");
    w.End();
    return n;
}

std::uint64_t Placement(Writer& w, const Shared& s, std::uint64_t relativeTo, double x, double y,
                        double z) {
    const std::uint64_t location = Point3(w, x, y, z);
    const std::uint64_t axes = w.Begin("IFCAXIS2PLACEMENT3D");
    w.Ref(location);
    w.Text(",");
    w.Ref(s.zAxis);
    w.Text(",");
    w.Ref(s.xAxis);
    w.End();
    const std::uint64_t placement = w.Begin("IFCLOCALPLACEMENT");
    w.GlobalId();
    w.Text(",");
    if (relativeTo) {
        w.Ref(relativeTo);
    } else {
        w.Text("$");
    }
    w.Text(",");
    w.Ref(axes);
    w.End();
    return placement;
}

// The corners of a body's footprint in its own frame: the rectangle dx by dy, or for n > 4 a
// regular n-gon inscribed in it (round columns, bay windows and curved walls as exporters
// facet them).
std::vector<std::pair<double, double>> Footprint(int n, double dx, double dy) {
    std::vector<std::pair<double, double>> corners;
    if (n == 4) {
        corners = {{0.0, 0.0}, {dx, 0.0}, {dx, dy}, {0.0, dy}};
        return corners;
    }
    for (int k = 0; k < n; ++k) {
        const double a = 6.283185307179586 * k / n;
        corners.emplace_back(dx * 0.5 * (1.0 + std::cos(a)), dy * 0.5 * (1.0 + std::sin(a)));
    }
    return corners;
}

// A faceted B-rep prism over a footprint of the given size (a box in a quarter of the bodies, an
// n-gon of 5 to 12 corners in the others): its points, one poly loop, bound and face per side and
// cap, a shell and a brep, wrapped in a shape representation and a product shape (after the axis
// representation when one is given).
std::uint64_t BrepShape(Writer& w, const Shared& s, double dx, double dy, double dz,
                        std::uint64_t axisRepresentation = 0) {
    // Bodies are placed in world coordinates, as exporters that flatten placements write them.
    Random& r = w.Rng();
    const double x0 = r.Length(60000);
    const double y0 = r.Length(60000);
    const double z0 = r.Length(3000);
    // Most bodies are turned about the vertical, which gives coordinates of full precision.
    const bool turned = (r.Next() % 8) != 0;
    const double angle = static_cast<double>(1 + r.Next() % 89) * 0.017453292519943295;
    const double c = turned ? std::cos(angle) : 1.0;
    const double sn = turned ? std::sin(angle) : 0.0;
    const int n = (r.Next() % 4) == 0 ? 4 : 5 + static_cast<int>(r.Next() % 8);
    const std::vector<std::pair<double, double>> corners = Footprint(n, dx, dy);
    std::vector<std::uint64_t> bottom;
    std::vector<std::uint64_t> top;
    for (int level = 0; level < 2; ++level) {
        for (const auto& [x, y] : corners) {
            const std::uint64_t point =
                Point3(w, x0 + x * c - y * sn, y0 + x * sn + y * c, z0 + (level ? dz : 0.0));
            (level ? top : bottom).push_back(point);
        }
    }
    std::vector<std::vector<std::uint64_t>> loops;
    loops.emplace_back(bottom.rbegin(), bottom.rend());
    loops.push_back(top);
    for (int k = 0; k < n; ++k) {
        const int next = (k + 1) % n;
        loops.push_back({bottom[k], bottom[next], top[next], top[k]});
    }
    std::vector<std::uint64_t> faces;
    for (const std::vector<std::uint64_t>& points : loops) {
        const std::uint64_t loop = w.Begin("IFCPOLYLOOP");
        w.RefList(points);
        w.End();
        const std::uint64_t bound = w.Begin("IFCFACEOUTERBOUND");
        w.Ref(loop);
        w.Text(",.T.");
        w.End();
        const std::uint64_t f = w.Begin("IFCFACE");
        w.RefList({bound});
        w.End();
        faces.push_back(f);
    }
    const std::uint64_t shell = w.Begin("IFCCLOSEDSHELL");
    w.RefList(faces);
    w.End();
    const std::uint64_t brep = w.Begin("IFCFACETEDBREP");
    w.Ref(shell);
    w.End();
    const std::uint64_t representation = w.Begin("IFCSHAPEREPRESENTATION");
    w.RefList({brep});
    w.Text(",");
    w.Ref(s.context);
    w.Text(",.STANDARD.,'Brep'");
    w.End();
    const std::uint64_t shape = w.Begin("IFCPRODUCTSHAPE");
    w.GlobalId();
    w.Text(",");
    if (axisRepresentation != 0) {
        w.RefList({axisRepresentation, representation});
    } else {
        w.RefList({representation});
    }
    w.Text(",$");
    w.End();
    return shape;
}

// The common properties of an element: 5 to 10 of them, measured values of full precision,
// descriptive texts, booleans and counts, as exporters write them.
std::uint64_t PropertySet(Writer& w, double height, double width, std::string_view setName) {
    struct Property {
        const char* name;
        const char* type;
        int kind;  // 0 the real given, 1 a text, 2 a boolean, 3 a count
    };
    static constexpr Property kProperties[] = {
        {"Height", "IFCLENGTHMEASURE", 0},          {"Width", "IFCLENGTHMEASURE", 0},
        {"FireRating", "IFCDESCRIPTIVEMEASURE", 1}, {"IsExternal", "IFCBOOLEAN", 2},
        {"LoadBearing", "IFCBOOLEAN", 2},           {"AcousticRating", "IFCDESCRIPTIVEMEASURE", 1},
        {"NetVolume", "IFCVOLUMEMEASURE", 0},       {"NetSideArea", "IFCAREAMEASURE", 0},
        {"Reference", "IFCDESCRIPTIVEMEASURE", 1},  {"Layers", "IFCCOUNTMEASURE", 3},
    };
    static constexpr const char* kTexts[] = {"'F90'", "'R45dB'", "'EW-240-Brick'",
                                             "'Type A - external'", "'F30 (EI 30)'"};
    Random& r = w.Rng();
    const int count = 5 + static_cast<int>(r.Next() % 6);
    std::vector<std::uint64_t> properties;
    for (int i = 0; i < count; ++i) {
        const Property& p = kProperties[i];
        const std::uint64_t n = w.Begin("IFCSIMPLEPROPERTY");
        w.Text("'");
        w.Text(p.name);
        w.Text("',");
        w.Text(p.type);
        w.Text("(");
        switch (p.kind) {
            case 0:
                w.Real(i == 1 ? width : height * (1.0 + r.Length(1000) / 1000.0));
                break;
            case 1:
                w.Text(kTexts[r.Next() % std::size(kTexts)]);
                break;
            case 2:
                w.Text(r.Next() % 2 ? ".T." : ".F.");
                break;
            default:
                w.Text(std::to_string(1 + r.Next() % 5));
                break;
        }
        w.Text(")");
        w.End();
        properties.push_back(n);
    }
    const std::uint64_t set = w.Begin("IFCPROPERTYSET");
    w.GlobalId();
    w.Text(",'");
    w.Text(setName);
    w.Text("',");
    w.RefList(properties);
    w.End();
    return set;
}

std::uint64_t ObjectHead(Writer& w, const Shared& s, std::string_view keyword) {
    const std::uint64_t n = w.Begin(keyword);
    w.GlobalId();
    w.Text(",");
    w.Ref(s.ownerHistory);
    return n;
}

// The head of a placed building element: identity, its property set, placement and shape; the
// caller writes the rest of the record and ends it.
std::uint64_t ElementHead(Writer& w, const Shared& s, std::string_view keyword,
                          std::uint64_t properties, std::uint64_t placement, std::uint64_t shape) {
    const std::uint64_t n = ObjectHead(w, s, keyword);
    w.Text(",(),(),");
    w.RefList({properties});
    w.Text(",");
    w.Ref(placement);
    w.Text(",");
    w.Ref(shape);
    return n;
}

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

void Contains(Writer& w, const Shared& s, std::uint64_t container,
              const std::vector<std::uint64_t>& contained, std::string_view kind) {
    if (contained.empty()) return;
    ObjectHead(w, s, "IFCRELCONTAINS");
    w.Text(",(),.F.,.F.,");
    w.Ref(container);
    w.Text(",");
    w.RefList(contained);
    w.Text(",.");
    w.Text(kind);
    w.Text(".,.F.");
    w.End();
}

}  // namespace

bool WriteSyntheticIfc(const std::string& path, std::uint64_t targetBytes, std::uint64_t seed,
                       SyntheticIfcStats* stats) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "wb"),
                                                         &std::fclose);
    if (!file) return false;
    Writer w(file.get(), seed);
    w.Text(
        "ISO-10303-21;\nHEADER;\nFILE_DESCRIPTION(('synthetic benchmark model'),'2;1');\n"
        "FILE_NAME('synthetic.ifc','2026-01-01T00:00:00',('bench'),('bench'),'generator',"
        "'bench','none');\nFILE_SCHEMA(('IFC151'));\nENDSEC;\nDATA;\n");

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
    const std::uint64_t world = w.Begin("IFCAXIS2PLACEMENT3D");
    w.Ref(origin);
    w.Text(",");
    w.Ref(s.zAxis);
    w.Text(",");
    w.Ref(s.xAxis);
    w.End();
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
    w.Text("ENDSEC;\nEND-ISO-10303-21;\n");
    w.Flush();
    if (stats) {
        stats->bytes = w.Bytes();
        stats->instances = w.Instances();
    }
    return !w.Failed() && std::fflush(file.get()) == 0;
}

}  // namespace bench
