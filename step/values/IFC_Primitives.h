// The EXPRESS simple values INTEGER, REAL, NUMBER, BOOLEAN and LOGICAL, read and written as text.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

class IFC_ReadFileBase;
class IFC_WriteFileBase;
struct IFC_Param;

// Every reader takes one parsed parameter: "$" leaves the value as it is (constructed unset),
// a wrong kind is reported through the reader (with its instance and attribute) and leaves the
// value as it was. Every writer writes the separator first, then "$" when unset or the value.

// INTEGER: 32-bit signed, 0x7FFFFFFF when unset.
struct IFC_Int {
    static constexpr std::int32_t kUnset = 0x7FFFFFFF;
    std::int32_t value = kUnset;

    bool IsSet() const noexcept { return value != kUnset; }
    // Integers are taken; a real is truncated toward zero with warning 10002, and a real
    // outside the 32-bit range is refused with 20006; anything else gives 20006.
    void ParseStep(const IFC_Param& param, IFC_ReadFileBase& reader);
    void WriteStep(IFC_WriteFileBase& writer) const { Write(writer, value); }
    static void Parse(std::int32_t& value, const IFC_Param& param, IFC_ReadFileBase& reader);
    static void Write(IFC_WriteFileBase& writer, std::int32_t value);
};

// REAL: a double whose unset value is the bit pattern 0x7FEFFFFFFFFFFFFF (the largest double).
struct IFC_Real {
    static constexpr double kUnset = std::numeric_limits<double>::max();
    double value = kUnset;

    bool IsSet() const noexcept { return value != kUnset; }
    // True when the value is set and has a REAL text: a value that is not finite is written "$"
    // as if it were unset, so validation takes it as unset.
    bool IsWritable() const noexcept { return IsWritable(value); }
    static bool IsWritable(double value) noexcept {
        return value != kUnset && std::isfinite(value);
    }
    // Reals are taken; an integer is converted with information 2; anything else gives 20010.
    void ParseStep(const IFC_Param& param, IFC_ReadFileBase& reader);
    void WriteStep(IFC_WriteFileBase& writer) const { Write(writer, value); }
    static void Parse(double& value, const IFC_Param& param, IFC_ReadFileBase& reader);
    // Writes the separator and the REAL text of FormatReal, or "$" when unset. A value that is
    // not finite has no REAL text and is written "$".
    static void Write(IFC_WriteFileBase& writer, double value);
    // The REAL text of a finite value: "%.16G", or "%.17G" when sixteen digits do not read
    // back to the same double, always with a full stop in the mantissa ("100.", "1.E+20",
    // "0.25"). Answers false for a value that is not finite. `text` receives at most 31 bytes.
    static bool FormatReal(double value, char (&text)[32]);
};

// NUMBER: a double (type 0) or a 32-bit integer (type 1); type 2 is unset.
struct IFC_Number {
    static constexpr std::uint32_t kReal = 0;
    static constexpr std::uint32_t kInteger = 1;
    static constexpr std::uint32_t kUnset = 2;
    union {
        double real;
        std::int32_t integer;
    } value{};
    std::uint32_t type = kUnset;

    IFC_Number() = default;
    // A real (type 0) holding the value.
    explicit IFC_Number(double real) noexcept : type(kReal) { value.real = real; }

    bool IsSet() const noexcept { return type != kUnset; }
    // True when set and, for a real, finite: the value is written as it is, not as "$".
    bool IsWritable() const noexcept {
        return type == kInteger || (type == kReal && IFC_Real::IsWritable(value.real));
    }
    // The value as a double, whichever its type; 0 when unset.
    double AsReal() const noexcept;
    // A real gives type 0; an integer type 1 with information 3; anything else gives 20009.
    void ParseStep(const IFC_Param& param, IFC_ReadFileBase& reader);
    // Written in REAL form.
    void WriteStep(IFC_WriteFileBase& writer) const;
};

// BOOLEAN: 2 true, 0 false, 0xFFFFFFFF unset.
struct IFC_Bool {
    static constexpr std::uint32_t kFalse = 0;
    static constexpr std::uint32_t kTrue = 2;
    static constexpr std::uint32_t kUnset = 0xFFFFFFFFu;
    std::uint32_t value = kUnset;

    bool IsSet() const noexcept { return value != kUnset; }
    // .T. and .F.; another enumeration gives 20024, another kind 20002.
    void ParseStep(const IFC_Param& param, IFC_ReadFileBase& reader);
    // ".T." for 2, ".F." for any other set value.
    void WriteStep(IFC_WriteFileBase& writer) const;
};

// Whether the parameter is the enumeration .U., the unknown of a LOGICAL.
bool IsUnknownLogical(const IFC_Param& param);

// LOGICAL: 2 true, 1 unknown, 0 false, 0xFFFFFFFF unset.
struct IFC_Logical {
    static constexpr std::uint32_t kFalse = 0;
    static constexpr std::uint32_t kUnknown = 1;
    static constexpr std::uint32_t kTrue = 2;
    static constexpr std::uint32_t kUnset = 0xFFFFFFFFu;
    std::uint32_t value = kUnset;

    bool IsSet() const noexcept { return value != kUnset; }
    // .T., .F. and .U.; another enumeration gives 20025, another kind 20008.
    void ParseStep(const IFC_Param& param, IFC_ReadFileBase& reader);
    // ".T." for 2, ".F." for 0, ".U." for any other set value.
    void WriteStep(IFC_WriteFileBase& writer) const;
};
