// Tests of the element-parameter sets: the tables, their export with library-part parameters,
// their import into working views, library parts and side materials, and the setup and layer of
// imported elements.
#include <gtest/gtest.h>

#include <cstring>
#include <list>
#include <string>
#include <vector>

#include "../../addon/elements/LibPartTestSupport.h"
#include "../ExportModelSupport.h"
#include "addon/elements/Attributes.h"
#include "addon/elements/ElementBuilders.h"
#include "addon/elements/ElementHostCalls.h"
#include "addon/elements/ElementTypeIds.h"
#include "addon/elements/ElementViews.h"
#include "addon/elements/LibPartParams.h"
#include "addon/elements/LibPartRecords.h"
#include "addon/ui/CXOptions.h"
#include "exchange/properties/ElementParams.h"
#include "platform/host/HostAttributeTables.h"
#include "platform/host/HostProject.h"
#include "platform/tectora/ElementRecordFields.h"
#include "step/values/IFC_AggrIter.h"

namespace {

// One property as name and value kind: I an IfcInteger, N an IfcNumericMeasure, D an
// IfcDescriptiveMeasure, S an IfcString; the value follows in the text form the tests compare.
struct PropertyText {
    std::string name;
    char kind;
    std::string value;
};

PropertyText Describe(const IFC_SimpleProperty_Hnd& property) {
    const IFC_MeasureValue value = property.GetValueComponent();
    PropertyText text{property.GetDescriptor().Text(), '?', ""};
    switch (value.Kind()) {
        case IFC_MeasureValue::kInteger:
            text.kind = 'I';
            text.value = std::to_string(value.GetCell()->integer_);
            break;
        case IFC_MeasureValue::kNumericMeasure:
            text.kind = 'N';
            text.value = std::to_string(value.GetCell()->number_.AsReal());
            break;
        case IFC_MeasureValue::kDescriptiveMeasure:
            text.kind = 'D';
            text.value = value.GetDescriptiveMeasure().Text();
            break;
        case IFC_MeasureValue::kString:
            text.kind = 'S';
            text.value = value.GetString().Text();
            break;
        default:
            break;
    }
    return text;
}

template <class T>
std::vector<T> Members(const xL<T>& list) {
    std::vector<T> members;
    for (IFC_IList<T> walk(list); walk.HasCurrent(); walk.Next()) {
        T member;
        walk.Current(member);
        members.push_back(member);
    }
    return members;
}

// The properties of a nested set.
std::vector<PropertyText> PropertiesOf(const xP& set) {
    std::vector<PropertyText> properties;
    for (const IFC_Property_Hnd& member : Members(set.GetHasProperties())) {
        properties.push_back(Describe(IFC_SimpleProperty_Hnd(member.Instance())));
    }
    return properties;
}

std::string KindsOf(const std::vector<PropertyText>& properties) {
    std::string kinds;
    for (const PropertyText& property : properties) kinds += property.kind;
    return kinds;
}

const PropertyText* Find(const std::vector<PropertyText>& properties, const std::string& name) {
    for (const PropertyText& property : properties) {
        if (property.name == name) return &property;
    }
    return nullptr;
}

class ElementParamsTest : public ExportModelTest {
protected:
    void SetUp() override {
        ExportModelTest::SetUp();
        records_ = AllocRecords(2);
        GetOptions()->extendedProperties = 1;
    }
    void TearDown() override {
        for (std::int32_t i = 0; i < 2; ++i) {
            FreeParamArrayHandle(
                &GetRecordPtr(records_, i)->memo.handles[tectora::kMemoParamsHandle]);
        }
        FreeRecords(&records_);
        FreeOptions();
        ExportModelTest::TearDown();
    }

    HostProject& Project() { return host_.State().Part<HostProject>(); }
    HostAttributeTables& Attributes() { return Project().attributes; }
    template <class View>
    View& ViewOf(std::int32_t i) {
        return *reinterpret_cast<View*>(GetRecordPtr(records_, i)->view);
    }

    // The nested sets of the one outer set that the export appended.
    std::vector<xP> ExportedSets(const xL<xP>& list) {
        const std::vector<xP> outer = Members(list);
        EXPECT_EQ(outer.size(), 1u);
        if (outer.size() != 1) return {};
        EXPECT_STREQ(outer[0].GetDescriptor().Text(), "Orvane TC80");
        std::vector<xP> sets;
        for (const IFC_Property_Hnd& member : Members(outer[0].GetHasProperties())) {
            sets.push_back(xP(member.Instance()));
        }
        return sets;
    }
    std::vector<PropertyText> ExportView(const void* view, std::int32_t type,
                                         std::string* setName = nullptr) {
        xL<xP> list;
        ExportElementParamsPset(file_, list, view, type);
        const std::vector<xP> sets = ExportedSets(list);
        if (sets.size() != 1) return {};
        if (setName != nullptr) *setName = sets[0].GetDescriptor().Text();
        return PropertiesOf(sets[0]);
    }

    // The sets of the DATA records read into a model of their own; the list holds the instances
    // of the given numbers.
    xL<xP> ReadSets(const std::string& data, std::initializer_list<std::uint32_t> numbers) {
        const TempSource source(ExchangeText(data), "element_params.ifc");
        IFC_File& model = models_.emplace_back();
        MessageCapture capture;
        EXPECT_TRUE(model.Read(source.Path(), false))
            << (capture.Texts().empty() ? "" : capture.Texts().front());
        xL<xP> list;
        for (std::uint32_t n : numbers) list.Add(InstanceNumbered<xP>(model, n));
        return list;
    }

    std::string Report() {
        std::string text;
        for (const HostReportLine& line : host_.State().reportWindow) text += line.text + "\n";
        return text;
    }

    ElemRecords records_ = nullptr;
    std::list<IFC_File> models_;
};

TEST_F(ElementParamsTest, EachTypeWritesItsTableInOrderAndKind) {
    struct Case {
        std::int32_t type;
        const char* set;
        const char* kinds;
        const char* first;
        const char* last;
    };
    const Case cases[] = {
        {MeshTypeId(), "MESH", "DDDDDDDDDDDDIII", "LAYERNAME", "SMOOTHRIDGES"},
        {ObjectTypeId(), "OBJECT", "DDDDDDDDDINNNNNNIII", "LAYERNAME", "SHOWBELOW"},
        {LampTypeId(), "LAMP", "DDDDDDDDDINNNNNNIII", "LAYERNAME", "SHOWBELOW"},
        {SlabTypeId(), "SLAB", "DDDDDDIIDDDIII", "LAYERNAME", "SHOWBELOW"},
        {RoofTypeId(), "ROOF", "DDIDDDDIIDDDIII", "LAYERNAME", "SHOWBELOW"},
        {ColumnTypeId(), "COLUMN", "DDNIIDDDDDDDDDDI", "LAYERNAME", "COLUMN WRAPPING"},
        {BeamTypeId(), "BEAM", "DDIIIDDDDDDDNNNDDDDDDIII", "LAYERNAME", "SHOWBELOW"},
        {WallTypeId(), "WALL", "DDDDDDDDDDII", "LAYERNAME", "WALL USECOMPBGPEN"},
        {ZoneTypeId(), "SPACE", "DDIIDIIIIDDDDNNNNNNNNNNNNNNN", "LAYERNAME", "ROOM HEIGHT"},
        {DoorTypeId(), "DOOR", "DINNNNNIII", "INFO", "REFSIDE"},
        {WindowTypeId(), "WINDOW", "DINNNNNI", "INFO", "REFSIDE"},
    };
    const std::uint8_t view[kWorkingViewSize] = {};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.set);
        std::string setName;
        const std::vector<PropertyText> properties = ExportView(view, c.type, &setName);
        EXPECT_EQ(setName, c.set);
        EXPECT_EQ(KindsOf(properties), c.kinds);
        ASSERT_FALSE(properties.empty());
        EXPECT_EQ(properties.front().name, c.first);
        EXPECT_EQ(properties.back().name, c.last);
    }
    // The wall's rows in full.
    const std::vector<PropertyText> wall = ExportView(view, WallTypeId());
    std::string names;
    for (const PropertyText& property : wall) names += property.name + ",";
    EXPECT_EQ(names,
              "LAYERNAME,INFO,REFMATNAME,SIDEMATNAME,OPPMATNAME,WALL CONTPEN,WALL CONTLTYPE,"
              "WALL CONTPEN3D,WALL FILLPEN,WALL FILLBGPEN,WALL USECOMPPENS,WALL USECOMPBGPEN,");
}

TEST_F(ElementParamsTest, NothingIsWrittenWithoutOptionViewOrTable) {
    const std::uint8_t view[kWorkingViewSize] = {};
    xL<xP> list;
    ExportElementParamsPset(file_, list, nullptr, WallTypeId());
    ExportElementParamsPset(file_, list, view, LineTypeId());
    SetRecordType(records_, 0, WallTypeId());
    GetOptions()->extendedProperties = 0;
    ExportElementParamsPset(file_, list, view, WallTypeId());
    ExportElementParamsIfEnabled(file_, list, records_, 0);
    EXPECT_EQ(list.Count(), 0u);
    EXPECT_EQ(Data(), "");

    GetOptions()->extendedProperties = 1;
    ExportElementParamsIfEnabled(file_, list, records_, 0);
    ASSERT_EQ(ExportedSets(list).size(), 1u);
    EXPECT_STREQ(ExportedSets(list)[0].GetDescriptor().Text(), "WALL");
}

TEST_F(ElementParamsTest, IndexRowsAreWrittenAsNames) {
    Attributes().Add(kAttrComposite, "Brick Wall");
    Attributes().Add(kAttrComposite, "Concrete Core");
    const std::int16_t brick = static_cast<std::int16_t>(Attributes().Add(kAttrFill, "Brick"));
    std::memset(Attributes().Edit(kAttrPen, 7)->record.data() + tectora::AttributeField::kName, 0,
                tectora::AttributeField::kNameCapacity);

    WallView wall{};
    std::strcpy(wall.header.layerName, "Walls");
    wall.contourPen = 7;
    wall.contourLineType = 3;
    wall.contour3DPen = 2;
    wall.useCompositePens = 1;
    const std::vector<PropertyText> walls = ExportView(&wall, WallTypeId());
    struct Case {
        const char* name;
        const char* value;
    };
    const Case wallCases[] = {
        {"LAYERNAME", "Walls"},
        {"WALL CONTPEN", "Missing Pen (7)"},
        {"WALL CONTLTYPE", "Missing Line (3)"},
        {"WALL CONTPEN3D", "Pen 2"},
        {"REFMATNAME", ""},
        {"WALL USECOMPPENS", "1"},
    };
    for (const Case& c : wallCases) {
        SCOPED_TRACE(c.name);
        const PropertyText* property = Find(walls, c.name);
        ASSERT_NE(property, nullptr);
        EXPECT_EQ(property->value, c.value);
    }

    ColumnView column{};
    column.attributes[3] = -2;     // core fill: composite 2
    column.attributes[7] = brick;  // veneer fill
    column.attributes[11] = 1;     // material
    column.veneerThickness = 0.125;
    const std::vector<PropertyText> columns = ExportView(&column, ColumnTypeId());
    EXPECT_EQ(Find(columns, "COLUMN COREFILL")->value, "Concrete Core");
    EXPECT_EQ(Find(columns, "COLUMN VENFILL")->value, "Brick");
    EXPECT_EQ(Find(columns, "COLUMN MATER")->value, "Default Material");
    EXPECT_EQ(Find(columns, "COLUMN VENTHICK")->value, "0.125000");

    // The written text of one of each kind.
    const std::string data = Data();
    EXPECT_NE(
        data.find("IFCSIMPLEPROPERTY('WALL CONTPEN',IFCDESCRIPTIVEMEASURE('Missing Pen (7)'))"),
        std::string::npos);
    EXPECT_NE(data.find("IFCSIMPLEPROPERTY('WALL USECOMPPENS',IFCINTEGER(1))"), std::string::npos);
    EXPECT_NE(data.find("IFCPROPERTYSET('00001000000000000000','WALL',("), std::string::npos);
    EXPECT_NE(data.find("IFCPROPERTYSET('00002000000000000000','Orvane TC80',(#"),
              std::string::npos);
}

TEST_F(ElementParamsTest, ALibraryPartElementAddsItsParametersAfterItsTypeSet) {
    AddHostPart(
        host_.State(), 4, "Chair",
        {MakeNumberParam("Seat Height", 1, 0.45), MakeTextParam("Finish", "Oak"),
         MakeArrayParam("Legs", 1, 1, "\0\0\0\0\0\0\0\0", 8), MakeNumberParam("Armrest", 13, 1.0)});
    SetRecordType(records_, 0, ObjectTypeId());
    ASSERT_TRUE(PrepareLibPartParams(records_, 0, "Chair"));
    const ObjectView* view = GetObjectRecord(records_, 0);
    ASSERT_NE(view, nullptr);
    ASSERT_GT(view->libPartIndex, 0);

    xL<xP> list;
    ExportElementParamsPset(file_, list, view, ObjectTypeId());
    ExportLibPartParamsPset(file_, records_, 0, list, view, ObjectTypeId());
    const std::vector<xP> sets = ExportedSets(list);
    ASSERT_EQ(sets.size(), 2u);
    EXPECT_STREQ(sets[0].GetDescriptor().Text(), "OBJECT");
    EXPECT_STREQ(sets[1].GetDescriptor().Text(), "LIBPARAM");
    const std::vector<PropertyText> params = PropertiesOf(sets[1]);
    std::string names;
    for (const PropertyText& property : params) names += property.name + ",";
    EXPECT_EQ(names, "API_LIBNAME,A,B,Seat Height,Finish,Armrest,");
    EXPECT_EQ(KindsOf(params), "SNNNSN");
    EXPECT_EQ(params[0].value, "Chair");
    EXPECT_EQ(params[3].value, "0.450000");
    EXPECT_EQ(params[4].value, "Oak");

    // Without a library part, or for another type, nothing is added.
    ObjectView bare = *view;
    bare.libPartIndex = 0;
    ExportLibPartParamsPset(file_, records_, 0, list, &bare, ObjectTypeId());
    ExportLibPartParamsPset(file_, records_, 0, list, view, WallTypeId());
    EXPECT_EQ(ExportedSets(list).size(), 2u);
}

// An outer set (#90) holding the given member sets.
std::string OuterSet(const std::string& members) {
    return "#90=IFCPROPERTYSET('Outer000000000000001','Orvane TC80',(" + members + "));\n";
}

TEST_F(ElementParamsTest, ImportFillsTheTypeDefaultsAndStoresByName) {
    const std::int16_t brick = static_cast<std::int16_t>(Attributes().Add(kAttrFill, "Brick"));
    const std::string data =
        "#1=IFCSIMPLEPROPERTY('CONTPEN',IFCDESCRIPTIVEMEASURE('Pen 3'));\n"
        "#2=IFCSIMPLEPROPERTY('LEVELPEN',IFCDESCRIPTIVEMEASURE('Missing Pen (7)'));\n"
        "#3=IFCSIMPLEPROPERTY('TOPMAT',IFCDESCRIPTIVEMEASURE(''));\n"
        "#4=IFCSIMPLEPROPERTY('SECTFILL',IFCDESCRIPTIVEMEASURE('brick'));\n"
        "#5=IFCSIMPLEPROPERTY('Unknown',IFCINTEGER(5));\n"
        "#6=IFCSIMPLEPROPERTY('SMOOTHRIDGES',IFCINTEGER(300));\n"
        "#7=IFCPROPERTYSET('Mesh0000000000000001','MESH',(#1,#2,#3,#4,#5,#6));\n"
        "#8=IFCPROPERTYSET('Other000000000000001','Other',(#5));\n" +
        OuterSet("#8,#7") + "#91=IFCPROPERTYSET('Stray000000000000001','Common',(#7));\n";
    const xL<xP> sets = ReadSets(data, {91, 90});
    ClearRecord(records_, 0);
    ASSERT_TRUE(ImportElementParamsPset(sets, records_, 0));
    EXPECT_EQ(GetRecordType(records_, 0), MeshTypeId());
    const MeshView& view = ViewOf<MeshView>(0);
    MeshView defaults{};
    {
        ASSERT_TRUE(GetElementDefaults(records_, 1, MeshTypeId(), false));
        defaults = *GetMeshRecord(records_, 1);
    }
    EXPECT_EQ(view.attributes[0], 3);
    EXPECT_EQ(view.attributes[1], defaults.attributes[1]) << "no pen of that name";
    EXPECT_EQ(view.attributes[7], defaults.attributes[7]) << "an empty name finds nothing";
    EXPECT_EQ(view.attributes[3], brick);
    EXPECT_EQ(view.smoothRidges, 44) << "300 cut to the row's one byte";

    // No sets, no outer set, or a matched set whose last value finds no row.
    EXPECT_FALSE(ImportElementParamsPset(xL<xP>(), records_, 0));
    EXPECT_FALSE(ImportElementParamsPset(ReadSets(data, {91}), records_, 0));
    const std::string lastUnknown =
        "#1=IFCSIMPLEPROPERTY('Unknown',IFCINTEGER(5));\n"
        "#2=IFCPROPERTYSET('Wall0000000000000001','WALL',(#1));\n"
        "#3=IFCPROPERTYSET('Slab0000000000000001','SLAB',(#2));\n" +
        OuterSet("#2");
    EXPECT_FALSE(ImportElementParamsPset(ReadSets(lastUnknown, {90}), records_, 0));
    // A set holding no simple property.
    const std::string noValues = lastUnknown.substr(0, lastUnknown.find("#90=")) + OuterSet("#3");
    EXPECT_TRUE(ImportElementParamsPset(ReadSets(noValues, {90}), records_, 0));
    EXPECT_EQ(GetRecordType(records_, 0), SlabTypeId());
}

TEST_F(ElementParamsTest, ImportedViewsAreMarkedForTheBuilders) {
    struct Case {
        const char* set;
        std::int32_t type;
    };
    const Case cases[] = {{"WALL", WallTypeId()},     {"COLUMN", ColumnTypeId()},
                          {"SLAB", SlabTypeId()},     {"ROOF", RoofTypeId()},
                          {"OBJECT", ObjectTypeId()}, {"LAMP", LampTypeId()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.set);
        const std::string data =
            "#1=IFCSIMPLEPROPERTY('INFO',IFCDESCRIPTIVEMEASURE('Imported'));\n"
            "#2=IFCPROPERTYSET('Type0000000000000001','" +
            std::string(c.set) + "',(#1));\n" + OuterSet("#2");
        ClearRecord(records_, 0);
        ASSERT_TRUE(ImportElementParamsPset(ReadSets(data, {90}), records_, 0));
        EXPECT_EQ(GetRecordType(records_, 0), c.type);
        const std::uint8_t* flag = c.type == ObjectTypeId() || c.type == LampTypeId()
                                       ? GetObjectChangedFlags(records_, 0)
                                       : GetViewKeepFlag(records_, 0);
        ASSERT_NE(flag, nullptr);
        EXPECT_EQ(*flag, 1);
    }
    EXPECT_STREQ(ViewOf<ObjectView>(0).info, "Imported");
}

TEST_F(ElementParamsTest, LibraryParametersFollowOnlyADoorOrWindowSet) {
    SetRecordType(records_, 0, DoorTypeId());
    SetRecordParams(records_, 0,
                    {MakeNumberParam("Width", 1, 1.0), MakeNumberParam("Height", 1, 1.0)});
    ViewOf<DoorView>(0).reveal = 0;
    const std::string data =
        "#1=IFCSIMPLEPROPERTY('Width',IFCNUMERICMEASURE(2.5));\n"
        "#2=IFCSIMPLEPROPERTY('Height',IFCNUMERICMEASURE(2.25));\n"
        "#3=IFCSIMPLEPROPERTY('REVEAL',IFCINTEGER(1));\n"
        "#4=IFCPROPERTYSET('Lib00000000000000001','LIBPARAM',(#1));\n"
        "#5=IFCPROPERTYSET('Door0000000000000001','DOOR',(#3));\n"
        "#6=IFCPROPERTYSET('Lib00000000000000002','LIBPARAM',(#2));\n" +
        OuterSet("#4,#5,#6");
    ASSERT_TRUE(ImportElementParamsPset(ReadSets(data, {90}), records_, 0));
    EXPECT_EQ(GetRecordType(records_, 0), DoorTypeId()) << "a door set keeps the record";
    EXPECT_EQ(ViewOf<DoorView>(0).reveal, 1);
    double width = 0.0;
    double height = 0.0;
    EXPECT_TRUE(GetIfcNumParam(records_, 0, "Width", &width));
    EXPECT_TRUE(GetIfcNumParam(records_, 0, "Height", &height));
    EXPECT_EQ(width, 1.0) << "before the door set";
    EXPECT_EQ(height, 2.25);
}

TEST_F(ElementParamsTest, ImportedLibraryPartsAndLamps) {
    AddHostPart(host_.State(), 5, "Spot",
                {MakeNumberParam("Power", 1, 60.0), MakeTextParam("Colour", "white")});
    const std::string data =
        "#1=IFCSIMPLEPROPERTY('API_LIBNAME',IFCSTRING('Spot'));\n"
        "#2=IFCSIMPLEPROPERTY('A',IFCNUMERICMEASURE(0.3));\n"
        "#3=IFCSIMPLEPROPERTY('Power',IFCNUMERICMEASURE(100.));\n"
        "#4=IFCSIMPLEPROPERTY('Colour',IFCSTRING('warm'));\n"
        "#5=IFCSIMPLEPROPERTY('Power',IFCINTEGER(7));\n"
        "#6=IFCPROPERTYSET('Lamp0000000000000001','LAMP',(#5));\n"
        "#7=IFCPROPERTYSET('Lib00000000000000001','LIBPARAM',(#1,#2,#3,#4,#5));\n"
        "#8=IFCSIMPLEPROPERTY('API_LIBNAME',IFCSTRING('Nowhere'));\n"
        "#9=IFCPROPERTYSET('Lib00000000000000002','LIBPARAM',(#8,#3));\n"
        "#10=IFCPROPERTYSET('Outer000000000000002','Orvane TC80',(#9));\n" +
        OuterSet("#6,#7");
    SetRecordType(records_, 0, ObjectTypeId());
    ASSERT_TRUE(ImportLibPartParamsPset(ReadSets(data, {90}), records_, 0));
    EXPECT_EQ(GetRecordType(records_, 0), LampTypeId());
    EXPECT_GT(GetRecordLibIndex(records_, 0), 0);
    double power = 0.0;
    char colour[16] = {};
    EXPECT_TRUE(GetIfcNumParam(records_, 0, "Power", &power));
    EXPECT_TRUE(GetIfcStrParam(records_, 0, "Colour", colour, 15));
    EXPECT_EQ(power, 100.0) << "an integer value is passed over";
    EXPECT_STREQ(colour, "warm");
    double a = 0.0;
    EXPECT_TRUE(GetElementLibPartInfo(records_, 0, nullptr, &a, nullptr));
    EXPECT_EQ(a, 0.3);

    // A part the host does not have changes nothing.
    const std::int32_t part = GetRecordLibIndex(records_, 0);
    EXPECT_FALSE(ImportLibPartParamsPset(ReadSets(data, {10}), records_, 0));
    EXPECT_EQ(GetRecordLibIndex(records_, 0), part);
    EXPECT_TRUE(GetIfcNumParam(records_, 0, "Power", &power));
    EXPECT_EQ(power, 100.0);
}

TEST_F(ElementParamsTest, SideMaterialsAreFoundByName) {
    const std::int16_t plaster =
        static_cast<std::int16_t>(Attributes().Add(kAttrMaterial, "Plaster"));
    const std::string data =
        "#1=IFCSIMPLEPROPERTY('REFMATNAME',IFCDESCRIPTIVEMEASURE('plaster'));\n"
        "#2=IFCSIMPLEPROPERTY('OPPMATNAME',IFCDESCRIPTIVEMEASURE('Unknown'));\n"
        "#3=IFCSIMPLEPROPERTY('SIDEMATNAME',IFCSTRING('Plaster'));\n"
        "#4=IFCPROPERTYSET('Wall0000000000000001','WALL',(#1,#2,#3));\n" +
        OuterSet("#4");
    std::int32_t reference = -1;
    std::int32_t side = -1;
    std::int32_t opposite = -1;
    EXPECT_TRUE(ImportSideMaterials(ReadSets(data, {90}), &reference, &side, &opposite));
    EXPECT_EQ(reference, plaster);
    EXPECT_EQ(side, -1) << "not a descriptive measure";
    EXPECT_EQ(opposite, 0);
    EXPECT_TRUE(ImportSideMaterials(ReadSets(data, {90}), nullptr, nullptr, &opposite));
    EXPECT_FALSE(ImportSideMaterials(ReadSets(data, {90}), nullptr, &side, nullptr));
}

TEST_F(ElementParamsTest, SetupGivesImportedElementsTheirDefaults) {
    ObjectView& object = ViewOf<ObjectView>(0);
    object.posX = 5.0;
    object.posY = 6.0;
    object.showBelow = 1;
    object.pen = 3;
    object.furtherAttribute = 4;
    object.showAbove = 1;
    object.angle = 1.5;
    object.libPartIndex = 9;
    ASSERT_TRUE(SetupImportElement(records_, 0, ObjectTypeId()));
    EXPECT_EQ(GetRecordType(records_, 0), ObjectTypeId());
    EXPECT_STREQ(object.header.layerName, "OBJECT LAYER");
    EXPECT_EQ(object.angle, 0.0);
    EXPECT_EQ(object.level, 0.0);
    EXPECT_EQ(object.a, 1.0);
    EXPECT_EQ(object.b, 1.0);
    EXPECT_EQ(object.pen, 0);
    EXPECT_EQ(object.furtherAttribute, 0);
    EXPECT_EQ(object.showAbove, 0);
    EXPECT_EQ(object.posX, 5.0);
    EXPECT_EQ(object.posY, 6.0);
    EXPECT_EQ(object.showBelow, 1);
    EXPECT_EQ(object.libPartIndex, 9);

    struct Case {
        std::int32_t type;
        const char* layer;
    };
    for (const Case& c : {Case{ColumnTypeId(), "Columns"}, Case{BeamTypeId(), "Beams"},
                          Case{ZoneTypeId(), "Zones"}}) {
        SCOPED_TRACE(c.layer);
        ClearRecord(records_, 1);
        ASSERT_TRUE(SetupImportElement(records_, 1, c.type));
        EXPECT_EQ(GetRecordType(records_, 1), c.type);
        EXPECT_STREQ(ViewOf<ViewHeader>(1).layerName, c.layer);
    }
    const ZoneView& zone = ViewOf<ZoneView>(1);
    EXPECT_EQ(zone.categoryIndex, 1);
    EXPECT_EQ(zone.manual, 1);
    EXPECT_EQ(zone.stampType, 6);
    EXPECT_STREQ(zone.stampName, "Zone_Stamp_01");
    EXPECT_EQ(zone.attribute, 1);

    EXPECT_FALSE(SetupImportElement(records_, 1, WallTypeId()));
    EXPECT_EQ(GetRecordType(records_, 1), WallTypeId());
    EXPECT_FALSE(SetupImportElement(records_, 5, ObjectTypeId())) << "no such record";
}

TEST_F(ElementParamsTest, LongTextsFromAFileAreCutToTheirFieldsAndNameTheLayer) {
    IFC_File& model = reread_;
    {
        MessageCapture capture;
        ASSERT_TRUE(model.Read(
            (std::string(LINTEL_TEST_DIR) + "/exchange/fixtures/element-params-long-texts.ifc")
                .c_str(),
            false));
    }
    xL<xP> sets;
    sets.Add(InstanceNumbered<xP>(model, 4));
    const std::int32_t layersBefore = Attributes().Count(kAttrLayer);
    for (std::int32_t i = 0; i < 2; ++i) {
        ASSERT_TRUE(ImportElementParamsPset(sets, records_, i));
        EXPECT_EQ(std::string(ViewOf<ObjectView>(i).header.layerName), std::string(31, 'A'));
        EXPECT_STREQ(ViewOf<ObjectView>(i).info, "ID-0123456789-A");
        ASSERT_TRUE(SetElementLayer(records_, i));
    }
    EXPECT_EQ(Attributes().Count(kAttrLayer), layersBefore + 1) << "made once, then found";
    std::int16_t found = 0;
    ASSERT_TRUE(FindLayer(std::string(31, 'A').c_str(), &found));
    EXPECT_EQ(GetRecordLayer(records_, 0), static_cast<std::uint16_t>(found));
    EXPECT_EQ(GetRecordLayer(records_, 1), static_cast<std::uint16_t>(found));
}

TEST_F(ElementParamsTest, SetElementLayerFindsShowsOrCreatesTheLayer) {
    const std::int32_t hidden = Attributes().Add(kAttrLayer, "Columns");
    WriteRecordField<std::uint16_t>(Attributes().Edit(kAttrLayer, hidden)->record.data(),
                                    tectora::AttributeField::kFlags, 3);
    ASSERT_TRUE(SetupImportElement(records_, 0, ColumnTypeId()));
    ASSERT_TRUE(SetElementLayer(records_, 0));
    EXPECT_EQ(GetRecordLayer(records_, 0), hidden);
    EXPECT_TRUE(IsLayerVisible(static_cast<std::int16_t>(hidden)));

    // Types without a layer name pass unchanged.
    SetRecordType(records_, 1, DoorTypeId());
    EXPECT_TRUE(SetElementLayer(records_, 1));
    EXPECT_EQ(GetRecordLayer(records_, 1), 0);
    EXPECT_TRUE(SetElementLayer(records_, 7));

    // A slab's name sits in its own header; the host refuses the new layer.
    SetRecordType(records_, 1, SlabTypeId());
    std::strcpy(ViewOf<WordViewHeader>(1).layerName, "Slabs");
    host_.Host().FailSlot(tectora::kSlotAttributeCreate, tectora::APIERR_FAILURE);
    EXPECT_FALSE(SetElementLayer(records_, 1));
    host_.Host().HealSlot(tectora::kSlotAttributeCreate);
    EXPECT_NE(
        ("\n" + Report()).find("\nWarning <SetElementLayer>: layer 'Slabs' couldn't create !\n"),
        std::string::npos);
    EXPECT_TRUE(SetElementLayer(records_, 1));
    EXPECT_EQ(GetRecordLayer(records_, 1), Attributes().Count(kAttrLayer));
}

}  // namespace
