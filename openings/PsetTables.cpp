// PsetTables: the thirteen door and window tables, built from the common and panel blocks and
// each class's own rows.
#include <algorithm>
#include <array>
#include <cstddef>
#include <stdexcept>
#include <type_traits>

#include "openings/Pset_OpeningCommon.h"

namespace {

using Kind = PsetRowKind;
using Unit = PsetUnit;

template <class M>
struct MemberOf;
template <class C, class T>
struct MemberOf<T C::*> {
    using Class = C;
    using Type = T;
};

template <auto Field>
void* FieldOf(Pset_OpeningCommon& object) {
    using Class = typename MemberOf<decltype(Field)>::Class;
    return &(static_cast<Class&>(object).*Field);
}

template <auto Panel, auto Field>
void* PanelFieldOf(Pset_OpeningCommon& object) {
    using Class = typename MemberOf<decltype(Panel)>::Class;
    return &((static_cast<Class&>(object).*Panel).*Field);
}

// True when a field of type T holds the values of a row of that kind.
template <class T>
constexpr bool FitsKind(Kind kind) {
    if (IsPsetRealKind(kind)) return std::is_same_v<T, double>;
    if (kind == Kind::Flag) return std::is_same_v<T, std::uint8_t>;
    if (kind == Kind::Material) return std::is_same_v<T, std::uint32_t>;
    if (kind == Kind::Text) return std::is_same_v<T, CXString>;
    return false;
}

// A row of a field of the object; a kind that does not fit the field stops the compilation.
template <auto Field>
constexpr PsetTableRow Row(Kind kind, const char* shortName, const char* ifcName, Unit unit) {
    if (!FitsKind<typename MemberOf<decltype(Field)>::Type>(kind)) {
        throw std::logic_error("the row's kind does not fit its field");
    }
    return {kind, shortName, ifcName, unit, &FieldOf<Field>};
}

// A row of a field of one panel record of the object.
template <auto Panel, auto Field>
constexpr PsetTableRow Row(Kind kind, const char* shortName, const char* ifcName, Unit unit) {
    if (!FitsKind<typename MemberOf<decltype(Field)>::Type>(kind)) {
        throw std::logic_error("the row's kind does not fit its field");
    }
    return {kind, shortName, ifcName, unit, &PanelFieldOf<Panel, Field>};
}

constexpr PsetTableRow NestedSet(const char* shortName, const char* setName) {
    return {Kind::NestedSet, shortName, setName, Unit::None, nullptr};
}

// The blocks one after the other.
template <std::size_t... N>
constexpr auto Join(const std::array<PsetTableRow, N>&... blocks) {
    std::array<PsetTableRow, (N + ... + 0)> rows{};
    std::size_t next = 0;
    ((std::copy(blocks.begin(), blocks.end(), rows.begin() + next), next += N), ...);
    return rows;
}

// The blocks followed by the end row.
template <std::size_t... N>
constexpr auto Table(const std::array<PsetTableRow, N>&... blocks) {
    return Join(blocks...,
                std::array{PsetTableRow{Kind::End, nullptr, nullptr, Unit::None, nullptr}});
}

using Door = Pset_DoorCommon;
using Window = Pset_WindowCommon;

constexpr std::array<PsetTableRow, 14> kDoorCommonBlock = {{
    Row<&Door::DoorReference>(Kind::Text, "ID", "DoorReference", Unit::None),
    Row<&Door::Description>(Kind::Text, "DESC", "Description", Unit::None),
    Row<&Door::NominalWidth>(Kind::PositiveLength, "A", "NominalWidth", Unit::Length),
    Row<&Door::NominalHeight>(Kind::PositiveLength, "B", "NominalHeight", Unit::Length),
    Row<&Door::LiningWidth>(Kind::PositiveLength, "FRW", "LiningWidth", Unit::Length),
    Row<&Door::LiningDepth>(Kind::PositiveLength, "FRD", "LiningDepth", Unit::Length),
    Row<&Door::ThresholdHeight>(Kind::PositiveLength, "THRH", "ThresholdHeight", Unit::Length),
    Row<&Door::ThresholdDepth>(Kind::PositiveLength, "THRD", "ThresholdDepth", Unit::Length),
    Row<&Door::ParameterTakesPrecedence>(Kind::Flag, "PARTP", "ParameterTakesPrecedence",
                                         Unit::None),
    Row<&Door::ArbitraryShapeRepresentation>(Kind::Flag, "ARBSR", "ArbitraryShapeRepresentation",
                                             Unit::None),
    Row<&Door::ModelLabel>(Kind::Text, "MODLA", "ModelLabel", Unit::None),
    Row<&Door::ModelDescription>(Kind::Text, "MODDE", "ModelDescription", Unit::None),
    Row<&Door::LiningMaterial>(Kind::Material, "FMAT", "LiningMaterial", Unit::None),
    NestedSet("Pset_DoorCommon", "CommonDoorProperties"),
}};

// The rows of the door panel record Panel of its class, closed by the nested set of that name.
template <auto Panel>
constexpr std::array<PsetTableRow, 13> DoorPanelBlock(const char* setName) {
    using P = DoorPanel;
    return {{
        Row<Panel, &P::PanelThickness>(Kind::PositiveLength, "LTH", "PanelThickness", Unit::Length),
        Row<Panel, &P::PanelToLiningOffset>(Kind::Length, "LOFF", "PanelToLiningOffset",
                                            Unit::Length),
        Row<Panel, &P::PanelHeight>(Kind::PositiveLength, "LH", "PanelHeight", Unit::Length),
        Row<Panel, &P::PanelWidth>(Kind::PositiveLength, "LW", "PanelWidth", Unit::Length),
        Row<Panel, &P::StandardPanelType>(Kind::Text, "LS", "StandardPanelType", Unit::None),
        Row<Panel, &P::PanelHasOpenings>(Kind::Flag, "PANHO", "PanelHasOpenings", Unit::None),
        Row<Panel, &P::GlazingArea>(Kind::Area, "GLARE", "GlazingArea", Unit::Area),
        Row<Panel, &P::GlazingThickness>(Kind::PositiveLength, "GLTHI", "GlazingThickness",
                                         Unit::Length),
        Row<Panel, &P::Finish>(Kind::Text, "FINI", "Finish", Unit::None),
        Row<Panel, &P::Color>(Kind::Text, "COLOR", "Color", Unit::None),
        Row<Panel, &P::PanelMaterial>(Kind::Material, "LMAT1", "PanelMaterial", Unit::None),
        Row<Panel, &P::GlazingMaterial>(Kind::Material, "LMAT2", "GlazingMaterial", Unit::None),
        NestedSet("Pset_DoorPanel", setName),
    }};
}

// The window rows every window table starts with, and the two model rows.
constexpr std::array<PsetTableRow, 8> kWindowIdentityRows = {{
    Row<&Window::WindowReference>(Kind::Text, "ID", "WindowReference", Unit::None),
    Row<&Window::Description>(Kind::Text, "DESC", "Description", Unit::None),
    Row<&Window::NominalWidth>(Kind::PositiveLength, "A", "NominalWidth", Unit::Length),
    Row<&Window::NominalHeight>(Kind::PositiveLength, "B", "NominalHeight", Unit::Length),
    Row<&Window::LiningWidth>(Kind::PositiveLength, "FRW", "LiningWidth", Unit::Length),
    Row<&Window::LiningDepth>(Kind::PositiveLength, "FRD", "LiningDepth", Unit::Length),
    Row<&Window::ParameterTakesPrecedence>(Kind::Flag, "PARTP", "ParameterTakesPrecedence",
                                           Unit::None),
    Row<&Window::ArbitraryShapeRepresentation>(Kind::Flag, "ARBSR", "ArbitraryShapeRepresentation",
                                               Unit::None),
}};
constexpr std::array<PsetTableRow, 2> kWindowModelRows = {{
    Row<&Window::ModelLabel>(Kind::Text, "MODLA", "ModelLabel", Unit::None),
    Row<&Window::ModelDescription>(Kind::Text, "MODDE", "ModelDescription", Unit::None),
}};
constexpr PsetTableRow kWindowCommonEnd = NestedSet("Pset_WindowCommon", "CommonWindowProperties");

constexpr auto kWindowCommonBlock =
    Join(kWindowIdentityRows,
         std::array{
             Row<&Window::FireRating>(Kind::Text, "FIRER", "FireRating", Unit::None),
             Row<&Window::ThermalRating>(Kind::Rating, "THERR", "ThermalRating", Unit::None),
             Row<&Window::AcousticRating>(Kind::Rating, "ACOUR", "AcousticRating", Unit::None),
         },
         kWindowModelRows,
         std::array{
             Row<&Window::LiningMaterial>(Kind::Material, "FMAT", "LiningMaterial", Unit::None),
             kWindowCommonEnd,
         });

// The rows of the window panel record Panel of its class, closed by the nested set of that name.
template <auto Panel>
constexpr std::array<PsetTableRow, 9> WindowPanelBlock(const char* setName) {
    using P = WindowPanel;
    return {{
        Row<Panel, &P::FrameWidth>(Kind::PositiveLength, "SFW", "FrameWidth", Unit::Length),
        Row<Panel, &P::FrameDepth>(Kind::PositiveLength, "FRD", "FrameDepth", Unit::Length),
        Row<Panel, &P::PanelHeight>(Kind::PositiveLength, "PANH", "PanelHeight", Unit::Length),
        Row<Panel, &P::PanelWidth>(Kind::PositiveLength, "PANW", "PanelWidth", Unit::Length),
        Row<Panel, &P::StandardPanelType>(Kind::Text, "PATY", "StandardPanelType", Unit::None),
        Row<Panel, &P::GlazingThickness>(Kind::PositiveLength, "GLTH", "GlazingThickness",
                                         Unit::Length),
        Row<Panel, &P::FrameMaterial>(Kind::Material, "WBMAT", "FrameMaterial", Unit::None),
        Row<Panel, &P::GlazingMaterial>(Kind::Material, "GMAT", "GlazingMaterial", Unit::None),
        NestedSet("Pset_WindowPanel", setName),
    }};
}

using DblSwing = Pset_DoorDblSwing;
constexpr auto kDoorDblSwingTable =
    Table(kDoorCommonBlock, DoorPanelBlock<&DblSwing::LeftPanel>("LeftPanel"),
          DoorPanelBlock<&DblSwing::RightPanel>("RightPanel"),
          std::array{
              Row<&DblSwing::LeftPanelIncludedSwingAngle>(
                  Kind::Angle, "LSANG", "LeftPanelIncludedSwingAngle", Unit::Angle),
              Row<&DblSwing::RightPanelIncludedSwingAngle>(
                  Kind::Angle, "RSANG", "RightPanelIncludedSwingAngle", Unit::Angle),
              Row<&DblSwing::SwingToExteriorNotInterior>(Kind::Flag, "OSIDE",
                                                         "SwingToExteriorNotInterior", Unit::None),
          });

using SglSwing = Pset_DoorSglSwing;
constexpr auto kDoorSglSwingTable = Table(
    kDoorCommonBlock, DoorPanelBlock<&SglSwing::Panel>("DoorPanel"),
    std::array{
        Row<&SglSwing::IncludedSwingAngle>(Kind::Angle, "SANG", "IncludedSwingAngle", Unit::Angle),
        Row<&SglSwing::LeftNotRightSwing>(Kind::Flag, "REFL", "LeftNotRightSwing", Unit::None),
        Row<&SglSwing::SwingToExteriorNotInterior>(Kind::Flag, "OSIDE",
                                                   "SwingToExteriorNotInterior", Unit::None),
    });

// The revolving, roll-up and general doors have the common block only.
constexpr auto kDoorCommonTable = Table(kDoorCommonBlock);

using DoorSliding = Pset_DoorSliding;
constexpr auto kDoorSlidingTable =
    Table(kDoorCommonBlock, DoorPanelBlock<&DoorSliding::LeftPanel>("LeftDoorPanel"),
          DoorPanelBlock<&DoorSliding::RightPanel>("RightDoorPanel"),
          std::array{Row<&DoorSliding::IsSplit>(Kind::Flag, "ISSPL", "IsSplit", Unit::None)});

// The awning and casement windows: two panels, the swing angles, the split flags, a pair of
// hanging flags and the swing flag.
template <class C, auto FirstHang, auto SecondHang>
constexpr auto TwoSashTable(const char* firstHangShort, const char* firstHangIfc,
                            const char* secondHangShort, const char* secondHangIfc) {
    return Table(
        kWindowCommonBlock, WindowPanelBlock<&C::FirstPanel>("FirstWindowPanel"),
        WindowPanelBlock<&C::SecondPanel>("SecondWindowPanel"),
        std::array{
            Row<&C::FirstPanelSwingAngle>(Kind::Angle, "OPA3", "FirstPanelSwingAngle", Unit::Angle),
            Row<&C::SecondPanelSwingAngle>(Kind::Angle, "OPA3", "SecondPanelSwingAngle",
                                           Unit::Angle),
            Row<&C::IsSplit>(Kind::Flag, "ISSPL", "IsSplit", Unit::None),
            Row<&C::VerticallyNotHorizontallySplit>(Kind::Flag, "VESPL",
                                                    "VerticallyNotHorizontallySplit", Unit::None),
            Row<FirstHang>(Kind::Flag, firstHangShort, firstHangIfc, Unit::None),
            Row<SecondHang>(Kind::Flag, secondHangShort, secondHangIfc, Unit::None),
            Row<&Window::SwingToExteriorNotInterior>(Kind::Flag, "OSIDE",
                                                     "SwingToExteriorNotInterior", Unit::None),
        });
}

using Awning = Pset_WindowAwning;
constexpr auto kWindowAwningTable =
    TwoSashTable<Awning, &Awning::FirstTopNotBottomHung, &Awning::SecondTopNotBottomHung>(
        "FITOP", "FirstTopNotBottomHung", "SETOP", "SecondTopNotBottomHung");

using Casement = Pset_WindowCasement;
constexpr auto kWindowCasementTable =
    TwoSashTable<Casement, &Casement::FirstPanelLeftNotRightHinged,
                 &Casement::SecondPanelLeftNotRightHinged>(
        "FILEF", "FirstPanelLeftNotRightHinged", "SELEF", "SecondPanelLeftNotRightHinged");

using DoubleHung = Pset_WindowDoubleHung;
constexpr auto kWindowDoubleHungTable =
    Table(kWindowCommonBlock, WindowPanelBlock<&DoubleHung::UpperPanel>("UpperWindowPanel"),
          WindowPanelBlock<&DoubleHung::LowerPanel>("LowerWindowPanel"),
          std::array{
              Row<&DoubleHung::UpperPanelFixed>(Kind::Flag, "UPAFI", "UpperPanelFixed", Unit::None),
              Row<&DoubleHung::CounterBalanced>(Kind::Flag, "COBAL", "CounterBalanced", Unit::None),
          });

using Fixed = Pset_WindowFixed;
constexpr auto kWindowFixedTable =
    Table(kWindowCommonBlock, WindowPanelBlock<&Fixed::FirstPanel>("FirstWindowPanel"),
          WindowPanelBlock<&Fixed::SecondPanel>("SecondWindowPanel"),
          std::array{
              Row<&Fixed::IsSplit>(Kind::Flag, "ISSPL", "IsSplit", Unit::None),
              Row<&Fixed::VerticallyNotHorizontallySplit>(
                  Kind::Flag, "VESPL", "VerticallyNotHorizontallySplit", Unit::None),
          });

using Pivoting = Pset_WindowPivoting;
constexpr auto kWindowPivotingTable = Table(
    kWindowCommonBlock, WindowPanelBlock<&Pivoting::Panel>("WindowPanel"),
    std::array{
        Row<&Pivoting::PivotsVertically>(Kind::Flag, "PIVER", "PivotsVertically", Unit::None),
        Row<&Pivoting::PivotsHorizontally>(Kind::Flag, "PIHOR", "PivotsHorizontally", Unit::None),
    });

using WindowSliding = Pset_WindowSliding;
constexpr auto kWindowSlidingTable = Table(
    kWindowCommonBlock, WindowPanelBlock<&WindowSliding::LeftPanel>("LeftWindowPanel"),
    WindowPanelBlock<&WindowSliding::RightPanel>("RightWindowPanel"),
    std::array{
        Row<&WindowSliding::LeftPanelFixed>(Kind::Flag, "LPFIX", "LeftPanelFixed", Unit::None),
        Row<&WindowSliding::RightPanelFixed>(Kind::Flag, "RPFIX", "RightPanelFixed", Unit::None),
    });

// The general window has its own common group and no top-level rows.
constexpr auto kWindowGeneralTable =
    Table(kWindowIdentityRows, kWindowModelRows,
          std::array{
              Row<&Window::SwingToExteriorNotInterior>(Kind::Flag, "OSIDE",
                                                       "SwingToExteriorNotInterior", Unit::None),
              kWindowCommonEnd,
          });

}  // namespace

std::int32_t PsetRowCount(const PsetTableRow* table) {
    std::int32_t count = 0;
    if (table == nullptr) return 0;
    while (table[count].kind != PsetRowKind::End) ++count;
    return count;
}

const PsetTableRow* Pset_DoorDblSwing::Table() { return kDoorDblSwingTable.data(); }
const PsetTableRow* Pset_DoorSglSwing::Table() { return kDoorSglSwingTable.data(); }
const PsetTableRow* Pset_DoorRevolving::Table() { return kDoorCommonTable.data(); }
const PsetTableRow* Pset_DoorRollUp::Table() { return kDoorCommonTable.data(); }
const PsetTableRow* Pset_DoorSliding::Table() { return kDoorSlidingTable.data(); }
const PsetTableRow* Pset_DoorGeneral::Table() { return kDoorCommonTable.data(); }
const PsetTableRow* Pset_WindowAwning::Table() { return kWindowAwningTable.data(); }
const PsetTableRow* Pset_WindowCasement::Table() { return kWindowCasementTable.data(); }
const PsetTableRow* Pset_WindowDoubleHung::Table() { return kWindowDoubleHungTable.data(); }
const PsetTableRow* Pset_WindowFixed::Table() { return kWindowFixedTable.data(); }
const PsetTableRow* Pset_WindowPivoting::Table() { return kWindowPivotingTable.data(); }
const PsetTableRow* Pset_WindowSliding::Table() { return kWindowSlidingTable.data(); }
const PsetTableRow* Pset_WindowGeneral::Table() { return kWindowGeneralTable.data(); }
