// The measure select: a shared cell holding one of 27 typed measures, and the compound angle list.
#pragma once

#include <cstdint>
#include <cstdio>

#include "step/values/IFC_Bag.h"
#include "step/values/IFC_CellHolder.h"
#include "step/values/IFC_Compare.h"
#include "step/values/IFC_Primitives.h"
#include "step/values/IFC_String.h"
#include "step/values/IFC_ValueMemory.h"

class IFC_ReadFileBase;
class IFC_WriteFileBase;
struct IFC_Param;
struct IFC_ValidationContext;

// IfcCompoundPlaneAngleMeasure, LIST [3:3] OF INTEGER: an INTEGER list whose copies share their
// body like every aggregate.
class xCP : public xL<IFC_Int> {
public:
    using xL<IFC_Int>::xL;
    xCP() noexcept = default;
    xCP(const xCP& other) : xL<IFC_Int>(other) {}
    xCP& operator=(const xCP& other) {
        Assign(other);
        return *this;
    }
};

// The cell of IfcMeasureValue. The payload is laid out by kind (1 to 27: the position of the
// defined type in the select's list); its unset form is the unset value of the kind's type.
// Memory accounting counts the cell as 18 bytes.
struct IFC_MeasureCell : IFC_PooledBlock {
    static constexpr std::uint32_t kByteSize = 18;

    union {
        double real_;            // REAL kinds
        IFC_Number number_;      // kinds 14 and 20: the 16 bytes of the NUMBER
        IFC_String text_;        // kinds 16 and 27
        xCP list_;               // kind 21
        std::int32_t integer_;   // kinds 23 and 25
        std::uint32_t boolean_;  // kind 24: 2 true, 0 false
    };
    std::uint8_t kind_ = 0;
    std::uint8_t shareCount_ = 0;

    // A cell of `kind` whose payload is the kind's unset value; a kind outside 1 to 27 holds
    // nothing.
    explicit IFC_MeasureCell(std::uint8_t kind) noexcept;
    // The cell copy used when a cell already has 255 extra holders: reals, numbers and integers
    // are copied, the text block and the list body are shared; share count 0.
    IFC_MeasureCell(const IFC_MeasureCell& other);
    IFC_MeasureCell& operator=(const IFC_MeasureCell&) = delete;
    // Releases the text block or list body that the payload holds.
    ~IFC_MeasureCell();
};

class IFC_MeasureValue : public IFC_CellHolder<IFC_MeasureCell> {
public:
    static constexpr std::uint8_t kKindCount = 27;
    // Kinds with a payload other than a double.
    static constexpr std::uint8_t kNumericMeasure = 14;
    static constexpr std::uint8_t kDescriptiveMeasure = 16;
    static constexpr std::uint8_t kCountMeasure = 20;
    static constexpr std::uint8_t kCompoundPlaneAngleMeasure = 21;
    static constexpr std::uint8_t kTimeStamp = 23;
    static constexpr std::uint8_t kBoolean = 24;
    static constexpr std::uint8_t kInteger = 25;
    static constexpr std::uint8_t kString = 27;

    IFC_MeasureValue() noexcept = default;

    // Replace the value by a new cell of the member's kind holding the argument as given (an
    // unset argument makes a set value with an unset payload); unset when no cell can be had.
    void InitLengthMeasureCell(double value) { InitReal(1, value); }
    void InitPlaneAngleMeasureCell(double value) { InitReal(8, value); }
    void InitAreaMeasureCell(double value) { InitReal(10, value); }
    void InitParameterValueCell(double value) { InitReal(13, value); }
    void InitNumericMeasureCell(const IFC_Number& value);
    // The text is shared by the sharing rule of strings; an unset text stays unset.
    void InitDescriptiveMeasureCell(const IFC_String& text) { InitText(kDescriptiveMeasure, text); }
    void InitPositiveLengthMeasureCell(double value) { InitReal(17, value); }
    void InitBooleanCell(std::uint32_t value);
    void InitIntegerCell(std::int32_t value);
    void InitStringCell(const IFC_String& text) { InitText(kString, text); }

    // The text of kind 16 or 27 as a new share; unset for another kind, an unset value or a
    // null text.
    IFC_String GetDescriptiveMeasure() const { return TextOfKind(kDescriptiveMeasure); }
    IFC_String GetString() const { return TextOfKind(kString); }
    // The payload of a kind whose payload is a REAL (every measure kind but the NUMBER, text,
    // list, integer and boolean ones) into `value`; false, value untouched, for an unset value,
    // another kind or an unset payload.
    bool GetReal(double& value) const noexcept;

    // The upper-case keyword and the mixed-case name of a kind; null outside 1 to 27.
    static const char* Keyword(std::uint8_t kind) noexcept;
    static const char* TypeName(std::uint8_t kind) noexcept;

    // "$" when unset; else the typed parameter with the keyword of the cell's kind and the
    // payload written by the writer of its type (NUMBER always in REAL form).
    void WriteStep(IFC_WriteFileBase& writer) const;
    // On an unset value: "$" stays unset silently; a parameter that is not typed reports 20012,
    // a user-defined keyword 20026, an unknown keyword 20027 (all leaving it unset); a known
    // keyword gives a cell of that kind whose payload the type's reader fills.
    void ParseStep(const IFC_Param& param, IFC_ReadFileBase& reader);
    // Unset passes; a set kind with an unset payload reports 20048 and fails; kind 21 is checked
    // against LIST [3:3]; everything else passes.
    bool Validate(const IFC_ValidationContext& context) const;
    // True when Validate passes without a message and without the LIST check of kind 21: unset,
    // or a set payload of any other kind.
    bool PassesPlainly() const noexcept;
    // 1 when either is unset; 0 for different kinds; else by the payloads of the kind.
    std::uint32_t Compare(const IFC_MeasureValue& other) const;
    // 0 when unset; else 18, plus the text block (length + 2) or the list's byte size.
    std::uint32_t ByteSize() const;
    // 0xFF when unset; else the kind byte and the payload's swap form.
    void SwapWrite(std::FILE* stream) const;
    // Reads into an unset value; an unreadable kind byte, 0xFF or a payload cut short leave it
    // unset. Answers false when the stream ran short.
    bool SwapRead(std::FILE* stream);

private:
    void InitReal(std::uint8_t kind, double value);
    void InitText(std::uint8_t kind, const IFC_String& text);
    IFC_String TextOfKind(std::uint8_t kind) const;
};

// Measure value elements: the node holds one share of the measure cell.
struct IFC_MeasureElements : IFC_CellNodeOps<IFC_MeasureValue> {
    // A set value is checked by IFC_MeasureValue::Validate when the element record is not null;
    // an unset one passes only when unset elements are allowed.
    static bool ValidateElement(const IFC_ValidationContext& context, const IFC_AggrNode& node,
                                bool unsetAllowed);
    static void WriteElement(const IFC_AggrNode& node, IFC_WriteFileBase& writer);
    static void ParseElement(IFC_AnyAggr& aggregate, const IFC_Param& param,
                             IFC_ReadFileBase& reader);
};

template <>
struct IFC_ElementTraits<IFC_MeasureValue>
    : IFC_PlainElementTraits<IFC_MeasureValue, IFC_MeasureElements> {};
