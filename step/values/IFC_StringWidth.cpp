// The width check of STRING values during model validation.
#include "step/store/IFC_StringBound.h"
#include "step/store/IFC_ValidationContext.h"
#include "step/values/IFC_String.h"

bool IFC_String::CheckWidth(const IFC_ValidationContext& context) const {
    const auto* bound = static_cast<const IFC_StringBound*>(context.bound_);
    if (bound == nullptr || (bound->flags_ & IFC_StringBound::kNoWidth) != 0) {
        return true;
    }
    const std::uint32_t length = Length();
    if ((bound->flags_ & IFC_StringBound::kFixedWidth) != 0) {
        if (length != bound->width_) {
            context.ReportStringLength("exactly ", length, bound->width_);
            return false;
        }
        return true;
    }
    if (length > bound->width_) {
        context.ReportStringLength("at most ", length, bound->width_);
        return false;
    }
    return true;
}

bool IFC_String::FitsWidth(const IFC_StringBound& bound) const noexcept {
    if ((bound.flags_ & IFC_StringBound::kNoWidth) != 0) {
        return true;
    }
    const std::uint32_t length = Length();
    return (bound.flags_ & IFC_StringBound::kFixedWidth) != 0 ? length == bound.width_
                                                              : length <= bound.width_;
}
