// Pset_OpeningCommon: construction, copying and the answers of the door and window property-set
// classes, and the factory that makes them by property-set name.
#include "openings/Pset_OpeningCommon.h"

#include <new>

#include "openings/PsetWriter.h"
#include "platform/vxroot/ch03Manager.h"

namespace {

// A new T with the source's code and factors, then assigned from the source.
template <class T>
std::unique_ptr<Pset_OpeningCommon> CloneAs(const T& source) {
    std::unique_ptr<Pset_OpeningCommon> copy(
        new (std::nothrow) T(source.LibPartCode, source.LengthFactor, source.AngleFactor));
    if (copy != nullptr) copy->Assign(source);
    return copy;
}

// Copies the own fields of T (by copy) when the source is a T.
template <class T, class Copy>
void AssignOwn(const Pset_OpeningCommon& source, Copy copy) {
    if (const T* from = dynamic_cast<const T*>(&source)) copy(*from);
}

char FoldLetter(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool TakesShapeFromGeometry(std::uint8_t arbitraryShape, std::uint8_t parameterPrecedence) {
    return arbitraryShape != 0 && parameterPrecedence == 0;
}

}  // namespace

bool IsSameNoCase(const char* a, const char* b) {
    // One pass that stops at the first difference: the property-set tables are searched by name
    // row after row, and most rows differ early.
    const char* at1 = a != nullptr ? a : "";
    const char* at2 = b != nullptr ? b : "";
    for (;; ++at1, ++at2) {
        const char c1 = *at1;
        const char c2 = *at2;
        if (c1 != c2 && FoldLetter(c1) != FoldLetter(c2)) return false;
        if (c1 == '\0') return true;
    }
}

Pset_OpeningCommon::Pset_OpeningCommon(std::int32_t libPartCode, double lengthFactor,
                                       double angleFactor)
    : LengthFactor(lengthFactor), AngleFactor(angleFactor), LibPartCode(libPartCode) {}

Pset_OpeningCommon::~Pset_OpeningCommon() = default;

Pset_OpeningCommon& Pset_OpeningCommon::Assign(const Pset_OpeningCommon& source) {
    if (&source != this) AssignFields(source);
    return *this;
}

void Pset_OpeningCommon::AssignFields(const Pset_OpeningCommon& source) {
    LibPartCode = source.LibPartCode;
    ReadRows = source.ReadRows;
}

std::unique_ptr<Pset_OpeningCommon> Pset_OpeningCommon::Clone() const { return CloneAs(*this); }

bool Pset_OpeningCommon::WriteToIfc(CXExportBuilder&, xL<xPT>&, xL<xOP>&) { return true; }

bool Pset_OpeningCommon::WriteToLibPart(ElemRecords, std::int32_t) { return false; }

bool Pset_OpeningCommon::LibPartLength(const char* shortName, double* value) const {
    const PsetTableRow* table = RowTable();
    if (table == nullptr) return false;
    const std::int32_t rowCount = PsetRowCount(table);
    bool found = false;
    for (std::int32_t k = 0; k < ReadRows.Count(); ++k) {
        const std::int32_t at = ReadRows.GetAt(k);
        if (at < 0 || at >= rowCount) continue;
        const PsetTableRow& row = table[at];
        if (!IsPsetRealKind(row.kind) || !IsSameNoCase(row.shortName, shortName)) continue;
        // The field is only read; the row's accessor takes the object as it writes it too.
        *value = RealField(const_cast<Pset_OpeningCommon&>(*this), row);
        found = true;
    }
    return found;
}

void Pset_DoorCommon::AssignFields(const Pset_OpeningCommon& source) {
    Pset_OpeningCommon::AssignFields(source);
    AssignOwn<Pset_DoorCommon>(source, [this](const Pset_DoorCommon& from) {
        DoorReference = from.DoorReference;
        Description = from.Description;
        NominalHeight = from.NominalHeight;
        NominalWidth = from.NominalWidth;
        LiningWidth = from.LiningWidth;
        LiningDepth = from.LiningDepth;
        ThresholdHeight = from.ThresholdHeight;
        ThresholdDepth = from.ThresholdDepth;
        ParameterTakesPrecedence = from.ParameterTakesPrecedence;
        ArbitraryShapeRepresentation = from.ArbitraryShapeRepresentation;
        LiningMaterial = from.LiningMaterial;
        ModelLabel = from.ModelLabel;
        ModelDescription = from.ModelDescription;
    });
}

bool Pset_DoorCommon::ShapeFromIfcGeometry() const {
    return TakesShapeFromGeometry(ArbitraryShapeRepresentation, ParameterTakesPrecedence);
}

std::unique_ptr<Pset_OpeningCommon> Pset_DoorCommon::Clone() const { return CloneAs(*this); }

void Pset_WindowCommon::AssignFields(const Pset_OpeningCommon& source) {
    Pset_OpeningCommon::AssignFields(source);
    AssignOwn<Pset_WindowCommon>(source, [this](const Pset_WindowCommon& from) {
        WindowReference = from.WindowReference;
        Description = from.Description;
        NominalHeight = from.NominalHeight;
        NominalWidth = from.NominalWidth;
        LiningWidth = from.LiningWidth;
        LiningDepth = from.LiningDepth;
        ParameterTakesPrecedence = from.ParameterTakesPrecedence;
        ArbitraryShapeRepresentation = from.ArbitraryShapeRepresentation;
        SwingToExteriorNotInterior = from.SwingToExteriorNotInterior;
        ModelLabel = from.ModelLabel;
        ModelDescription = from.ModelDescription;
        LiningMaterial = from.LiningMaterial;
        FireRating = from.FireRating;
        ThermalRating = from.ThermalRating;
        AcousticRating = from.AcousticRating;
    });
}

bool Pset_WindowCommon::ShapeFromIfcGeometry() const {
    return TakesShapeFromGeometry(ArbitraryShapeRepresentation, ParameterTakesPrecedence);
}

std::unique_ptr<Pset_OpeningCommon> Pset_WindowCommon::Clone() const { return CloneAs(*this); }

template <class Base, class Self>
std::unique_ptr<Pset_OpeningCommon> PsetWithTable<Base, Self>::Clone() const {
    return CloneAs(static_cast<const Self&>(*this));
}

template <class Base, class Self>
bool PsetWithTable<Base, Self>::WriteToIfc(CXExportBuilder& builder, xL<xPT>& typeDefinitions,
                                           xL<xOP>& occurrenceProperties) {
    return WritePsetToIfc(*this, builder, typeDefinitions, occurrenceProperties, Self::Table(),
                          Base::kEntityName, Self::kSetName);
}

template <class Base, class Self>
bool PsetWithTable<Base, Self>::WriteToLibPart(ElemRecords records, std::int32_t index) {
    return WritePsetToLibPart(*this, records, index, Self::Table());
}

template class PsetWithTable<Pset_DoorCommon, Pset_DoorDblSwing>;
template class PsetWithTable<Pset_DoorCommon, Pset_DoorSglSwing>;
template class PsetWithTable<Pset_DoorCommon, Pset_DoorRevolving>;
template class PsetWithTable<Pset_DoorCommon, Pset_DoorRollUp>;
template class PsetWithTable<Pset_DoorCommon, Pset_DoorSliding>;
template class PsetWithTable<Pset_DoorCommon, Pset_DoorGeneral>;
template class PsetWithTable<Pset_WindowSwingPanels, Pset_WindowAwning>;
template class PsetWithTable<Pset_WindowSwingPanels, Pset_WindowCasement>;
template class PsetWithTable<Pset_WindowCommon, Pset_WindowDoubleHung>;
template class PsetWithTable<Pset_WindowSplitPanels, Pset_WindowFixed>;
template class PsetWithTable<Pset_WindowCommon, Pset_WindowPivoting>;
template class PsetWithTable<Pset_WindowCommon, Pset_WindowSliding>;
template class PsetWithTable<Pset_WindowCommon, Pset_WindowGeneral>;

void Pset_DoorDblSwing::AssignFields(const Pset_OpeningCommon& source) {
    Pset_DoorCommon::AssignFields(source);
    AssignOwn<Pset_DoorDblSwing>(source, [this](const Pset_DoorDblSwing& from) {
        LeftPanel = from.LeftPanel;
        RightPanel = from.RightPanel;
        LeftPanelIncludedSwingAngle = from.LeftPanelIncludedSwingAngle;
        RightPanelIncludedSwingAngle = from.RightPanelIncludedSwingAngle;
        SwingToExteriorNotInterior = from.SwingToExteriorNotInterior;
    });
}

void Pset_DoorSglSwing::AssignFields(const Pset_OpeningCommon& source) {
    Pset_DoorCommon::AssignFields(source);
    AssignOwn<Pset_DoorSglSwing>(source, [this](const Pset_DoorSglSwing& from) {
        Panel = from.Panel;
        LeftNotRightSwing = from.LeftNotRightSwing;
        IncludedSwingAngle = from.IncludedSwingAngle;
        SwingToExteriorNotInterior = from.SwingToExteriorNotInterior;
    });
}

void Pset_DoorSliding::AssignFields(const Pset_OpeningCommon& source) {
    Pset_DoorCommon::AssignFields(source);
    AssignOwn<Pset_DoorSliding>(source, [this](const Pset_DoorSliding& from) {
        IsSplit = from.IsSplit;
        LeftPanel = from.LeftPanel;
        RightPanel = from.RightPanel;
    });
}

void Pset_WindowSplitPanels::AssignFields(const Pset_OpeningCommon& source) {
    Pset_WindowCommon::AssignFields(source);
    AssignOwn<Pset_WindowSplitPanels>(source, [this](const Pset_WindowSplitPanels& from) {
        IsSplit = from.IsSplit;
        VerticallyNotHorizontallySplit = from.VerticallyNotHorizontallySplit;
        FirstPanel = from.FirstPanel;
        SecondPanel = from.SecondPanel;
    });
}

void Pset_WindowSwingPanels::AssignFields(const Pset_OpeningCommon& source) {
    Pset_WindowSplitPanels::AssignFields(source);
    AssignOwn<Pset_WindowSwingPanels>(source, [this](const Pset_WindowSwingPanels& from) {
        FirstPanelSwingAngle = from.FirstPanelSwingAngle;
        SecondPanelSwingAngle = from.SecondPanelSwingAngle;
    });
}

void Pset_WindowAwning::AssignFields(const Pset_OpeningCommon& source) {
    Pset_WindowSwingPanels::AssignFields(source);
    AssignOwn<Pset_WindowAwning>(source, [this](const Pset_WindowAwning& from) {
        FirstTopNotBottomHung = from.FirstTopNotBottomHung;
        SecondTopNotBottomHung = from.SecondTopNotBottomHung;
    });
}

void Pset_WindowCasement::AssignFields(const Pset_OpeningCommon& source) {
    Pset_WindowSwingPanels::AssignFields(source);
    AssignOwn<Pset_WindowCasement>(source, [this](const Pset_WindowCasement& from) {
        FirstPanelLeftNotRightHinged = from.FirstPanelLeftNotRightHinged;
        SecondPanelLeftNotRightHinged = from.SecondPanelLeftNotRightHinged;
    });
}

void Pset_WindowDoubleHung::AssignFields(const Pset_OpeningCommon& source) {
    Pset_WindowCommon::AssignFields(source);
    AssignOwn<Pset_WindowDoubleHung>(source, [this](const Pset_WindowDoubleHung& from) {
        UpperPanel = from.UpperPanel;
        LowerPanel = from.LowerPanel;
        UpperPanelFixed = from.UpperPanelFixed;
        CounterBalanced = from.CounterBalanced;
    });
}

void Pset_WindowPivoting::AssignFields(const Pset_OpeningCommon& source) {
    Pset_WindowCommon::AssignFields(source);
    AssignOwn<Pset_WindowPivoting>(source, [this](const Pset_WindowPivoting& from) {
        Panel = from.Panel;
        PivotsVertically = from.PivotsVertically;
        PivotsHorizontally = from.PivotsHorizontally;
    });
}

void Pset_WindowSliding::AssignFields(const Pset_OpeningCommon& source) {
    Pset_WindowCommon::AssignFields(source);
    AssignOwn<Pset_WindowSliding>(source, [this](const Pset_WindowSliding& from) {
        LeftPanel = from.LeftPanel;
        RightPanel = from.RightPanel;
        LeftPanelFixed = from.LeftPanelFixed;
        RightPanelFixed = from.RightPanelFixed;
    });
}

const std::array<LibPartNameRow, 13> LibPartNames = {{
    {kSimpleDoorCode, "IFC_SimpleDoor"},
    {1, "IFC_DoorDblSwing"},
    {2, "IFC_DoorSglSwing"},
    {3, "IFC_DoorRevolving"},
    {4, "IFC_DoorRollUp"},
    {5, "IFC_DoorSliding"},
    {kSimpleWindowCode, "IFC_SimpleWindow"},
    {9, "IFC_WindowAwning"},
    {10, "IFC_WindowCasement"},
    {11, "IFC_WindowDoubleHung"},
    {12, "IFC_WindowFixed"},
    {13, "IFC_WindowPivoting"},
    {14, "IFC_WindowSliding"},
}};

namespace {

// A class the factory knows by name: its library-part code, table and constructor.
struct PsetFactoryRow {
    const char* name;
    std::int32_t libPartCode;
    const PsetTableRow* (*table)();
    std::unique_ptr<Pset_OpeningCommon> (*make)(std::int32_t code, double lengthFactor,
                                                double angleFactor);
};

template <class T>
PsetFactoryRow FactoryRow(std::int32_t libPartCode) {
    return {T::kSetName, libPartCode, &T::Table,
            [](std::int32_t code, double lengthFactor, double angleFactor) {
                return std::unique_ptr<Pset_OpeningCommon>(new (std::nothrow)
                                                               T(code, lengthFactor, angleFactor));
            }};
}

// In the order the names are compared; the general classes are not here.
const PsetFactoryRow kFactoryRows[] = {
    FactoryRow<Pset_DoorDblSwing>(1),    FactoryRow<Pset_DoorRevolving>(3),
    FactoryRow<Pset_DoorRollUp>(4),      FactoryRow<Pset_DoorSliding>(5),
    FactoryRow<Pset_DoorSglSwing>(2),    FactoryRow<Pset_WindowAwning>(9),
    FactoryRow<Pset_WindowCasement>(10), FactoryRow<Pset_WindowDoubleHung>(11),
    FactoryRow<Pset_WindowFixed>(12),    FactoryRow<Pset_WindowPivoting>(13),
    FactoryRow<Pset_WindowSliding>(14),
};

constexpr std::int32_t kPsetPrefixLength = 5;  // "Pset_"

}  // namespace

std::unique_ptr<Pset_OpeningCommon> PsetFromName(const char* name, const PsetTableRow** table,
                                                 double lengthFactor, double angleFactor,
                                                 char* nameBuffer, CXString* libPartName) {
    if (name == nullptr) return nullptr;
    for (const PsetFactoryRow& row : kFactoryRows) {
        if (!IsSameNoCase(name, row.name)) continue;
        std::unique_ptr<Pset_OpeningCommon> object =
            row.make(row.libPartCode, lengthFactor, angleFactor);
        if (object == nullptr) return nullptr;
        if (nameBuffer != nullptr) ch03Manager::CopyN(nameBuffer, row.name, kPsetNameSize);
        if (libPartName != nullptr) {
            libPartName->Append("IFC_");
            libPartName->Append(row.name + kPsetPrefixLength);
        }
        if (table != nullptr) *table = row.table();
        return object;
    }
    return nullptr;
}
