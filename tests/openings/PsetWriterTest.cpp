// Tests of writing door and window property sets: shared type definitions, the differences of
// later doors, the measures written, and the parameters of a placed door.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "addon/elements/ElementFields.h"
#include "addon/elements/ElementTypeIds.h"
#include "addon/elements/LibPartParams.h"
#include "entities/IFC151Creators.gen.h"
#include "exchange/export/CXExportBuilder.h"
#include "exchange/file/ImportFile.h"
#include "openings/PsetReader.h"
#include "openings/PsetWriter.h"
#include "platform/tectora/ElementRecordFields.h"
#include "step/values/IFC_AggrIter.h"
#include "tests/addon/elements/ElementsTestHost.h"
#include "tests/addon/elements/LibPartTestSupport.h"
#include "tests/exchange/ExportModelSupport.h"

namespace pset_writer_test {

namespace {

constexpr double kMillimetres = 1000.0;

std::string TextOf(const IFC_String& text) { return text.IsSet() ? text.Text() : "<unset>"; }

std::vector<IFC_Property_Hnd> MembersOf(const xP& set) {
    std::vector<IFC_Property_Hnd> members;
    for (IFC_IList<IFC_Property_Hnd> list(set.GetHasProperties()); list.HasCurrent(); list.Next()) {
        IFC_Property_Hnd member;
        list.Current(member);
        members.push_back(member);
    }
    return members;
}

// The members of a set: a simple property by its name, a nested set as its name with its
// members' names in parentheses.
std::string Describe(const xP& set) {
    std::string text;
    for (const IFC_Property_Hnd& member : MembersOf(set)) {
        if (!text.empty()) text += " ";
        if (member.IsKindOf(xP::kEntityCode)) {
            const xP nested(member.Instance());
            text += TextOf(nested.GetDescriptor()) + "(" + Describe(nested) + ")";
        } else {
            text += TextOf(IFC_SimpleProperty_Hnd(member.Instance()).GetDescriptor());
        }
    }
    return text;
}

// The first simple property of that name in the set or the sets nested in it.
IFC_SimpleProperty_Hnd FindProperty(const xP& set, std::string_view name) {
    for (const IFC_Property_Hnd& member : MembersOf(set)) {
        if (member.IsKindOf(xP::kEntityCode)) {
            const IFC_SimpleProperty_Hnd found = FindProperty(xP(member.Instance()), name);
            if (found.IsSet()) return found;
        } else if (TextOf(IFC_SimpleProperty_Hnd(member.Instance()).GetDescriptor()) == name) {
            return IFC_SimpleProperty_Hnd(member.Instance());
        }
    }
    return IFC_SimpleProperty_Hnd();
}

template <class T>
T At(const xL<T>& list, std::int32_t index) {
    T value;
    list.GetAt(value, index);
    return value;
}

// The shared set of a type definition.
xP SharedSet(const xPT& typeDefinition) { return At(typeDefinition.GetSharedProperties(), 0); }

// A single-swing door of 900 by 2100 mm with a panel 40 mm thick, in a file in millimetres.
class SingleSwingDoor : public Pset_DoorSglSwing {
public:
    SingleSwingDoor() : Pset_DoorSglSwing(2, kMillimetres, 1.0) {
        NominalWidth = 0.9;
        NominalHeight = 2.1;
        Panel.PanelThickness = 0.04;
        IncludedSwingAngle = 1.5;
    }
};

class PsetWriterTest : public ExportModelTest {
protected:
    void SetUp() override {
        ExportModelTest::SetUp();
        ClearPropertyTypeDefCache();
        builder_.SetOwnerHistory(
            NewOwnerHistory(file_, 1, 1, IFC_String("TEST"), IFC_String(), IFC_AuditTrail_Hnd()));
    }
    void TearDown() override {
        ClearPropertyTypeDefCache();
        ExportModelTest::TearDown();
    }

    // What one door or window wrote.
    struct Written {
        xL<xPT> typeDefinitions;
        xL<xOP> occurrences;
    };
    Written Write(Pset_OpeningCommon& object) {
        Written written;
        EXPECT_TRUE(object.WriteToIfc(builder_, written.typeDefinitions, written.occurrences));
        return written;
    }

    CXExportBuilder builder_{&file_, nullptr, nullptr};
};

}  // namespace

TEST_F(PsetWriterTest, FirstDoorWritesASharedTypeDefinitionWithItsNestedSets) {
    SingleSwingDoor door;
    const Written written = Write(door);
    ASSERT_EQ(written.typeDefinitions.Count(), 1);
    EXPECT_EQ(written.occurrences.Count(), 0);
    const xPT typeDefinition = At(written.typeDefinitions, 0);
    const std::string record = Record(Data(), typeDefinition.GetNumber());
    EXPECT_NE(record.find(",#1,'Pset_DoorSglSwing','IfcDoor','IfcDoor',$,.CROSSDOMAIN.,(#"),
              std::string::npos)
        << record;
    EXPECT_EQ(record.substr(record.size() - 3), ",$)") << record;

    const xP set = SharedSet(typeDefinition);
    EXPECT_TRUE(set.IsKindOf(IFC_SharedPropertySet_Hnd::kEntityCode));
    EXPECT_EQ(TextOf(set.GetDescriptor()), "Pset_DoorSglSwing");
    // Empty texts and positive lengths of 0 are unset and not written.
    EXPECT_EQ(Describe(set),
              "CommonDoorProperties(NominalWidth NominalHeight ParameterTakesPrecedence "
              "ArbitraryShapeRepresentation) "
              "DoorPanel(PanelThickness PanelToLiningOffset PanelHasOpenings GlazingArea) "
              "IncludedSwingAngle LeftNotRightSwing SwingToExteriorNotInterior");
    ASSERT_EQ(PropertyTypeDefCache().Count(), 1);
    xPT cached;
    PropertyTypeDefCache().GetAt(cached, 0);
    EXPECT_TRUE(cached == typeDefinition);
}

TEST_F(PsetWriterTest, RowsAreWrittenInTheirMeasuresAndFileUnits) {
    SingleSwingDoor door;
    door.SwingToExteriorNotInterior = 1;
    door.LeftNotRightSwing = 1;
    door.ModelDescription = "Oak door";
    const xP set = SharedSet(At(Write(door).typeDefinitions, 0));
    constexpr std::uint8_t kNotWritten = 0;
    struct Case {
        const char* name;
        std::uint8_t kind;
        double real;
        const char* text;
    };
    const Case cases[] = {
        {"NominalWidth", 17, 900.0, nullptr},
        {"PanelThickness", 17, 40.0, nullptr},
        {"LiningWidth", kNotWritten, 0.0, nullptr},
        {"PanelToLiningOffset", 1, 0.0, nullptr},
        {"GlazingArea", 10, 0.0, nullptr},
        {"IncludedSwingAngle", 8, 1.5, nullptr},
        {"ModelLabel", kNotWritten, 0.0, nullptr},
        {"ModelDescription", IFC_MeasureValue::kDescriptiveMeasure, 0.0, "Oak door"},
        {"LeftNotRightSwing", IFC_MeasureValue::kBoolean, 2.0, nullptr},
        {"SwingToExteriorNotInterior", IFC_MeasureValue::kBoolean, 0.0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const IFC_SimpleProperty_Hnd property = FindProperty(set, c.name);
        if (c.kind == kNotWritten) {
            EXPECT_FALSE(property.IsSet());
            continue;
        }
        ASSERT_TRUE(property.IsSet());
        const IFC_MeasureValue value = property.GetValueComponent();
        EXPECT_EQ(value.Kind(), c.kind);
        if (c.kind == IFC_MeasureValue::kBoolean) {
            EXPECT_EQ(value.GetCell()->boolean_, static_cast<std::uint32_t>(c.real));
        } else if (c.text != nullptr) {
            EXPECT_EQ(TextOf(value.GetDescriptiveMeasure()), c.text);
        } else {
            double real = -1.0;
            EXPECT_TRUE(value.GetReal(real));
            EXPECT_EQ(real, c.real);
        }
    }
    // Materials are not written; the swing flag reads back as written, and what was unset stays
    // unset: no row read for it, so no parameter of a placed door is set from it.
    EXPECT_FALSE(FindProperty(set, "LiningMaterial").IsSet());
    Pset_DoorSglSwing back(2, kMillimetres, 1.0);
    ReadPsetProperties(set, back, Pset_DoorSglSwing::Table(), kMillimetres, 1.0);
    EXPECT_DOUBLE_EQ(back.NominalWidth, 0.9);
    EXPECT_EQ(back.LeftNotRightSwing, 1);
    EXPECT_EQ(back.SwingToExteriorNotInterior, 0);
    EXPECT_STREQ(back.ModelLabel.CStr(), "");
    for (std::int32_t k = 0; k < back.ReadRows.Count(); ++k) {
        const std::string_view name = Pset_DoorSglSwing::Table()[back.ReadRows.GetAt(k)].ifcName;
        EXPECT_NE(name, "ModelLabel");
        EXPECT_NE(name, "LiningWidth");
    }
}

TEST_F(PsetWriterTest, LaterDoorsShareTheTypeDefinitionAndWriteOnlyTheirDifferences) {
    struct Case {
        const char* what;
        void (*change)(Pset_DoorSglSwing&);
        const char* occurrence;  // the members of the occurrence set, null for none
    };
    const Case cases[] = {
        {"equal values", [](Pset_DoorSglSwing&) {}, nullptr},
        {"NominalWidth 1 mm wider", [](Pset_DoorSglSwing& d) { d.NominalWidth += 0.001; },
         "CommonDoorProperties(NominalWidth)"},
        // A millionth of a metre is a thousandth of the file's millimetre: the file shows it.
        {"NominalWidth 0.000001 m wider", [](Pset_DoorSglSwing& d) { d.NominalWidth += 0.000001; },
         "CommonDoorProperties(NominalWidth)"},
        {"ModelLabel unset in both", [](Pset_DoorSglSwing& d) { d.ModelLabel = ""; }, nullptr},
        {"a finish and the swing flag",
         [](Pset_DoorSglSwing& d) {
             d.Panel.Finish = "Oak";
             d.SwingToExteriorNotInterior = 1;
         },
         "DoorPanel(Finish) SwingToExteriorNotInterior"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClearPropertyTypeDefCache();
        SingleSwingDoor first;
        const Written firstWritten = Write(first);
        SingleSwingDoor second;
        c.change(second);
        const Written written = Write(second);

        ASSERT_EQ(written.typeDefinitions.Count(), 1);
        EXPECT_TRUE(At(written.typeDefinitions, 0) == At(firstWritten.typeDefinitions, 0));
        EXPECT_EQ(PropertyTypeDefCache().Count(), 1);
        if (c.occurrence == nullptr) {
            EXPECT_EQ(written.occurrences.Count(), 0);
            continue;
        }
        ASSERT_EQ(written.occurrences.Count(), 1);
        const xOP occurrence = At(written.occurrences, 0);
        EXPECT_EQ(TextOf(occurrence.GetDescriptor()), "Pset_DoorSglSwing");
        EXPECT_TRUE(occurrence.GetTypeReference() == At(firstWritten.typeDefinitions, 0));
        EXPECT_EQ(Describe(occurrence), c.occurrence);
    }
}

// An occurrence set can only add values to the shared ones: a door that leaves unset what the
// shared set holds writes a type definition of its own.
TEST_F(PsetWriterTest, ADoorLeavingUnsetWhatTheSharedSetHoldsDoesNotShare) {
    SingleSwingDoor first;
    first.ModelLabel = "D-900";
    first.LiningWidth = 0.06;
    const Written firstWritten = Write(first);
    struct Case {
        const char* what;
        void (*change)(Pset_DoorSglSwing&);
    };
    const Case cases[] = {
        {"no ModelLabel", [](Pset_DoorSglSwing& d) { d.LiningWidth = 0.06; }},
        {"no LiningWidth", [](Pset_DoorSglSwing& d) { d.ModelLabel = "D-900"; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SingleSwingDoor second;
        c.change(second);
        const Written written = Write(second);
        ASSERT_EQ(written.typeDefinitions.Count(), 1);
        EXPECT_FALSE(At(written.typeDefinitions, 0) == At(firstWritten.typeDefinitions, 0));
        EXPECT_EQ(written.occurrences.Count(), 0);
        Pset_DoorSglSwing back(2, kMillimetres, 1.0);
        ReadPsetProperties(SharedSet(At(written.typeDefinitions, 0)), back,
                           Pset_DoorSglSwing::Table(), kMillimetres, 1.0);
        EXPECT_EQ(back.ModelLabel.Length() == 0, std::string_view(c.what) == "no ModelLabel");
        EXPECT_EQ(back.LiningWidth == 0.0, std::string_view(c.what) == "no LiningWidth");
    }
}

TEST_F(PsetWriterTest, GeneralDoorsAndWindowsNeverShare) {
    Pset_DoorGeneral firstDoor(kGeneralDoorCode, kMillimetres, 1.0);
    Pset_DoorGeneral secondDoor(kGeneralDoorCode, kMillimetres, 1.0);
    const Written first = Write(firstDoor);
    const Written second = Write(secondDoor);
    ASSERT_EQ(first.typeDefinitions.Count(), 1);
    ASSERT_EQ(second.typeDefinitions.Count(), 1);
    EXPECT_FALSE(At(first.typeDefinitions, 0) == At(second.typeDefinitions, 0));
    EXPECT_EQ(second.occurrences.Count(), 0);
    EXPECT_EQ(Describe(SharedSet(At(second.typeDefinitions, 0))).rfind("CommonDoorProperties(", 0),
              0u);

    Pset_WindowGeneral window(kGeneralWindowCode, kMillimetres, 1.0);
    const xPT windowType = At(Write(window).typeDefinitions, 0);
    EXPECT_NE(Record(Data(), windowType.GetNumber()).find("'Pset_WindowGeneral','IfcWindow'"),
              std::string::npos);
    // The general window has no top-level rows.
    EXPECT_EQ(MembersOf(SharedSet(windowType)).size(), 1u);
}

namespace {

// A door record whose part has the parameters LTH, PANHO and IFC_FINI.
class PsetLibPartTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(host_.Started());
        records_ = AllocRecords(1);
        SetRecordType(records_, 0, DoorTypeId());
        SetRecordParams(records_, 0,
                        {MakeNumberParam("LTH", 1, -1.0), MakeNumberParam("PANHO", 2, -1.0),
                         MakeTextParam("IFC_FINI", "none")});
    }
    void TearDown() override {
        FreeParamArrayHandle(&GetRecordPtr(records_, 0)->memo.handles[tectora::kMemoParamsHandle]);
        FreeRecords(&records_);
    }
    double Number(const char* name) {
        double value = -99.0;
        EXPECT_TRUE(GetIfcNumParam(records_, 0, name, &value));
        return value;
    }
    std::string Text(const char* name) {
        char text[300] = "";
        EXPECT_TRUE(GetIfcStrParam(records_, 0, name, text, 256));
        return text;
    }

    ElementsTestHost host_;
    ElemRecords records_ = nullptr;
};

}  // namespace

TEST_F(PsetLibPartTest, ReadRowsGoToElementFieldsThenToParametersTheLastReadWinning) {
    Pset_DoorDblSwing door(1, kMillimetres, 1.0);
    door.NominalWidth = 0.95;
    door.DoorReference = "D-1 of a very long reference";
    door.LeftPanel.PanelThickness = 0.04;
    door.RightPanel.PanelThickness = 0.05;
    door.RightPanel.Finish = "Oak";
    door.LeftPanel.PanelHasOpenings = 1;
    // A, ID, LTH (left), LTH (right), FINI (right), PANHO (left), LMAT1, and a row beyond the
    // table.
    for (std::int32_t row : {2, 0, 14, 27, 35, 19, 24, 99, -1}) door.ReadRows.Append(row);

    EXPECT_TRUE(door.WriteToLibPart(records_, 0));

    const std::uint8_t* host = GetRecordPtr(records_, 0)->element;
    EXPECT_EQ(ReadRecordField<double>(host, ElementField::kOpeningWidth), 0.95);
    char id[32] = "";
    ASSERT_TRUE(GetIdParam(records_, 0, "ID", id, 31));
    EXPECT_STREQ(id, "D-1 of a very l");
    EXPECT_EQ(Number("LTH"), 0.05);
    EXPECT_EQ(Number("PANHO"), 1.0);
    EXPECT_EQ(Text("FINI"), "Oak");
}

TEST_F(PsetLibPartTest, NothingReadChangesNothing) {
    SingleSwingDoor door;
    EXPECT_TRUE(door.WriteToLibPart(records_, 0));
    EXPECT_EQ(Number("LTH"), -1.0);
    EXPECT_EQ(Text("FINI"), "none");
}

}  // namespace pset_writer_test
