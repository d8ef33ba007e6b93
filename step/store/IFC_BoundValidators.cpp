// GlobalId and compound plane angle validators with their bound records.
#include "step/store/IFC_BoundValidators.h"

const IFC_StringBound& IFC_GloballyUniqueId::Bound() noexcept {
    static const IFC_StringBound bound{20, IFC_StringBound::kFixedWidth};
    return bound;
}

bool IFC_GloballyUniqueId::Validate(const IFC_String& value, const IFC_ValidationContext& context) {
    if (!value.IsSet()) {
        return true;
    }
    const std::uint32_t length = value.Length();
    if (length == Bound().width_) {
        return true;
    }
    context.ReportStringLength("exactly ", length, Bound().width_);
    return false;
}

const IFC_AggrBound& IFC_CompoundPlaneAngle::Bound() noexcept {
    static const IFC_AggrBound bound = [] {
        IFC_AggrBound b;
        b.lower_ = 3;
        b.upper_ = 3;
        b.elementRecord_ = nullptr;
        b.flags_ = 0;
        return b;
    }();
    return bound;
}

bool IFC_CompoundPlaneAngle::ValidateBounds(const IFC_AnyAggr& value,
                                            const IFC_ValidationContext& context) {
    IFC_ValidationContext bounded = context;
    bounded.bound_ = &Bound();
    return value.Validate(bounded);
}
