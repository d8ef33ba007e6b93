// Model3D: the component record of the host's 3D model and the fields each accessor reads.
#include "addon/host/Model3D.h"

#include <array>
#include <cstring>

#include "addon/host/HostCalls.h"
#include "platform/tectora/TectoraApi.h"

namespace {

constexpr std::size_t kComponentSize = 248;
constexpr std::size_t kMaterialNameOffset = 24;
// The end of the last field each of these accessors reads.
constexpr std::size_t kPolygonFieldsEnd = 40;
constexpr std::size_t kPolygonEdgeFieldsEnd = 20;
constexpr std::size_t kEdgeFieldsEnd = 40;
constexpr std::size_t kVertexFieldsEnd = 40;

// A component record asking for one component. Only its first fieldsEnd bytes are cleared: an
// accessor names the end of the fields it reads, so that the many edge and vertex requests of a
// body do not clear the whole record each time.
class ComponentRecord {
public:
    ComponentRecord(std::uint32_t kind, std::int32_t index,
                    std::size_t fieldsEnd = kComponentSize) {
        std::memset(bytes_.data(), 0, fieldsEnd);
        Write(0, kind);
        Write(4, index);
    }

    std::int32_t Fetch() { return Host_Model3D_GetComponent(bytes_.data()); }

    template <typename T>
    T Read(std::size_t offset) const {
        T value;
        std::memcpy(&value, bytes_.data() + offset, sizeof value);
        return value;
    }

    const char* At(std::size_t offset) const {
        return reinterpret_cast<const char*>(bytes_.data() + offset);
    }

private:
    template <typename T>
    void Write(std::size_t offset, T value) {
        std::memcpy(bytes_.data() + offset, &value, sizeof value);
    }

    std::array<std::uint8_t, kComponentSize> bytes_;
};

bool IsPartialModelAnswer(std::int32_t answer) {
    return answer == tectora::APIERR_MODEL3DPARTIAL || answer == tectora::APIERR_MODEL3DPARTIAL2 ||
           answer == tectora::APIERR_MODEL3DPARTIAL3;
}

}  // namespace

std::int32_t GetElementBodies3D(std::int32_t type, std::int32_t index, std::int32_t* first,
                                std::int32_t* count) {
    std::int32_t range[2] = {0, 0};
    const std::int32_t answer = Host_Model3D_GetElementBodies(type, index, range);
    if (first != nullptr) *first = range[0];
    if (count != nullptr) *count = range[1];
    return answer;
}

std::int32_t Get3DBodyCount(std::int32_t* count) {
    return Host_Model3D_GetCount(kModel3DBody, count);
}

std::int32_t Get3DBody(std::int32_t index, Model3DBody* body) {
    ComponentRecord record(kModel3DBody, index);
    std::int32_t answer = record.Fetch();
    if (body == nullptr) return answer;
    if (answer != tectora::kNoError && !IsPartialModelAnswer(answer)) {
        const std::int32_t material = body->material;
        *body = Model3DBody{};
        body->material = material;
        body->transformation[0] = body->transformation[5] = body->transformation[10] = 1.0;
        return answer;
    }
    body->word80 = record.Read<std::int32_t>(80);
    body->vertexCount = record.Read<std::int32_t>(124);
    body->edgeCount = record.Read<std::int32_t>(120);
    body->count116 = record.Read<std::int32_t>(116);
    body->polygonCount = record.Read<std::int32_t>(112);
    body->elementType = record.Read<std::int32_t>(16);
    body->elementIndex = record.Read<std::int32_t>(24);
    body->material = record.Read<std::int16_t>(86);
    for (std::size_t i = 0; i < 12; ++i) {
        body->transformation[i] = record.Read<double>(136 + 8 * i);
    }
    return tectora::kNoError;
}

std::int32_t Get3DPolygon(std::int32_t index, std::uint32_t* firstEdge, std::uint32_t* lastEdge,
                          std::int32_t* material) {
    ComponentRecord record(kModel3DPolygon, index, kPolygonFieldsEnd);
    const std::int32_t answer = record.Fetch();
    if (answer != tectora::kNoError) return answer;
    if (firstEdge != nullptr) *firstEdge = record.Read<std::uint32_t>(32);
    if (lastEdge != nullptr) *lastEdge = record.Read<std::uint32_t>(36);
    if (material != nullptr) *material = record.Read<std::int16_t>(22);
    return answer;
}

std::int32_t Get3DPolygonEdge(std::int32_t index, std::int32_t* edge) {
    ComponentRecord record(kModel3DPolygonEdge, index, kPolygonEdgeFieldsEnd);
    const std::int32_t answer = record.Fetch();
    if (answer == tectora::kNoError && edge != nullptr) *edge = record.Read<std::int32_t>(16);
    return answer;
}

std::int32_t Get3DEdge(std::int32_t index, std::int32_t* vertex1, std::int32_t* vertex2,
                       std::int32_t* polygon1, std::int32_t* polygon2) {
    ComponentRecord record(kModel3DEdge, index, kEdgeFieldsEnd);
    const std::int32_t answer = record.Fetch();
    if (answer != tectora::kNoError) return answer;
    if (vertex1 != nullptr) *vertex1 = record.Read<std::int32_t>(24);
    if (vertex2 != nullptr) *vertex2 = record.Read<std::int32_t>(28);
    if (polygon1 != nullptr) *polygon1 = record.Read<std::int32_t>(32);
    if (polygon2 != nullptr) *polygon2 = record.Read<std::int32_t>(36);
    return answer;
}

std::int32_t Get3DVertex(std::int32_t index, double point[3]) {
    ComponentRecord record(kModel3DVertex, index, kVertexFieldsEnd);
    const std::int32_t answer = record.Fetch();
    if (answer != tectora::kNoError || point == nullptr) return answer;
    for (std::size_t i = 0; i < 3; ++i) point[i] = record.Read<double>(16 + 8 * i);
    return answer;
}

std::int32_t Get3DMaterial(std::int32_t index, std::int32_t* word, char* name) {
    ComponentRecord record(kModel3DMaterial, index);
    const std::int32_t answer = record.Fetch();
    if (answer != tectora::kNoError) return answer;
    if (word != nullptr) *word = record.Read<std::int32_t>(0);
    if (name != nullptr) {
        // The host's name field ends with the record; the copy stops there and is terminated.
        const char* source = record.At(kMaterialNameOffset);
        const std::size_t length = strnlen(source, kModel3DMaterialNameSize - 1);
        std::memcpy(name, source, length);
        name[length] = '\0';
    }
    return answer;
}
