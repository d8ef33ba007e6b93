// Tests of the host's 3D model: component records by kind, counts and element body ranges.
#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include "platform/host/HostModel3D.h"
#include "platform/host/HostSlotRegistry.h"
#include "platform/host/TectoraHost.h"

namespace host_model3d_test {

namespace {

using Record = std::array<std::uint8_t, 248>;

template <typename T>
T Get(const Record& record, std::size_t offset) {
    T value;
    std::memcpy(&value, record.data() + offset, sizeof value);
    return value;
}

class HostModel3DTest : public ::testing::Test {
protected:
    void SetUp() override {
        HostModel3D& model = Model();
        HostModelBody body;
        body.elementType = 1;
        body.elementIndex = 3;
        body.word80 = 8;
        body.material = -2;
        body.polygonCount = 6;
        body.count116 = 5;
        body.edgeCount = 12;
        body.vertexCount = 8;
        body.transformation[3] = 10.0;
        model.bodies.push_back(body);
        model.polygons.push_back({1, 4, 7});
        model.polygonEdges = {1, -2, 0};
        model.edges.push_back({1, 2, 1, 0});
        model.vertices.push_back({1.5, 2.5, 3.5});
        model.materials.push_back({44, std::string(300, 'm')});
        model.elementBodies[{1, 3}] = {1, 1};
    }

    HostModel3D& Model() { return host_.State().Part<HostModel3D>(); }

    std::int32_t Fetch(std::uint32_t kind, std::uint32_t index, Record& record) {
        record.fill(0);
        std::memcpy(record.data(), &kind, 4);
        std::memcpy(record.data() + 4, &index, 4);
        const auto table = BuildHostTable(host_.State());
        return reinterpret_cast<tectora::SlotFunc<tectora::kSlotModel3DGetComponent>>(
            table[tectora::kSlotModel3DGetComponent])(0u, record.data());
    }

    TectoraHost host_;
};

}  // namespace

TEST_F(HostModel3DTest, FillsEachKindAtItsOffsets) {
    Record record;
    ASSERT_EQ(Fetch(1, 1, record), 0);
    EXPECT_EQ(Get<std::int32_t>(record, 16), 1);
    EXPECT_EQ(Get<std::int32_t>(record, 24), 3);
    EXPECT_EQ(Get<std::int32_t>(record, 80), 8);
    EXPECT_EQ(Get<std::int16_t>(record, 86), -2);
    EXPECT_EQ(Get<std::int32_t>(record, 112), 6);
    EXPECT_EQ(Get<std::int32_t>(record, 124), 8);
    EXPECT_EQ(Get<double>(record, 136 + 24), 10.0);

    ASSERT_EQ(Fetch(2, 1, record), 0);
    EXPECT_EQ(Get<std::int16_t>(record, 22), 7);
    EXPECT_EQ(Get<std::uint32_t>(record, 36), 4u);
    ASSERT_EQ(Fetch(3, 2, record), 0);
    EXPECT_EQ(Get<std::int32_t>(record, 16), -2);
    ASSERT_EQ(Fetch(4, 1, record), 0);
    EXPECT_EQ(Get<std::int32_t>(record, 28), 2);
    ASSERT_EQ(Fetch(5, 1, record), 0);
    EXPECT_EQ(Get<double>(record, 32), 3.5);
    ASSERT_EQ(Fetch(7, 1, record), 0);
    EXPECT_EQ(Get<std::int32_t>(record, 0), 44);
    EXPECT_EQ(std::strlen(reinterpret_cast<const char*>(record.data() + 24)), 223u);
}

TEST_F(HostModel3DTest, MissingComponentsAndInjectedAnswers) {
    Record record;
    struct Case {
        std::uint32_t kind;
        std::uint32_t index;
        std::int32_t answer;
    };
    const Case cases[] = {{1, 0, tectora::APIERR_MODEL3DFAIL},
                          {1, 2, tectora::APIERR_MODEL3DFAIL},
                          {6, 1, tectora::APIERR_MODEL3DFAIL},
                          {9, 1, tectora::APIERR_MODEL3DFAIL},
                          {3, 4, tectora::APIERR_MODEL3DFAIL}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind * 100 + c.index);
        EXPECT_EQ(Fetch(c.kind, c.index, record), c.answer);
    }
    Model().bodies[0].answer = tectora::APIERR_MODEL3DPARTIAL2;
    EXPECT_EQ(Fetch(1, 1, record), tectora::APIERR_MODEL3DPARTIAL2);
    EXPECT_EQ(Get<std::int32_t>(record, 124), 8);
    Model().bodies[0].answer = tectora::APIERR_MODEL3DFAIL;
    EXPECT_EQ(Fetch(1, 1, record), tectora::APIERR_MODEL3DFAIL);
    EXPECT_EQ(Get<std::int32_t>(record, 124), 0);
}

TEST_F(HostModel3DTest, CountsComponentsAndFindsElementBodies) {
    const auto table = BuildHostTable(host_.State());
    const auto count = reinterpret_cast<tectora::SlotFunc<tectora::kSlotModel3DGetCount>>(
        table[tectora::kSlotModel3DGetCount]);
    std::int32_t n = 0;
    EXPECT_EQ(count(0u, 3, &n), 0);
    EXPECT_EQ(n, 3);
    EXPECT_EQ(count(0u, 6, &n), tectora::APIERR_MODEL3DFAIL);

    const auto bodies = reinterpret_cast<tectora::SlotFunc<tectora::kSlotModel3DGetElementBodies>>(
        table[tectora::kSlotModel3DGetElementBodies]);
    std::int32_t range[2] = {0, 0};
    EXPECT_EQ(bodies(0u, 1, 3, range), 0);
    EXPECT_EQ(range[0], 1);
    EXPECT_EQ(range[1], 1);
    EXPECT_EQ(bodies(0u, 1, 4, range), tectora::APIERR_MODEL3DFAIL);
}

}  // namespace host_model3d_test
