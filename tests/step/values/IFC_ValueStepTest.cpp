// Tests of reading and writing references, selects, enumerations and aggregates as parameters.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "step/values/IFC_Bag.h"
#include "step/values/IFC_EnumTypes.h"
#include "tests/step/values/StepTestSupport.h"
#include "tests/step/values/ValueTestSupport.h"

namespace ifc_value_step_test {

namespace {

constexpr std::uint32_t kPerson = 106;

}  // namespace

TEST(IFC_ValueStepTest, AggregatesWriteUnsetEmptyAndElementsWithTheWritersSeparator) {
    TestInstances instances;
    xL<TestPersonHnd> three{TestPersonHnd(instances.Make(10, {kPerson})),
                            TestPersonHnd(instances.Make(11, {kPerson})),
                            TestPersonHnd(instances.Make(12, {kPerson}))};
    xL<TestPersonHnd> empty;
    empty.MakeEmpty();
    EXPECT_EQ(Written(xL<TestPersonHnd>()), "$");
    EXPECT_EQ(Written(empty), "()");
    EXPECT_EQ(Written(three), "(#10,#11,#12)");
    EXPECT_EQ(Written(three, true), "(#10, #11, #12)");

    // Inside a record the list follows the previous value after a separator, and the next
    // value follows the list after one.
    TextWriter writer;
    IFC_Int{1}.WriteStep(writer);
    three.WriteStep(writer);
    IFC_Int{2}.WriteStep(writer);
    EXPECT_EQ(writer.Text(), "1,(#10,#11,#12),2");
}

TEST(IFC_ValueStepTest, ElementKindsWriteTheirValues) {
    TestInstances instances;
    IFC_Instance* gone = instances.Make(4, {kPerson});
    IFC_Hnd(gone).MarkDeleted();
    EXPECT_EQ(Written(xL<IFC_Real>{IFC_Real{100.0}, IFC_Real{0.25}, IFC_Real{}}), "(100.,0.25,$)");
    EXPECT_EQ(Written(xL<IFC_Int>{IFC_Int{-3}, IFC_Int{}}), "(-3,$)");
    EXPECT_EQ(Written(xL<IFC_String>{IFC_String("O'Neil"), IFC_String()}), "('O''Neil',$)");
    EXPECT_EQ(Written(xL<TestPersonHnd>{TestPersonHnd(gone), TestPersonHnd()}), "($,$)");
    EXPECT_EQ(Written(IFC_Set<IFC_ActorSelect>{IFC_ActorSelect(IFC_Hnd(gone)), IFC_ActorSelect()}),
              "($,$)");
}

TEST(IFC_ValueStepTest, AggregatesReadListsEmptyListsAndUnset) {
    TestInstances instances;
    IFC_Instance* five = instances.Make(5, {kPerson});
    Params p;
    ResolvingReader reader;
    reader.instances[5] = five;
    CapturedMessages messages;

    xL<TestPersonHnd> refs;
    refs.ParseStep(p.List({&p.Ref(5), &p.Unset()}), reader);
    ASSERT_EQ(refs.Count(), 2u);
    TestPersonHnd value;
    refs.GetAt(value, 0);
    EXPECT_EQ(value.Instance(), five);
    refs.GetAt(value, 1);
    EXPECT_FALSE(value.IsSet());

    xL<TestPersonHnd> empty;
    empty.ParseStep(p.List({}), reader);
    EXPECT_TRUE(empty.IsSet());
    EXPECT_EQ(empty.Count(), 0u);

    xL<TestPersonHnd> unset;
    unset.ParseStep(p.Unset(), reader);
    EXPECT_FALSE(unset.IsSet());
    EXPECT_EQ(messages.Count(), 0u);
}

TEST(IFC_ValueStepTest, RejectedParametersAreReportedAndLeaveUnsetValues) {
    Params p;
    ResolvingReader reader;
    reader.SetInstanceNumber(8);
    reader.SetAttributeIndex(2);
    struct Case {
        const char* name;
        std::string (*read)(Params&, ResolvingReader&);
        const char* message;
    };
    const Case cases[] = {
        {"integer for a list",
         [](Params& p, ResolvingReader& r) {
             xL<IFC_Real> list;
             list.ParseStep(p.Integer(3), r);
             return std::string(list.IsSet() ? "set" : "unset");
         },
         "Error     20007: Instance #8, attribute 2: Expecting a list, but found <3>!"},
        {"string for a reference",
         [](Params& p, ResolvingReader& r) {
             IFC_Hnd reference;
             reference.ParseStep(p.String("x"), r);
             return std::string(reference.IsSet() ? "set" : "unset");
         },
         "Error     20004: Instance #8, attribute 2: Expecting an instance reference, but found "
         "<'x'>!"},
        {"typed parameter for an entity select",
         [](Params& p, ResolvingReader& r) {
             IFC_ActorSelect select;
             select.ParseStep(p.Typed("IFCLABEL", &p.String("a")), r);
             return std::string(select.IsSet() ? "set" : "unset");
         },
         "Error     20004: Instance #8, attribute 2: Expecting an instance reference, but found "
         "<IFCLABEL ('a')>!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CapturedMessages messages;
        EXPECT_EQ(c.read(p, reader), "unset");
        ASSERT_EQ(messages.Count(), 1u);
        EXPECT_EQ(messages.Texts()[0], c.message);
    }
}

TEST(IFC_ValueStepTest, ElementsRejectedByTheirKindStayAsUnsetElements) {
    Params p;
    ResolvingReader reader;
    CapturedMessages messages;
    xL<IFC_Real> list;
    list.ParseStep(p.List({&p.Real(1.5), &p.String("no"), &p.Integer(2)}), reader);
    EXPECT_EQ(Written(list), "(1.5,$,2.)");
    // 20010 for the string and information 2 for the integer.
    EXPECT_EQ(messages.Count(), 2u);
}

TEST(IFC_ValueStepTest, EntitySelectReadsReferencesAndUnset) {
    TestInstances instances;
    IFC_Instance* twelve = instances.Make(12, {kPerson});
    Params p;
    ResolvingReader reader;
    reader.instances[12] = twelve;
    IFC_ActorSelect actor;
    actor.ParseStep(p.Ref(12), reader);
    EXPECT_EQ(actor.Reference().Instance(), twelve);
    EXPECT_EQ(Written(actor), "#12");
    IFC_ActorSelect unset;
    unset.ParseStep(p.Unset(), reader);
    EXPECT_FALSE(unset.IsSet());
    EXPECT_EQ(Written(unset), "$");
}

TEST(IFC_ValueStepTest, EnumerationsWriteTheirNameOrUnset) {
    struct Case {
        std::uint32_t ordinal;
        const char* text;
    };
    const Case cases[] = {{0, "$"}, {3, ".TRUSS."}, {1, ".SIMPLEBEAM."}, {4, "$"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ordinal);
        EXPECT_EQ(Written(IFC_BeamTypeEnum(c.ordinal)), c.text);
    }
    TextWriter writer(true);
    IFC_BooleanOperator(1).WriteStep(writer);
    IFC_BooleanOperator(3).WriteStep(writer);
    EXPECT_EQ(writer.Text(), ".UNION., .DIFFERENCE.");
}

}  // namespace ifc_value_step_test
