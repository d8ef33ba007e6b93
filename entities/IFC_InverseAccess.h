// Inverse attributes read from the back-references of an instance, and their cardinality reports.
#pragma once

#include <cstdint>

#include "step/store/IFC_Instance.h"
#include "step/values/IFC_AnyAggr.h"
#include "step/values/IFC_Hnd.h"

// Appends to `referrers` (a fresh aggregate of handles) every instance that refers to the
// handle's instance through inverse row `row`, in back-reference order (newest first), one
// element per back-reference; referrers that are deleted or made for a derived value are left
// out. A null or deleted handle, or one without such back-references, leaves it without a body.
void IFC_CollectInverse(const IFC_Hnd& handle, std::uint32_t row, IFC_AnyAggr& referrers);

// Whether the back-reference feeds inverse row `row` from a referrer that counts: neither
// deleted nor made for a derived value.
inline bool IFC_IsInverseReferrer(const IFC_BackRef& node, std::uint32_t row) noexcept {
    return node.inverseId_ == row && node.referrer_ != nullptr &&
           !node.referrer_->HasFlag(IFC_Instance::kDeleted | IFC_Instance::kDerived);
}

// Calls visit(referrer) for each instance that IFC_CollectInverse would append, in the same
// order, without making an aggregate: a walk that only looks at the referrers.
template <class Visit>
void IFC_ForEachInverseReferrer(const IFC_Instance& instance, std::uint32_t row, Visit&& visit) {
    if (instance.IsDeleted()) return;
    for (const IFC_BackRef* node = instance.backRefs_; node != nullptr; node = node->next_) {
        if (IFC_IsInverseReferrer(*node, row)) visit(node->referrer_);
    }
}

// The row of inverse attribute `inverseName` of entity `ownerEntity`, both as the schema spells
// them; IFC_InstanceTables::kInverseCount when the schema has none such.
std::uint32_t IFC_InverseRowOf(const char* ownerEntity, const char* inverseName) noexcept;

// The number of back-references of `instance` with inverse row `row` whose referrer is neither
// deleted nor made for a derived value.
std::uint32_t IFC_CountInverseReferrers(const IFC_Instance& instance, std::uint32_t row) noexcept;

// Applies the cardinality rules of inverse row `row` to `instance` and reports what breaks
// them (10032 to 10035); a row without rules reports nothing. Validation answers the same
// whatever is reported.
void IFC_CheckInverseRules(const IFC_Instance& instance, std::uint32_t row);

// The four reports, composed from the row's names and bounds and the instance's number.
// 10032: exactly one referrer required, `count` (two or more) found.
void IFC_ReportInverseNotUnique(const IFC_Instance& instance, std::uint32_t row,
                                std::int32_t count);
// 10033: exactly one referrer required, none found.
void IFC_ReportInverseUnreferenced(const IFC_Instance& instance, std::uint32_t row);
// 10034: fewer than the row's minimum found.
void IFC_ReportInverseBelowMinimum(const IFC_Instance& instance, std::uint32_t row,
                                   std::uint32_t count);
// 10035: more than the row's maximum found.
void IFC_ReportInverseAboveMaximum(const IFC_Instance& instance, std::uint32_t row,
                                   std::uint32_t count);
