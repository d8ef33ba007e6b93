// Tests of default construction and release of partial records by the partial engine.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "EntitiesTestSupport.h"
#include "entities/IFC151Partials.gen.h"
#include "entities/IFC_PartialEngine.h"
#include "step/schema/IFC_EntityDesc.h"

namespace {

constexpr unsigned char kFill = 0xAB;
constexpr std::uint64_t kUnsetRealBits = 0x7FEFFFFFFFFFFFFFull;

template <class T>
T WordAt(const unsigned char* bytes) {
    T value;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

// The bytes that default construction writes for a field: everything but a NUMBER's value bytes
// and the tail after its type word.
std::pair<std::uint32_t, std::uint32_t> WrittenRange(const IFC_AttributeDesc& a) {
    switch (a.kind) {
        case IFC_AttrKind::Enumeration:
        case IFC_AttrKind::Integer:
        case IFC_AttrKind::Boolean:
        case IFC_AttrKind::Logical:
            return {a.nativeOffset, 4};
        case IFC_AttrKind::Number:
            return {a.nativeOffset + 8u, 4};
        case IFC_AttrKind::Aggregate:
            return {a.nativeOffset, 16};
        default:
            return {a.nativeOffset, 8};
    }
}

// Checks one field of a fresh record; the aggregate is checked through its typed object.
void ExpectUnset(const IFC_AttributeDesc& a, const unsigned char* field) {
    SCOPED_TRACE(a.name);
    switch (a.kind) {
        case IFC_AttrKind::Reference:
        case IFC_AttrKind::String:
        case IFC_AttrKind::Select:
            EXPECT_EQ(WordAt<const void*>(field), nullptr);
            break;
        case IFC_AttrKind::Enumeration:
            EXPECT_EQ(WordAt<std::uint32_t>(field), 0u);
            break;
        case IFC_AttrKind::Integer:
            EXPECT_EQ(WordAt<std::uint32_t>(field), 0x7FFFFFFFu);
            break;
        case IFC_AttrKind::Boolean:
        case IFC_AttrKind::Logical:
            EXPECT_EQ(WordAt<std::uint32_t>(field), 0xFFFFFFFFu);
            break;
        case IFC_AttrKind::Real:
            EXPECT_EQ(WordAt<std::uint64_t>(field), kUnsetRealBits);
            break;
        case IFC_AttrKind::Number:
            EXPECT_EQ(WordAt<std::uint32_t>(field + 8), 2u);
            EXPECT_EQ(WordAt<std::uint64_t>(field), 0xABABABABABABABABull) << "value not written";
            break;
        case IFC_AttrKind::Aggregate:
            EXPECT_FALSE(reinterpret_cast<const IFC_AnyAggr*>(field)->IsSet());
            break;
    }
}

}  // namespace

TEST(IFC_PartialEngineTest, ConstructsEveryAttributeOfEveryEntityUnsetAndWritesNothingElse) {
    for (std::uint32_t entity = 0; entity < kUserDefinedEntity; ++entity) {
        const IFC_EntityDesc& desc = *IFC_GetEntityDesc(entity);
        SCOPED_TRACE(desc.name);
        alignas(16) unsigned char record[256];
        ASSERT_LE(desc.nativeSize + 16, sizeof record);
        std::memset(record, kFill, sizeof record);
        IFC_ConstructPartial(entity, record);
        std::vector<bool> written(sizeof record, false);
        for (std::uint32_t i = 0; i < desc.attributeCount; ++i) {
            const IFC_AttributeDesc& a = desc.attributes[i];
            ExpectUnset(a, record + a.nativeOffset);
            const auto [start, length] = WrittenRange(a);
            for (std::uint32_t b = start; b < start + length; ++b) written[b] = true;
        }
        if (desc.extraParamsOffset != kNoExtraParameters) {
            EXPECT_EQ(WordAt<const void*>(record + desc.extraParamsOffset), nullptr);
            for (std::uint32_t b = 0; b < 8; ++b) written[desc.extraParamsOffset + b] = true;
        }
        for (std::size_t b = 0; b < sizeof record; ++b) {
            if (!written[b]) {
                ASSERT_EQ(record[b], kFill) << "byte " << b << " belongs to no field";
            }
        }
        IFC_DestroyPartial(entity, record);
    }
}

TEST(IFC_PartialEngineTest, FreshTellingRecordsReadUnsetThroughTheirTypedViews) {
    alignas(16) unsigned char bytes[256];
    std::memset(bytes, kFill, sizeof bytes);

    IFC_ConstructPartial(kIfcSite, bytes);
    auto& site = *reinterpret_cast<IFC_Site_Partial*>(bytes);
    EXPECT_EQ(site.GenericType, 0u);
    EXPECT_FALSE(site.RefLatitude.IsSet()) << "unset, not empty";
    EXPECT_FALSE(site.RefLongitude.IsSet());
    for (double real : {site.RefElevation, site.calcSitePerimeter, site.calcSiteArea}) {
        std::uint64_t bits;
        std::memcpy(&bits, &real, sizeof bits);
        EXPECT_EQ(bits, kUnsetRealBits);
        EXPECT_EQ(real, 1.7976931348623157e308);
    }
    IFC_DestroyPartial(kIfcSite, bytes);

    std::memset(bytes, kFill, sizeof bytes);
    IFC_ConstructPartial(kIfcCostElement, bytes);
    auto& cost = *reinterpret_cast<IFC_CostElement_Partial*>(bytes);
    EXPECT_FALSE(cost.ContextDescription.IsSet());
    EXPECT_FALSE(cost.ElementCost.IsSet());
    EXPECT_FALSE(cost.ExtensionCost.IsSet());
    EXPECT_FALSE(cost.PreparedOn.IsSet());
    IFC_DestroyPartial(kIfcCostElement, bytes);

    std::memset(bytes, kFill, sizeof bytes);
    IFC_ConstructPartial(kIfcBuildingElement, bytes);
    EXPECT_FALSE(reinterpret_cast<IFC_BuildingElement_Partial*>(bytes)->HasMaterial.IsSet())
        << "kept although subtypes redeclare it as DERIVE";
    IFC_DestroyPartial(kIfcBuildingElement, bytes);
}

TEST(IFC_PartialEngineTest, LeavesEmptyRecordsAndTheUserDefinedSlotUntouched) {
    for (std::uint32_t entity : {kIfcControl, kIfc2DCompositeCurve, kIfcUserDefined, 999u}) {
        SCOPED_TRACE(entity);
        unsigned char bytes[32];
        std::memset(bytes, kFill, sizeof bytes);
        IFC_ConstructPartial(entity, bytes);
        IFC_DestroyPartial(entity, bytes);
        for (unsigned char b : bytes) ASSERT_EQ(b, kFill);
    }
}

TEST(IFC_PartialEngineTest, ReleasingGivesBackOneShareOfEveryOwnedValue) {
    IFC_String name("abc");
    xL<IFC_String> lines{IFC_String("line 1"), IFC_String("line 2")};
    {
        TestInstance address(kIfcAddress);
        auto& record = address.Get<IFC_Address_Partial>(kIfcAddress);
        record.Town = name;
        record.AddressLines = lines;
        record.Country = IFC_String("unshared");
        EXPECT_EQ(name.ShareCount(), 1);
        EXPECT_EQ(lines.SharedBody()->shareCount_, 1);

        IFC_DestroyPartial(kIfcAddress, &record);
        EXPECT_FALSE(record.Town.IsSet());
        EXPECT_FALSE(record.AddressLines.IsSet());
        EXPECT_FALSE(record.Country.IsSet());
        EXPECT_EQ(name.ShareCount(), 0);
        EXPECT_STREQ(name.Text(), "abc") << "the block survives for its other holder";
        EXPECT_EQ(lines.SharedBody()->shareCount_, 0);
        EXPECT_EQ(lines.Count(), 2u) << "the nodes stay for the other holder";
    }
    EXPECT_EQ(name.ShareCount(), 0) << "a released record is not released again";
}

TEST(IFC_PartialEngineTest, DestroyingAnInstanceReleasesSelectsOfItsChain) {
    TestInstance material(kIfcMaterial);
    const IFC_MaterialSelect select{IFC_Hnd(&material.Record())};
    {
        TestInstance beam(kIfcBeam);
        beam.Get<IFC_BuildingElement_Partial>(kIfcBuildingElement).HasMaterial = select;
        beam.Get<IFC_Root_Partial>(kIfcRoot).ProjectId = IFC_String("0123456789abcdefghij");
        EXPECT_EQ(select.ShareCount(), 1);
    }
    EXPECT_EQ(select.ShareCount(), 0);
}

TEST(IFC_PartialEngineTest, ReleasingAMeasureValueFreesItsCellAndItsTextShare) {
    const IFC_String text("descriptive");
    {
        TestInstance property(kIfcSimpleProperty);
        auto& record = property.Get<IFC_SimpleProperty_Partial>(kIfcSimpleProperty);
        record.ValueComponent.InitStringCell(text);
        record.Descriptor = text;
        EXPECT_EQ(text.ShareCount(), 2);
    }
    EXPECT_EQ(text.ShareCount(), 0) << "the descriptor and the measure cell gave theirs back";

    IFC_MeasureValue held;
    held.InitStringCell(text);
    {
        TestInstance property(kIfcSimpleProperty);
        property.Get<IFC_SimpleProperty_Partial>(kIfcSimpleProperty).ValueComponent = held;
        EXPECT_EQ(held.ShareCount(), 1);
    }
    EXPECT_EQ(held.ShareCount(), 0) << "a shared cell only loses a share";
    EXPECT_EQ(text.ShareCount(), 1) << "and keeps its text";
}

TEST(IFC_PartialEngineTest, KeepsFurtherParametersOfOpenEndedEntitiesUntilReleased) {
    const IFC_String further("#12,.T.,2.5");
    {
        TestInstance resource(kIfcResource);
        auto& record = resource.Get<IFC_Resource_Partial>(kIfcResource);
        EXPECT_FALSE(record.extraParameters.IsSet());
        record.extraParameters = further;
        EXPECT_EQ(further.ShareCount(), 1);
    }
    EXPECT_EQ(further.ShareCount(), 0);
}

TEST(IFC_PartialEngineTest, CreatesAndDestroysADefaultInstanceOfEveryEntity) {
    for (std::uint32_t entity = 0; entity < kUserDefinedEntity; ++entity) {
        SCOPED_TRACE(IFC_GetEntityDesc(entity)->name);
        ASSERT_NE(IFC_InstanceTypeRegistry::ForLeaf(entity), nullptr);
        TestInstance instance(entity);
        EXPECT_EQ(instance.Record().type_->leaf_, static_cast<std::int32_t>(entity));
    }
}

TEST(IFC_PartialEngineTest, EveryInstanceOfALeafGivesBackTheSharesOfItsChainWhenDestroyed) {
    const xL<xPT> types{xPT()};
    const IFC_String id("0123456789abcdefghij");
    // The second instance of the leaf is released through the steps planned for the first.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        {
            TestInstance beam(kIfcBeam);
            beam.Get<IFC_Object_Partial>(kIfcObject).TypeDefinitions = types;
            beam.Get<IFC_Root_Partial>(kIfcRoot).ProjectId = id;
            EXPECT_EQ(types.SharedBody()->shareCount_, 1);
            EXPECT_EQ(id.ShareCount(), 1);
        }
        EXPECT_EQ(types.SharedBody()->shareCount_, 0);
        EXPECT_EQ(id.ShareCount(), 0);
    }
}

TEST(IFC_PartialEngineTest, AnInstanceOwningOnlyAPlainListGivesBackItsShareOrItsNodes) {
    const xL<IFC_Real> coordinates{IFC_Real{1.0}, IFC_Real{2.0}, IFC_Real{3.0}};
    TestInstance point(kIfcCartesianPoint);
    TestInstance bound(kIfcFaceOuterBound);
    const xL<IFC_CartesianPoint_Hnd> polygon{IFC_CartesianPoint_Hnd(&point.Record()),
                                             IFC_CartesianPoint_Hnd(&point.Record())};
    const IFC_Set<IFC_FaceBound_Hnd> bounds{IFC_FaceBound_Hnd(&bound.Record())};
    struct Case {
        std::uint32_t leaf;
        const IFC_AnyAggr* held;
        void (*assign)(TestInstance&, const IFC_AnyAggr&);
    };
    const Case cases[] = {
        {kIfcCartesianPoint, &coordinates,
         [](TestInstance& t, const IFC_AnyAggr& a) {
             t.Get<IFC_CartesianPoint_Partial>(kIfcCartesianPoint).Coordinates =
                 static_cast<const xL<IFC_Real>&>(a);
         }},
        {kIfcPolyLoop, &polygon,
         [](TestInstance& t, const IFC_AnyAggr& a) {
             t.Get<IFC_PolyLoop_Partial>(kIfcPolyLoop).Polygon =
                 static_cast<const xL<IFC_CartesianPoint_Hnd>&>(a);
         }},
        {kIfcFace, &bounds,
         [](TestInstance& t, const IFC_AnyAggr& a) {
             t.Get<IFC_Face_Partial>(kIfcFace).Bounds =
                 static_cast<const IFC_Set<IFC_FaceBound_Hnd>&>(a);
         }},
    };
    // Twice each, so that the second instance goes through the steps placed for the first.
    for (const Case& c : cases) {
        for (int round = 0; round < 2; ++round) {
            SCOPED_TRACE(IFC_GetEntityDesc(c.leaf)->name + std::string(" round ") +
                         std::to_string(round));
            const std::uint32_t count = c.held->Count();
            {
                TestInstance instance(c.leaf);
                c.assign(instance, *c.held);
                EXPECT_EQ(c.held->SharedBody()->shareCount_, 1);
            }
            EXPECT_EQ(c.held->SharedBody()->shareCount_, 0);
            EXPECT_EQ(c.held->Count(), count) << "the nodes stay for the other holder";
        }
    }

    // A list held by the instance alone gives its nodes back to the value pool.
    const IFC_AggrNode* first = nullptr;
    {
        TestInstance instance(kIfcCartesianPoint);
        auto& record = instance.Get<IFC_CartesianPoint_Partial>(kIfcCartesianPoint);
        record.Coordinates = xL<IFC_Real>{IFC_Real{4.0}, IFC_Real{5.0}};
        ASSERT_EQ(record.Coordinates.SharedBody()->shareCount_, 0);
        first = record.Coordinates.SharedBody()->first_;
    }
    const xL<IFC_Real> next{IFC_Real{6.0}};
    EXPECT_EQ(next.SharedBody()->first_, first) << "the freed chain serves the next node";
}
