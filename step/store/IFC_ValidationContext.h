// The shared context of model validation and the validation messages that read it.
#pragma once

#include <cstdint>

// Filled by every generated validator before it checks an attribute, read by the value
// validators when they report: the bound record of the attribute (an aggregate or a string
// bound, known to the validator that reads it), the instance number, the 1-based attribute
// index (0 = none) and the entity whose redeclaration of the attribute applies (null = none).
// One validation runs at a time.
struct IFC_ValidationContext {
    const void* bound_ = nullptr;
    std::uint32_t instanceNumber_ = 0;
    std::uint32_t attributeIndex_ = 0;
    const char* redeclaringEntity_ = nullptr;

    // The one context of the process.
    static IFC_ValidationContext& Current() noexcept;

    // Sets instance and attribute, no redeclaring entity, keeping the bound record.
    void Set(std::uint32_t instanceNumber, std::uint32_t attributeIndex) noexcept {
        instanceNumber_ = instanceNumber;
        attributeIndex_ = attributeIndex;
        redeclaringEntity_ = nullptr;
    }

    // 20047 "Expecting a reference to an instance of type <type>; #n is not of the required
    // type!" ("$" in place of "#n" when `referencedNumber` is 0).
    void ReportWrongType(const char* typeName, std::uint32_t referencedNumber) const;
    // 20048 for an unset typed parameter inside a select.
    void ReportUnsetTypedParameter() const;
    // 20049 for an unset element of an aggregate that allows none.
    void ReportOptionalElement() const;
    // 20050; `word` is "exactly ", "at least " or "at most ".
    void ReportAggregateSize(const char* word, std::uint32_t elementCount,
                             std::uint32_t bound) const;
    // 20051; `word` is "exactly " or "at most ".
    void ReportStringLength(const char* word, std::uint32_t characterCount,
                            std::uint32_t width) const;
};

namespace ifc_validation {
// The one context of the process, constant-initialised.
inline constinit IFC_ValidationContext theContext{};
}  // namespace ifc_validation

inline IFC_ValidationContext& IFC_ValidationContext::Current() noexcept {
    return ifc_validation::theContext;
}

// Reports `code` with "Instance #n" + (", attribute k" when k is not 0) + ": " + text +
// (" (according to the redeclaration of the attribute in entity <E>)" for a non-empty E).
void IFC_ReportInstance(int code, std::uint32_t instanceNumber, std::uint32_t attributeIndex,
                        const char* redeclaringEntity, const char* text);
