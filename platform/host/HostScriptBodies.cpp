// HostScriptBodies: the VERT, EDGE, PGON and BODY statements of a 3D script read into bodies,
// and the bodies of its BRICK and EXTRUDE statements, in the frame of its transformations.
#include "platform/host/HostScriptBodies.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string_view>

#include "platform/host/HostPrismBody.h"

namespace {

// What a character of a script starts or continues: letters start names, digits, minus and
// point start numbers, '!' starts a comment; anything else falls away.
enum CharKind : std::uint8_t {
    kBlank = 0,
    kLetter = 1,
    kDigit = 2,
    kSign = 4,  // minus and point
    kUnderscore = 8,
    kComment = 16,
};

// Scripts are ASCII: the kinds need no locale.
constexpr std::array<std::uint8_t, 256> MakeCharKinds() {
    std::array<std::uint8_t, 256> kinds{};
    for (int c = 'a'; c <= 'z'; ++c) kinds[static_cast<std::size_t>(c)] = kLetter;
    for (int c = 'A'; c <= 'Z'; ++c) kinds[static_cast<std::size_t>(c)] = kLetter;
    for (int c = '0'; c <= '9'; ++c) kinds[static_cast<std::size_t>(c)] = kDigit;
    kinds['-'] = kSign;
    kinds['.'] = kSign;
    kinds['_'] = kUnderscore;
    kinds['!'] = kComment;
    return kinds;
}

constexpr std::array<std::uint8_t, 256> kCharKinds = MakeCharKinds();

std::uint8_t KindOf(char c) { return kCharKinds[static_cast<unsigned char>(c)]; }

// A script as a run of names and numbers; blanks, punctuation and comments fall away.
class ScriptTokens {
public:
    explicit ScriptTokens(std::string_view text)
        : at_(text.data()), end_(text.data() + text.size()) {}

    // Moves to the next name or number (or stays on a held one); false at the end of the text.
    bool Next() {
        if (held_) {
            held_ = false;
            return true;
        }
        while (at_ != end_) {
            const std::uint8_t kind = KindOf(*at_);
            if (kind == kBlank) {
                ++at_;
            } else if (kind == kLetter) {
                ReadName();
                return true;
            } else if (kind & (kDigit | kSign)) {
                if (ReadNumber()) return true;
                ++at_;
            } else if (kind == kComment) {
                const void* line = std::memchr(at_, '\n', static_cast<std::size_t>(end_ - at_));
                at_ = line != nullptr ? static_cast<const char*>(line) : end_;
            } else {
                ++at_;
            }
        }
        return false;
    }

    // The next call of Next stays on this token.
    void Hold() { held_ = true; }
    bool IsName() const { return isName_; }
    // True when the name is the keyword, given in capitals, in any case.
    bool IsName(std::string_view keyword) const {
        if (!isName_ || name_.size() != keyword.size()) return false;
        for (std::size_t k = 0; k < keyword.size(); ++k) {
            const char c = name_[k];
            if ((c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c) != keyword[k]) {
                return false;
            }
        }
        return true;
    }
    double Number() const { return number_; }

private:
    // The digits from at on added to digits; null when they pass 2^53 (no overflow before that
    // check).
    static const char* ReadDigits(const char* at, const char* last, std::uint64_t& digits) {
        static constexpr std::uint64_t kExactLimit = std::uint64_t{1} << 53;
        for (; at != last && static_cast<unsigned char>(*at - '0') < 10; ++at) {
            if (digits > kExactLimit) return nullptr;
            digits = digits * 10 + static_cast<std::uint64_t>(*at - '0');
        }
        return at;
    }

    // The plain decimals scripts are written in ("-0.750000000000000"): an optional minus, digits
    // with at most one point and no exponent, whose digits make an integer of at most 2^53 and
    // that has at most 22 digits after the point. Both that integer and the power of ten are then
    // exact doubles, so that their quotient is the correctly rounded value, the one a full
    // conversion gives. Answers the end of the number, or null for any other form.
    static const char* ReadPlainDecimal(const char* first, const char* last, double& value) {
        static constexpr std::uint64_t kExactLimit = std::uint64_t{1} << 53;
        static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                             1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                             1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
        const char* at = first;
        const bool negative = at != last && *at == '-';
        if (negative) ++at;
        std::uint64_t digits = 0;
        const char* const whole = at;
        at = ReadDigits(at, last, digits);
        if (at == nullptr) return nullptr;
        std::size_t count = static_cast<std::size_t>(at - whole);
        std::size_t decimals = 0;
        if (at != last && *at == '.') {
            const char* const fraction = ++at;
            at = ReadDigits(at, last, digits);
            if (at == nullptr) return nullptr;
            decimals = static_cast<std::size_t>(at - fraction);
            count += decimals;
        }
        if (count == 0 || digits > kExactLimit || decimals >= std::size(kPowers)) return nullptr;
        if (at != last && (*at == 'e' || *at == 'E')) return nullptr;
        const double magnitude = static_cast<double>(digits) / kPowers[decimals];
        value = negative ? -magnitude : magnitude;
        return at;
    }

    void ReadName() {
        const char* last = at_;
        while (last != end_ && (KindOf(*last) & (kLetter | kDigit | kUnderscore)) != 0) ++last;
        name_ = std::string_view(at_, static_cast<std::size_t>(last - at_));
        at_ = last;
        isName_ = true;
    }

    bool ReadNumber() {
        if (const char* end = ReadPlainDecimal(at_, end_, number_); end != nullptr) {
            at_ = end;
            isName_ = false;
            return true;
        }
        const auto [end, error] = std::from_chars(at_, end_, number_);
        if (error != std::errc() || end == at_) return false;
        at_ = end;
        isName_ = false;
        return true;
    }

    const char* at_;
    const char* end_;
    bool isName_ = false;
    bool held_ = false;
    std::string_view name_;
    double number_ = 0.0;
};

// Reads the statement's numbers into values; false when a name (left for the next statement)
// or the end comes first.
bool ReadNumbers(ScriptTokens& tokens, std::size_t count, std::vector<double>& values) {
    values.clear();
    while (values.size() < count) {
        if (!tokens.Next()) return false;
        if (tokens.IsName()) {
            tokens.Hold();
            return false;
        }
        values.push_back(tokens.Number());
    }
    return true;
}

std::int32_t ToInt(double value) {
    return value >= -2e9 && value <= 2e9 ? static_cast<std::int32_t>(value) : 0;
}

// The sides of every edge, from the signs with which the polygons list it.
void SetEdgeSides(HostModelBody& body) {
    for (std::size_t p = 0; p < body.polygons.size(); ++p) {
        const HostModelPolygon& polygon = body.polygons[p];
        for (std::uint32_t k = polygon.firstEdge; k <= polygon.lastEdge && k >= 1; ++k) {
            const std::int32_t item = body.polygonEdges[k - 1];
            const std::int64_t e = std::llabs(static_cast<std::int64_t>(item));
            if (e < 1 || e > static_cast<std::int64_t>(body.edges.size())) continue;
            HostModelEdge& edge = body.edges[static_cast<std::size_t>(e - 1)];
            std::int32_t& side = item > 0 ? edge.polygon1 : edge.polygon2;
            if (side == 0) side = static_cast<std::int32_t>(p + 1);
        }
    }
}

void FinishBody(HostModelBody& body, std::vector<HostModelBody>& bodies) {
    SetEdgeSides(body);
    body.material = 1;
    body.polygonCount = static_cast<std::int32_t>(body.polygons.size());
    body.edgeCount = static_cast<std::int32_t>(body.edges.size());
    body.vertexCount = static_cast<std::int32_t>(body.vertices.size());
    bodies.push_back(std::move(body));
    body = HostModelBody{};
}

// PGON n, normal, status, then n edge numbers.
void ReadPolygon(ScriptTokens& tokens, std::vector<double>& values, HostModelBody& body) {
    if (!ReadNumbers(tokens, 3, values)) return;
    const std::int32_t n = ToInt(values[0]);
    if (n < 1 || !ReadNumbers(tokens, static_cast<std::size_t>(n), values)) return;
    HostModelPolygon polygon;
    polygon.firstEdge = static_cast<std::uint32_t>(body.polygonEdges.size() + 1);
    for (double item : values) body.polygonEdges.push_back(ToInt(item));
    polygon.lastEdge = static_cast<std::uint32_t>(body.polygonEdges.size());
    polygon.material = 1;
    body.polygons.push_back(polygon);
}

// A 3x4 matrix row by row; the fourth column is the shift.
using Frame = std::array<double, 12>;

constexpr Frame kIdentity = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0};

// The frames that the transformation statements set up, each in the frame before it.
class FrameStack {
public:
    const Frame& Current() const { return frames_.empty() ? kIdentity : frames_.back(); }

    // Takes the next frame given in the current one.
    void Push(const Frame& local) {
        const Frame& m = Current();
        Frame product{};
        for (int r = 0; r < 3; ++r) {
            for (int c = 0; c < 4; ++c) {
                double sum = c == 3 ? m[r * 4 + 3] : 0.0;
                for (int k = 0; k < 3; ++k) sum += m[r * 4 + k] * local[k * 4 + c];
                product[r * 4 + c] = sum;
            }
        }
        frames_.push_back(product);
    }

    void Shift(int axis, double distance) {
        Frame shift = kIdentity;
        shift[axis * 4 + 3] = distance;
        Push(shift);
    }

    // Drops the last count frames; a negative count drops them all.
    void Drop(std::int64_t count) {
        while (!frames_.empty() && count-- != 0) frames_.pop_back();
    }

    HostModelVertex Place(double x, double y, double z) const {
        const Frame& m = Current();
        return {m[0] * x + m[1] * y + m[2] * z + m[3], m[4] * x + m[5] * y + m[6] * z + m[7],
                m[8] * x + m[9] * y + m[10] * z + m[11]};
    }

    // The determinant of the current frame's turn: negative when it mirrors.
    double Determinant() const {
        const Frame& m = Current();
        return m[0] * (m[5] * m[10] - m[6] * m[9]) - m[1] * (m[4] * m[10] - m[6] * m[8]) +
               m[2] * (m[4] * m[9] - m[5] * m[8]);
    }

private:
    std::vector<Frame> frames_;
};

// DEL n drops n frames, DEL TOP all of them.
void ReadDel(ScriptTokens& tokens, FrameStack& frames) {
    if (!tokens.Next()) return;
    if (!tokens.IsName()) {
        frames.Drop(std::max<std::int64_t>(ToInt(tokens.Number()), 0));
    } else if (tokens.IsName("TOP")) {
        frames.Drop(-1);
    } else {
        tokens.Hold();
    }
}

struct PlanCorner {
    double x = 0.0;
    double y = 0.0;
};

// Below this the prism has no volume and gives no body.
constexpr double kLeastVolume = 1e-12;

// The prism over the plan outline (closing point left out) along the extrusion vector, placed in
// the current frame; no body when it has no volume.
void AddPrism(const std::vector<PlanCorner>& outline, const double (&vector)[3],
              const FrameStack& frames, std::vector<HostModelBody>& bodies) {
    const std::size_t n = outline.size();
    if (n < 3) return;
    double area = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        const PlanCorner& a = outline[i];
        const PlanCorner& b = outline[(i + 1) % n];
        area += a.x * b.y - b.x * a.y;
    }
    const double volume = area * 0.5 * vector[2] * frames.Determinant();
    if (!(std::fabs(volume) > kLeastVolume)) return;
    std::vector<HostModelVertex> bottom;
    std::vector<HostModelVertex> top;
    for (std::size_t k = 0; k < n; ++k) {
        // The bottom runs counterclockwise seen from the top once placed.
        const PlanCorner& p = outline[volume < 0.0 ? n - 1 - k : k];
        bottom.push_back(frames.Place(p.x, p.y, 0.0));
        top.push_back(frames.Place(p.x + vector[0], p.y + vector[1], vector[2]));
    }
    bodies.push_back(BuildPrismBody(bottom, top));
}

// BRICK a, b, c: the box from the origin to (a, b, c).
void ReadBrick(ScriptTokens& tokens, std::vector<double>& values, const FrameStack& frames,
               std::vector<HostModelBody>& bodies) {
    if (!ReadNumbers(tokens, 3, values)) return;
    const double a = values[0], b = values[1];
    const double rise[3] = {0.0, 0.0, values[2]};
    AddPrism({{0.0, 0.0}, {a, 0.0}, {a, b}, {0.0, b}}, rise, frames, bodies);
}

// The face bits of an extrusion's mask: base, top and sides.
constexpr std::int32_t kClosedMask = 1 | 2 | 4;
// Statuses from here on define arcs instead of plain corners.
constexpr double kFirstArcStatus = 800.0;

// EXTRUDE n, dx, dy, dz, mask, then n rows x, y, status.
void ReadExtrude(ScriptTokens& tokens, std::vector<double>& values, const FrameStack& frames,
                 std::vector<HostModelBody>& bodies) {
    if (!ReadNumbers(tokens, 5, values)) return;
    const std::int32_t n = ToInt(values[0]);
    const double vector[3] = {values[1], values[2], values[3]};
    const bool closed = (ToInt(values[4]) & kClosedMask) == kClosedMask;
    if (n < 1 || !ReadNumbers(tokens, static_cast<std::size_t>(n) * 3, values)) return;
    std::vector<PlanCorner> outline;
    for (std::size_t k = 0; k < values.size(); k += 3) {
        const double status = values[k + 2];
        if (status < 0.0 || status >= kFirstArcStatus) return;
        const PlanCorner corner{values[k], values[k + 1]};
        if (!outline.empty() && corner.x == outline.back().x && corner.y == outline.back().y) {
            continue;
        }
        outline.push_back(corner);
    }
    while (outline.size() > 1 && outline.back().x == outline.front().x &&
           outline.back().y == outline.front().y) {
        outline.pop_back();
    }
    if (closed) AddPrism(outline, vector, frames, bodies);
}

// The axis of an ADDX, ADDY or ADDZ statement (0 to 2), or -1 for any other name.
int ShiftAxis(const ScriptTokens& tokens) {
    if (tokens.IsName("ADDX")) return 0;
    if (tokens.IsName("ADDY")) return 1;
    if (tokens.IsName("ADDZ")) return 2;
    return -1;
}

}  // namespace

std::vector<HostModelBody> ReadScriptBodies(std::string_view script) {
    std::vector<HostModelBody> bodies;
    HostModelBody body;
    FrameStack frames;
    ScriptTokens tokens(script);
    std::vector<double> values;
    while (tokens.Next()) {
        if (!tokens.IsName()) continue;
        if (tokens.IsName("VERT")) {
            if (ReadNumbers(tokens, 3, values)) {
                body.vertices.push_back(frames.Place(values[0], values[1], values[2]));
            }
        } else if (tokens.IsName("EDGE")) {
            if (ReadNumbers(tokens, 5, values)) {
                body.edges.push_back({ToInt(values[0]), ToInt(values[1]), 0, 0});
            }
        } else if (tokens.IsName("PGON")) {
            ReadPolygon(tokens, values, body);
        } else if (tokens.IsName("BODY")) {
            if (ReadNumbers(tokens, 1, values)) FinishBody(body, bodies);
        } else if (tokens.IsName("BRICK")) {
            ReadBrick(tokens, values, frames, bodies);
        } else if (tokens.IsName("EXTRUDE")) {
            ReadExtrude(tokens, values, frames, bodies);
        } else if (tokens.IsName("XFORM")) {
            if (ReadNumbers(tokens, 12, values)) {
                Frame local{};
                std::copy(values.begin(), values.end(), local.begin());
                frames.Push(local);
            }
        } else if (const int axis = ShiftAxis(tokens); axis >= 0) {
            if (ReadNumbers(tokens, 1, values)) frames.Shift(axis, values[0]);
        } else if (tokens.IsName("DEL")) {
            ReadDel(tokens, frames);
        }
    }
    return bodies;
}
