// Tests of the entity descriptors: indices, names, supertype tree, schema order and sizes.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <vector>

#include "SchemaTestSupport.h"
#include "schema/IFC151Entities.gen.h"

namespace {

std::vector<std::uint32_t> Indices(IFC_EntityDesc* const* list) {
    std::vector<std::uint32_t> out;
    for (; list != nullptr && *list != nullptr; ++list) out.push_back((*list)->entityIndex);
    return out;
}

const IFC_AttributeDesc* Attribute(const IFC_EntityDesc& desc, const char* name) {
    for (std::uint32_t i = 0; i < desc.attributeCount; ++i) {
        if (std::strcmp(desc.attributes[i].name, name) == 0) return &desc.attributes[i];
    }
    return nullptr;
}

// Reference data size of the instance type of a leaf: the header and every partial of its chain.
std::uint32_t LeafDataSize(std::uint32_t leaf) {
    std::uint32_t size = 8;
    for (IFC_EntityDesc* d = IFC_GetEntityDesc(leaf); d != nullptr;
         d = d->supertypes != nullptr ? d->supertypes[0] : nullptr) {
        size += d->partialSize;
    }
    return size;
}

}  // namespace

TEST(IFC_EntityDescTest, IndexEqualsPositionAndBothNamesHoldOneText) {
    InstalledSchema();
    for (std::uint32_t i = 0; i < kEntityCount; ++i) {
        IFC_EntityDesc* d = IFC_GetEntityDesc(i);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->entityIndex, i);
        EXPECT_STREQ(d->name, d->secondName);
        EXPECT_EQ(d->scratchMark, 0u);
        EXPECT_EQ(d->otherSubtypes, nullptr);
        EXPECT_EQ(d->supertypeExpression, nullptr);
        if (i > 0 && i < kUserDefinedEntity) {
            EXPECT_LT(std::strcmp(IFC_GetEntityDesc(i - 1)->name, d->name), 0)
                << "names ascend byte-wise";
        }
    }
    EXPECT_EQ(IFC_GetEntityDesc(kEntityCount), nullptr);
}

TEST(IFC_EntityDescTest, UserDefinedSlotIsEmptyAndUnlinked) {
    InstalledSchema();
    const IFC_EntityDesc& d = *IFC_GetEntityDesc(kIfcUserDefined);
    EXPECT_STREQ(d.name, "");
    EXPECT_STREQ(d.secondName, "");
    EXPECT_EQ(d.partialSize, 8u);
    EXPECT_EQ(d.supertypes, nullptr);
    EXPECT_EQ(d.oneofSubtypes, nullptr);
    EXPECT_EQ(d.requiredSubtypes, nullptr);
}

TEST(IFC_EntityDescTest, HasTwentyNineRootsAndTwentyEightAbstractEntities) {
    InstalledSchema();
    std::vector<std::uint32_t> roots;
    int abstract = 0;
    for (std::uint32_t i = 0; i < kIfcUserDefined; ++i) {
        const IFC_EntityDesc& d = *IFC_GetEntityDesc(i);
        if (d.supertypes == nullptr) roots.push_back(i);
        if (d.requiredSubtypes != nullptr) {
            ++abstract;
            EXPECT_EQ(d.requiredSubtypes, d.oneofSubtypes) << d.name << ": the very same list";
            EXPECT_NE(d.flags & kEntityAbstract, 0u) << d.name;
        }
        if (d.supertypes != nullptr) {
            EXPECT_EQ(Indices(d.supertypes).size(), 1u) << d.name;
        }
    }
    const std::vector<std::uint32_t> expected = {1,   2,   10,  15,  34,  47,  50,  57,  58,  60,
                                                 80,  96,  98,  99,  105, 119, 120, 121, 122, 124,
                                                 132, 153, 157, 159, 173, 174, 175, 176, 179};
    EXPECT_EQ(roots, expected);
    EXPECT_EQ(abstract, 28);
}

TEST(IFC_EntityDescTest, SubtypeListsKeepTheirSchemaOrder) {
    InstalledSchema();
    struct Case {
        std::uint32_t entity;
        std::vector<std::uint32_t> subtypes;
        bool abstract;
    };
    const Case cases[] = {
        {kIfcBuildingElement,
         {19, 27, 36, 52, 62, 63, 65, 66, 70, 77, 78, 79, 156, 181, 182},
         true},
        {kIfcAttDrivenProfileDef, {127, 31, 177, 3}, true},
        {kIfcControl, {41, 49, 167, 183}, true},
        {kIfcPlacementConstraint, {43}, true},
        {kIfcLocalPlacement, {42}, false},
        {kIfcRoot, {100, 136, 97}, true},
        {kIfcWall, {}, false},
    };
    for (const Case& c : cases) {
        const IFC_EntityDesc& d = *IFC_GetEntityDesc(c.entity);
        SCOPED_TRACE(d.name);
        EXPECT_EQ(Indices(d.oneofSubtypes), c.subtypes);
        EXPECT_EQ(d.requiredSubtypes != nullptr, c.abstract);
        for (std::uint32_t sub : c.subtypes) {
            EXPECT_EQ(IFC_GetEntityDesc(sub)->supertypes[0], &d);
        }
    }
}

TEST(IFC_EntityDescTest, SchemaOrderPutsRootsFirstAndEverySupertypeBeforeItsSubtypes) {
    const std::vector<std::uint32_t> order = Indices(InstalledSchema().order);
    ASSERT_EQ(order.size(), kEntityCount);
    const std::vector<std::uint32_t> start = {
        1,   2,   10,  15,  34,  47,  50,  57,  58,  60,  80,  96,  98,  99,  105,
        119, 120, 121, 122, 124, 132, 153, 157, 159, 173, 174, 175, 176, 179, 127,
        31,  177, 3,   20,  22,  111, 54,  61,  114, 108, 170, 38,  85,  164, 180};
    const std::vector<std::uint32_t> end = {65, 66, 70, 77, 78, 79, 156, 181, 182, 186};
    EXPECT_TRUE(std::equal(start.begin(), start.end(), order.begin()));
    EXPECT_TRUE(std::equal(end.begin(), end.end(), order.end() - end.size()));
    EXPECT_EQ(std::set<std::uint32_t>(order.begin(), order.end()).size(), kEntityCount);
    std::vector<std::size_t> position(kEntityCount);
    for (std::size_t n = 0; n < order.size(); ++n) position[order[n]] = n;
    for (std::uint32_t i = 0; i < kIfcUserDefined; ++i) {
        const IFC_EntityDesc& d = *IFC_GetEntityDesc(i);
        if (d.supertypes != nullptr) {
            EXPECT_LT(position[d.supertypes[0]->entityIndex], position[i]) << d.name;
        }
    }
}

TEST(IFC_EntityDescTest, PartialSizesFollowTheReferenceLayout) {
    InstalledSchema();
    EXPECT_EQ(LeafDataSize(kIfcWall), 85u);
    EXPECT_EQ(LeafDataSize(kIfcCartesianPoint), 18u);
    int empty = 0;
    for (std::uint32_t i = 0; i < kIfcUserDefined; ++i) {
        const IFC_EntityDesc& d = *IFC_GetEntityDesc(i);
        if (d.attributeCount == 0) {
            ++empty;
            EXPECT_EQ(d.partialSize, 1u) << d.name;
            EXPECT_EQ(d.nativeSize, 0u) << d.name;
        } else {
            EXPECT_GE(d.nativeSize, d.partialSize) << d.name;
            EXPECT_EQ(d.nativeSize % d.nativeAlign, 0u) << d.name;
        }
    }
    EXPECT_EQ(empty, 21);
    struct Case {
        std::uint32_t entity;
        std::uint32_t partialSize;
    };
    // A REAL after a single reference is aligned to 8 in the reference layout.
    const Case cases[] = {{kIfcAttDrivenRevolvedSegment, 24},
                          {kIfcWorkSchedule, 80},
                          {kIfcObject, 28},
                          {kIfcCostElement, 32},
                          {kIfcSite, 48}};
    for (const Case& c : cases) {
        EXPECT_EQ(IFC_GetEntityDesc(c.entity)->partialSize, c.partialSize)
            << IFC_GetEntityDesc(c.entity)->name;
    }
}

TEST(IFC_EntityDescTest, DescribesAttributesWithTheirKindsAndSchemaMarks) {
    InstalledSchema();
    struct Case {
        std::uint32_t entity;
        const char* attribute;
        IFC_AttrKind kind;
        std::uint16_t flags;  // the flags expected to be set
    };
    const Case cases[] = {
        {kIfcEllipse, "SemiAxis1", IFC_AttrKind::Real, kAttrInferred},
        {kIfcCost, "UnitCostBasis", IFC_AttrKind::Reference, kAttrUnknown},
        {kIfcWorkSchedule, "UnknownDate", IFC_AttrKind::Select, kAttrOptional | kAttrUnknown},
        {kIfcBuildingElement, "HasMaterial", IFC_AttrKind::Select,
         kAttrOptional | kAttrRedeclaredDerived},
        {kIfcRoot, "ProjectId", IFC_AttrKind::String, kAttrFixedWidth},
        {kIfcTrimmedCurve, "Trim1", IFC_AttrKind::Aggregate, kAttrSet},
        {kIfcSite, "RefLatitude", IFC_AttrKind::Aggregate, 0},
        {kIfcCostElement, "Quantity", IFC_AttrKind::Number, kAttrOptional},
        {kIfcCompositeCurve, "SelfIntersect", IFC_AttrKind::Logical, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attribute);
        const IFC_AttributeDesc* a = Attribute(*IFC_GetEntityDesc(c.entity), c.attribute);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->kind, c.kind);
        EXPECT_EQ(a->flags & c.flags, c.flags);
    }
    EXPECT_EQ(Attribute(*IFC_GetEntityDesc(kIfcRoot), "ProjectId")->upperBound, 20);
    EXPECT_EQ(Attribute(*IFC_GetEntityDesc(kIfcEllipse), "SemiAxis1")->flags & kAttrUnknown, 0);
}

TEST(IFC_EntityDescTest, MarksEntitiesWhoseFurtherAttributesAreUnknown) {
    InstalledSchema();
    std::vector<std::uint32_t> openEnded;
    for (std::uint32_t i = 0; i < kEntityCount; ++i) {
        const IFC_EntityDesc& d = *IFC_GetEntityDesc(i);
        const bool open = (d.flags & kEntityOpenEnded) != 0;
        if (open) openEnded.push_back(i);
        // Only those records have room for the further parameters, after their attributes.
        EXPECT_EQ(d.extraParamsOffset != kNoExtraParameters, open) << d.name;
        if (open) {
            EXPECT_LE(d.extraParamsOffset + sizeof(void*), d.nativeSize) << d.name;
        }
    }
    const std::vector<std::uint32_t> expected = {kIfcRelUsesResource, kIfcResource,
                                                 kIfcSpaceProgram, kIfcSpaceProgramGroup};
    EXPECT_EQ(openEnded, expected);
}
