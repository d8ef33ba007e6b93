// The walk, search and removal shared by every aggregate iterator.
#include "step/values/IFC_AggrIter.h"

IFC_AggrNode* IFC_AnyIter::RemoveCurrent() {
    if (current_ == nullptr) {
        return nullptr;
    }
    // Remove may hand back the copy that copy on write made; its links are those of the body
    // the iterator walks from now on.
    IFC_AggrNode* before = nullptr;
    IFC_AggrNode* removed = aggregate_->Remove(current_, &before);
    current_ = removed == nullptr ? nullptr : (before != nullptr ? before : removed->next_);
    return removed;
}

bool IFC_AnyIter::Find(const void* key) {
    current_ = aggregate_ != nullptr ? aggregate_->First() : nullptr;
    while (current_ != nullptr && !Matches(*current_, key)) {
        current_ = current_->next_;
    }
    return current_ != nullptr;
}
