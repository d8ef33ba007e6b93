// Tests of instance validation: presence, references, aggregates, strings, redeclarations and
// complex instances.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "EntitiesTestSupport.h"
#include "entities/IFC151Partials.gen.h"
#include "entities/IFC_DerivedRedeclarations.h"
#include "entities/IFC_Validation.h"
#include "step/store/IFC_InstanceTables.h"
#include "step/store/IFC_UserData.h"
#include "tests/step/MessageCapture.h"

namespace {

const char* const kGlobalId = "2O2Fr$t4X7Zf8NOew3FNr2";  // 22 characters

std::string Missing(std::uint32_t attribute) {
    return "Instance #1, attribute " + std::to_string(attribute) +
           ": The attribute shall have a value ($ is not allowed)!";
}

// A storey whose every required attribute holds a value of the declared type.
class ValidStorey {
public:
    ValidStorey()
        : storey_(kIfcBuildingStorey), history_(kIfcOwnerHistory), placement_(kIfcLocalPlacement) {
        history_.Record().number_ = 5;
        placement_.Record().number_ = 6;
        Root().ProjectId = IFC_String(std::string(kGlobalId, 20).c_str());
        auto& object = storey_.Get<IFC_Object_Partial>(kIfcObject);
        object.OwnerHistory = IFC_Hnd(&history_.Record());
        object.TypeDefinitions.MakeEmpty();
        object.OccurrenceProperties.MakeEmpty();
        object.ExtendedProperties.MakeEmpty();
        Product().LocalPlacement = IFC_Hnd(&placement_.Record());
        auto& own = storey_.Get<IFC_BuildingStorey_Partial>(kIfcBuildingStorey);
        own.GenericType = 1;
        own.Elevation = 3.0;
    }

    IFC_Instance& Record() { return storey_.Record(); }
    IFC_Root_Partial& Root() { return storey_.Get<IFC_Root_Partial>(kIfcRoot); }
    IFC_Product_Partial& Product() { return storey_.Get<IFC_Product_Partial>(kIfcProduct); }
    IFC_BuildingStorey_Partial& Own() {
        return storey_.Get<IFC_BuildingStorey_Partial>(kIfcBuildingStorey);
    }
    IFC_Instance& Placement() { return placement_.Record(); }
    IFC_Instance& History() { return history_.Record(); }

private:
    TestInstance storey_;
    TestInstance history_;
    TestInstance placement_;
};

// Makes `list` hold references to the instances, in order, whatever its element class.
template <class T>
void FillReferences(IFC_Bag<T>& list, std::initializer_list<IFC_Instance*> instances) {
    list.MakeEmpty();
    for (IFC_Instance* instance : instances) {
        list.Add(T(instance));
    }
}

// The derived values a test hands to validation.
IFC_Instance* gDerivedValue = nullptr;
IFC_DerivedValue ReadDerived(IFC_Instance&, std::uint32_t, std::uint32_t) {
    IFC_DerivedValue value;
    value.present = gDerivedValue != nullptr;
    value.instance = gDerivedValue;
    return value;
}

class DerivedValues {
public:
    explicit DerivedValues(IFC_Instance* value) : previous_(IFC_GetDerivedValueReader()) {
        gDerivedValue = value;
        IFC_InstallDerivedValueReader(&ReadDerived);
    }
    ~DerivedValues() { IFC_InstallDerivedValueReader(previous_); }

private:
    IFC_DerivedValueReader previous_;
};

}  // namespace

TEST(IFC_ValidationTest, AStoreyWithEveryRequiredValuePassesSilently) {
    ValidStorey storey;
    MessageCapture messages;
    EXPECT_TRUE(IFC_ValidateAs(storey.Record()));
    EXPECT_TRUE(messages.Texts().empty());
}

TEST(IFC_ValidationTest, ReportsEveryMissingValueOfAWallWithItsPositionInTheFullAttributeList) {
    TestInstance wall(kIfcWall);
    MessageCapture messages;
    EXPECT_FALSE(IFC_ValidateAs(wall.Record()));
    // The optional product references and reals pass unset. HasMaterial (10) is redeclared as
    // derived by IfcWall: its derived value, which a wall without layers lacks, is checked last.
    std::vector<std::string> expected;
    for (std::uint32_t attribute : {1u, 2u, 3u, 4u, 5u, 6u, 11u, 12u}) {
        expected.push_back("Error     20046: " + Missing(attribute));
    }
    expected.push_back("Error     20046: " + Missing(10) +
                       " (according to the redeclaration of the attribute in entity <IfcWall>)");
    EXPECT_EQ(messages.Texts(), expected);
}

TEST(IFC_ValidationTest, ChecksReferencesByEntityAndCountsDeletedInstancesAsUnset) {
    struct Case {
        const char* name;
        std::uint32_t placementEntity;
        bool deleted;
        bool optional;  // the reference is put into the optional ProductShape instead
        std::vector<std::string> bodies;
    };
    const Case cases[] = {
        {"subtype passes", kIfcLocalPlacement, false, false, {}},
        {"unrelated entity",
         kIfcCartesianPoint,
         false,
         false,
         {"Instance #1, attribute 6: Expecting a reference to an instance of type "
          "<IFCLOCALPLACEMENT>; #6 is not of the required type!"}},
        {"deleted required", kIfcLocalPlacement, true, false, {Missing(6)}},
        {"deleted optional", kIfcProductShape, true, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ValidStorey storey;
        TestInstance target(c.placementEntity);
        target.Record().number_ = 6;
        if (c.deleted) {
            target.Record().flags_ |= IFC_Instance::kDeleted;
        }
        if (c.optional) {
            storey.Product().ProductShape = IFC_Hnd(&target.Record());
        } else {
            storey.Product().LocalPlacement = IFC_Hnd(&target.Record());
        }
        MessageCapture messages;
        EXPECT_EQ(IFC_ValidateAs(storey.Record()), c.bodies.empty());
        std::vector<std::string> bodies;
        for (std::size_t i = 0; i < messages.Texts().size(); ++i) {
            bodies.push_back(messages.Body(i));
        }
        EXPECT_EQ(bodies, c.bodies);
    }
}

TEST(IFC_ValidationTest, ChecksGlobalIdWidthAndRequiredReals) {
    {
        ValidStorey storey;
        storey.Root().ProjectId = IFC_String(std::string(kGlobalId, 19).c_str());
        storey.Own().Elevation = -2.0;  // a negative length measure passes: no WHERE rules
        MessageCapture messages;
        EXPECT_FALSE(IFC_ValidateAs(storey.Record()));
        ASSERT_EQ(messages.Texts().size(), 1u);
        EXPECT_EQ(messages.Texts()[0],
                  "Error     20051: Instance #1, attribute 1: The string shall contain exactly 20 "
                  "characters but it contains 19!");
    }
    {
        ValidStorey storey;
        storey.Own().Elevation = IFC_Real::kUnset;
        MessageCapture messages;
        EXPECT_FALSE(IFC_ValidateAs(storey.Record()));
        ASSERT_EQ(messages.Texts().size(), 1u);
        EXPECT_EQ(messages.Body(0), Missing(11));
    }
}

TEST(IFC_ValidationTest, ChecksAggregateSizesAndElements) {
    struct Case {
        const char* name;
        xL<IFC_Real> coordinates;
        bool set;
        std::string body;  // empty: passes
    };
    const Case cases[] = {
        {"three", xL<IFC_Real>{IFC_Real{1.0}, IFC_Real{2.0}, IFC_Real{3.0}}, true, ""},
        {"four", xL<IFC_Real>{IFC_Real{1.0}, IFC_Real{2.0}, IFC_Real{3.0}, IFC_Real{4.0}}, true,
         "Instance #1, attribute 1: The aggregation shall contain at most 3 elements but it "
         "contains 4!"},
        {"empty", xL<IFC_Real>{}, true,
         "Instance #1, attribute 1: The aggregation shall contain at least 1 element but it "
         "contains 0!"},
        {"unset element", xL<IFC_Real>{IFC_Real{1.0}, IFC_Real{}}, true,
         "Instance #1, attribute 1: The aggregation shall not contain optional elements!"},
        {"unset", xL<IFC_Real>{}, false, Missing(1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestInstance point(kIfcCartesianPoint);
        auto& coordinates = point.Get<IFC_CartesianPoint_Partial>(kIfcCartesianPoint).Coordinates;
        if (c.set) {
            coordinates = c.coordinates;
            coordinates.Body();
        }
        MessageCapture messages;
        EXPECT_EQ(IFC_ValidateAs(point.Record()), c.body.empty());
        if (c.body.empty()) {
            EXPECT_TRUE(messages.Texts().empty());
        } else {
            ASSERT_EQ(messages.Texts().size(), 1u);
            EXPECT_EQ(messages.Body(0), c.body);
        }
    }
}

TEST(IFC_ValidationTest, ChecksListElementTypesButNotDuplicates) {
    TestInstance point(kIfcCartesianPoint);
    point.Record().number_ = 4;
    TestInstance loop(kIfcPolyLoop);
    auto& polygon = loop.Get<IFC_PolyLoop_Partial>(kIfcPolyLoop).Polygon;
    IFC_Instance* same = &point.Record();
    FillReferences(polygon, {same, same, same});
    {
        MessageCapture messages;
        EXPECT_TRUE(IFC_ValidateAs(loop.Record()));
        EXPECT_TRUE(messages.Texts().empty());
    }
    TestInstance direction(kIfcDirection);
    direction.Record().number_ = 9;
    FillReferences(polygon, {same, same, &direction.Record()});
    MessageCapture messages;
    EXPECT_FALSE(IFC_ValidateAs(loop.Record()));
    ASSERT_EQ(messages.Texts().size(), 1u);
    EXPECT_EQ(messages.Body(0),
              "Instance #1, attribute 1: Expecting a reference to an instance of type "
              "<IFCCARTESIANPOINT>; #9 is not of the required type!");
}

TEST(IFC_ValidationTest, ChecksCompoundPlaneAnglesAgainstThreeIntegers) {
    TestInstance site(kIfcSite);
    auto& own = site.Get<IFC_Site_Partial>(kIfcSite);
    own.RefLatitude = xCP{IFC_Int{52}, IFC_Int{30}};
    MessageCapture messages;
    IFC_ValidateAs(site.Record());
    const std::string expected =
        "Instance #1, attribute 11: The aggregation shall contain at least 3 elements but it "
        "contains 2!";
    bool found = false;
    for (std::size_t i = 0; i < messages.Texts().size(); ++i) {
        found = found || messages.Body(i) == expected;
    }
    EXPECT_TRUE(found);
}

TEST(IFC_ValidationTest, LeavesUnconfirmedAttributesUnchecked) {
    // The three components of a calendar date are marked inferred in the schema source; an
    // open-ended program group may leave its known attributes unset but not give wrong types.
    TestInstance date(kIfcCalendarDate);
    MessageCapture messages;
    EXPECT_TRUE(IFC_ValidateAs(date.Record()));
    TestInstance group(kIfcSpaceProgramGroup);
    EXPECT_TRUE(IFC_ValidatePartial(group.Record(), kIfcSpaceProgramGroup));
    EXPECT_TRUE(messages.Texts().empty());
    TestInstance point(kIfcCartesianPoint);
    point.Record().number_ = 3;
    group.Get<IFC_SpaceProgramGroup_Partial>(kIfcSpaceProgramGroup).GroupAssignment =
        IFC_ActorSelect(IFC_Hnd(&point.Record()));
    EXPECT_FALSE(IFC_ValidatePartial(group.Record(), kIfcSpaceProgramGroup));
    EXPECT_EQ(messages.Codes(), std::vector<int>{20047});
}

TEST(IFC_ValidationTest, ChecksDerivedRedeclarationsInTheRedeclaringEntitysName) {
    TestInstance material(kIfcMaterial);
    TestInstance history(kIfcOwnerHistory);
    history.Record().number_ = 5;
    const std::string wrongType =
        "Instance #1, attribute 10: Expecting a reference to an instance of type <IfcMaterial, "
        "IfcMaterialLayerSet, IfcMaterialComposite>; #5 is not of the required type! (according "
        "to the redeclaration of the attribute in entity <IfcWall>)";
    struct Case {
        const char* name;
        IFC_Instance* value;
        std::string body;
    };
    const Case cases[] = {
        {"none", nullptr,
         Missing(10) + " (according to the redeclaration of the attribute in entity <IfcWall>)"},
        {"material", &material.Record(), ""},
        {"wrong type", &history.Record(), wrongType},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestInstance wall(kIfcWall);
        DerivedValues derived(c.value);
        MessageCapture messages;
        IFC_ValidateAs(wall.Record());
        std::vector<std::string> atTen;
        for (std::size_t i = 0; i < messages.Texts().size(); ++i) {
            if (messages.Body(i).rfind("Instance #1, attribute 10:", 0) == 0) {
                atTen.push_back(messages.Body(i));
            }
        }
        EXPECT_EQ(atTen,
                  c.body.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.body});
    }
    // A segment whose derived swept area is not computed passes that check.
    TestInstance segment(kIfcAttDrivenExtrudedSegment);
    DerivedValues none(nullptr);
    MessageCapture messages;
    IFC_ValidateAs(segment.Record());
    for (std::size_t i = 0; i < messages.Texts().size(); ++i) {
        EXPECT_EQ(messages.Body(i).find("redeclaration"), std::string::npos) << messages.Body(i);
    }
}

TEST(IFC_ValidationTest, ComplexInstancesAreCheckedOncePerHeldEntityAndEmptyOnesReported) {
    {
        TestInstance empty(IFC_InstanceTypeRegistry::EmptyType());
        MessageCapture messages;
        EXPECT_FALSE(IFC_ValidateComplex(empty.Record()));
        EXPECT_EQ(messages.Texts(), std::vector<std::string>{
                                        "Error     20055: Instance #1: The instance is empty (it "
                                        "shall contain at least one partial entity instance)!"});
    }
    {
        ValidStorey storey;
        MessageCapture messages;
        EXPECT_TRUE(IFC_ValidateComplex(storey.Record()));
        EXPECT_TRUE(messages.Texts().empty());
        storey.Own().GenericType = 0;
        EXPECT_FALSE(IFC_ValidateComplex(storey.Record()));
        EXPECT_EQ(messages.Codes(), std::vector<int>{20046});
    }
}

TEST(IFC_ValidationTest, UserDefinedInstancesValidateSilentlyAndEveryLeafIsInstalled) {
    TestInstance user(kIfcUserDefined);
    MessageCapture messages;
    EXPECT_TRUE(IFC_ValidateAs(user.Record()));
    EXPECT_TRUE(messages.Texts().empty());
    const IFC_InstanceTables& tables = IFC_GetInstanceTables();
    for (std::uint32_t leaf = 0; leaf < IFC_InstanceType::kSlotCount; ++leaf) {
        EXPECT_NE(tables.validateTable[leaf], nullptr) << leaf;
    }
    EXPECT_NE(tables.validateComplex, nullptr);
}

TEST(IFC_ValidationTest, ChecksTrimmingAndMeasureSelectsForTheirTypedParameters) {
    TestInstance line(kIfcLine);
    line.Record().number_ = 2;
    TestInstance direction(kIfcDirection);
    direction.Record().number_ = 3;
    TestInstance curve(kIfcTrimmedCurve);
    auto& own = curve.Get<IFC_TrimmedCurve_Partial>(kIfcTrimmedCurve);
    own.BasisCurve = IFC_Hnd(&line.Record());
    own.Trim1 = IFC_Set<IFC_TrimmingSelect>{IFC_TrimmingSelect(IFC_Real::kUnset)};
    own.Trim2 = IFC_Set<IFC_TrimmingSelect>{IFC_TrimmingSelect(0.0), IFC_TrimmingSelect(1.0),
                                            IFC_TrimmingSelect(IFC_Hnd(&direction.Record()))};
    own.SenseAgreement = 1;
    own.MasterRepresentation = 1;
    MessageCapture messages;
    EXPECT_FALSE(IFC_ValidateAs(curve.Record()));
    std::vector<std::string> bodies;
    for (std::size_t i = 0; i < messages.Texts().size(); ++i) {
        bodies.push_back(messages.Body(i));
    }
    // Every element is examined, also after the size check has failed.
    const std::vector<std::string> expected = {
        "Instance #1, attribute 2: A typed parameter inside a select type shall not have the "
        "value <$>!",
        "Instance #1, attribute 3: The aggregation shall contain at most 2 elements but it "
        "contains 3!",
        "Instance #1, attribute 3: Expecting a reference to an instance of type "
        "<IfcCartesianPoint>; #3 is not of the required type!",
    };
    EXPECT_EQ(bodies, expected);

    TestInstance unit(kIfcSiUnit);
    TestInstance measure(kIfcMeasureWithUnit);
    auto& value = measure.Get<IFC_MeasureWithUnit_Partial>(kIfcMeasureWithUnit);
    value.UnitComponent = IFC_Unit(IFC_Hnd(&unit.Record()));
    value.ValueComponent.InitLengthMeasureCell(IFC_Real::kUnset);
    messages.Clear();
    EXPECT_FALSE(IFC_ValidateAs(measure.Record()));
    EXPECT_EQ(messages.Codes(), std::vector<int>{20048});
    value.ValueComponent.InitLengthMeasureCell(2.5);
    messages.Clear();
    EXPECT_TRUE(IFC_ValidateAs(measure.Record()));
    EXPECT_TRUE(messages.Texts().empty());
}

TEST(IFC_ValidationTest, InverseCardinalitiesAreWarningsThatLeaveTheResultValid) {
    TestInstance boundary(kIfcSpaceBoundary);
    boundary.Get<IFC_SpaceBoundary_Partial>(kIfcSpaceBoundary).PhysicalOrVirtual = 1;
    TestInstance spaces[3] = {TestInstance(kIfcSpace), TestInstance(kIfcSpace),
                              TestInstance(kIfcSpace)};
    // Three spaces bound by the boundary (inverse row 46, SET [1:2]).
    IFC_BackRef nodes[3];
    for (int i = 0; i < 3; ++i) {
        nodes[i].referrer_ = &spaces[i].Record();
        nodes[i].inverseId_ = 46;
        nodes[i].next_ = i + 1 < 3 ? &nodes[i + 1] : nullptr;
    }
    boundary.Record().backRefs_ = &nodes[0];
    MessageCapture messages;
    EXPECT_TRUE(IFC_ValidatePartial(boundary.Record(), kIfcSpaceBoundary));
    EXPECT_EQ(messages.Codes(), std::vector<int>{10035});
    // None at all: below the minimum of 1.
    boundary.Record().backRefs_ = nullptr;
    messages.Clear();
    EXPECT_TRUE(IFC_ValidatePartial(boundary.Record(), kIfcSpaceBoundary));
    EXPECT_EQ(messages.Codes(), std::vector<int>{10034});
}

TEST(IFC_ValidationTest, AQuickLeafChecksOnlyTheEntitiesItsInstanceTypeHolds) {
    // An outer bound with neither loop nor orientation: both are reported while the type holds
    // the face bound's record, and passed over by a type that holds only the outer bound's.
    TestInstance whole(kIfcFaceOuterBound);
    MessageCapture messages;
    EXPECT_FALSE(IFC_ValidateAs(whole.Record()));
    EXPECT_EQ(messages.Codes(), (std::vector<int>{20046, 20046}));
    IFC_InstanceType outerOnly;
    outerOnly.Init();
    outerOnly.AddPartial(kIfcFaceOuterBound);
    outerOnly.leaf_ = static_cast<std::int32_t>(kIfcFaceOuterBound);
    TestInstance lone(&outerOnly);
    messages.Clear();
    EXPECT_TRUE(IFC_ValidateAs(lone.Record()));
    EXPECT_TRUE(messages.Codes().empty());
}

TEST(IFC_ValidationTest, AnSiUnitIsCheckedForDerivedExponentsWithoutMakingThem) {
    // Outside a file the exponents cannot be made: the derived Dimensions is missing. The stored
    // Dimensions of the named unit is not asked for.
    TestInstance unit(kIfcSiUnit);
    unit.Get<IFC_NamedUnit_Partial>(kIfcNamedUnit).UnitType = 1;
    unit.Get<IFC_SiUnit_Partial>(kIfcSiUnit).Name = 1;
    MessageCapture messages;
    EXPECT_FALSE(IFC_ValidateAs(unit.Record()));
    EXPECT_EQ(messages.Texts(),
              std::vector<std::string>{
                  "Error     20046: " + Missing(1) +
                  " (according to the redeclaration of the attribute in entity <IfcSiUnit>)"});
    EXPECT_EQ(IFC_UserData::Find(&unit.Record(), IFC_UserData::kDerivedValueKind), nullptr);
}

// A real that is not finite has no REAL text and is written "$": validation finds what a read of
// the written file would find, wherever the value stands.
TEST(IFC_ValidationTest, ARealThatIsNotFiniteIsFoundWhereAnUnsetOneWouldBe) {
    const double kInfinity = std::numeric_limits<double>::infinity();
    const double kNan = std::numeric_limits<double>::quiet_NaN();
    for (const double bad : {kInfinity, -kInfinity, kNan}) {
        SCOPED_TRACE(bad);
        {
            ValidStorey storey;
            storey.Own().Elevation = bad;
            MessageCapture messages;
            EXPECT_FALSE(IFC_ValidateAs(storey.Record()));
            ASSERT_EQ(messages.Texts().size(), 1u);
            EXPECT_EQ(messages.Body(0), Missing(11));
        }
        {
            TestInstance point(kIfcCartesianPoint);
            auto& coordinates =
                point.Get<IFC_CartesianPoint_Partial>(kIfcCartesianPoint).Coordinates;
            coordinates = xL<IFC_Real>{IFC_Real{1.0}, IFC_Real{bad}};
            coordinates.Body();
            MessageCapture messages;
            EXPECT_FALSE(IFC_ValidateAs(point.Record()));
            EXPECT_EQ(messages.Codes(), std::vector<int>{20049});
        }
        {
            TestInstance unit(kIfcSiUnit);
            TestInstance measure(kIfcMeasureWithUnit);
            auto& value = measure.Get<IFC_MeasureWithUnit_Partial>(kIfcMeasureWithUnit);
            value.UnitComponent = IFC_Unit(IFC_Hnd(&unit.Record()));
            value.ValueComponent.InitLengthMeasureCell(bad);
            MessageCapture messages;
            EXPECT_FALSE(IFC_ValidateAs(measure.Record()));
            EXPECT_EQ(messages.Codes(), std::vector<int>{20048});
        }
        {
            TestInstance line(kIfcLine);
            TestInstance curve(kIfcTrimmedCurve);
            auto& own = curve.Get<IFC_TrimmedCurve_Partial>(kIfcTrimmedCurve);
            own.BasisCurve = IFC_Hnd(&line.Record());
            own.Trim1 = IFC_Set<IFC_TrimmingSelect>{IFC_TrimmingSelect(0.0)};
            own.Trim2 = IFC_Set<IFC_TrimmingSelect>{IFC_TrimmingSelect(bad)};
            own.SenseAgreement = 1;
            own.MasterRepresentation = 1;
            MessageCapture messages;
            EXPECT_FALSE(IFC_ValidateAs(curve.Record()));
            EXPECT_EQ(messages.Codes(), std::vector<int>{20048});
        }
    }
}
