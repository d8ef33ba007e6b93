// Tests of the B-rep read from extruded solids over polygonal profiles: each segment a faceted
// prism, closed, its faces turned outward.
#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <vector>

#include "tests/brep/BrepTestSupport.h"

namespace {

using Ints = std::vector<std::int32_t>;
using Points = std::vector<P3Vector>;

// The loops of one solid's faces, as vertex indices.
using Solid = std::vector<Ints>;

std::vector<Solid> SolidsOf(const CManSolBRep& brep) {
    std::vector<Solid> solids(1);
    Ints loop;
    for (std::int32_t entry : Entries(brep.faceStream)) {
        if (entry >= 0) {
            loop.push_back(entry);
        } else if (entry == -2) {
            solids.back().push_back(loop);
            loop.clear();
        } else if (entry == -3) {
            solids.emplace_back();
        }
    }
    solids.pop_back();
    return solids;
}

// Newell's normal of the loop, not normalised.
P3Vector LoopNormal(const CManSolBRep& brep, const Ints& loop) {
    P3Vector n;
    for (std::size_t k = 0; k < loop.size(); ++k) {
        const P3Vector& a = brep.vertices.GetAt(loop[k]);
        const P3Vector& b = brep.vertices.GetAt(loop[(k + 1) % loop.size()]);
        n = n + P3Vector((a.y - b.y) * (a.z + b.z), (a.z - b.z) * (a.x + b.x),
                         (a.x - b.x) * (a.y + b.y));
    }
    return n;
}

P3Vector Centre(const CManSolBRep& brep, const Ints& indices) {
    P3Vector sum;
    for (std::int32_t i : indices) sum = sum + brep.vertices.GetAt(i);
    return sum * (1.0 / static_cast<double>(indices.size()));
}

// Every edge of the solid is run once each way, and every face looks away from the solid's
// centre (the prisms here are convex, or nearly so about their centre).
void ExpectClosedAndOutward(const CManSolBRep& brep, const Solid& solid) {
    std::map<std::pair<std::int32_t, std::int32_t>, int> edges;
    Ints all;
    for (const Ints& loop : solid) {
        for (std::size_t k = 0; k < loop.size(); ++k) {
            ++edges[{loop[k], loop[(k + 1) % loop.size()]}];
            all.push_back(loop[k]);
        }
    }
    for (const auto& [edge, count] : edges) {
        EXPECT_EQ(count, 1) << edge.first << "-" << edge.second;
        EXPECT_EQ(edges.count({edge.second, edge.first}), 1u) << edge.first << "-" << edge.second;
    }
    const P3Vector centre = Centre(brep, all);
    for (const Ints& loop : solid) {
        EXPECT_GT(Dot(LoopNormal(brep, loop), Centre(brep, loop) - centre), 0.0);
    }
}

struct PrismCase {
    std::uint32_t product;
    double scale;
    // Per solid: its profile's corner count and its corners, in any order.
    std::vector<std::pair<std::size_t, Points>> solids;
};

Points Ring(const Points& plan, double z0, double z1) {
    Points corners;
    for (double z : {z0, z1}) {
        for (const P3Vector& p : plan) corners.push_back({p.x, p.y, z});
    }
    return corners;
}

const Points kRectangle = {{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {0, 1, 0}};
const Points kCutCorner = {{0, 0, 0}, {1, 0, 0}, {1, 0.5, 0}, {0.5, 1, 0}, {0, 1, 0}};

}  // namespace

TEST(BrepFromExtrusionTest, ReadsEachSegmentAsAClosedOutwardPrism) {
    FixtureModel model("extruded-prisms.ifc", "brep");
    ASSERT_TRUE(model.Started());
    const PrismCase cases[] = {
        {25, 1.0, {{4, Ring(kRectangle, 0, 3)}}},
        // Moved to (1, 2, 0.5) and turned a quarter: (a, b) lies at (1 - b, 2 + a).
        {42, 1.0,
         {{5, Ring({{1, 2, 0}, {1, 3, 0}, {0.5, 3, 0}, {0, 2.5, 0}, {0, 2, 0}}, 0.5, 1.0)}}},
        // Drawn clockwise along an axis pointing down: (a, b, z) lies at (a, -b, -z).
        {52, 1.0,
         {{5, Ring({{0, 0, 0}, {1, 0, 0}, {1, -0.5, 0}, {0.5, -1, 0}, {0, -1, 0}}, 0, -2)}}},
        // The profile's frame at (0.5, 0.5) turned a quarter, swept 1.5 down.
        {63, 1.0,
         {{4, Ring({{0.5, 0.5, 0}, {0.5, 2.5, 0}, {-0.5, 2.5, 0}, {-0.5, 0.5, 0}}, 0, -1.5)}}},
        // In millimetres.
        {72, 1000.0,
         {{4, Ring({{0.1, 0.2, 0}, {0.5, 0.2, 0}, {0.5, 0.5, 0}, {0.1, 0.5, 0}}, 0, 0.75)}}},
        // Stacked: the second segment starts at its Position, where the first ends, and is not
        // raised again by the first one's depth.
        {80, 1.0, {{4, Ring(kRectangle, 0, 1)}, {5, Ring(kCutCorner, 1, 3)}}},
    };
    for (const PrismCase& c : cases) {
        SCOPED_TRACE(c.product);
        CManSolBRep brep(model.Get<IFC_Hnd>(c.product), c.scale, 0,
                         BrepItems::kFacetedOrExtruded);
        EXPECT_TRUE(brep.valid);
        const std::vector<Solid> solids = SolidsOf(brep);
        ASSERT_EQ(solids.size(), c.solids.size());
        EXPECT_EQ(brep.solidEnds.Count(), static_cast<std::int32_t>(c.solids.size()));
        std::size_t corners = 0;
        for (std::size_t s = 0; s < solids.size(); ++s) {
            SCOPED_TRACE(s);
            const auto& [n, expected] = c.solids[s];
            ASSERT_EQ(solids[s].size(), n + 2);
            EXPECT_EQ(solids[s][0].size(), n);
            EXPECT_EQ(solids[s][1].size(), n);
            for (std::size_t f = 2; f < solids[s].size(); ++f) EXPECT_EQ(solids[s][f].size(), 4u);
            ExpectClosedAndOutward(brep, solids[s]);
            for (const P3Vector& corner : expected) {
                bool found = false;
                for (const Ints& loop : solids[s]) {
                    for (std::int32_t v : loop) {
                        found = found || (brep.vertices.GetAt(v) - corner).Length() < 1e-12;
                    }
                }
                EXPECT_TRUE(found) << corner.x << ", " << corner.y << ", " << corner.z;
            }
            corners += expected.size();
        }
        // Stacked solids share the corners where they meet: (0, 0, 1) and (0, 1, 1).
        const std::size_t shared = c.solids.size() > 1 ? 2 : 0;
        EXPECT_EQ(static_cast<std::size_t>(brep.vertices.Count()), corners - shared);
        EXPECT_EQ(brep.faceStarts.Count(), static_cast<std::int32_t>(
                                               corners / 2 + 2 * c.solids.size()));
    }
    EXPECT_EQ(model.NewReportLines(), std::vector<std::string>{});
}

TEST(BrepFromExtrusionTest, WritesThePrismBottomTopThenSides) {
    FixtureModel model("extruded-prisms.ifc", "brep");
    ASSERT_TRUE(model.Started());
    CManSolBRep brep(model.Get<IFC_Hnd>(25), 1.0, 0, BrepItems::kFacetedOrExtruded);
    // Bottom and top corner k are vertices 2k and 2k + 1.
    EXPECT_EQ(Entries(brep.faceStream),
              (Ints{6, 4, 2, 0, -2, 1, 3, 5, 7, -2, 0, 2, 3, 1, -2, 2, 4, 5, 3, -2,
                    4, 6, 7, 5, -2, 6, 0, 1, 7, -2, -3}));
    EXPECT_EQ(Entries(brep.faceStarts), (Ints{0, 5, 10, 15, 20, 25}));
    EXPECT_EQ(Entries(brep.solidEnds), (Ints{30}));
    ExpectVector(brep.boxMin, {0, 0, 0}, 0.0);
    ExpectVector(brep.boxMax, {2, 1, 3}, 0.0);
}

TEST(BrepFromExtrusionTest, ReadsNothingOfASolidItCannotReadWhole) {
    FixtureModel model("extruded-prisms.ifc", "brep");
    ASSERT_TRUE(model.Started());
    // A circle, a tapered segment, no depth, and a rectangle stacked under a circle.
    for (std::uint32_t product : {101u, 102u, 103u, 104u}) {
        SCOPED_TRACE(product);
        CManSolBRep brep(model.Get<IFC_Hnd>(product), 1.0, 0, BrepItems::kFacetedOrExtruded);
        EXPECT_FALSE(brep.valid);
        EXPECT_EQ(brep.vertices.Count(), 0);
        EXPECT_EQ(brep.faceStream.Count(), 0);
    }
    // Unless asked, the reader takes faceted B-reps and boxes only.
    CManSolBRep faceted(model.Get<IFC_Hnd>(25), 1.0, 0);
    EXPECT_EQ(faceted.vertices.Count(), 0);
    EXPECT_EQ(model.NewReportLines(), std::vector<std::string>{});
}
