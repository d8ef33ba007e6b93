// The record writers the synthetic files share.
#include "bench/SyntheticRecords.h"

#include <cmath>
#include <iterator>

namespace bench::synthetic {

void FileHead(Writer& w, std::string_view description) {
    w.Text("ISO-10303-21;\nHEADER;\nFILE_DESCRIPTION(('");
    w.Text(description);
    w.Text(
        "'),'2;1');\n"
        "FILE_NAME('synthetic.ifc','2026-01-01T00:00:00',('bench'),('bench'),'generator',"
        "'bench','none');\nFILE_SCHEMA(('IFC151'));\nENDSEC;\nDATA;\n");
}

void FileEnd(Writer& w) { w.Text("ENDSEC;\nEND-ISO-10303-21;\n"); }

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
    const std::uint64_t axes = Axes(w, Point3(w, x, y, z), s.zAxis, s.xAxis);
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
                        std::uint64_t axisRepresentation) {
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
    const std::uint64_t representation =
        Representation(w, s.context, FacetedPrism(w, bottom, top), ".STANDARD.,'Brep'");
    if (axisRepresentation != 0) {
        return ProductShape(w, {axisRepresentation, representation}, "$");
    }
    return ProductShape(w, {representation}, "$");
}

std::uint64_t FacetedPrism(Writer& w, const std::vector<std::uint64_t>& bottom,
                           const std::vector<std::uint64_t>& top) {
    const std::size_t n = bottom.size();
    std::vector<std::vector<std::uint64_t>> loops;
    loops.emplace_back(bottom.rbegin(), bottom.rend());
    loops.push_back(top);
    for (std::size_t k = 0; k < n; ++k) {
        const std::size_t next = (k + 1) % n;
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
    return brep;
}

std::uint64_t Representation(Writer& w, std::uint64_t context, std::uint64_t item,
                             std::string_view kindAndName) {
    const std::uint64_t n = w.Begin("IFCSHAPEREPRESENTATION");
    w.RefList({item});
    w.Text(",");
    w.Ref(context);
    w.Text(",");
    w.Text(kindAndName);
    w.End();
    return n;
}

std::uint64_t ProductShape(Writer& w, const std::vector<std::uint64_t>& representations,
                           std::string_view name) {
    const std::uint64_t n = w.Begin("IFCPRODUCTSHAPE");
    w.GlobalId();
    w.Text(",");
    w.RefList(representations);
    w.Text(",");
    w.Text(name);
    w.End();
    return n;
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
void Quoted(Writer& w, std::string_view text) {
    w.Text("'");
    w.Text(text);
    w.Text("'");
}

std::uint64_t Direction3(Writer& w, std::string_view coordinates) {
    const std::uint64_t n = w.Begin("IFCDIRECTION");
    w.Text(coordinates);
    w.End();
    return n;
}

std::uint64_t Axes(Writer& w, std::uint64_t location, std::uint64_t axis,
                   std::uint64_t refDirection) {
    const std::uint64_t n = w.Begin("IFCAXIS2PLACEMENT3D");
    w.Ref(location);
    w.Text(",");
    w.Ref(axis);
    w.Text(",");
    w.Ref(refDirection);
    w.End();
    return n;
}

std::uint64_t Rectangle(Writer& w, std::uint64_t position, double xDim, double yDim) {
    const std::uint64_t n = w.Begin("IFCRECTANGLEPROFILEDEF");
    w.Ref(position);
    w.Text(",.AREA.,");
    w.Real(xDim);
    w.Text(",");
    w.Real(yDim);
    w.End();
    return n;
}

std::uint64_t Element(Writer& w, std::uint64_t history, std::string_view keyword,
                      std::uint64_t type, std::uint64_t occurrence, std::uint64_t properties,
                      std::uint64_t placement, std::uint64_t shape) {
    const std::uint64_t n = w.Begin(keyword);
    w.GlobalId();
    w.Text(",");
    w.Ref(history);
    const std::uint64_t lists[] = {type, occurrence, properties};
    for (const std::uint64_t item : lists) {
        w.Text(",");
        if (item != 0) {
            w.RefList({item});
        } else {
            w.Text("()");
        }
    }
    w.Text(",");
    w.Ref(placement);
    w.Text(",");
    if (shape != 0) {
        w.Ref(shape);
    } else {
        w.Text("$");
    }
    return n;
}

std::uint64_t Relation(Writer& w, std::uint64_t history, std::string_view keyword,
                       std::uint64_t relating, std::uint64_t related) {
    const std::uint64_t n = w.Begin(keyword);
    w.GlobalId();
    w.Text(",");
    w.Ref(history);
    w.Text(",(),.T.,.F.,");
    w.Ref(relating);
    w.Text(",");
    w.Ref(related);
    w.End();
    return n;
}

std::uint64_t SimpleProperty(Writer& w, std::string_view name, std::string_view type,
                             std::string_view value) {
    const std::uint64_t n = w.Begin("IFCSIMPLEPROPERTY");
    Quoted(w, name);
    w.Text(",");
    w.Text(type);
    w.Text("(");
    w.Text(value);
    w.Text(")");
    w.End();
    return n;
}

std::uint64_t NamedSet(Writer& w, std::string_view keyword, std::string_view name,
                       const std::vector<std::uint64_t>& members) {
    const std::uint64_t n = w.Begin(keyword);
    w.GlobalId();
    w.Text(",");
    Quoted(w, name);
    w.Text(",");
    w.RefList(members);
    w.End();
    return n;
}

}  // namespace bench::synthetic
