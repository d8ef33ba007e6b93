// Tests of the bodies read from a library part's 3D script.
#include <gtest/gtest.h>

#include <charconv>
#include <cstring>
#include <string>
#include <vector>

#include "platform/host/HostScriptBodies.h"

namespace {

// A tetrahedron after a wall-hole block, and a second body with statements cut short.
constexpr const char* kScript =
    "\n!\n! 3D SCRIPT\n! DocName:IFCDOOR_WALLHOLE\n\n!\n! begin of WALLHOLE\n!\n"
    "\nADDX -0.500000000000000\n"
    "\nWALLHOLE 4, 1,\n  0.0, 0.0, 0,\n  1.0, 0.0, 0,\n  1.0, 2.0, 0,\n  0.0, 2.0, 0,"
    "\n  0.0, 0.0, 1.0\n\nDEL 1\n"
    "VERT 0.000000000000000, 0.000000000000000, 0.000000000000000    !#1\n"
    "VERT 1.000000000000000, 0.000000000000000, 0.000000000000000    !#2\n"
    "VERT 0.000000000000000, 1.000000000000000, 0.000000000000000    !#3\n"
    "VERT 0.000000000000000, 0.000000000000000, 1.000000000000000    !#4\n"
    "VECT 0.000000000000000, 0.000000000000000, -1.000000000000000    !#1\n"
    "EDGE 1, 2, 2, 1, 0    !#1\nEDGE 2, 3, 4, 1, 0    !#2\nEDGE 3, 1, 3, 1, 0    !#3\n"
    "EDGE 1, 4, 3, 2, 0    !#4\nEDGE 2, 4, 2, 4, 0    !#5\nEDGE 3, 4, 4, 3, 0    !#6\n"
    "PGON 3, 1, -1, -3, -2, -1    !#1\nPGON 3, 0, -1, 1, 5, -4    !#2\n"
    "PGON 3, 0, -1, 4, -6, 3    !#3\nPGON 3, 0, -1, 2, 6, -5    !#4\n"
    "BODY 1    !#1\n\nDEL TOP\n"
    "VERT 5, 5, 5\nVERT 6, 5, 5\nVERT 6, 6, 5\n"
    "EDGE 1, 2, -1, -1, 0\nEDGE 2, 3, -1, -1, 0\nEDGE 3, 1, -1, -1, 0\nEDGE 1, 1\n"
    "PGON 4, 0, -1, 1, 2,\n            0, 3    !#1\nPGON 3, 0, -1, 1\nBODY -1\n"
    "HOTSPOT2 0.0,0.0\nVERT 9, 9, 9\n";

}  // namespace

TEST(HostScriptBodiesTest, ReadsEachBodyAndPassesOverOtherStatements) {
    const std::vector<HostModelBody> bodies = ReadScriptBodies(kScript);
    ASSERT_EQ(bodies.size(), 2u);

    const HostModelBody& tetra = bodies[0];
    EXPECT_EQ(tetra.vertexCount, 4);
    EXPECT_EQ(tetra.edgeCount, 6);
    EXPECT_EQ(tetra.polygonCount, 4);
    EXPECT_EQ(tetra.material, 1);
    EXPECT_EQ(tetra.vertices[3].z, 1.0);
    EXPECT_EQ(tetra.polygonEdges,
              (std::vector<std::int32_t>{-3, -2, -1, 1, 5, -4, 4, -6, 3, 2, 6, -5}));
    EXPECT_EQ(tetra.polygons[2].firstEdge, 7u);
    EXPECT_EQ(tetra.polygons[2].lastEdge, 9u);
    EXPECT_EQ(tetra.polygons[2].material, 1);
    // The sides follow the signs in the polygons, whatever the EDGE statements name.
    const std::int32_t sides[6][2] = {{2, 1}, {4, 1}, {3, 1}, {3, 2}, {2, 4}, {4, 3}};
    for (int e = 0; e < 6; ++e) {
        SCOPED_TRACE(e + 1);
        EXPECT_EQ(tetra.edges[e].polygon1, sides[e][0]);
        EXPECT_EQ(tetra.edges[e].polygon2, sides[e][1]);
    }
    EXPECT_EQ(tetra.edges[4].vertex1, 2);
    EXPECT_EQ(tetra.edges[4].vertex2, 4);

    // Numbering starts again after BODY; the statements cut short are dropped.
    const HostModelBody& open = bodies[1];
    EXPECT_EQ(open.vertexCount, 3);
    EXPECT_EQ(open.vertices[0].x, 5.0);
    EXPECT_EQ(open.edgeCount, 3);
    ASSERT_EQ(open.polygonCount, 1);
    EXPECT_EQ(open.polygonEdges, (std::vector<std::int32_t>{1, 2, 0, 3}));
    EXPECT_EQ(open.edges[2].polygon1, 1);
    EXPECT_EQ(open.edges[2].polygon2, 0);
}

TEST(HostScriptBodiesTest, AScriptWithoutBodyStatementsHasNoBodies) {
    for (const char* script :
         {"", "VERT 1, 2, 3\nEDGE 1, 1, -1, -1, 0\n", "!BODY 1\nLINE2 0, 0, 1, 1"}) {
        SCOPED_TRACE(script);
        EXPECT_TRUE(ReadScriptBodies(script).empty());
    }
}

TEST(HostScriptBodiesTest, BricksAndExtrusionsBecomeClosedBodiesInTheirFrame) {
    struct Corner {
        int vertex;  // from 1
        double x, y, z;
    };
    struct Case {
        const char* name;
        const char* script;
        int vertices;  // of the only body; 0: no body
        std::vector<Corner> corners;
    };
    const Case cases[] = {
        {"brick under a quarter turn and a shift",
         "XFORM 0, -1, 0, 10,\n1, 0, 0, 20,\n0, 0, 1, 30\n\nBRICK  1, 2, 3\nDEL 1\n",
         8,
         {{1, 10, 20, 30}, {2, 10, 21, 30}, {3, 8, 21, 30}, {7, 8, 21, 33}}},
        {"brick after ADDX and ADDY, frames dropped before it",
         "ADDZ 100\nDEL 1\nXFORM 1,0,0,0, 0,1,0,0, 0,0,1,5\nADDX 2\nADDY 3\n\nBRICK 1, 1, 1"
         "\nDEL 3\n",
         8,
         {{1, 2, 3, 5}, {3, 3, 4, 5}, {8, 2, 4, 6}}},
        {"keywords in any case",
         "xform 1,0,0,0, 0,1,0,0, 0,0,1,5\nAddX 2\naddy 3\nDel 1\nbrick 1, 1, 1\ndel top\n",
         8,
         {{1, 2, 0, 5}, {8, 2, 1, 6}}},
        {"names that merely begin with a keyword",
         "ADDX2 5\nADDXY 5\nBRICK_ 3, 3, 3\nBRICKS 3, 3, 3\nBRICK 1, 1, 1\n",
         8,
         {{1, 0, 0, 0}, {8, 0, 1, 1}}},
        {"brick after DEL TOP",
         "ADDX 7\nADDY 7\nDEL TOP\nDEL 4\nBRICK 2, 1, 1\n",
         8,
         {{1, 0, 0, 0}, {3, 2, 1, 0}}},
        // Rows that run clockwise are turned so that the faces still run counterclockwise from
        // outside; the closing row is left out.
        {"extruded rectangle",
         "ADDX 1\nEXTRUDE  5,0.0,0.0,2.0,255,\n 0,0,0,\n 0,3,0,\n 4,3,0,\n 4,0,0,\n 0,0,0\n"
         "DEL 1\n",
         8,
         {{1, 5, 0, 0}, {2, 5, 3, 0}, {5, 5, 0, 2}}},
        {"extruded L-shape, slanting",
         "EXTRUDE 7, 1, 0, 2, 255,\n 0,0,0,\n 2,0,0,\n 2,1,0,\n 1,1,0,\n 1,2,0,\n 0,2,0,"
         "\n 0,0,0\n",
         12,
         {{1, 0, 0, 0}, {5, 1, 2, 0}, {12, 1, 2, 2}}},
        {"extrusion with an arc", "EXTRUDE 4, 0,0,1, 255, 0,0,0, 1,0,0, 0.5,0,900, 0,0,4000\n", 0,
         {}},
        {"extrusion without its top", "EXTRUDE 3, 0,0,1, 253, 0,0,0, 1,0,0, 0,1,0\n", 0, {}},
        {"extrusion cut short", "EXTRUDE 4, 0,0,1, 255, 0,0,0, 1,0,0, 1,1,0\nBODY 1\n", 0, {}},
        {"brick cut short", "BRICK 1, 2\nBODY 1\n", 0, {}},
        {"flat brick", "BRICK 1, 2, 0\n", 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<HostModelBody> bodies = ReadScriptBodies(c.script);
        if (c.vertices == 0) {
            // The BODY after a statement cut short ends an empty body of the VERT statements.
            for (const HostModelBody& body : bodies) EXPECT_EQ(body.vertexCount, 0);
            continue;
        }
        ASSERT_EQ(bodies.size(), 1u);
        const HostModelBody& body = bodies[0];
        const int n = c.vertices / 2;
        EXPECT_EQ(body.vertexCount, c.vertices);
        EXPECT_EQ(body.edgeCount, 3 * n);
        EXPECT_EQ(body.polygonCount, n + 2);
        EXPECT_EQ(body.material, 1);
        for (const Corner& corner : c.corners) {
            SCOPED_TRACE(corner.vertex);
            const HostModelVertex& v = body.vertices[static_cast<std::size_t>(corner.vertex - 1)];
            EXPECT_NEAR(v.x, corner.x, 1e-12);
            EXPECT_NEAR(v.y, corner.y, 1e-12);
            EXPECT_NEAR(v.z, corner.z, 1e-12);
        }
        // Closed: every edge lies between two polygons.
        for (const HostModelEdge& edge : body.edges) {
            EXPECT_NE(edge.polygon1, 0);
            EXPECT_NE(edge.polygon2, 0);
        }
    }
}

// Every form a number takes comes out as the full conversion reads it, to the last bit.
TEST(HostScriptBodiesTest, ReadsNumbersToTheLastBit) {
    const char* const numbers[] = {
        "0.800000000000000", "-0.750000000000000", "-0.000000000000000", "0.1", "123",
        "9007199254740993", "12345678901234567890123", "3.14159265358979323846", "1e3",
        "-2.5E-2", ".5", "5.", "-.25", "0.0000000000000000000001", "0.00000000000000000000001",
        "1.7976931348623157e308", "12345678.87654321", "-1234567812345678"};
    for (const char* number : numbers) {
        const std::vector<HostModelBody> bodies =
            ReadScriptBodies(std::string("VERT ") + number + ", 0, 0\nBODY 1\n");
        ASSERT_EQ(bodies.size(), 1u) << number;
        ASSERT_EQ(bodies[0].vertices.size(), 1u) << number;
        double expected = 0.0;
        std::from_chars(number, number + std::strlen(number), expected);
        // Placing a vertex in the frame adds the shift: a negative zero comes out as zero.
        expected += 0.0;
        EXPECT_EQ(std::memcmp(&bodies[0].vertices[0].x, &expected, sizeof expected), 0)
            << number << " read as " << bodies[0].vertices[0].x;
    }
}
