// The value of an enumeration attribute: an ordinal into its type's name table.
#pragma once

#include <cstdint>

struct IFC_Param;
class IFC_ReadFileBase;
class IFC_WriteFileBase;

// The toolkit's unset marker: constructing a value from it gives the unset value.
struct IFC_Unset {};
inline constexpr IFC_Unset kUnsetMarker{};

// The names of one enumeration type. names[k - 1] is the upper-case name of ordinal k.
struct IFC_EnumTable {
    const char* schemaName;  // the schema's type name, e.g. "IfcBeamTypeEnum"
    const char* const* names;
    std::uint32_t count;
};

// Writes the ordinal as one parameter of the record being composed: the separator when one is
// due, then "$" for 0 or an ordinal beyond the table, else the name between two full stops.
void IFC_WriteEnumValue(IFC_WriteFileBase& writer, std::uint32_t ordinal,
                        const IFC_EnumTable& table);

// Reads one parameter against the table: the 1-based position of the matching name, or 0 for
// "$" (silently) and for anything else (after the reader's report 20003 or 20023).
std::uint32_t IFC_ParseEnumValue(const IFC_Param& param, IFC_ReadFileBase& reader,
                                 const IFC_EnumTable& table);

// The value class shared by every enumeration type; the types differ only in `Table`.
// 0 is unset, 1 to n name the type's values. It owns nothing and has no virtual operations.
template <const IFC_EnumTable& Table>
class IFC_EnumValue {
public:
    constexpr IFC_EnumValue() noexcept = default;
    constexpr explicit IFC_EnumValue(std::uint32_t ordinal) noexcept : ordinal_(ordinal) {}
    constexpr IFC_EnumValue(IFC_Unset) noexcept {}

    constexpr std::uint32_t Ordinal() const noexcept { return ordinal_; }
    constexpr bool IsSet() const noexcept { return ordinal_ != 0; }
    static constexpr const IFC_EnumTable& Names() noexcept { return Table; }

    void WriteStep(IFC_WriteFileBase& writer) const { IFC_WriteEnumValue(writer, ordinal_, Table); }

    // A parameter that names no value leaves the stored ordinal as it was.
    void ParseStep(const IFC_Param& param, IFC_ReadFileBase& reader) {
        const std::uint32_t ordinal = IFC_ParseEnumValue(param, reader, Table);
        if (ordinal != 0) {
            ordinal_ = ordinal;
        }
    }

private:
    std::uint32_t ordinal_ = 0;
};
