// HostModel3D: the host's 3D model, whose bodies and components a test puts in place.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/host/HostState.h"

struct HostModelPolygon {
    std::uint32_t firstEdge = 0;
    std::uint32_t lastEdge = 0;
    std::int16_t material = 0;
};

struct HostModelEdge {
    std::int32_t vertex1 = 0;
    std::int32_t vertex2 = 0;
    std::int32_t polygon1 = 0;
    std::int32_t polygon2 = 0;
};

struct HostModelVertex {
    double x = 0;
    double y = 0;
    double z = 0;
};

struct HostModelBody {
    std::int32_t elementType = 0;
    std::int32_t elementIndex = 0;
    std::int32_t word80 = 0;
    std::int16_t material = 0;
    std::int32_t polygonCount = 0;
    std::int32_t count116 = 0;
    std::int32_t edgeCount = 0;
    std::int32_t vertexCount = 0;
    double transformation[12] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0};
    // The answer for this body: 0, one of the partial-model codes (the record is filled all the
    // same) or a failure (the record stays as the add-on cleared it).
    std::int32_t answer = 0;
    // The body's own components, numbered from 1 while the body is the one read last. A body
    // without polygons of its own uses the model's lists below.
    std::vector<HostModelPolygon> polygons;
    std::vector<std::int32_t> polygonEdges;  // signed edge indices, 0 a contour break
    std::vector<HostModelEdge> edges;
    std::vector<HostModelVertex> vertices;
};

struct HostModelMaterial {
    std::int32_t word = 0;
    std::string name;  // at most 223 characters reach the record
};

// Components are numbered from 1 in each list. Slot 211 fills the 248-byte component record
// for kinds 1 body, 2 polygon, 3 polygon edge, 4 edge, 5 vertex and 7 material; slot 210 counts
// the components of a kind; slot 170 tells where an element's bodies lie (first body and body
// count). A component, kind or element that the model lacks answers APIERR_MODEL3DFAIL.
//
// Polygons, polygon edges, edges and vertices belong to the body read last (kinds 2 to 5 are
// counted there too); a body without components of its own, or no body read yet, uses the
// model's lists. Material k is the injected material k, else the project's material attribute k.
//
// Besides the injected bodies the model has built-in ones: asking where the bodies of an element
// lie that has no injected range builds that element's bodies (HostModelBodies.h) and numbers
// them after the injected bodies, in place of those built for the element asked before.
struct HostModel3D : HostStatePart {
    std::vector<HostModelBody> bodies;
    std::vector<HostModelPolygon> polygons;
    std::vector<std::int32_t> polygonEdges;  // signed edge indices
    std::vector<HostModelEdge> edges;
    std::vector<HostModelVertex> vertices;
    std::vector<HostModelMaterial> materials;
    // (element type, element index) -> (first body, body count)
    std::map<std::pair<std::int32_t, std::int32_t>, std::pair<std::int32_t, std::int32_t>>
        elementBodies;

    // The built-in bodies of the element asked last, and the body read last (0: none; counted
    // over the injected bodies, then the built-in ones).
    std::vector<HostModelBody> builtBodies;
    std::uint32_t currentBody = 0;

    // The body of that number, null when there is none.
    const HostModelBody* Body(std::uint32_t index) const {
        if (index >= 1 && index <= bodies.size()) return &bodies[index - 1];
        if (index > bodies.size() && index - bodies.size() <= builtBodies.size()) {
            return &builtBodies[index - bodies.size() - 1];
        }
        return nullptr;
    }
};
