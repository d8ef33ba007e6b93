// Inverse attributes read from the back-references of an instance, and their cardinality reports.
#include "entities/IFC_InverseAccess.h"

#include <algorithm>
#include <cstring>

#include "entities/IFC_InverseMessages.h"
#include "entities/IFC_InverseTables.h"
#include "step/schema/IFC_EntityDesc.h"
#include "step/file/IFC_Report.h"
#include "step/values/IFC_AggrElements.h"

namespace {

const char* Plural(std::uint32_t count) { return count == 1 ? "" : "s"; }

}  // namespace

IFC_InversePairRange IFC_ForwardPairsOf(std::uint32_t entity) noexcept {
    if (entity >= kEntityCount) {
        return {kInversePairs + kInversePairCount, kInversePairs + kInversePairCount};
    }
    return {kInversePairs + kInversePairStart[entity],
            kInversePairs + kInversePairStart[entity + 1]};
}

void IFC_CollectInverse(const IFC_Hnd& handle, std::uint32_t row, IFC_AnyAggr& referrers) {
    const IFC_Instance* instance = handle.LiveInstance();
    if (instance == nullptr) {
        return;
    }
    for (const IFC_BackRef* node = instance->backRefs_; node != nullptr; node = node->next_) {
        if (IFC_IsInverseReferrer(*node, row)) {
            referrers.Append(IFC_RefElements::NewNode(IFC_Hnd(node->referrer_)));
        }
    }
}

std::uint32_t IFC_InverseRowOf(const char* ownerEntity, const char* inverseName) noexcept {
    for (std::uint32_t row = 0; row < IFC_InstanceTables::kInverseCount; ++row) {
        const IFC_InverseRule& rule = kInverseRules[row];
        if (std::strcmp(rule.ownerEntity, ownerEntity) == 0 &&
            std::strcmp(rule.inverseName, inverseName) == 0) {
            return row;
        }
    }
    return IFC_InstanceTables::kInverseCount;
}

std::uint32_t IFC_CountInverseReferrers(const IFC_Instance& instance, std::uint32_t row) noexcept {
    std::uint32_t count = 0;
    for (const IFC_BackRef* node = instance.backRefs_; node != nullptr; node = node->next_) {
        count += IFC_IsInverseReferrer(*node, row) ? 1 : 0;
    }
    return count;
}

void IFC_CheckInverseRules(const IFC_Instance& instance, std::uint32_t row) {
    if (row >= IFC_InstanceTables::kInverseCount) {
        return;
    }
    const IFC_InverseRule& rule = kInverseRules[row];
    if (rule.rules == 0) {
        return;
    }
    const std::uint32_t count = IFC_CountInverseReferrers(instance, row);
    if ((rule.rules & kInverseExactlyOne) != 0) {
        if (count == 0) {
            IFC_ReportInverseUnreferenced(instance, row);
        } else if (count >= 2) {
            IFC_ReportInverseNotUnique(instance, row, static_cast<std::int32_t>(count));
        }
        return;
    }
    if ((rule.rules & kInverseAtLeast) != 0 && count < static_cast<std::uint32_t>(rule.minimum)) {
        IFC_ReportInverseBelowMinimum(instance, row, count);
        return;
    }
    if ((rule.rules & kInverseAtMost) != 0 && count > static_cast<std::uint32_t>(rule.maximum)) {
        IFC_ReportInverseAboveMaximum(instance, row, count);
    }
}

void IFC_ReportInverseNotUnique(const IFC_Instance& instance, std::uint32_t row,
                                std::int32_t count) {
    if (row >= IFC_InstanceTables::kInverseCount) {
        return;
    }
    const IFC_InverseRule& r = kInverseRules[row];
    IFC_ReportFormat(kInverseReferencedMoreThanOnce, kInverseNotUniqueFormat, r.ownerEntity,
                     r.sourceEntity, r.forwardName, r.inverseName, r.ownerEntity, instance.number_,
                     count);
}

void IFC_ReportInverseUnreferenced(const IFC_Instance& instance, std::uint32_t row) {
    if (row >= IFC_InstanceTables::kInverseCount) {
        return;
    }
    const IFC_InverseRule& r = kInverseRules[row];
    IFC_ReportFormat(kInverseNotReferenced, kInverseUnreferencedFormat, r.ownerEntity,
                     r.sourceEntity, r.forwardName, r.inverseName, r.ownerEntity, instance.number_,
                     r.sourceEntity);
}

void IFC_ReportInverseBelowMinimum(const IFC_Instance& instance, std::uint32_t row,
                                   std::uint32_t count) {
    if (row >= IFC_InstanceTables::kInverseCount) {
        return;
    }
    const IFC_InverseRule& r = kInverseRules[row];
    IFC_ReportFormat(kInverseTooFewReferences, kInverseBelowMinimumFormat, r.ownerEntity, r.minimum,
                     Plural(static_cast<std::uint32_t>(r.minimum)), r.sourceEntity, r.forwardName,
                     r.inverseName, r.ownerEntity, instance.number_, count == 0 ? "" : "only ",
                     count, Plural(count), r.sourceEntity);
}

void IFC_ReportInverseAboveMaximum(const IFC_Instance& instance, std::uint32_t row,
                                   std::uint32_t count) {
    if (row >= IFC_InstanceTables::kInverseCount) {
        return;
    }
    const IFC_InverseRule& r = kInverseRules[row];
    IFC_ReportFormat(kInverseTooManyReferences, kInverseAboveMaximumFormat, r.ownerEntity,
                     r.maximum, Plural(static_cast<std::uint32_t>(r.maximum)), r.sourceEntity,
                     r.forwardName, r.inverseName, r.ownerEntity, instance.number_, count,
                     Plural(count), r.sourceEntity);
}
