// HostPrismBody: a prism made polygon by polygon, its edges shared between neighbouring faces.
#include "platform/host/HostPrismBody.h"

#include <cstdint>
#include <map>
#include <utility>

namespace {

// A body made polygon by polygon: an edge that a later polygon runs backwards is shared.
class LoopBody {
public:
    void AddVertex(const HostModelVertex& vertex) { body_.vertices.push_back(vertex); }

    void AddPolygon(const std::vector<std::int32_t>& loop) {
        const auto p = static_cast<std::int32_t>(body_.polygons.size() + 1);
        HostModelPolygon polygon;
        polygon.firstEdge = static_cast<std::uint32_t>(body_.polygonEdges.size() + 1);
        polygon.material = 1;
        for (std::size_t i = 0; i < loop.size(); ++i) {
            const std::int32_t a = loop[i];
            const std::int32_t b = loop[(i + 1) % loop.size()];
            const auto reverse = open_.find({b, a});
            if (reverse != open_.end()) {
                body_.edges[static_cast<std::size_t>(reverse->second - 1)].polygon2 = p;
                body_.polygonEdges.push_back(-reverse->second);
                open_.erase(reverse);
                continue;
            }
            body_.edges.push_back({a, b, p, 0});
            const auto e = static_cast<std::int32_t>(body_.edges.size());
            open_[{a, b}] = e;
            body_.polygonEdges.push_back(e);
        }
        polygon.lastEdge = static_cast<std::uint32_t>(body_.polygonEdges.size());
        body_.polygons.push_back(polygon);
    }

    HostModelBody Finish() {
        body_.material = 1;
        body_.polygonCount = static_cast<std::int32_t>(body_.polygons.size());
        body_.edgeCount = static_cast<std::int32_t>(body_.edges.size());
        body_.vertexCount = static_cast<std::int32_t>(body_.vertices.size());
        return std::move(body_);
    }

private:
    HostModelBody body_;
    // Edges run by one polygon only so far, by their directed vertex pair.
    std::map<std::pair<std::int32_t, std::int32_t>, std::int32_t> open_;
};

}  // namespace

HostModelBody BuildPrismBody(const std::vector<HostModelVertex>& bottom,
                             const std::vector<HostModelVertex>& top) {
    LoopBody body;
    for (const HostModelVertex& vertex : bottom) body.AddVertex(vertex);
    for (const HostModelVertex& vertex : top) body.AddVertex(vertex);
    const auto m = static_cast<std::int32_t>(bottom.size());
    std::vector<std::int32_t> loop;
    for (std::int32_t i = m; i >= 1; --i) loop.push_back(i);
    body.AddPolygon(loop);
    loop.clear();
    for (std::int32_t i = 1; i <= m; ++i) loop.push_back(m + i);
    body.AddPolygon(loop);
    for (std::int32_t i = 1; i <= m; ++i) {
        const std::int32_t next = i % m + 1;
        body.AddPolygon({i, next, m + next, m + i});
    }
    return body.Finish();
}

HostModelBody BuildLoopBody(const std::vector<HostModelVertex>& vertices,
                            const std::vector<std::vector<std::int32_t>>& loops) {
    LoopBody body;
    for (const HostModelVertex& vertex : vertices) body.AddVertex(vertex);
    for (const std::vector<std::int32_t>& loop : loops) body.AddPolygon(loop);
    return body.Finish();
}
