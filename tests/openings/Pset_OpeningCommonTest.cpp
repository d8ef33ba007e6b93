// Tests of the door and window property-set classes: their tables, the factory by name, copying
// and the answers the door and window translators ask for.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "openings/Pset_OpeningCommon.h"
#include "platform/host/HostLibrary.h"
#include "platform/host/HostOpeningParts.h"
#include "platform/host/TectoraHost.h"
#include "platform/tectora/TectoraApi.h"

namespace {

// The rows' fields in an object of the table's class, each address once.
std::set<void*> FieldAddresses(Pset_OpeningCommon& object, const PsetTableRow* table) {
    std::set<void*> addresses;
    for (const PsetTableRow* row = table; row->kind != PsetRowKind::End; ++row) {
        if (row->field != nullptr) addresses.insert(row->field(object));
    }
    return addresses;
}

std::int32_t RowsWithFields(const PsetTableRow* table) {
    std::int32_t count = 0;
    for (const PsetTableRow* row = table; row->kind != PsetRowKind::End; ++row) {
        count += row->field != nullptr ? 1 : 0;
    }
    return count;
}

std::string LibPartNameOf(std::int32_t code) {
    for (const LibPartNameRow& row : LibPartNames) {
        if (row.code == code) return row.name;
    }
    return "";
}

}  // namespace

TEST(Pset_OpeningCommonTest, EveryTableHasItsRowsAndAddressesEachFieldOnce) {
    struct Case {
        const char* name;
        std::int32_t rows;
        std::unique_ptr<Pset_OpeningCommon> object;
        const PsetTableRow* table;
    };
    Case cases[] = {
        {"double-swing door", 43, std::make_unique<Pset_DoorDblSwing>(1, 1.0, 1.0),
         Pset_DoorDblSwing::Table()},
        {"single-swing door", 30, std::make_unique<Pset_DoorSglSwing>(2, 1.0, 1.0),
         Pset_DoorSglSwing::Table()},
        {"revolving door", 14, std::make_unique<Pset_DoorRevolving>(3, 1.0, 1.0),
         Pset_DoorRevolving::Table()},
        {"roll-up door", 14, std::make_unique<Pset_DoorRollUp>(4, 1.0, 1.0),
         Pset_DoorRollUp::Table()},
        {"sliding door", 41, std::make_unique<Pset_DoorSliding>(5, 1.0, 1.0),
         Pset_DoorSliding::Table()},
        {"general door", 14, std::make_unique<Pset_DoorGeneral>(6, 1.0, 1.0),
         Pset_DoorGeneral::Table()},
        {"awning window", 40, std::make_unique<Pset_WindowAwning>(9, 1.0, 1.0),
         Pset_WindowAwning::Table()},
        {"casement window", 40, std::make_unique<Pset_WindowCasement>(10, 1.0, 1.0),
         Pset_WindowCasement::Table()},
        {"double-hung window", 35, std::make_unique<Pset_WindowDoubleHung>(11, 1.0, 1.0),
         Pset_WindowDoubleHung::Table()},
        {"fixed window", 35, std::make_unique<Pset_WindowFixed>(12, 1.0, 1.0),
         Pset_WindowFixed::Table()},
        {"pivoting window", 26, std::make_unique<Pset_WindowPivoting>(13, 1.0, 1.0),
         Pset_WindowPivoting::Table()},
        {"sliding window", 35, std::make_unique<Pset_WindowSliding>(14, 1.0, 1.0),
         Pset_WindowSliding::Table()},
        {"general window", 12, std::make_unique<Pset_WindowGeneral>(15, 1.0, 1.0),
         Pset_WindowGeneral::Table()},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PsetRowCount(c.table), c.rows);
        // So the panel groups of a class address distinct panel records.
        EXPECT_EQ(static_cast<std::int32_t>(FieldAddresses(*c.object, c.table).size()),
                  RowsWithFields(c.table));
        // The closing rows carry the set names and no field.
        for (const PsetTableRow* row = c.table; row->kind != PsetRowKind::End; ++row) {
            EXPECT_EQ(row->field == nullptr, row->kind == PsetRowKind::NestedSet) << row->ifcName;
        }
    }
}

TEST(Pset_OpeningCommonTest, RightPanelRowsLeaveTheLeftPanelAlone) {
    Pset_DoorDblSwing door(1, 1.0, 1.0);
    const PsetTableRow* table = Pset_DoorDblSwing::Table();
    for (std::int32_t k = 27; k < 39; ++k) {
        if (IsPsetRealKind(table[k].kind)) RealField(door, table[k]) = 5.0;
    }
    EXPECT_EQ(std::string(table[39].ifcName), "RightPanel");
    EXPECT_EQ(door.RightPanel.PanelThickness, 5.0);
    EXPECT_EQ(door.LeftPanel.PanelThickness, 0.0);

    Pset_WindowSliding window(14, 1.0, 1.0);
    const PsetTableRow* slidingTable = Pset_WindowSliding::Table();
    FlagField(window, slidingTable[33]) = 1;
    EXPECT_EQ(std::string(slidingTable[33].shortName), "LPFIX");
    EXPECT_EQ(window.LeftPanelFixed, 1);
    EXPECT_EQ(window.RightPanelFixed, 0);
}

TEST(Pset_OpeningCommonTest, FactoryKnowsTheClassesByNameInAnyCase) {
    const PsetTableRow* table = nullptr;
    char nameBuffer[kPsetNameSize] = "";
    CXString libPartName("Before:");
    std::unique_ptr<Pset_OpeningCommon> object =
        PsetFromName("pset_doorsglswing", &table, 1000.0, 2.0, nameBuffer, &libPartName);
    ASSERT_NE(object, nullptr);
    EXPECT_NE(dynamic_cast<Pset_DoorSglSwing*>(object.get()), nullptr);
    EXPECT_EQ(table, Pset_DoorSglSwing::Table());
    EXPECT_STREQ(nameBuffer, "Pset_DoorSglSwing");
    EXPECT_STREQ(libPartName.CStr(), "Before:IFC_DoorSglSwing");
    EXPECT_EQ(object->LibPartCode, 2);
    EXPECT_EQ(object->LengthFactor, 1000.0);
    EXPECT_EQ(object->AngleFactor, 2.0);
    EXPECT_EQ(object->ReadRows.Count(), 0);

    // The library-part name appended is the one of the class's code.
    const char* names[] = {"Pset_DoorDblSwing",     "Pset_DoorRevolving", "Pset_DoorRollUp",
                           "Pset_DoorSliding",      "Pset_WindowAwning",  "Pset_WindowCasement",
                           "Pset_WindowDoubleHung", "Pset_WindowFixed",   "Pset_WindowPivoting",
                           "Pset_WindowSliding"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        CXString part;
        object = PsetFromName(name, &table, 1.0, 1.0, nullptr, &part);
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(std::string(part.CStr()), LibPartNameOf(object->LibPartCode));
    }
}

TEST(Pset_OpeningCommonTest, FactoryAnswersNullForGeneralAndUnknownNames) {
    const char* names[] = {"Pset_DoorGeneral", "Pset_WindowGeneral", "Pset_DoorType",
                           "Pset_DoorSglSwingX", ""};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        const PsetTableRow* table = nullptr;
        char nameBuffer[kPsetNameSize] = "untouched";
        CXString libPartName;
        EXPECT_EQ(PsetFromName(name, &table, 1.0, 1.0, nameBuffer, &libPartName), nullptr);
        EXPECT_EQ(table, nullptr);
        EXPECT_STREQ(nameBuffer, "untouched");
        EXPECT_EQ(libPartName.Length(), 0);
    }
    EXPECT_EQ(PsetFromName(nullptr, nullptr, 1.0, 1.0, nullptr, nullptr), nullptr);
}

TEST(Pset_OpeningCommonTest, SameNoCaseFoldsOnlyTheLettersAToZ) {
    struct Case {
        const char* a;
        const char* b;
        bool same;
    };
    const Case cases[] = {
        {"Pset_DoorSglSwing", "PSET_DOORSGLSWING", true},
        {"opening_Width", "Opening_width", true},
        {"Pset_Door", "Pset_DoorSglSwing", false},
        {"Pset_DoorSglSwing", "Pset_Door", false},
        {"Pset_Door", "Pset_Doos", false},
        {"a[", "A{", false},  // '[' and '{' are no letters: only a-z fold onto A-Z
        {"\xe4", "\xc4", false},
        {"", "", true},
        {nullptr, "", true},
        {"", nullptr, true},
        {nullptr, nullptr, true},
        {nullptr, "x", false},
        {"x", nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a != nullptr ? c.a : "(null)") + " / " +
                     (c.b != nullptr ? c.b : "(null)"));
        EXPECT_EQ(IsSameNoCase(c.a, c.b), c.same);
    }
}

TEST(Pset_OpeningCommonTest, CloneOfAGeneralWindowEqualsItsSource) {
    Pset_WindowGeneral window(kGeneralWindowCode, 1000.0, 0.5);
    window.WindowReference = "W-7";
    window.NominalWidth = 1.2;
    window.LiningDepth = 0.07;
    window.ArbitraryShapeRepresentation = 1;
    window.SwingToExteriorNotInterior = 1;
    window.FireRating = "F30";
    window.AcousticRating = 42.0;
    window.ReadRows.Append(2);
    window.ReadRows.Append(10);
    window.ReadRows.Append(2);

    std::unique_ptr<Pset_OpeningCommon> copy = window.Clone();
    ASSERT_NE(copy, nullptr);
    const auto* clone = dynamic_cast<const Pset_WindowGeneral*>(copy.get());
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->LibPartCode, kGeneralWindowCode);
    EXPECT_EQ(clone->LengthFactor, 1000.0);
    EXPECT_EQ(clone->AngleFactor, 0.5);
    EXPECT_STREQ(clone->WindowReference.CStr(), "W-7");
    EXPECT_NE(clone->WindowReference.CStr(), window.WindowReference.CStr());
    EXPECT_EQ(clone->NominalWidth, 1.2);
    EXPECT_EQ(clone->LiningDepth, 0.07);
    EXPECT_EQ(clone->ArbitraryShapeRepresentation, 1);
    EXPECT_EQ(clone->SwingToExteriorNotInterior, 1);
    EXPECT_STREQ(clone->FireRating.CStr(), "F30");
    EXPECT_EQ(clone->AcousticRating, 42.0);
    ASSERT_EQ(clone->ReadRows.Count(), 3);
    EXPECT_EQ(clone->ReadRows.GetAt(0), 2);
    EXPECT_EQ(clone->ReadRows.GetAt(1), 10);
    EXPECT_EQ(clone->ReadRows.GetAt(2), 2);
    // The general window carries the swing flag but does not open outward.
    EXPECT_FALSE(clone->OpensOutward());
}

TEST(Pset_OpeningCommonTest, CloneCopiesPanelsAndOwnFieldsOfEveryLayout) {
    Pset_DoorDblSwing door(1, 1.0, 1.0);
    door.RightPanel.PanelThickness = 0.04;
    door.RightPanel.Finish = "Oak";
    door.RightPanelIncludedSwingAngle = 1.5;
    door.NominalHeight = 2.1;
    std::unique_ptr<Pset_OpeningCommon> copy = door.Clone();
    const auto* doorCopy = dynamic_cast<const Pset_DoorDblSwing*>(copy.get());
    ASSERT_NE(doorCopy, nullptr);
    EXPECT_EQ(doorCopy->RightPanel.PanelThickness, 0.04);
    EXPECT_STREQ(doorCopy->RightPanel.Finish.CStr(), "Oak");
    EXPECT_EQ(doorCopy->RightPanelIncludedSwingAngle, 1.5);
    EXPECT_EQ(doorCopy->NominalHeight, 2.1);

    Pset_WindowCasement window(10, 1.0, 1.0);
    window.SecondPanel.FrameDepth = 0.06;
    window.SecondPanelLeftNotRightHinged = 1;
    window.SwingToExteriorNotInterior = 1;
    copy = window.Clone();
    const auto* windowCopy = dynamic_cast<const Pset_WindowCasement*>(copy.get());
    ASSERT_NE(windowCopy, nullptr);
    EXPECT_EQ(windowCopy->SecondPanel.FrameDepth, 0.06);
    EXPECT_EQ(windowCopy->SecondPanelLeftNotRightHinged, 1);
    EXPECT_TRUE(windowCopy->OpensOutward());

    // Assigning from an object of another class copies only what both have.
    Pset_DoorSglSwing single(2, 1.0, 1.0);
    single.Assign(door);
    EXPECT_EQ(single.NominalHeight, 2.1);
    EXPECT_EQ(single.LibPartCode, 1);
    EXPECT_EQ(single.Panel.PanelThickness, 0.0);
}

TEST(Pset_OpeningCommonTest, AnswersShapeHandAndSwingFromTheirFields) {
    struct Case {
        const char* what;
        std::uint8_t arbitraryShape;
        std::uint8_t parameterPrecedence;
        bool shapeFromGeometry;
    };
    const Case cases[] = {
        {"arbitrary shape only", 1, 0, true},
        {"parameters take precedence", 1, 1, false},
        {"no arbitrary shape", 0, 0, false},
        {"precedence only", 0, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Pset_DoorSglSwing door(2, 1.0, 1.0);
        door.ArbitraryShapeRepresentation = c.arbitraryShape;
        door.ParameterTakesPrecedence = c.parameterPrecedence;
        EXPECT_EQ(door.ShapeFromIfcGeometry(), c.shapeFromGeometry);
        Pset_WindowPivoting window(13, 1.0, 1.0);
        window.ArbitraryShapeRepresentation = c.arbitraryShape;
        window.ParameterTakesPrecedence = c.parameterPrecedence;
        EXPECT_EQ(window.ShapeFromIfcGeometry(), c.shapeFromGeometry);
    }
    Pset_OpeningCommon plain(0, 1.0, 1.0);
    EXPECT_FALSE(plain.ShapeFromIfcGeometry());

    Pset_DoorSglSwing single(2, 1.0, 1.0);
    EXPECT_FALSE(single.IsLeftHanded());
    EXPECT_FALSE(single.OpensOutward());
    single.LeftNotRightSwing = 1;
    single.SwingToExteriorNotInterior = 1;
    EXPECT_TRUE(single.IsLeftHanded());
    EXPECT_TRUE(single.OpensOutward());

    Pset_DoorDblSwing dbl(1, 1.0, 1.0);
    dbl.SwingToExteriorNotInterior = 1;
    EXPECT_TRUE(dbl.OpensOutward());
    EXPECT_FALSE(dbl.IsLeftHanded());
    Pset_WindowAwning awning(9, 1.0, 1.0);
    awning.SwingToExteriorNotInterior = 1;
    EXPECT_TRUE(awning.OpensOutward());
    Pset_WindowFixed fixed(12, 1.0, 1.0);
    fixed.SwingToExteriorNotInterior = 1;
    EXPECT_FALSE(fixed.OpensOutward());
}

TEST(Pset_OpeningCommonTest, ClassesWithoutTableWriteNothing) {
    Pset_DoorCommon door(kGeneralDoorCode, 1.0, 1.0);
    EXPECT_FALSE(door.WriteToLibPart(nullptr, 0));
    Pset_OpeningCommon plain(0, 1.0, 1.0);
    EXPECT_FALSE(plain.WriteToLibPart(nullptr, 0));
    std::unique_ptr<Pset_OpeningCommon> copy = door.Clone();
    EXPECT_NE(dynamic_cast<Pset_DoorCommon*>(copy.get()), nullptr);
}

TEST(Pset_OpeningCommonTest, LibPartNamesListTheThirteenPartsInCodeOrder) {
    const std::int32_t codes[] = {0, 1, 2, 3, 4, 5, 8, 9, 10, 11, 12, 13, 14};
    ASSERT_EQ(LibPartNames.size(), std::size(codes));
    for (std::size_t k = 0; k < LibPartNames.size(); ++k) {
        EXPECT_EQ(LibPartNames[k].code, codes[k]);
        EXPECT_EQ(std::string(LibPartNames[k].name).rfind("IFC_", 0), 0u);
        EXPECT_LT(std::strlen(LibPartNames[k].name), sizeof LibPartNames[k].name);
    }
    EXPECT_STREQ(LibPartNames[0].name, "IFC_SimpleDoor");
    EXPECT_STREQ(LibPartNames[6].name, "IFC_SimpleWindow");
}

TEST(Pset_OpeningCommonTest, HostPartsHoldTheShortNamesOfTheirTables) {
    TectoraHost host;
    HostLibrary& library = host.State().Part<HostLibrary>();
    AddOpeningParts(library);
    for (const LibPartNameRow& row : LibPartNames) {
        SCOPED_TRACE(row.name);
        const bool door = row.code < kSimpleWindowCode;
        const HostLibPart* part = library.Get(library.Find(
            door ? HostLibPartType::kDoor : HostLibPartType::kWindow, row.name));
        ASSERT_NE(part, nullptr);
        std::set<std::string> params;
        const std::size_t count =
            part->params.has_value() ? part->params->size() / sizeof(tectora::LibPartParam) : 0;
        for (std::size_t k = 0; k < count; ++k) {
            tectora::LibPartParam param{};
            std::memcpy(&param, part->params->data() + k * sizeof param, sizeof param);
            params.insert(param.name);
        }
        // The table of the class named after the part; the simple parts have none. A and B are
        // the part's own sizes.
        std::set<std::string> shortNames;
        const PsetTableRow* table = nullptr;
        const std::string setName = std::string("Pset_") + (row.name + 4);
        if (PsetFromName(setName.c_str(), &table, 1.0, 1.0, nullptr, nullptr) != nullptr) {
            for (const PsetTableRow* r = table; r->kind != PsetRowKind::End; ++r) {
                const std::string name = r->shortName;
                if (r->kind != PsetRowKind::NestedSet && name != "A" && name != "B") {
                    shortNames.insert(name);
                }
            }
        }
        EXPECT_EQ(params, shortNames);
    }
}
