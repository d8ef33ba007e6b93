// SavedFileText: canonical records of saved IFC files and tolerant comparison of dumps.
#include "tests/tools/SavedFileText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <utility>
#include <vector>

std::string ReadTextWithoutCr(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    std::string bytes = text.str();
    std::erase(bytes, '\r');
    return bytes;
}

std::string SavedDataSection(const std::string& text) {
    const std::size_t start = text.find("\nDATA;\n");
    if (start == std::string::npos) return "";
    const std::size_t end = text.find("\nENDSEC;", start + 7);
    return text.substr(start + 7, end == std::string::npos ? std::string::npos : end - start - 6);
}

std::string Canonical(const std::string& record, int digits) {
    static const std::regex kReal("^[-+]?[0-9]+\\.[0-9]*([eE][-+]?[0-9]+)?");
    std::string out;
    for (std::size_t i = 0; i < record.size();) {
        const char c = record[i];
        if (c == '\'') {
            const std::size_t end = record.find('\'', i + 1);
            const std::size_t stop = end == std::string::npos ? record.size() : end + 1;
            out.append(record, i, stop - i);
            i = stop;
            continue;
        }
        std::smatch real;
        const std::string rest = record.substr(i, 40);
        if ((std::isdigit(static_cast<unsigned char>(c)) || c == '-') &&
            (out.empty() || !std::isalnum(static_cast<unsigned char>(out.back()))) &&
            std::regex_search(rest, real, kReal)) {
            char number[32];
            std::snprintf(number, sizeof number, "%.*g", digits, std::stod(real.str()));
            out += number;
            i += static_cast<std::size_t>(real.length());
            continue;
        }
        if (c != ' ') out += c;
        ++i;
    }
    return out;
}

std::map<int, std::string> CanonicalRecords(const std::string& text, int digits) {
    std::map<int, std::string> records;
    std::istringstream in(SavedDataSection(text));
    for (std::string line; std::getline(in, line);) {
        if (line.size() < 2 || line[0] != '#') continue;
        records[std::stoi(line.substr(1))] = Canonical(line, digits);
    }
    return records;
}

void ExpectJsonNear(const nlohmann::json& actual, const nlohmann::json& expected, double tolerance,
                    const std::string& path) {
    if (actual.is_number() && expected.is_number()) {
        EXPECT_NEAR(actual.get<double>(), expected.get<double>(), tolerance) << path;
        return;
    }
    if (actual.type() != expected.type() || actual.size() != expected.size()) {
        ADD_FAILURE() << path << ": " << actual.dump() << " != " << expected.dump();
        return;
    }
    if (actual.is_object()) {
        for (auto it = expected.begin(); it != expected.end(); ++it) {
            if (!actual.contains(it.key())) {
                ADD_FAILURE() << path << "." << it.key() << " is missing";
                continue;
            }
            ExpectJsonNear(actual.at(it.key()), it.value(), tolerance, path + "." + it.key());
        }
    } else if (actual.is_array()) {
        for (std::size_t i = 0; i < actual.size(); ++i) {
            ExpectJsonNear(actual[i], expected[i], tolerance, path + "[" + std::to_string(i) + "]");
        }
    } else {
        EXPECT_EQ(actual, expected) << path;
    }
}

namespace {

using Vector = std::array<double, 3>;

// The attributes of a canonical record, split at the commas of its outer list.
std::vector<std::string> Attributes(const std::string& record) {
    std::vector<std::string> attributes;
    const std::size_t open = record.find('(');
    if (open == std::string::npos) return attributes;
    int depth = 0;
    std::string current;
    for (std::size_t i = open + 1; i < record.size(); ++i) {
        const char c = record[i];
        if (c == '\'') {
            const std::size_t end = record.find('\'', i + 1);
            const std::size_t stop = end == std::string::npos ? record.size() : end + 1;
            current.append(record, i, stop - i);
            i = stop - 1;
            continue;
        }
        if (c == '(') ++depth;
        if (c == ')' && depth-- == 0) break;
        if (c == ',' && depth == 0) {
            attributes.push_back(current);
            current.clear();
            continue;
        }
        current += c;
    }
    attributes.push_back(current);
    return attributes;
}

std::string EntityOf(const std::string& record) {
    const std::size_t equals = record.find('=');
    const std::size_t open = record.find('(');
    if (equals == std::string::npos || open == std::string::npos) return "";
    return record.substr(equals + 1, open - equals - 1);
}

const std::string* Referenced(const std::map<int, std::string>& records, const std::string& ref) {
    if (ref.size() < 2 || ref[0] != '#') return nullptr;
    const auto found = records.find(std::atoi(ref.c_str() + 1));
    return found == records.end() ? nullptr : &found->second;
}

// The numbers of a point's or direction's coordinate list, missing ones 0.
std::optional<Vector> Coordinates(const std::map<int, std::string>& records,
                                  const std::string& ref) {
    const std::string* record = Referenced(records, ref);
    if (record == nullptr) return std::nullopt;
    const std::vector<std::string> attributes = Attributes(*record);
    if (attributes.empty()) return std::nullopt;
    Vector values{0.0, 0.0, 0.0};
    std::istringstream list(attributes[0].substr(attributes[0].find('(') + 1));
    std::string number;
    for (std::size_t k = 0; k < 3 && std::getline(list, number, ','); ++k) {
        values[k] = std::atof(number.c_str());
    }
    return values;
}

Vector Cross(const Vector& a, const Vector& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

Vector Unit(const Vector& v) {
    const double length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    return length > 0.0 ? Vector{v[0] / length, v[1] / length, v[2] / length} : v;
}

struct Frame {
    Vector origin{0.0, 0.0, 0.0}, x{1.0, 0.0, 0.0}, y{0.0, 1.0, 0.0}, z{0.0, 0.0, 1.0};
    Vector Point(const Vector& p) const {
        Vector world = origin;
        for (int k = 0; k < 3; ++k) world[k] += p[0] * x[k] + p[1] * y[k] + p[2] * z[k];
        return world;
    }
    Vector Direction(const Vector& d) const {
        Vector world{0.0, 0.0, 0.0};
        for (int k = 0; k < 3; ++k) world[k] = d[0] * x[k] + d[1] * y[k] + d[2] * z[k];
        return world;
    }
};

// The frame of an IFCAXIS2PLACEMENT3D or IFCAXIS2PLACEMENT2D within its parent frame, in file
// units.
std::optional<Frame> AxesFrame(const std::map<int, std::string>& records, const std::string& ref,
                               const Frame& parent) {
    const std::string* axes = Referenced(records, ref);
    if (axes == nullptr) return std::nullopt;
    const std::vector<std::string> axis = Attributes(*axes);
    if (axis.empty()) return std::nullopt;
    const std::optional<Vector> location = Coordinates(records, axis[0]);
    if (!location) return std::nullopt;
    const bool planar = EntityOf(*axes) == "IFCAXIS2PLACEMENT2D";
    Vector z{0.0, 0.0, 1.0}, x{1.0, 0.0, 0.0};
    const std::size_t xAt = planar ? 1 : 2;
    if (!planar && axis.size() > 1 && axis[1] != "$") {
        z = Coordinates(records, axis[1]).value_or(z);
    }
    if (axis.size() > xAt && axis[xAt] != "$") x = Coordinates(records, axis[xAt]).value_or(x);
    z = Unit(z);
    const double along = x[0] * z[0] + x[1] * z[1] + x[2] * z[2];
    x = Unit({x[0] - along * z[0], x[1] - along * z[1], x[2] - along * z[2]});
    Frame frame;
    frame.origin = parent.Point(*location);
    frame.x = parent.Direction(x);
    frame.z = parent.Direction(z);
    frame.y = Cross(frame.z, frame.x);
    return frame;
}

// The world frame of a placement, or of the product it names, in file units.
std::optional<Frame> PlacementFrame(const std::map<int, std::string>& records,
                                    const std::string& ref, int depth) {
    if (ref == "$") return Frame{};
    const std::string* record = Referenced(records, ref);
    if (record == nullptr || depth > 64) return std::nullopt;
    std::vector<std::string> attributes = Attributes(*record);
    if (EntityOf(*record) != "IFCLOCALPLACEMENT") {
        if (attributes.size() < 6) return std::nullopt;
        return PlacementFrame(records, attributes[5], depth + 1);
    }
    if (attributes.size() < 3) return std::nullopt;
    const std::optional<Frame> parent = PlacementFrame(records, attributes[1], depth + 1);
    if (!parent) return std::nullopt;
    return AxesFrame(records, attributes[2], *parent);
}

// Metres per unit of a length unit of an assignment: an SI unit (metres, or with a prefix from
// kilo to micro), or a unit converted from one (feet, inches); none for a unit of another kind.
std::optional<double> LengthUnitMetres(const std::map<int, std::string>& records,
                                       const std::string& unit) {
    const std::string entity = EntityOf(unit);
    if (entity == "IFCSIUNIT") {
        if (unit.find(".LENGTHUNIT.") == std::string::npos) return std::nullopt;
        static const std::pair<const char*, double> kPrefixes[] = {
            {".KILO.", 1e3},   {".HECTO.", 1e2}, {".DECA.", 1e1},  {".DECI.", 1e-1},
            {".CENTI.", 1e-2}, {".MILLI.", 1e-3}, {".MICRO.", 1e-6}};
        for (const auto& [prefix, metres] : kPrefixes) {
            if (unit.find(std::string(".LENGTHUNIT.,") + prefix) != std::string::npos) return metres;
        }
        return 1.0;
    }
    if (entity != "IFCCONVERSIONBASEDUNIT") return std::nullopt;
    const std::vector<std::string> attributes = Attributes(unit);
    if (attributes.size() < 4 || attributes[1] != ".LENGTHUNIT.") return std::nullopt;
    const std::string* measure = Referenced(records, attributes[3]);
    if (measure == nullptr) return std::nullopt;
    const std::vector<std::string> value = Attributes(*measure);
    if (value.size() < 2 || value[0].find('(') == std::string::npos) return std::nullopt;
    const double factor = std::strtod(value[0].c_str() + value[0].find('(') + 1, nullptr);
    const std::string* base = Referenced(records, value[1]);
    const std::optional<double> baseMetres =
        base != nullptr ? LengthUnitMetres(records, *base) : std::nullopt;
    if (!baseMetres || !(factor > 0.0)) return std::nullopt;
    return factor * *baseMetres;
}

// Metres per length unit of the project's unit assignment, the last length unit in it counting;
// metres when it names none; none without a project or its units, whose lengths a reader takes
// in a unit of its own choosing.
std::optional<double> MetresPerUnit(const std::map<int, std::string>& records) {
    for (const auto& [number, record] : records) {
        if (EntityOf(record) != "IFCPROJECT") continue;
        const std::vector<std::string> project = Attributes(record);
        const std::string* assignment =
            project.size() > 5 ? Referenced(records, project[5]) : nullptr;
        if (assignment == nullptr) return std::nullopt;
        const std::vector<std::string> units = Attributes(*assignment);
        if (units.empty()) return std::nullopt;
        double metres = 1.0;
        std::istringstream list(units[0].substr(units[0].find('(') + 1));
        for (std::string ref; std::getline(list, ref, ',');) {
            if (!ref.empty() && ref.back() == ')') ref.pop_back();
            const std::string* unit = Referenced(records, ref);
            if (unit == nullptr) continue;
            if (const std::optional<double> length = LengthUnitMetres(records, *unit)) {
                metres = *length;
            }
        }
        return metres;
    }
    return std::nullopt;
}

// The position (from 0) of the LocalPlacement among the attributes of a product of the entity.
std::size_t PlacementAttribute(const std::string& entity) {
    return entity == "IFCDESIGNGRID" ? 2 : entity == "IFCPROXY" ? 6 : 5;
}

std::optional<WorldFrame> FrameOfProduct(const std::map<int, std::string>& records,
                                         const std::string& product, double metres) {
    const std::vector<std::string> attributes = Attributes(product);
    const std::size_t placeAt = PlacementAttribute(EntityOf(product));
    if (attributes.size() <= placeAt) return std::nullopt;
    const std::optional<Frame> frame = PlacementFrame(records, attributes[placeAt], 0);
    if (!frame) return std::nullopt;
    WorldFrame world;
    for (int k = 0; k < 3; ++k) {
        world.origin[k] = frame->origin[k] * metres;
        world.xAxis[k] = frame->x[k];
        world.zAxis[k] = frame->z[k];
    }
    return world;
}

}  // namespace

std::optional<WorldFrame> ProductWorldFrame(const std::map<int, std::string>& records,
                                            const std::string& globalId) {
    const std::string quoted = "('" + globalId + "',";
    for (const auto& [number, record] : records) {
        if (record.find(quoted) != std::string::npos && EntityOf(record) != "IFCLOCALPLACEMENT") {
            const std::optional<double> metres = MetresPerUnit(records);
            if (!metres) return std::nullopt;
            return FrameOfProduct(records, record, *metres);
        }
    }
    return std::nullopt;
}

std::map<std::string, WorldFrame> FillingWorldFrames(const std::map<int, std::string>& records) {
    return ProductWorldFrames(records, {"IFCDOOR", "IFCWINDOW"});
}

std::map<std::string, WorldFrame> ProductWorldFrames(const std::map<int, std::string>& records,
                                                     const std::set<std::string>& entities) {
    std::map<std::string, WorldFrame> frames;
    const std::optional<double> unit = MetresPerUnit(records);
    if (!unit) return frames;
    const double metres = *unit;
    for (const auto& [number, record] : records) {
        if (!entities.contains(EntityOf(record))) continue;
        const std::vector<std::string> attributes = Attributes(record);
        if (attributes.empty() || attributes[0].size() < 2) continue;
        const std::string globalId = attributes[0].substr(1, attributes[0].size() - 2);
        if (const std::optional<WorldFrame> frame = FrameOfProduct(records, record, metres)) {
            frames[globalId] = *frame;
        }
    }
    return frames;
}

std::string FrameDifference(const std::map<std::string, WorldFrame>& before,
                            const std::map<std::string, WorldFrame>& after, double tolerance) {
    for (const auto& [globalId, frame] : before) {
        const auto found = after.find(globalId);
        if (found == after.end()) return globalId + ": no frame written";
        const WorldFrame& moved = found->second;
        for (int k = 0; k < 3; ++k) {
            const bool same = std::fabs(moved.origin[k] - frame.origin[k]) <= tolerance &&
                              std::fabs(moved.xAxis[k] - frame.xAxis[k]) <= tolerance &&
                              std::fabs(moved.zAxis[k] - frame.zAxis[k]) <= tolerance;
            if (same) continue;
            char text[200];
            std::snprintf(text, sizeof text, "origin (%.9g, %.9g, %.9g) -> (%.9g, %.9g, %.9g)",
                          frame.origin[0], frame.origin[1], frame.origin[2], moved.origin[0],
                          moved.origin[1], moved.origin[2]);
            return globalId + "'s frame moved: " + text;
        }
    }
    return "";
}

namespace {

// The members of a list attribute, "(#1,#2)", as they stand.
std::vector<std::string> ListMembers(const std::string& attribute) {
    std::vector<std::string> members;
    std::istringstream text(attribute.substr(attribute.find('(') + 1));
    for (std::string member; std::getline(text, member, ',');) {
        if (!member.empty() && member.back() == ')') member.pop_back();
        members.push_back(member);
    }
    return members;
}

// The first attribute of the record a reference names, "" when it names none.
std::string FirstAttribute(const std::map<int, std::string>& records, const std::string& ref) {
    const std::string* record = Referenced(records, ref);
    if (record == nullptr) return "";
    const std::vector<std::string> attributes = Attributes(*record);
    return attributes.empty() ? "" : attributes[0];
}

// Adds the points a list of point references names, placed in the frame; false when one is
// missing.
bool AddPoints(const std::map<int, std::string>& records, const std::string& list,
               const Frame& frame, std::vector<Vector>& points) {
    for (const std::string& ref : ListMembers(list)) {
        const std::optional<Vector> at = Coordinates(records, ref);
        if (!at) return false;
        points.push_back(frame.Point(*at));
    }
    return true;
}

// Adds both ends of an extruded segment over a rectangle (from its position's corner) or a
// polyline.
bool AddSegmentPoints(const std::map<int, std::string>& records, const std::string& ref,
                      const Frame& frame, std::vector<Vector>& points) {
    const std::string* segment = Referenced(records, ref);
    if (segment == nullptr || EntityOf(*segment) != "IFCATTDRIVENEXTRUDEDSEGMENT") return false;
    const std::vector<std::string> fields = Attributes(*segment);
    if (fields.size() < 5) return false;
    const std::optional<Frame> axes = AxesFrame(records, fields[3], frame);
    const std::string* profile = Referenced(records, fields[4]);
    if (!axes || profile == nullptr) return false;
    const std::vector<std::string> shape = Attributes(*profile);
    for (const double z : {0.0, std::atof(fields[2].c_str())}) {
        Frame end = *axes;
        end.origin = axes->Point({0.0, 0.0, z});
        if (EntityOf(*profile) == "IFCRECTANGLEPROFILEDEF" && shape.size() >= 4) {
            const std::optional<Frame> place = AxesFrame(records, shape[0], end);
            if (!place) return false;
            const double xDim = std::atof(shape[2].c_str());
            const double yDim = std::atof(shape[3].c_str());
            for (const double x : {0.0, xDim}) {
                for (const double y : {0.0, yDim}) points.push_back(place->Point({x, y, 0.0}));
            }
        } else if (EntityOf(*profile) != "IFCARBITRARYPROFILEDEF" || shape.size() < 3 ||
                   !AddPoints(records, FirstAttribute(records, shape[2]), end, points)) {
            return false;
        }
    }
    return true;
}

// Adds the points of a body item placed in the frame: extruded solids, faceted B-reps and
// bounding boxes; false for an item of another kind.
bool AddItemPoints(const std::map<int, std::string>& records, const std::string& ref,
                   const Frame& frame, std::vector<Vector>& points) {
    const std::string* item = Referenced(records, ref);
    if (item == nullptr) return false;
    const std::string entity = EntityOf(*item);
    const std::vector<std::string> fields = Attributes(*item);
    if (entity == "IFCBOUNDINGBOX" && fields.size() >= 4) {
        const std::optional<Vector> corner = Coordinates(records, fields[0]);
        if (!corner) return false;
        const Vector size{std::atof(fields[1].c_str()), std::atof(fields[2].c_str()),
                          std::atof(fields[3].c_str())};
        for (int k = 0; k < 8; ++k) {
            points.push_back(frame.Point({(*corner)[0] + (k & 1) * size[0],
                                          (*corner)[1] + (k >> 1 & 1) * size[1],
                                          (*corner)[2] + (k >> 2) * size[2]}));
        }
        return true;
    }
    if (entity == "IFCFACETEDBREP" && !fields.empty()) {
        for (const std::string& face : ListMembers(FirstAttribute(records, fields[0]))) {
            for (const std::string& bound : ListMembers(FirstAttribute(records, face))) {
                const std::string loop = FirstAttribute(records, bound);
                if (!AddPoints(records, FirstAttribute(records, loop), frame, points)) return false;
            }
        }
        return true;
    }
    if (entity != "IFCATTDRIVENEXTRUDEDSOLID" || fields.empty()) return false;
    for (const std::string& segment : ListMembers(fields[0])) {
        if (!AddSegmentPoints(records, segment, frame, points)) return false;
    }
    return true;
}

// The points of every axis of a design grid, numbered gridNumber, in its frame.
bool AddGridPoints(const std::map<int, std::string>& records, const std::string& gridNumber,
                   const Frame& frame, std::vector<Vector>& points) {
    for (const auto& [number, axis] : records) {
        if (EntityOf(axis) != "IFCGRIDAXIS") continue;
        const std::vector<std::string> fields = Attributes(axis);
        const std::string* level = fields.size() > 3 ? Referenced(records, fields[1]) : nullptr;
        if (level == nullptr || Attributes(*level).size() < 2 ||
            Attributes(*level)[1] != gridNumber) {
            continue;
        }
        if (!AddPoints(records, FirstAttribute(records, fields[3]), frame, points)) return false;
    }
    return true;
}

}  // namespace

std::optional<std::vector<std::array<double, 3>>> ProductWorldPoints(
    const std::map<int, std::string>& records, const std::string& globalId) {
    const std::optional<double> metres = MetresPerUnit(records);
    const std::string quoted = "('" + globalId + "',";
    const auto product = std::find_if(records.begin(), records.end(), [&](const auto& record) {
        return record.second.find(quoted) != std::string::npos &&
               EntityOf(record.second) != "IFCLOCALPLACEMENT";
    });
    if (!metres || product == records.end()) return std::nullopt;
    const std::string entity = EntityOf(product->second);
    const std::vector<std::string> attributes = Attributes(product->second);
    const std::size_t placeAt = PlacementAttribute(entity);
    const std::optional<Frame> frame = attributes.size() > placeAt
                                           ? PlacementFrame(records, attributes[placeAt], 0)
                                           : std::nullopt;
    if (!frame) return std::nullopt;
    std::vector<Vector> points;
    const std::string shape = attributes.size() > placeAt + 1 ? attributes[placeAt + 1] : "$";
    if (entity == "IFCDESIGNGRID") {
        if (!AddGridPoints(records, "#" + std::to_string(product->first), *frame, points)) {
            return std::nullopt;
        }
    } else if (shape == "$") {
        // A product without a body stands for its frame: its origin and a unit along each axis.
        points = {frame->origin, frame->Point({1.0, 0.0, 0.0}), frame->Point({0.0, 0.0, 1.0})};
    } else {
        const std::string* productShape = Referenced(records, shape);
        const std::vector<std::string> representations =
            productShape == nullptr ? std::vector<std::string>{} : Attributes(*productShape);
        if (representations.size() < 2) return std::nullopt;
        const std::vector<std::string> members = ListMembers(representations[1]);
        for (const std::string& representation : members) {
            const std::string* record = Referenced(records, representation);
            if (record == nullptr) return std::nullopt;
            const std::vector<std::string> fields = Attributes(*record);
            // An outline box beside the body is not the body; a box alone is.
            if (members.size() > 1 && fields.size() > 2 && fields[2] == ".BOUNDINGBOX.") continue;
            for (const std::string& item : ListMembers(fields[0])) {
                if (!AddItemPoints(records, item, *frame, points)) return std::nullopt;
            }
        }
    }
    for (Vector& point : points) {
        for (double& coordinate : point) coordinate *= *metres;
    }
    return points;
}

double PointSetDistance(const std::vector<std::array<double, 3>>& a,
                        const std::vector<std::array<double, 3>>& b) {
    if (a.empty() || b.empty()) return a.empty() && b.empty() ? 0.0 : INFINITY;
    const auto farthest = [](const std::vector<Vector>& from, const std::vector<Vector>& to) {
        double largest = 0.0;
        for (const Vector& p : from) {
            double nearest = INFINITY;
            for (const Vector& q : to) {
                nearest = std::min(nearest, std::hypot(p[0] - q[0], p[1] - q[1], p[2] - q[2]));
            }
            largest = std::max(largest, nearest);
        }
        return largest;
    };
    return std::max(farthest(a, b), farthest(b, a));
}

namespace {

// A canonical record taken apart: "#n=KIND(args);".
struct RecordParts {
    std::string kind;
    std::string args;
};

std::optional<RecordParts> PartsOf(const std::string& record) {
    const std::size_t equals = record.find('=');
    const std::size_t open = record.find('(', equals);
    const std::size_t close = record.rfind(')');
    if (equals == std::string::npos || open == std::string::npos || close == std::string::npos ||
        close < open) {
        return std::nullopt;
    }
    return RecordParts{record.substr(equals + 1, open - equals - 1),
                       record.substr(open + 1, close - open - 1)};
}

int HexDigits(const std::string& text, std::size_t at, std::size_t count) {
    int value = 0;
    for (std::size_t k = 0; k < count && at + k < text.size(); ++k) {
        const char c = text[at + k];
        value = value * 16 +
                (std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : (c & 0x5F) - 'A' + 10);
    }
    return value;
}

// The characters of a quoted STEP string (without its quotes) as code points in text, whichever
// escapes wrote them.
std::string DecodedString(const std::string& raw) {
    std::string out;
    for (std::size_t i = 0; i < raw.size();) {
        if (raw.compare(i, 2, "''") == 0) {
            out += '\'';
            i += 2;
        } else if (raw.compare(i, 2, "\\\\") == 0) {
            out += '\\';
            i += 2;
        } else if (raw.compare(i, 4, "\\X2\\") == 0 || raw.compare(i, 4, "\\X4\\") == 0) {
            const std::size_t width = raw[i + 2] == '2' ? 4 : 8;
            const std::size_t end = raw.find("\\X0\\", i);
            const std::size_t stop = end == std::string::npos ? raw.size() : end;
            for (std::size_t k = i + 4; k + width <= stop; k += width) {
                out += "U+" + std::to_string(HexDigits(raw, k, width)) + ";";
            }
            i = stop + 4;
        } else if (raw.compare(i, 3, "\\X\\") == 0) {
            out += "U+" + std::to_string(HexDigits(raw, i + 3, 2)) + ";";
            i += 5;
        } else if (raw.compare(i, 3, "\\S\\") == 0 && i + 3 < raw.size()) {
            out += "U+" + std::to_string(static_cast<unsigned char>(raw[i + 3]) + 128) + ";";
            i += 4;
        } else {
            const auto c = static_cast<unsigned char>(raw[i]);
            if (c >= 0x80) {
                out += "U+" + std::to_string(c) + ";";
            } else {
                out += raw[i];
            }
            ++i;
        }
    }
    return out;
}

bool IsSpatial(const std::string& kind) {
    return kind == "IFCPROJECT" || kind == "IFCSITE" || kind == "IFCBUILDING" ||
           kind == "IFCBUILDINGSTOREY";
}

// The first attribute when it is a string of exactly 20 characters; empty otherwise.
std::string LeadingGlobalId(const std::string& args) {
    if (args.size() < 22 || args[0] != '\'' || args[21] != '\'') return "";
    const std::string id = args.substr(1, 20);
    return id.find('\'') == std::string::npos ? id : "";
}

class ProductResolver {
public:
    explicit ProductResolver(const std::map<int, std::string>& records) : records_(records) {}

    std::string Resolve(int number, int depth) {
        const auto record = records_.find(number);
        if (record == records_.end() || depth > 40 || onPath_.count(number) != 0) return "?";
        const std::optional<RecordParts> parts = PartsOf(record->second);
        if (!parts) return record->second;
        if (depth > 0 && IsSpatial(parts->kind))
            return parts->kind + ":" + LeadingGlobalId(parts->args);
        const bool ownValuesOnly = parts->kind == "IFCOWNERHISTORY";
        onPath_.insert(number);
        std::string out = parts->kind + "(";
        const std::string& args = parts->args;
        for (std::size_t i = 0; i < args.size();) {
            const char c = args[i];
            if (c == '\'') {
                std::size_t end = i + 1;
                while (end < args.size() &&
                       !(args[end] == '\'' && (end + 1 >= args.size() || args[end + 1] != '\''))) {
                    end += args[end] == '\'' ? 2 : 1;
                }
                out += "'" + DecodedString(args.substr(i + 1, end - i - 1)) + "'";
                i = end + 1;
            } else if (c == '#') {
                std::size_t end = i + 1;
                while (end < args.size() && std::isdigit(static_cast<unsigned char>(args[end]))) {
                    ++end;
                }
                const int referred = std::atoi(args.substr(i + 1, end - i - 1).c_str());
                out += ownValuesOnly ? "#" : "{" + Resolve(referred, depth + 1) + "}";
                i = end;
            } else {
                out += c;
                ++i;
            }
        }
        onPath_.erase(number);
        return out + ")";
    }

private:
    const std::map<int, std::string>& records_;
    std::set<int> onPath_;
};

}  // namespace

std::map<std::string, std::string> ResolvedProducts(const std::map<int, std::string>& records) {
    std::map<std::string, std::string> products;
    ProductResolver resolver(records);
    for (const auto& [number, record] : records) {
        const std::optional<RecordParts> parts = PartsOf(record);
        // The spatial structure is matched with the host's storeys by rules of its own.
        if (!parts || parts->kind.rfind("IFCREL", 0) == 0 || IsSpatial(parts->kind)) continue;
        const std::string id = LeadingGlobalId(parts->args);
        if (!id.empty()) products[id] = resolver.Resolve(number, 0);
    }
    return products;
}

std::string ProductsTouched(const std::map<std::string, std::string>& before,
                            const std::map<std::string, std::string>& after) {
    for (const auto& [id, text] : before) {
        const auto later = after.find(id);
        if (later == after.end() || later->second == text) continue;
        std::size_t at = 0;
        while (at < text.size() && at < later->second.size() && text[at] == later->second[at]) {
            ++at;
        }
        const std::size_t from = at > 40 ? at - 40 : 0;
        return "product " + id + " touched: ..." + text.substr(from, 120) + " -> ..." +
               later->second.substr(from, 120);
    }
    return "";
}

std::vector<std::string> RecordAttributes(const std::string& record) { return Attributes(record); }

std::string RecordEntity(const std::string& record) { return EntityOf(record); }

std::pair<double, double> ExtentAlong(const std::vector<std::array<double, 3>>& points,
                                      const double* direction) {
    std::pair<double, double> extent{1e300, -1e300};
    for (const std::array<double, 3>& point : points) {
        const double along =
            point[0] * direction[0] + point[1] * direction[1] + point[2] * direction[2];
        extent = {std::min(extent.first, along), std::max(extent.second, along)};
    }
    return extent;
}

namespace {

// The number ("#12") of the record that holds this GlobalId first, "" when none does.
std::string RecordHolding(const std::map<int, std::string>& records, const std::string& globalId) {
    const std::string quoted = "('" + globalId + "',";
    for (const auto& [number, record] : records) {
        if (record.find(quoted) != std::string::npos) return "#" + std::to_string(number);
    }
    return "";
}

// The GlobalId of the record a reference ("#12") names, "" when it names none.
std::string GlobalIdOf(const std::map<int, std::string>& records, const std::string& reference) {
    if (reference.size() < 2 || reference[0] != '#') return "";
    const auto found = records.find(std::atoi(reference.c_str() + 1));
    if (found == records.end()) return "";
    const std::vector<std::string> fields = RecordAttributes(found->second);
    if (fields.empty() || fields[0].size() < 2) return "";
    return fields[0].substr(1, fields[0].size() - 2);
}

}  // namespace

std::string FilledOpening(const std::map<int, std::string>& records, const std::string& leaf) {
    const std::string leafNumber = RecordHolding(records, leaf);
    if (leafNumber.empty()) return "";
    for (const auto& [number, record] : records) {
        if (RecordEntity(record) != "IFCRELFILLSELEMENT") continue;
        const std::vector<std::string> fields = RecordAttributes(record);
        if (fields.size() >= 7 && fields[6] == leafNumber) return GlobalIdOf(records, fields[5]);
    }
    return "";
}

std::vector<std::string> VoidingOpenings(const std::map<int, std::string>& records,
                                         const std::string& product) {
    std::vector<std::string> openings;
    const std::string productNumber = RecordHolding(records, product);
    if (productNumber.empty()) return openings;
    for (const auto& [number, record] : records) {
        if (RecordEntity(record) != "IFCRELVOIDSELEMENT") continue;
        const std::vector<std::string> fields = RecordAttributes(record);
        if (fields.size() >= 7 && fields[5] == productNumber) {
            openings.push_back(GlobalIdOf(records, fields[6]));
        }
    }
    return openings;
}
