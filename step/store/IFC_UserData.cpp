// Attaching, finding, replacing and destroying the user data of an instance.
#include "step/store/IFC_UserData.h"

#include "step/store/IFC_Instance.h"

bool IFC_UserData::Set(IFC_Instance* instance, IFC_UserData* datum) {
    if (instance == nullptr || instance->IsDeleted()) {
        return false;
    }
    for (IFC_UserData** link = &instance->userData_; *link != nullptr; link = &(*link)->next_) {
        IFC_UserData* old = *link;
        if (old->kind_ == kApplicationKind) {
            *link = old->next_;
            old->next_ = nullptr;
            if (old != datum) {
                delete old;
            }
            break;
        }
    }
    if (datum != nullptr) {
        datum->kind_ = kApplicationKind;
        datum->next_ = instance->userData_;
        instance->userData_ = datum;
    }
    return true;
}

IFC_UserData* IFC_UserData::Get(const IFC_Instance* instance) noexcept {
    if (instance == nullptr || instance->IsDeleted()) {
        return nullptr;
    }
    return Find(instance, kApplicationKind);
}

IFC_UserData* IFC_UserData::Find(const IFC_Instance* instance, std::int8_t kind) noexcept {
    if (instance == nullptr) {
        return nullptr;
    }
    for (IFC_UserData* datum = instance->userData_; datum != nullptr; datum = datum->next_) {
        if (datum->kind_ == kind) {
            return datum;
        }
    }
    return nullptr;
}

bool IFC_UserData::Attach(IFC_Instance* instance, IFC_UserData* datum, std::int8_t kind) noexcept {
    if (instance == nullptr || datum == nullptr) {
        return false;
    }
    datum->kind_ = kind;
    datum->next_ = instance->userData_;
    instance->userData_ = datum;
    return true;
}

void IFC_UserData::DestroyAll(IFC_Instance& instance) noexcept {
    IFC_UserData* datum = instance.userData_;
    instance.userData_ = nullptr;
    while (datum != nullptr) {
        IFC_UserData* next = datum->next_;
        delete datum;
        datum = next;
    }
}
