// The state of one instance-type check against the schema and the operations it shares.
#pragma once

#include <cstdint>

#include "step/store/IFC_SupertypeExpr.h"

class IFC_TextBuffer;
struct IFC_EntityDesc;
struct IFC_InstanceType;

// Set up by the instance-type check before it walks the schema order; one check runs at a time.
// Each entity descriptor carries a scratch relatedness mark: marks join the entities of one
// instance into groups, and an instance with entities of two groups is rejected.
struct IFC_TypeCheckContext {
    bool valid_ = true;
    IFC_EntityDesc* const* entities_ = nullptr;  // the schema order, null-terminated
    const IFC_EntityDesc* current_ = nullptr;    // the descriptor being checked
    std::uint32_t groupCounter_ = 0;
    std::uint32_t readingNumber_ = 0;  // number of the instance being read
    std::uint32_t writingNumber_ = 0;  // number of the instance being written, or 0

    // The one context of the process.
    static IFC_TypeCheckContext& Current() noexcept;

    // Reports `code` with "Writing instance #n: " when a written number is set, else "Reading
    // instance #n: ", followed by `text`.
    void Report(int code, const char* text) const;

    // Every descriptor of the entity list whose mark equals `oldMark` gets `newMark`.
    void Relabel(const IFC_InstanceType& type, std::uint32_t oldMark,
                 std::uint32_t newMark) const noexcept;

    // Evaluation of the current entity's supertype expression against `type`. A present entity
    // is true and joins the current entity's group; a ONEOF list with two true members reports
    // 20022 and an AND term with one missing side reports 20021, both clearing the valid flag.
    // Every part is evaluated, so that every violation is reported.
    bool EvalAndOr(const IFC_AndOrTerm& term, const IFC_InstanceType& type);
    bool EvalAnd(const IFC_AndTerm& term, const IFC_InstanceType& type);
    bool EvalFactor(const IFC_SupertypeFactor& factor, const IFC_InstanceType& type);

    // Texts of expressions as the messages quote them: an entity by its name, "ONEOF (a, b)",
    // "a AND b", "a ANDOR b", an inner term without parentheses.
    static void AppendAndOrText(IFC_TextBuffer& text, const IFC_AndOrTerm& term);
    static void AppendAndText(IFC_TextBuffer& text, const IFC_AndTerm& term);
    static void AppendFactorText(IFC_TextBuffer& text, const IFC_SupertypeFactor& factor);
};
