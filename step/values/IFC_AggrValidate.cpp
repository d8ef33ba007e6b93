// Validation of aggregates: the size bounds and the element checks of every element kind.
#include "step/store/IFC_ValidationContext.h"
#include "step/values/IFC_AggrElements.h"
#include "step/values/IFC_AnyAggr.h"

namespace {

// Reports one size violation: the word, the bound and the count.
bool FailSize(const IFC_ValidationContext& context, const char* word, std::uint32_t count,
              std::uint32_t bound) {
    context.ReportAggregateSize(word, count, bound);
    return false;
}

// The check every kind applies to an unset element.
bool CheckUnsetElement(const IFC_ValidationContext& context, bool unsetAllowed) {
    if (!unsetAllowed) {
        context.ReportOptionalElement();
    }
    return unsetAllowed;
}

}  // namespace

bool IFC_AnyAggr::Validate(const IFC_ValidationContext& context) const {
    const IFC_AggrBound* bound = static_cast<const IFC_AggrBound*>(context.bound_);
    if (bound == nullptr) {
        return true;
    }
    bool result = true;
    const std::uint32_t count = Count();
    if ((bound->flags_ & IFC_AggrBound::kNoSizeCheck) == 0) {
        if ((bound->flags_ & IFC_AggrBound::kExactSize) != 0) {
            if (count != bound->lower_) {
                result = FailSize(context, "exactly ", count, bound->lower_);
            }
        } else if (count < bound->lower_) {
            result = FailSize(context, "at least ", count, bound->lower_);
        } else if (bound->upper_ != IFC_AggrBound::kUnbounded && count > bound->upper_) {
            result = FailSize(context, "at most ", count, bound->upper_);
        }
    }
    const bool unsetAllowed = (bound->flags_ & IFC_AggrBound::kUnsetAllowed) != 0;
    if (bound->elementRecord_ == nullptr && unsetAllowed) {
        return result;
    }
    // The element checks read the element record in the context's first word.
    IFC_ValidationContext elementContext = context;
    elementContext.bound_ = bound->elementRecord_;
    for (const IFC_AggrNode* node = First(); node != nullptr; node = node->next_) {
        result = ValidateElement(elementContext, *node, unsetAllowed) && result;
    }
    return result;
}

bool IFC_RefElements::ValidateElement(const IFC_ValidationContext& context,
                                      const IFC_AggrNode& node, bool unsetAllowed,
                                      std::uint32_t entity, const char* entityName) {
    const IFC_Hnd& value = ValueOf(node);
    if (!value.IsLive()) {
        return CheckUnsetElement(context, unsetAllowed);
    }
    if (context.bound_ == nullptr || value.Instance()->HasEntity(entity)) {
        return true;
    }
    context.ReportWrongType(entityName, value.Instance()->number_);
    return false;
}

bool IFC_StringElements::ValidateElement(const IFC_ValidationContext& context,
                                         const IFC_AggrNode& node, bool unsetAllowed) {
    const IFC_String& value = ValueOf(node);
    if (!value.IsSet()) {
        return CheckUnsetElement(context, unsetAllowed);
    }
    // The element record of STRING elements is the width bound of the strings.
    return context.bound_ == nullptr || value.CheckWidth(context);
}

bool IFC_SelectElements::ValidateElement(const IFC_ValidationContext& context,
                                         const IFC_AggrNode& node, bool unsetAllowed,
                                         const IFC_SelectMembers& members) {
    const IFC_Select& value = ValueOf(node);
    if (!value.IsSet()) {
        return CheckUnsetElement(context, unsetAllowed);
    }
    return context.bound_ == nullptr || value.ValidateMembers(context, members);
}

bool IFC_Select::ValidateMembers(const IFC_ValidationContext& context,
                                 const IFC_SelectMembers& members) const {
    const IFC_SelectCell* cell = GetCell();
    if (cell == nullptr || cell->kind_ != 0) {
        return true;
    }
    const IFC_Hnd reference(cell->instance_);
    if (reference.IsLive()) {
        for (std::uint32_t i = 0; i < members.count; ++i) {
            if (reference.Instance()->HasEntity(members.entities[i])) {
                return true;
            }
        }
    }
    context.ReportWrongType(members.text, reference.IsLive() ? reference.Instance()->number_ : 0);
    return false;
}

bool IFC_Select::HoldsMemberOf(const IFC_SelectMembers& members) const noexcept {
    const IFC_SelectCell* cell = GetCell();
    if (cell == nullptr || cell->kind_ != 0) {
        return true;
    }
    const IFC_Hnd reference(cell->instance_);
    if (!reference.IsLive()) {
        return false;
    }
    for (std::uint32_t i = 0; i < members.count; ++i) {
        if (reference.Instance()->HasEntity(members.entities[i])) {
            return true;
        }
    }
    return false;
}

bool IFC_RealElements::ValidateElement(const IFC_ValidationContext& context,
                                       const IFC_AggrNode& node, bool unsetAllowed) {
    // A value that is not finite is written "$", as an unset element is.
    return ValueOf(node).IsWritable() || CheckUnsetElement(context, unsetAllowed);
}

bool IFC_IntElements::ValidateElement(const IFC_ValidationContext& context,
                                      const IFC_AggrNode& node, bool unsetAllowed) {
    return ValueOf(node).IsSet() || CheckUnsetElement(context, unsetAllowed);
}

bool IFC_TrimmingElements::ValidateElement(const IFC_ValidationContext& context,
                                           const IFC_AggrNode& node, bool unsetAllowed) {
    const IFC_TrimmingSelect& value = ValueOf(node);
    if (!value.IsSet()) {
        return CheckUnsetElement(context, unsetAllowed);
    }
    return context.bound_ == nullptr || value.Validate(context);
}
