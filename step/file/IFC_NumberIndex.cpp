// The instance-number index of a read: every record made for a number, newest first.
#include "step/file/IFC_NumberIndex.h"

#include <algorithm>

void IFC_NumberIndex::Size(std::uint32_t mask) {
    Release();
    mask_ = mask;
    buckets_ = std::make_unique<IFC_Instance*[]>(static_cast<std::size_t>(mask) + 1);
}

void IFC_NumberIndex::Release() noexcept {
    buckets_.reset();
    std::vector<IFC_Instance*>().swap(dense_);
    held_ = 0;
    hashed_ = 0;
}

void IFC_NumberIndex::Push(IFC_Instance& instance) {
    const std::uint32_t number = instance.number_;
    if (number >= dense_.size()) {
        Grow(number);
    }
    IFC_Instance*& head = const_cast<IFC_Instance*&>(HeadOf(number));
    if (number >= dense_.size()) {
        ++hashed_;
    }
    instance.numberLink_ = head;
    head = &instance;
    ++held_;
}

void IFC_NumberIndex::Grow(std::uint32_t number) {
    const std::uint64_t allowed = 2 * (static_cast<std::uint64_t>(held_) + kDenseSlack);
    if (number >= kDenseLimit || number >= allowed) {
        return;
    }
    const std::uint32_t from = static_cast<std::uint32_t>(dense_.size());
    const std::uint64_t wanted = std::max<std::uint64_t>(number + 1ull, 2ull * from);
    dense_.resize(static_cast<std::size_t>(std::min<std::uint64_t>(wanted, kDenseLimit)), nullptr);
    if (hashed_ != 0) {
        MoveHashedIntoTable(from);
    }
}

// Records hashed before the table reached their numbers move into the table, keeping the
// newest-first order of each number's records.
void IFC_NumberIndex::MoveHashedIntoTable(std::uint32_t from) {
    const std::uint32_t to = static_cast<std::uint32_t>(dense_.size());
    std::vector<IFC_Instance*> moved;
    for (std::uint32_t b = 0; b <= mask_; ++b) {
        IFC_Instance** link = &buckets_[b];
        while (*link != nullptr) {
            IFC_Instance* r = *link;
            if (r->number_ >= from && r->number_ < to) {
                *link = r->numberLink_;
                moved.push_back(r);
            } else {
                link = &r->numberLink_;
            }
        }
    }
    for (auto it = moved.rbegin(); it != moved.rend(); ++it) {
        IFC_Instance*& head = dense_[(*it)->number_];
        (*it)->numberLink_ = head;
        head = *it;
    }
    hashed_ -= static_cast<std::uint32_t>(moved.size());
}
