// Instance references: marking the referenced instance deleted.
#include "step/values/IFC_Hnd.h"

void IFC_Hnd::MarkDeleted() noexcept {
    if (instance_ != nullptr && !instance_->IsDeleted() &&
        !instance_->HasFlag(IFC_Instance::kPlaceholder)) {
        instance_->flags_ = static_cast<std::uint8_t>(instance_->flags_ | IFC_Instance::kDeleted);
    }
}
