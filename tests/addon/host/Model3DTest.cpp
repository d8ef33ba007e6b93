// Tests of Model3D: component records asked for, fields read, and failure answers.
#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include "RuntimeTestHost.h"
#include "addon/host/Model3D.h"

namespace model3d_test {

namespace {

struct Model {
    std::int32_t answer = 0;
    std::uint32_t kind = 0;
    std::uint32_t index = 0;
};

Model& Host() {
    static Model model;
    return model;
}

template <typename T>
void Put(std::uint8_t* record, std::size_t offset, T value) {
    std::memcpy(record + offset, &value, sizeof value);
}

// Fills every component with values that tell the fields apart.
std::int32_t Component(std::uint32_t, void* component) {
    auto* record = static_cast<std::uint8_t*>(component);
    std::memcpy(&Host().kind, record, 4);
    std::memcpy(&Host().index, record + 4, 4);
    Put<std::int32_t>(record, 16, 16);
    Put<std::int32_t>(record, 24, 24);
    Put<std::int32_t>(record, 28, 28);
    Put<std::int32_t>(record, 32, 32);
    Put<std::int32_t>(record, 36, 36);
    Put<std::int16_t>(record, 22, -22);
    Put<std::int32_t>(record, 80, 80);
    Put<std::int16_t>(record, 86, -86);
    for (std::size_t offset = 112; offset <= 124; offset += 4) {
        Put<std::int32_t>(record, offset, static_cast<std::int32_t>(offset));
    }
    for (std::size_t i = 0; i < 12; ++i) Put<double>(record, 136 + 8 * i, 0.5 * i);
    if (Host().kind == kModel3DVertex) {
        Put<double>(record, 16, 1.5);
        Put<double>(record, 24, 2.5);
        Put<double>(record, 32, 3.5);
    }
    if (Host().kind == kModel3DMaterial) {
        Put<std::int32_t>(record, 0, 7);
        std::memset(record + 24, 'm', 224);
    }
    return Host().answer;
}

std::int32_t Bodies(std::uint32_t, std::int32_t, std::int32_t, std::int32_t* bodies) {
    bodies[0] = 11;
    bodies[1] = 3;
    return Host().answer;
}

class Model3DTest : public ::testing::Test {
protected:
    void SetUp() override {
        Host() = Model{};
        host_.Set<tectora::kSlotModel3DGetComponent>(&Component)
            .Set<tectora::kSlotModel3DGetElementBodies>(&Bodies);
    }

    RuntimeTestHost host_;
};

}  // namespace

TEST_F(Model3DTest, Get3DBodyCopiesOutputsOnSuccessAndPartialAnswers) {
    for (std::int32_t answer : {tectora::kNoError, tectora::APIERR_MODEL3DPARTIAL,
                                tectora::APIERR_MODEL3DPARTIAL2, tectora::APIERR_MODEL3DPARTIAL3}) {
        SCOPED_TRACE(answer);
        Host().answer = answer;
        Model3DBody body{};
        EXPECT_EQ(Get3DBody(9, &body), 0);
        EXPECT_EQ(Host().kind, kModel3DBody);
        EXPECT_EQ(Host().index, 9u);
        EXPECT_EQ(body.word80, 80);
        EXPECT_EQ(body.vertexCount, 124);
        EXPECT_EQ(body.edgeCount, 120);
        EXPECT_EQ(body.count116, 116);
        EXPECT_EQ(body.polygonCount, 112);
        EXPECT_EQ(body.elementType, 16);
        EXPECT_EQ(body.elementIndex, 24);
        EXPECT_EQ(body.material, -86);
        EXPECT_EQ(body.transformation[11], 5.5);
    }
}

TEST_F(Model3DTest, Get3DBodyFailureGivesZerosAndTheIdentity) {
    for (std::int32_t answer : {tectora::APIERR_MODEL3DFAIL, tectora::APIERR_MISSINGFUNC}) {
        SCOPED_TRACE(answer);
        Host().answer = answer;
        Model3DBody body{};
        body.material = 44;
        body.vertexCount = 5;
        EXPECT_EQ(Get3DBody(1, &body), answer);
        EXPECT_EQ(body.vertexCount, 0);
        EXPECT_EQ(body.word80, 0);
        EXPECT_EQ(body.material, 44);
        const double identity[12] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0};
        for (int i = 0; i < 12; ++i) EXPECT_EQ(body.transformation[i], identity[i]) << i;
    }
}

TEST_F(Model3DTest, OtherAccessorsReadTheirFieldsOnlyOnSuccess) {
    std::uint32_t firstEdge = 0, lastEdge = 0;
    std::int32_t material = 0;
    EXPECT_EQ(Get3DPolygon(2, &firstEdge, &lastEdge, &material), 0);
    EXPECT_EQ(Host().kind, kModel3DPolygon);
    EXPECT_EQ(firstEdge, 32u);
    EXPECT_EQ(lastEdge, 36u);
    EXPECT_EQ(material, -22);

    std::int32_t edge = 0;
    EXPECT_EQ(Get3DPolygonEdge(3, &edge), 0);
    EXPECT_EQ(edge, 16);

    std::int32_t v1 = 0, v2 = 0, p1 = 0, p2 = 0;
    EXPECT_EQ(Get3DEdge(4, &v1, &v2, &p1, &p2), 0);
    EXPECT_EQ(Host().kind, kModel3DEdge);
    EXPECT_EQ(v1, 24);
    EXPECT_EQ(v2, 28);
    EXPECT_EQ(p1, 32);
    EXPECT_EQ(p2, 36);

    double point[3] = {};
    EXPECT_EQ(Get3DVertex(5, point), 0);
    EXPECT_EQ(point[0], 1.5);
    EXPECT_EQ(point[2], 3.5);

    Host().answer = tectora::APIERR_MODEL3DFAIL;
    point[0] = -1;
    edge = -1;
    EXPECT_EQ(Get3DVertex(5, point), tectora::APIERR_MODEL3DFAIL);
    EXPECT_EQ(Get3DPolygonEdge(3, &edge), tectora::APIERR_MODEL3DFAIL);
    EXPECT_EQ(point[0], -1);
    EXPECT_EQ(edge, -1);
}

TEST_F(Model3DTest, Get3DMaterialTerminatesAnUnterminatedName) {
    std::array<char, kModel3DMaterialNameSize> name{};
    std::int32_t word = 0;
    EXPECT_EQ(Get3DMaterial(6, &word, name.data()), 0);
    EXPECT_EQ(Host().kind, kModel3DMaterial);
    EXPECT_EQ(word, 7);
    EXPECT_EQ(std::strlen(name.data()), 223u);
}

TEST_F(Model3DTest, ElementBodiesAreCopiedWhateverTheAnswer) {
    std::int32_t first = 0, count = 0;
    Host().answer = tectora::APIERR_FAILURE;
    EXPECT_EQ(GetElementBodies3D(1, 2, &first, &count), tectora::APIERR_FAILURE);
    EXPECT_EQ(first, 11);
    EXPECT_EQ(count, 3);
}

}  // namespace model3d_test
