// Tests of the instance-type check against supertype, ONEOF, abstract and relatedness rules.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "step/read/IFC_InstanceTypeCheck.h"
#include "step/schema/IFC_EntityDesc.h"
#include "step/store/IFC_InstanceType.h"
#include "tests/step/MessageCapture.h"

namespace {

// A small schema: ROOT is abstract with ONEOF (LEFT, RIGHT); LEAF is a subtype of LEFT;
// OTHER is an unrelated root.
struct FixtureSchema {
    IFC_EntityDesc root{}, left{}, right{}, leaf{}, other{};
    IFC_EntityDesc* rootSubs[3] = {&left, &right, nullptr};
    IFC_EntityDesc* rootSuper[1] = {nullptr};
    IFC_EntityDesc* leftSuper[2] = {&root, nullptr};
    IFC_EntityDesc* leftSubs[2] = {&leaf, nullptr};
    IFC_EntityDesc* leafSuper[2] = {&left, nullptr};
    IFC_EntityDesc* order[6] = {&root, &other, &left, &right, &leaf, nullptr};

    FixtureSchema() {
        Set(root, 0, "ROOT");
        Set(left, 1, "LEFT");
        Set(right, 2, "RIGHT");
        Set(leaf, 3, "LEAF");
        Set(other, 4, "OTHER");
        root.flags = kEntityAbstract;
        root.oneofSubtypes = rootSubs;
        root.requiredSubtypes = rootSubs;
        left.supertypes = leftSuper;
        left.oneofSubtypes = leftSubs;
        right.supertypes = leftSuper;
        leaf.supertypes = leafSuper;
    }
    static void Set(IFC_EntityDesc& d, std::uint32_t index, const char* name) {
        d.entityIndex = index;
        d.name = name;
        d.secondName = name;
        d.partialSize = 8;
    }
    IFC_InstanceType TypeOf(std::initializer_list<const IFC_EntityDesc*> entities) {
        IFC_InstanceType type;
        type.Init();
        for (const IFC_EntityDesc* e : entities) {
            type.AddPartial(e->entityIndex, 8);
        }
        return type;
    }
};

}  // namespace

TEST(IFC_InstanceTypeCheckTest, JudgesEntitySets) {
    FixtureSchema schema;
    struct Case {
        std::vector<const IFC_EntityDesc*> entities;
        bool valid;
        std::int32_t leaf;
        std::vector<std::string> bodies;
    };
    const Case cases[] = {
        {{&schema.root, &schema.left}, true, 1, {}},
        {{&schema.root, &schema.left, &schema.leaf}, true, 3, {}},
        {{&schema.left},
         false,
         IFC_InstanceType::kLeafNone,
         {"Reading instance #7: Entity <LEFT> is part of the instance, but it's supertype <ROOT> "
          "is missing!"}},
        {{&schema.root, &schema.left, &schema.right},
         false,
         IFC_InstanceType::kLeafNone,
         {"Reading instance #7: The entities <LEFT> and <RIGHT> may not be part of the same "
          "instance according to the ONEOF clause in entity <ROOT>!"}},
        {{&schema.root},
         false,
         IFC_InstanceType::kLeafNone,
         {"Reading instance #7: Entity <ROOT> is an abstract supertype that may not be "
          "instantiated without any of its subtypes!"}},
        {{&schema.root, &schema.left, &schema.other},
         false,
         IFC_InstanceType::kLeafNone,
         {"Reading instance #7: Entity <ROOT> and <OTHER> may not be part of the same instance "
          "since they're not related with each other!"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bodies.empty() ? "valid" : c.bodies[0]);
        MessageCapture capture;
        IFC_InstanceType type;
        type.Init();
        for (const IFC_EntityDesc* e : c.entities) {
            type.AddPartial(e->entityIndex, 8);
        }
        EXPECT_EQ(IFC_ValidateInstanceType(type, schema.order, 7), c.valid);
        EXPECT_EQ(type.leaf_, c.leaf);
        ASSERT_EQ(capture.Texts().size(), c.bodies.size());
        for (std::size_t i = 0; i < c.bodies.size(); ++i) {
            EXPECT_EQ(capture.Body(i), c.bodies[i]);
        }
    }
}

TEST(IFC_InstanceTypeCheckTest, ReportsEveryMissingSupertype) {
    FixtureSchema schema;
    MessageCapture capture;
    IFC_InstanceType type = schema.TypeOf({&schema.left, &schema.right});
    EXPECT_FALSE(IFC_ValidateInstanceType(type, schema.order, 3));
    EXPECT_EQ(capture.Codes(), (std::vector<int>{20017, 20017}));
}
