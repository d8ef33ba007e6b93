// Tests of the validation plans: which attributes they check, and that the quick pass over
// aggregates agrees with the aggregates' own element checks.
#include <gtest/gtest.h>

#include <bit>
#include <new>
#include <string>
#include <vector>

#include "EntitiesTestSupport.h"
#include "entities/IFC151Partials.gen.h"
#include "entities/IFC_InverseTables.h"
#include "entities/IFC_PartialEngineTables.h"
#include "entities/IFC_Validation.h"
#include "entities/IFC_ValidationPlan.h"
#include "step/store/IFC_ValidationContext.h"
#include "tests/step/MessageCapture.h"

namespace {

// A record that holds only `entity`: no data block, no owner, nothing to release.
struct LoneEntity {
    explicit LoneEntity(std::uint32_t entity) {
        type.Init();
        type.AddPartial(entity, 8);
    }
    IFC_InstanceType type;
    IFC_Instance record{&type, 7, nullptr, IFC_Instance::kPlaceholder};
};

// An unset aggregate of one class of the entity layer, constructed in place.
class ClassAggregate {
public:
    explicit ClassAggregate(std::int16_t aggregateClass) {
        kAggregateMakers[aggregateClass](storage_);
    }
    ~ClassAggregate() { Value().~IFC_AnyAggr(); }
    IFC_AnyAggr& Value() { return *std::launder(reinterpret_cast<IFC_AnyAggr*>(storage_)); }

private:
    alignas(16) unsigned char storage_[64];
};

std::vector<std::string> Bodies(const MessageCapture& messages) {
    std::vector<std::string> bodies;
    for (std::size_t i = 0; i < messages.Texts().size(); ++i) {
        bodies.push_back(messages.Body(i));
    }
    return bodies;
}

TEST(IFC_ValidationPlanTest, EveryReferenceListChecksTheEntityItsAttributeNames) {
    const char marker = 1;
    IFC_AggrBound bound;
    bound.flags_ = IFC_AggrBound::kNoSizeCheck;
    bound.elementRecord_ = &marker;
    std::uint32_t lists = 0;
    for (std::uint32_t entity = 0; entity < kUserDefinedEntity; ++entity) {
        const IFC_EntityDesc* desc = IFC_GetEntityDesc(entity);
        ASSERT_NE(desc, nullptr);
        for (std::uint32_t i = 0; i < desc->attributeCount; ++i) {
            const IFC_AttributeDesc& a = desc->attributes[i];
            if (a.kind != IFC_AttrKind::Aggregate || a.elementKind != IFC_ElementKind::Reference) {
                continue;
            }
            SCOPED_TRACE(std::string(desc->name) + "." + a.name);
            ++lists;
            const auto named = static_cast<std::uint32_t>(a.typeIndex);
            for (const bool matching : {true, false}) {
                LoneEntity element(matching ? named : (named + 1) % kUserDefinedEntity);
                ClassAggregate list(a.aggregateClass);
                list.Value().Append(IFC_RefElements::NewNode(IFC_Hnd(&element.record)));
                IFC_ValidationContext context;
                context.bound_ = &bound;
                MessageCapture messages;
                EXPECT_EQ(list.Value().Validate(context), matching);
                EXPECT_EQ(messages.Texts().size(), matching ? 0u : 1u);
            }
        }
    }
    EXPECT_GT(lists, 0u);
}

// True when the aggregate made for the attribute is a bag of V.
template <class V>
bool HoldsElementsOf(const IFC_AttributeDesc& a) {
    ClassAggregate list(a.aggregateClass);
    return dynamic_cast<const IFC_Bag<V>*>(&list.Value()) != nullptr;
}

TEST(IFC_ValidationPlanTest, EveryValueListHoldsTheNodesOfItsElementKind) {
    std::uint32_t lists = 0;
    for (std::uint32_t entity = 0; entity < kUserDefinedEntity; ++entity) {
        const IFC_EntityDesc* desc = IFC_GetEntityDesc(entity);
        ASSERT_NE(desc, nullptr);
        for (std::uint32_t i = 0; i < desc->attributeCount; ++i) {
            const IFC_AttributeDesc& a = desc->attributes[i];
            if (a.kind != IFC_AttrKind::Aggregate) {
                continue;
            }
            SCOPED_TRACE(std::string(desc->name) + "." + a.name);
            switch (a.elementKind) {
                case IFC_ElementKind::Real:
                case IFC_ElementKind::LengthMeasure:
                    EXPECT_TRUE(HoldsElementsOf<IFC_Real>(a));
                    ++lists;
                    break;
                case IFC_ElementKind::Integer:
                    EXPECT_TRUE(HoldsElementsOf<IFC_Int>(a));
                    ++lists;
                    break;
                case IFC_ElementKind::String:
                    EXPECT_TRUE(HoldsElementsOf<IFC_String>(a));
                    ++lists;
                    break;
                default:
                    break;
            }
        }
    }
    EXPECT_GT(lists, 0u);
}

TEST(IFC_ValidationPlanTest, PlansOnlyAttributesThatCanReportNumberedInTheFullList) {
    const xEntityPlan* plans = IFC_GetValidationPlans().entities;
    // A cartesian point's one attribute, the required coordinate list, is its first.
    const xEntityPlan& point = plans[kIfcCartesianPoint];
    ASSERT_EQ(point.checkCount, 1u);
    EXPECT_EQ(point.checks[0].attributeIndex, 1u);
    EXPECT_EQ(point.checks[0].check, xValueCheckKind::Aggregate);
    // A storey's own attributes follow the ten of its supertypes; the optional reals among them
    // need no check.
    const xEntityPlan& storey = plans[kIfcBuildingStorey];
    const IFC_EntityDesc* desc = IFC_GetEntityDesc(kIfcBuildingStorey);
    ASSERT_NE(desc, nullptr);
    EXPECT_LT(storey.checkCount, desc->attributeCount);
    for (std::uint32_t n = 0; n < storey.checkCount; ++n) {
        const xAttributeCheck& check = storey.checks[n];
        EXPECT_EQ(check.attributeIndex,
                  IFC_InheritedAttributeCount(kIfcBuildingStorey) + check.ownIndex + 1);
        EXPECT_TRUE((check.flags & xAttributeCheck::kRequired) != 0 ||
                    check.check != xValueCheckKind::None);
    }
    // The user-defined slot has no plan.
    EXPECT_EQ(plans[kUserDefinedEntity].desc, nullptr);
}

TEST(IFC_ValidationPlanTest, ALeafIsQuickWhenEveryCheckOfItsChainHasAQuickFormAndNoneIsDerived) {
    const xValidationPlans& all = IFC_GetValidationPlans();
    for (std::uint32_t leaf = 0; leaf < kUserDefinedEntity; ++leaf) {
        const xLeafPlan& plan = all.leaves[leaf];
        bool quick = true;
        bool inverse = false;
        for (std::uint32_t n = 0; n < plan.count; ++n) {
            const xEntityPlan& entity = all.entities[plan.entities[n]];
            inverse = inverse || entity.inverseRows != 0;
            quick = quick && entity.derivedCount == 0;
            for (std::uint32_t c = 0; c < entity.checkCount; ++c) {
                const xAttributeCheck& check = entity.checks[c];
                quick = quick && check.quick != xQuickCheck::Full;
                // A check the redeclaration of a subtype may replace has no quick form.
                if ((check.flags & xAttributeCheck::kRedeclared) != 0) {
                    EXPECT_EQ(check.quick, xQuickCheck::Full) << leaf;
                }
            }
        }
        EXPECT_EQ(plan.quick, quick) << leaf;
        EXPECT_EQ(plan.inverse, inverse) << leaf;
    }
    EXPECT_TRUE(all.leaves[kIfcCartesianPoint].quick);
    EXPECT_EQ(all.entities[kIfcCartesianPoint].checks[0].quick, xQuickCheck::RealAggregate);
    EXPECT_TRUE(all.leaves[kIfcPolyLoop].quick);
    EXPECT_TRUE(all.leaves[kIfcLocalPlacement].quick);
    // A wall checks a derived value.
    EXPECT_FALSE(all.leaves[kIfcWall].quick);
}

TEST(IFC_ValidationPlanTest, AQuickLeafListsTheChecksAndInverseRulesOfItsEntitiesRootFirst) {
    const xValidationPlans& all = IFC_GetValidationPlans();
    for (std::uint32_t leaf = 0; leaf < kUserDefinedEntity; ++leaf) {
        const xLeafPlan& plan = all.leaves[leaf];
        std::vector<xQuickStep> steps;
        std::vector<xInverseStep> inverses;
        for (std::uint32_t n = 0; plan.quick && n < plan.count; ++n) {
            const xEntityPlan& entity = all.entities[plan.entities[n]];
            for (std::uint32_t c = 0; c < entity.checkCount; ++c) {
                const xAttributeCheck& check = entity.checks[c];
                steps.push_back({&check, plan.entities[n], check.offset, check.quick,
                                 (check.flags & xAttributeCheck::kRequired) == 0});
            }
            if (entity.inverseRows != 0) {
                inverses.push_back({entity.inverseRows, plan.entities[n]});
            }
        }
        ASSERT_EQ(plan.stepCount, steps.size()) << leaf;
        for (std::size_t i = 0; i < steps.size(); ++i) {
            EXPECT_EQ(plan.steps[i].check, steps[i].check) << leaf << " step " << i;
            EXPECT_EQ(plan.steps[i].entity, steps[i].entity) << leaf << " step " << i;
            EXPECT_EQ(plan.steps[i].offset, steps[i].offset) << leaf << " step " << i;
            EXPECT_EQ(plan.steps[i].quick, steps[i].quick) << leaf << " step " << i;
            EXPECT_EQ(plan.steps[i].optional, steps[i].optional) << leaf << " step " << i;
        }
        ASSERT_EQ(plan.inverseCount, inverses.size()) << leaf;
        for (std::size_t i = 0; i < inverses.size(); ++i) {
            EXPECT_EQ(plan.inverses[i].rows, inverses[i].rows) << leaf << " inverse " << i;
            EXPECT_EQ(plan.inverses[i].entity, inverses[i].entity) << leaf << " inverse " << i;
            // A lone referrer passes when no row demands one exactly or some at least, and
            // every row allows one.
            bool lone = true;
            for (std::uint64_t rows = inverses[i].rows; rows != 0; rows &= rows - 1) {
                const IFC_InverseRule& rule = kInverseRules[std::countr_zero(rows)];
                lone = lone && (rule.rules & kInverseExactlyOne) == 0 &&
                       ((rule.rules & kInverseAtLeast) == 0 || rule.minimum == 0) &&
                       ((rule.rules & kInverseAtMost) == 0 || rule.maximum >= 1);
            }
            EXPECT_EQ(plan.inverses[i].loneReferrer, lone) << leaf << " inverse " << i;
        }
    }
    // A face bound checks its loop and orientation in its supertype's record.
    const xLeafPlan& bound = all.leaves[kIfcFaceOuterBound];
    ASSERT_EQ(bound.stepCount, 2u);
    EXPECT_EQ(bound.steps[0].entity, kIfcFaceBound);
    EXPECT_EQ(bound.steps[0].check->quick, xQuickCheck::Reference);
    EXPECT_EQ(all.leaves[kIfcWall].stepCount, 0u);
    // A material's one referrer may be the property set that holds it, but its registry is
    // still counted.
    const xLeafPlan& material = all.leaves[kIfcMaterial];
    ASSERT_TRUE(material.quick);
    ASSERT_EQ(material.inverseCount, 2u);
    EXPECT_EQ(material.inverses[0].entity, kIfcProperty);
    EXPECT_TRUE(material.inverses[0].loneReferrer);
    EXPECT_EQ(material.inverses[1].entity, kIfcMaterial);
    EXPECT_FALSE(material.inverses[1].loneReferrer);
}

TEST(IFC_ValidationPlanTest, ReferenceListsThatFailReportEveryFindingInTheListsOrder) {
    TestInstance points[2] = {TestInstance(kIfcCartesianPoint), TestInstance(kIfcCartesianPoint)};
    TestInstance direction(kIfcDirection);
    direction.Record().number_ = 9;
    points[1].Record().flags_ |= IFC_Instance::kDeleted;
    struct Case {
        const char* name;
        std::vector<IFC_Instance*> elements;
        std::vector<std::string> bodies;
    };
    const std::string tooFew =
        "Instance #1, attribute 1: The aggregation shall contain at least 3 elements but it "
        "contains 2!";
    const std::string unset =
        "Instance #1, attribute 1: The aggregation shall not contain optional elements!";
    const std::string wrongType =
        "Instance #1, attribute 1: Expecting a reference to an instance of type "
        "<IFCCARTESIANPOINT>; #9 is not of the required type!";
    IFC_Instance* point = &points[0].Record();
    IFC_Instance* deleted = &points[1].Record();
    const Case cases[] = {
        {"all points", {point, point, point}, {}},
        {"too few", {point, point}, {tooFew}},
        {"deleted element", {point, deleted, point}, {unset}},
        {"too few, deleted and wrong type",
         {&direction.Record(), deleted},
         {tooFew, wrongType, unset}},
        {"null element", {point, nullptr, &direction.Record()}, {unset, wrongType}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestInstance loop(kIfcPolyLoop);
        auto& polygon = loop.Get<IFC_PolyLoop_Partial>(kIfcPolyLoop).Polygon;
        polygon.MakeEmpty();
        for (IFC_Instance* element : c.elements) {
            polygon.Append(IFC_RefElements::NewNode(IFC_Hnd(element)));
        }
        MessageCapture messages;
        EXPECT_EQ(IFC_ValidateAs(loop.Record()), c.bodies.empty());
        EXPECT_EQ(Bodies(messages), c.bodies);
    }
}

TEST(IFC_ValidationPlanTest, ValueListsWithAnUnsetElementGoTheCarefulWay) {
    TestInstance point(kIfcCartesianPoint);
    auto& coordinates = point.Get<IFC_CartesianPoint_Partial>(kIfcCartesianPoint).Coordinates;
    coordinates = xL<IFC_Real>{IFC_Real{}, IFC_Real{1.0}, IFC_Real{}};
    MessageCapture messages;
    EXPECT_FALSE(IFC_ValidateAs(point.Record()));
    const std::string unset =
        "Instance #1, attribute 1: The aggregation shall not contain optional elements!";
    EXPECT_EQ(Bodies(messages), (std::vector<std::string>{unset, unset}));
}

}  // namespace
