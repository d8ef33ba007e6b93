// The instance reference: the common form of every entity handle.
#pragma once

#include <cstdint>

#include "step/store/IFC_Instance.h"

class IFC_ReadFileBase;
struct IFC_Param;
class IFC_WriteFileBase;

// One pointer to an instance record, null when unset. An instance marked deleted reads as no
// instance: it is written "$", compares as unknown and fails every type check.
class IFC_Hnd {
public:
    constexpr IFC_Hnd() noexcept = default;
    constexpr explicit IFC_Hnd(IFC_Instance* instance) noexcept : instance_(instance) {}

    // The record held, deleted or not; null when unset.
    IFC_Instance* Instance() const noexcept { return instance_; }
    bool IsSet() const noexcept { return instance_ != nullptr; }
    // Set and not marked deleted.
    bool IsLive() const noexcept { return instance_ != nullptr && !instance_->IsDeleted(); }
    // The live instance, or null when unset or deleted.
    IFC_Instance* LiveInstance() const noexcept { return IsLive() ? instance_ : nullptr; }

    // True when the reference is live and its instance holds `entity` (the entity itself or a
    // subtype of it).
    bool IsKindOf(std::uint32_t entity) const noexcept {
        return IsLive() && instance_->HasEntity(entity);
    }
    // The instance number; 0 when unset or deleted.
    std::uint32_t GetNumber() const noexcept { return IsLive() ? instance_->number_ : 0; }

    // Sets the deleted flag of the instance; an unset reference is left alone. The record,
    // its number and its data stay in the store. A number a read found referenced and never
    // defined is left alone as well: it is no instance of the model, and every reference to it
    // keeps naming it rather than turning into "$".
    void MarkDeleted() noexcept;

    // Writes the reference as the next parameter: "#" and the number, or "$" when unset or
    // deleted.
    void WriteStep(IFC_WriteFileBase& writer) const;
    // Reads "#n": the instance numbered n, or its forward-reference placeholder, as the reader's
    // IFC_ReferenceResolver answers. "$" leaves the reference as it is; anything else reports
    // 20004 and changes nothing.
    void ParseStep(const IFC_Param& param, IFC_ReadFileBase& reader);

    friend bool operator==(const IFC_Hnd& a, const IFC_Hnd& b) noexcept {
        return a.instance_ == b.instance_;
    }

protected:
    IFC_Instance* instance_ = nullptr;
};
