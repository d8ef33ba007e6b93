// Model3D: reading bodies, polygons, edges, vertices and materials of the host's 3D model.
#pragma once

#include <cstdint>

// Component kinds of the host's 3D model.
enum Model3DKind : std::uint32_t {
    kModel3DBody = 1,
    kModel3DPolygon = 2,
    kModel3DPolygonEdge = 3,
    kModel3DEdge = 4,
    kModel3DVertex = 5,
    kModel3DMaterial = 7,
};

// What a body of the 3D model gives the builder of B-rep solids.
struct Model3DBody {
    std::int32_t word80;        // record offset 80, the host's own meaning
    std::int32_t vertexCount;   // offset 124
    std::int32_t edgeCount;     // offset 120
    std::int32_t count116;      // offset 116, the host's own meaning
    std::int32_t polygonCount;  // offset 112
    std::int32_t elementType;   // offset 16
    std::int32_t elementIndex;  // offset 24
    std::int32_t material;      // signed 16-bit at offset 86, widened
    double transformation[12];  // 3x4 matrix row by row, offset 136
};

// The name field of a material component holds at most this many bytes with its terminator.
constexpr int kModel3DMaterialNameSize = 224;

// Where the element's bodies lie: first body index and body count, copied whatever the answer;
// use them only after an answer of 0.
std::int32_t GetElementBodies3D(std::int32_t type, std::int32_t index, std::int32_t* first,
                                std::int32_t* count);
// The number of bodies of the model; answers the host's code.
std::int32_t Get3DBodyCount(std::int32_t* count);
// A body. The three partial-model answers count as success (outputs copied, answer 0). Any
// other failure sets every output but the material to 0, the transformation to the identity,
// and answers the host's code.
std::int32_t Get3DBody(std::int32_t index, Model3DBody* body);
// The accessors below write their outputs only when the host answers 0, and answer the host's
// code unchanged.
std::int32_t Get3DPolygon(std::int32_t index, std::uint32_t* firstEdge, std::uint32_t* lastEdge,
                          std::int32_t* material);
// The signed edge index: negative when the polygon uses the edge reversed, 0 a contour break.
std::int32_t Get3DPolygonEdge(std::int32_t index, std::int32_t* edge);
// The two vertices and the polygons on the edge's two sides.
std::int32_t Get3DEdge(std::int32_t index, std::int32_t* vertex1, std::int32_t* vertex2,
                       std::int32_t* polygon1, std::int32_t* polygon2);
// The point x, y, z.
std::int32_t Get3DVertex(std::int32_t index, double point[3]);
// The material's first word and its name; name holds kModel3DMaterialNameSize bytes, and the
// copy is always terminated.
std::int32_t Get3DMaterial(std::int32_t index, std::int32_t* word, char* name);
