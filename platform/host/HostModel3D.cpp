// HostModel3D: slots 170, 210 and 211, the component records of the host's 3D model.
#include "platform/host/HostModel3D.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "platform/host/HostModelBodies.h"
#include "platform/host/HostProject.h"
#include "platform/host/HostSlotRegistry.h"

namespace {

constexpr std::size_t kComponentSize = 248;
constexpr std::size_t kMaterialName = 24;

HostModel3D& Model() { return CurrentHostState()->Part<HostModel3D>(); }

template <typename T>
void Put(std::uint8_t* record, std::size_t offset, T value) {
    std::memcpy(record + offset, &value, sizeof value);
}

// The element of a 1-based index, or null.
template <typename T>
const T* At(const std::vector<T>& list, std::uint32_t index) {
    if (index < 1 || index > list.size()) return nullptr;
    return &list[index - 1];
}

bool IsPartialAnswer(std::int32_t answer) {
    return answer == tectora::APIERR_MODEL3DPARTIAL || answer == tectora::APIERR_MODEL3DPARTIAL2 ||
           answer == tectora::APIERR_MODEL3DPARTIAL3;
}

constexpr std::int32_t kMissing = tectora::APIERR_MODEL3DFAIL;

bool HasOwnComponents(const HostModelBody& body) {
    return !body.polygons.empty() || !body.polygonEdges.empty() || !body.edges.empty() ||
           !body.vertices.empty();
}

// The lists that polygon, polygon-edge, edge and vertex numbers count in now.
struct ComponentLists {
    const std::vector<HostModelPolygon>& polygons;
    const std::vector<std::int32_t>& polygonEdges;
    const std::vector<HostModelEdge>& edges;
    const std::vector<HostModelVertex>& vertices;
};

// The list of one kind that component numbers count in now: the body's own when it has
// components, else the model's.
template <typename T>
const std::vector<T>& CurrentList(std::vector<T> HostModelBody::*own,
                                  std::vector<T> HostModel3D::*shared) {
    const HostModel3D& model = Model();
    const HostModelBody* body = model.Body(model.currentBody);
    return body != nullptr && HasOwnComponents(*body) ? body->*own : model.*shared;
}

ComponentLists Lists() {
    const HostModel3D& model = Model();
    const HostModelBody* body = model.Body(model.currentBody);
    if (body != nullptr && HasOwnComponents(*body)) {
        return {body->polygons, body->polygonEdges, body->edges, body->vertices};
    }
    return {model.polygons, model.polygonEdges, model.edges, model.vertices};
}

std::int32_t FillBody(std::uint8_t* record, std::uint32_t index) {
    const HostModelBody* body = Model().Body(index);
    if (body == nullptr) return kMissing;
    if (body->answer != tectora::kNoError && !IsPartialAnswer(body->answer)) return body->answer;
    Model().currentBody = index;
    Put(record, 16, body->elementType);
    Put(record, 24, body->elementIndex);
    Put(record, 80, body->word80);
    Put(record, 86, body->material);
    Put(record, 112, body->polygonCount);
    Put(record, 116, body->count116);
    Put(record, 120, body->edgeCount);
    Put(record, 124, body->vertexCount);
    for (std::size_t i = 0; i < 12; ++i) Put(record, 136 + 8 * i, body->transformation[i]);
    return body->answer;
}

std::int32_t FillPolygon(std::uint8_t* record, std::uint32_t index) {
    const HostModelPolygon* polygon = At(CurrentList(&HostModelBody::polygons, &HostModel3D::polygons), index);
    if (polygon == nullptr) return kMissing;
    Put(record, 22, polygon->material);
    Put(record, 32, polygon->firstEdge);
    Put(record, 36, polygon->lastEdge);
    return tectora::kNoError;
}

std::int32_t FillPolygonEdge(std::uint8_t* record, std::uint32_t index) {
    const std::int32_t* edge = At(CurrentList(&HostModelBody::polygonEdges, &HostModel3D::polygonEdges), index);
    if (edge == nullptr) return kMissing;
    Put(record, 16, *edge);
    return tectora::kNoError;
}

std::int32_t FillEdge(std::uint8_t* record, std::uint32_t index) {
    const HostModelEdge* edge = At(CurrentList(&HostModelBody::edges, &HostModel3D::edges), index);
    if (edge == nullptr) return kMissing;
    Put(record, 24, edge->vertex1);
    Put(record, 28, edge->vertex2);
    Put(record, 32, edge->polygon1);
    Put(record, 36, edge->polygon2);
    return tectora::kNoError;
}

std::int32_t FillVertex(std::uint8_t* record, std::uint32_t index) {
    const HostModelVertex* vertex = At(CurrentList(&HostModelBody::vertices, &HostModel3D::vertices), index);
    if (vertex == nullptr) return kMissing;
    Put(record, 16, vertex->x);
    Put(record, 24, vertex->y);
    Put(record, 32, vertex->z);
    return tectora::kNoError;
}

// The injected material of that number, else the project's material attribute.
std::int32_t FillMaterial(std::uint8_t* record, std::uint32_t index) {
    HostModelMaterial project;
    const HostModelMaterial* material = At(Model().materials, index);
    if (material == nullptr) {
        const HostAttribute* attribute = CurrentHostState()->Part<HostProject>().attributes.Find(
            HostAttributeKind::kMaterial, static_cast<std::int32_t>(index));
        if (attribute == nullptr) return kMissing;
        project.name = HostAttributeTables::NameOf(attribute->record);
        material = &project;
    }
    Put(record, 0, material->word);
    const std::size_t length = std::min(material->name.size(), kComponentSize - kMaterialName - 1);
    std::memcpy(record + kMaterialName, material->name.data(), length);
    record[kMaterialName + length] = 0;
    return tectora::kNoError;
}

using Filler = std::int32_t (*)(std::uint8_t*, std::uint32_t);

// Indexed by component kind; kind 6 and kinds above 7 have no component.
constexpr Filler kFillers[] = {nullptr,   &FillBody,   &FillPolygon, &FillPolygonEdge,
                               &FillEdge, &FillVertex, nullptr,      &FillMaterial};

std::int32_t FillComponent(std::uint8_t* record, std::uint32_t kind, std::uint32_t index) {
    if (kind >= std::size(kFillers) || kFillers[kind] == nullptr) return kMissing;
    return kFillers[kind](record, index);
}

std::int32_t GetComponent(std::uint32_t, void* component) {
    if (component == nullptr) return tectora::APIERR_NULLARG;
    auto* record = static_cast<std::uint8_t*>(component);
    std::uint32_t kind = 0;
    std::uint32_t index = 0;
    std::memcpy(&kind, record, sizeof kind);
    std::memcpy(&index, record + 4, sizeof index);
    return FillComponent(record, kind, index);
}

std::int32_t GetCount(std::uint32_t, std::int32_t kind, std::int32_t* count) {
    if (count == nullptr) return tectora::APIERR_NULLARG;
    const HostModel3D& model = Model();
    const ComponentLists lists = Lists();
    std::size_t size = 0;
    switch (kind) {
        case 1:
            size = model.bodies.size() + model.builtBodies.size();
            break;
        case 2:
            size = lists.polygons.size();
            break;
        case 3:
            size = lists.polygonEdges.size();
            break;
        case 4:
            size = lists.edges.size();
            break;
        case 5:
            size = lists.vertices.size();
            break;
        case 7:
            size = std::max<std::size_t>(
                model.materials.size(),
                static_cast<std::size_t>(CurrentHostState()->Part<HostProject>().attributes.Count(
                    HostAttributeKind::kMaterial)));
            break;
        default:
            return kMissing;
    }
    *count = static_cast<std::int32_t>(size);
    return tectora::kNoError;
}

std::int32_t GetElementBodies(std::uint32_t, std::int32_t type, std::int32_t index,
                              std::int32_t* bodies) {
    if (bodies == nullptr) return tectora::APIERR_NULLARG;
    HostModel3D& model = Model();
    const auto found = model.elementBodies.find({type, index});
    if (found != model.elementBodies.end()) {
        bodies[0] = found->second.first;
        bodies[1] = found->second.second;
        return tectora::kNoError;
    }
    if (model.currentBody > model.bodies.size()) model.currentBody = 0;
    model.builtBodies = BuildElementBodies(*CurrentHostState(), type, index);
    if (model.builtBodies.empty()) return tectora::APIERR_MODEL3DFAIL;
    bodies[0] = static_cast<std::int32_t>(model.bodies.size() + 1);
    bodies[1] = static_cast<std::int32_t>(model.builtBodies.size());
    return tectora::kNoError;
}

const bool kModel3DInstalled =
    InstallHostSlot<tectora::kSlotModel3DGetComponent>(&GetComponent) &&
    InstallHostSlot<tectora::kSlotModel3DGetCount>(&GetCount) &&
    InstallHostSlot<tectora::kSlotModel3DGetElementBodies>(&GetElementBodies);

}  // namespace
