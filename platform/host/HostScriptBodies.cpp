// HostScriptBodies: the VERT, EDGE, PGON and BODY statements of a 3D script read into bodies.
#include "platform/host/HostScriptBodies.h"

#include <cctype>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

// A script as a run of names and numbers; blanks, punctuation and comments fall away.
class ScriptTokens {
public:
    explicit ScriptTokens(std::string_view text) : text_(text) {}

    // Moves to the next name or number (or stays on a held one); false at the end of the text.
    bool Next() {
        if (held_) {
            held_ = false;
            return true;
        }
        while (pos_ < text_.size()) {
            const char c = text_[pos_];
            if (c == '!') {
                while (pos_ < text_.size() && text_[pos_] != '\n') ++pos_;
            } else if (std::isalpha(static_cast<unsigned char>(c)) != 0) {
                ReadName();
                return true;
            } else if (IsNumberStart(c) && ReadNumber()) {
                return true;
            } else {
                ++pos_;
            }
        }
        return false;
    }

    // The next call of Next stays on this token.
    void Hold() { held_ = true; }
    bool IsName() const { return isName_; }
    const std::string& Name() const { return name_; }
    double Number() const { return number_; }

private:
    static bool IsNumberStart(char c) {
        return std::isdigit(static_cast<unsigned char>(c)) != 0 || c == '-' || c == '.';
    }

    void ReadName() {
        name_.clear();
        while (pos_ < text_.size() &&
               (std::isalnum(static_cast<unsigned char>(text_[pos_])) != 0 || text_[pos_] == '_')) {
            name_ += static_cast<char>(std::toupper(static_cast<unsigned char>(text_[pos_++])));
        }
        isName_ = true;
    }

    bool ReadNumber() {
        const char* first = text_.data() + pos_;
        const char* last = text_.data() + text_.size();
        const auto [end, error] = std::from_chars(first, last, number_);
        if (error != std::errc() || end == first) return false;
        pos_ += static_cast<std::size_t>(end - first);
        isName_ = false;
        return true;
    }

    std::string_view text_;
    std::size_t pos_ = 0;
    bool isName_ = false;
    bool held_ = false;
    std::string name_;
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

}  // namespace

std::vector<HostModelBody> ReadScriptBodies(std::string_view script) {
    std::vector<HostModelBody> bodies;
    HostModelBody body;
    ScriptTokens tokens(script);
    std::vector<double> values;
    while (tokens.Next()) {
        if (!tokens.IsName()) continue;
        const std::string& name = tokens.Name();
        if (name == "VERT" && ReadNumbers(tokens, 3, values)) {
            body.vertices.push_back({values[0], values[1], values[2]});
        } else if (name == "EDGE" && ReadNumbers(tokens, 5, values)) {
            body.edges.push_back({ToInt(values[0]), ToInt(values[1]), 0, 0});
        } else if (name == "PGON") {
            ReadPolygon(tokens, values, body);
        } else if (name == "BODY" && ReadNumbers(tokens, 1, values)) {
            FinishBody(body, bodies);
        }
    }
    return bodies;
}
