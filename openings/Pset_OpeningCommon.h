// Pset_OpeningCommon: the door and window property-set classes, one per kind of door or window,
// each holding the values of its property set and driven by its table.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "addon/containers/PagedArray.h"
#include "addon/elements/CXElemRecord.h"
#include "addon/text/CXString.h"
#include "entities/IFC151Handles.gen.h"
#include "openings/PsetTable.h"

class CXExportBuilder;

// The values of one door or window property set. Reals are in host units (a value in the file
// equals the value times LengthFactor or AngleFactor); flags are 0 or 1; material words stay 0,
// since no conversion carries a material.
class Pset_OpeningCommon {
public:
    // Every value at 0, false or empty text, ReadRows empty.
    Pset_OpeningCommon(std::int32_t libPartCode, double lengthFactor, double angleFactor);
    Pset_OpeningCommon(const Pset_OpeningCommon&) = delete;
    Pset_OpeningCommon& operator=(const Pset_OpeningCommon&) = delete;
    virtual ~Pset_OpeningCommon();

    // AssignFields from the source; answers this object.
    virtual Pset_OpeningCommon& Assign(const Pset_OpeningCommon& source);
    // Copies LibPartCode, ReadRows and every value field (texts copied, not shared) of a source
    // of the same class; the unit factors stay. Fields of a class the source does not have are
    // left alone.
    virtual void AssignFields(const Pset_OpeningCommon& source);
    // True when the door or window takes its shape from the IFC geometry: an arbitrary shape
    // representation whose parameters do not take precedence.
    virtual bool ShapeFromIfcGeometry() const { return false; }
    virtual bool IsLeftHanded() const { return false; }
    virtual bool OpensOutward() const { return false; }
    // A new object of the same class with this one's code and factors, then Assign from this
    // one; null when memory runs out.
    virtual std::unique_ptr<Pset_OpeningCommon> Clone() const;
    // Writes the values as the property set of an IfcDoor or IfcWindow into the two lists; the
    // classes without a table write nothing and answer true.
    virtual bool WriteToIfc(CXExportBuilder& builder, xL<xPT>& typeDefinitions,
                            xL<xOP>& occurrenceProperties);
    // Sets the values read from IFC into the host door or window of record index; the classes
    // without a table answer false.
    virtual bool WriteToLibPart(ElemRecords records, std::int32_t index);
    // The value WriteToLibPart gives the fixed length field of the short name ("A" the width,
    // "B" the height): that of the last row read from IFC with that short name. False when no
    // such row was read or the class has no table.
    bool LibPartLength(const char* shortName, double* value) const;

    double LengthFactor;
    double AngleFactor;
    // The code of the class's row of LibPartNames (6 and 15 for the general classes).
    std::int32_t LibPartCode;
    // The table rows whose values were taken from IFC, in reading order; only these rows are
    // written to library-part parameters.
    PagedArray<std::int32_t> ReadRows;

protected:
    // The rows of the class; null for the classes without a table.
    virtual const PsetTableRow* RowTable() const { return nullptr; }
};

// The values of a door panel.
struct DoorPanel {
    double PanelThickness = 0.0;
    double PanelToLiningOffset = 0.0;
    double PanelHeight = 0.0;
    double PanelWidth = 0.0;
    CXString StandardPanelType;
    std::uint32_t PanelMaterial = 0;
    std::uint8_t PanelHasOpenings = 0;
    double GlazingArea = 0.0;
    double GlazingThickness = 0.0;
    std::uint32_t GlazingMaterial = 0;
    CXString Finish;
    CXString Color;
};

// The values of a window panel.
struct WindowPanel {
    double FrameWidth = 0.0;
    double FrameDepth = 0.0;
    double PanelHeight = 0.0;
    double PanelWidth = 0.0;
    CXString StandardPanelType;
    std::uint32_t FrameMaterial = 0;
    double GlazingThickness = 0.0;
    std::uint32_t GlazingMaterial = 0;
};

class Pset_DoorCommon : public Pset_OpeningCommon {
public:
    static constexpr const char* kEntityName = "IfcDoor";

    using Pset_OpeningCommon::Pset_OpeningCommon;
    void AssignFields(const Pset_OpeningCommon& source) override;
    bool ShapeFromIfcGeometry() const override;
    std::unique_ptr<Pset_OpeningCommon> Clone() const override;

    CXString DoorReference;
    CXString Description;
    double NominalHeight = 0.0;
    double NominalWidth = 0.0;
    double LiningWidth = 0.0;
    double LiningDepth = 0.0;
    double ThresholdHeight = 0.0;
    double ThresholdDepth = 0.0;
    std::uint8_t ParameterTakesPrecedence = 0;
    std::uint8_t ArbitraryShapeRepresentation = 0;
    std::uint32_t LiningMaterial = 0;
    CXString ModelLabel;
    CXString ModelDescription;
};

class Pset_WindowCommon : public Pset_OpeningCommon {
public:
    static constexpr const char* kEntityName = "IfcWindow";

    using Pset_OpeningCommon::Pset_OpeningCommon;
    void AssignFields(const Pset_OpeningCommon& source) override;
    bool ShapeFromIfcGeometry() const override;
    std::unique_ptr<Pset_OpeningCommon> Clone() const override;

    CXString WindowReference;
    CXString Description;
    double NominalHeight = 0.0;
    double NominalWidth = 0.0;
    double LiningWidth = 0.0;
    double LiningDepth = 0.0;
    std::uint8_t ParameterTakesPrecedence = 0;
    std::uint8_t ArbitraryShapeRepresentation = 0;
    // Read and written by the general, awning and casement windows' tables.
    std::uint8_t SwingToExteriorNotInterior = 0;
    CXString ModelLabel;
    CXString ModelDescription;
    std::uint32_t LiningMaterial = 0;
    CXString FireRating;
    double ThermalRating = 0.0;
    double AcousticRating = 0.0;
};

// What every concrete class shares: it clones itself and writes itself through its own table
// (Self::Table()), with the entity name of its base and its own name (Self::kSetName) as the
// property-set name.
template <class Base, class Self>
class PsetWithTable : public Base {
public:
    using Base::Base;
    std::unique_ptr<Pset_OpeningCommon> Clone() const override;
    bool WriteToIfc(CXExportBuilder& builder, xL<xPT>& typeDefinitions,
                    xL<xOP>& occurrenceProperties) override;
    bool WriteToLibPart(ElemRecords records, std::int32_t index) override;

protected:
    const PsetTableRow* RowTable() const override { return Self::Table(); }
};

class Pset_DoorDblSwing : public PsetWithTable<Pset_DoorCommon, Pset_DoorDblSwing> {
public:
    static constexpr const char* kSetName = "Pset_DoorDblSwing";
    static const PsetTableRow* Table();

    using PsetWithTable::PsetWithTable;
    void AssignFields(const Pset_OpeningCommon& source) override;
    bool OpensOutward() const override { return SwingToExteriorNotInterior != 0; }

    DoorPanel LeftPanel;
    DoorPanel RightPanel;
    double LeftPanelIncludedSwingAngle = 0.0;
    double RightPanelIncludedSwingAngle = 0.0;
    std::uint8_t SwingToExteriorNotInterior = 0;
};

class Pset_DoorSglSwing : public PsetWithTable<Pset_DoorCommon, Pset_DoorSglSwing> {
public:
    static constexpr const char* kSetName = "Pset_DoorSglSwing";
    static const PsetTableRow* Table();

    using PsetWithTable::PsetWithTable;
    void AssignFields(const Pset_OpeningCommon& source) override;
    bool IsLeftHanded() const override { return LeftNotRightSwing != 0; }
    bool OpensOutward() const override { return SwingToExteriorNotInterior != 0; }

    DoorPanel Panel;
    std::uint8_t LeftNotRightSwing = 0;
    double IncludedSwingAngle = 0.0;
    std::uint8_t SwingToExteriorNotInterior = 0;
};

class Pset_DoorRevolving : public PsetWithTable<Pset_DoorCommon, Pset_DoorRevolving> {
public:
    static constexpr const char* kSetName = "Pset_DoorRevolving";
    static const PsetTableRow* Table();
    using PsetWithTable::PsetWithTable;
};

class Pset_DoorRollUp : public PsetWithTable<Pset_DoorCommon, Pset_DoorRollUp> {
public:
    static constexpr const char* kSetName = "Pset_DoorRollUp";
    static const PsetTableRow* Table();
    using PsetWithTable::PsetWithTable;
};

class Pset_DoorSliding : public PsetWithTable<Pset_DoorCommon, Pset_DoorSliding> {
public:
    static constexpr const char* kSetName = "Pset_DoorSliding";
    static const PsetTableRow* Table();

    using PsetWithTable::PsetWithTable;
    void AssignFields(const Pset_OpeningCommon& source) override;

    std::uint8_t IsSplit = 0;
    DoorPanel LeftPanel;
    DoorPanel RightPanel;
};

class Pset_DoorGeneral : public PsetWithTable<Pset_DoorCommon, Pset_DoorGeneral> {
public:
    static constexpr const char* kSetName = "Pset_DoorGeneral";
    static const PsetTableRow* Table();
    using PsetWithTable::PsetWithTable;
};

// The fixed, awning and casement windows: split flags and two panels.
class Pset_WindowSplitPanels : public Pset_WindowCommon {
public:
    using Pset_WindowCommon::Pset_WindowCommon;
    void AssignFields(const Pset_OpeningCommon& source) override;

    std::uint8_t IsSplit = 0;
    std::uint8_t VerticallyNotHorizontallySplit = 0;
    WindowPanel FirstPanel;
    WindowPanel SecondPanel;
};

// The awning and casement windows: two panels that swing, and the swing flag of the common
// fields.
class Pset_WindowSwingPanels : public Pset_WindowSplitPanels {
public:
    using Pset_WindowSplitPanels::Pset_WindowSplitPanels;
    void AssignFields(const Pset_OpeningCommon& source) override;
    bool OpensOutward() const override { return SwingToExteriorNotInterior != 0; }

    double FirstPanelSwingAngle = 0.0;
    double SecondPanelSwingAngle = 0.0;
};

class Pset_WindowAwning : public PsetWithTable<Pset_WindowSwingPanels, Pset_WindowAwning> {
public:
    static constexpr const char* kSetName = "Pset_WindowAwning";
    static const PsetTableRow* Table();

    using PsetWithTable::PsetWithTable;
    void AssignFields(const Pset_OpeningCommon& source) override;

    std::uint8_t FirstTopNotBottomHung = 0;
    std::uint8_t SecondTopNotBottomHung = 0;
};

class Pset_WindowCasement : public PsetWithTable<Pset_WindowSwingPanels, Pset_WindowCasement> {
public:
    static constexpr const char* kSetName = "Pset_WindowCasement";
    static const PsetTableRow* Table();

    using PsetWithTable::PsetWithTable;
    void AssignFields(const Pset_OpeningCommon& source) override;

    std::uint8_t FirstPanelLeftNotRightHinged = 0;
    std::uint8_t SecondPanelLeftNotRightHinged = 0;
};

class Pset_WindowDoubleHung : public PsetWithTable<Pset_WindowCommon, Pset_WindowDoubleHung> {
public:
    static constexpr const char* kSetName = "Pset_WindowDoubleHung";
    static const PsetTableRow* Table();

    using PsetWithTable::PsetWithTable;
    void AssignFields(const Pset_OpeningCommon& source) override;

    WindowPanel UpperPanel;
    WindowPanel LowerPanel;
    std::uint8_t UpperPanelFixed = 0;
    std::uint8_t CounterBalanced = 0;
};

class Pset_WindowFixed : public PsetWithTable<Pset_WindowSplitPanels, Pset_WindowFixed> {
public:
    static constexpr const char* kSetName = "Pset_WindowFixed";
    static const PsetTableRow* Table();
    using PsetWithTable::PsetWithTable;
};

class Pset_WindowPivoting : public PsetWithTable<Pset_WindowCommon, Pset_WindowPivoting> {
public:
    static constexpr const char* kSetName = "Pset_WindowPivoting";
    static const PsetTableRow* Table();

    using PsetWithTable::PsetWithTable;
    void AssignFields(const Pset_OpeningCommon& source) override;

    WindowPanel Panel;
    std::uint8_t PivotsVertically = 0;
    std::uint8_t PivotsHorizontally = 0;
};

class Pset_WindowSliding : public PsetWithTable<Pset_WindowCommon, Pset_WindowSliding> {
public:
    static constexpr const char* kSetName = "Pset_WindowSliding";
    static const PsetTableRow* Table();

    using PsetWithTable::PsetWithTable;
    void AssignFields(const Pset_OpeningCommon& source) override;

    WindowPanel LeftPanel;
    WindowPanel RightPanel;
    std::uint8_t LeftPanelFixed = 0;
    std::uint8_t RightPanelFixed = 0;
};

class Pset_WindowGeneral : public PsetWithTable<Pset_WindowCommon, Pset_WindowGeneral> {
public:
    static constexpr const char* kSetName = "Pset_WindowGeneral";
    static const PsetTableRow* Table();
    using PsetWithTable::PsetWithTable;
};

// Library-part codes of the generic parts and of the general classes.
constexpr std::int32_t kSimpleDoorCode = 0;
constexpr std::int32_t kGeneralDoorCode = 6;
constexpr std::int32_t kSimpleWindowCode = 8;
constexpr std::int32_t kGeneralWindowCode = 15;

// One door or window library part: its code and name (at most 27 characters).
struct LibPartNameRow {
    std::int32_t code;
    char name[28];
};
// The door and window library parts; codes 6 and 15 have no row.
extern const std::array<LibPartNameRow, 13> LibPartNames;

// The size of a name buffer that PsetFromName fills (the longest class name and its NUL fit).
constexpr std::int32_t kPsetNameSize = 32;

// A new object of the class whose name equals the name (letters a to z in either case), with
// ReadRows empty; the general classes are not found by name. On success the table is set to the
// class's table, the name buffer (kPsetNameSize bytes, or null) receives the class name and the
// library-part name (or null) gets "IFC_" and the class name without "Pset_" appended. Null, and
// nothing changed, for a null or unknown name or when memory runs out.
std::unique_ptr<Pset_OpeningCommon> PsetFromName(const char* name, const PsetTableRow** table,
                                                 double lengthFactor, double angleFactor,
                                                 char* nameBuffer, CXString* libPartName);

// The concrete classes' shared members are instantiated once, in Pset_OpeningCommon.cpp.
extern template class PsetWithTable<Pset_DoorCommon, Pset_DoorDblSwing>;
extern template class PsetWithTable<Pset_DoorCommon, Pset_DoorSglSwing>;
extern template class PsetWithTable<Pset_DoorCommon, Pset_DoorRevolving>;
extern template class PsetWithTable<Pset_DoorCommon, Pset_DoorRollUp>;
extern template class PsetWithTable<Pset_DoorCommon, Pset_DoorSliding>;
extern template class PsetWithTable<Pset_DoorCommon, Pset_DoorGeneral>;
extern template class PsetWithTable<Pset_WindowSwingPanels, Pset_WindowAwning>;
extern template class PsetWithTable<Pset_WindowSwingPanels, Pset_WindowCasement>;
extern template class PsetWithTable<Pset_WindowCommon, Pset_WindowDoubleHung>;
extern template class PsetWithTable<Pset_WindowSplitPanels, Pset_WindowFixed>;
extern template class PsetWithTable<Pset_WindowCommon, Pset_WindowPivoting>;
extern template class PsetWithTable<Pset_WindowCommon, Pset_WindowSliding>;
extern template class PsetWithTable<Pset_WindowCommon, Pset_WindowGeneral>;
