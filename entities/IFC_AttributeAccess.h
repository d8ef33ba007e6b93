// The one access engine behind every typed getter and setter of the handle classes.
#pragma once

#include <cstdint>
#include <cstring>
#include <new>
#include <type_traits>

#include "entities/IFC_PartialValueTypes.h"
#include "step/store/IFC_Instance.h"

class xIF;

// The field of attribute `attribute` (its position among the explicit attributes that `entity`
// declares) inside the instance of `handle`, reached through the entity's locator, which counts
// as a use of the instance (recency order, swap-in). Null when the handle is not usable for the
// entity: null, deleted, or without the entity's partial record.
unsigned char* IFC_LocateField(const IFC_Hnd& handle, std::uint32_t entity,
                               std::uint32_t attribute);
// The same for a change: a usable instance whose swap copy was current gets a stale one.
unsigned char* IFC_LocateFieldForChange(const IFC_Hnd& handle, std::uint32_t entity,
                                        std::uint32_t attribute);
// The exchange file that owns an instance; null for an instance outside any file.
xIF* IFC_OwnerFile(const IFC_Instance& instance) noexcept;

// Keeps the back-references of a list attribute that feeds an inverse attribute in step with a
// change of the list from `oldList` to `newList`: position by position over the longer list,
// the referrer's back-reference leaves the old element and joins the new one.
void IFC_MoveListBackReferences(IFC_Instance& referrer, std::uint32_t entity,
                                std::uint32_t attribute, const IFC_AnyAggr& oldList,
                                const IFC_AnyAggr& newList);

namespace ifc_access {

// Select fields are stored as their common holder; the select classes add no data.
template <class T>
using Stored = std::conditional_t<std::is_base_of_v<IFC_Select, T>, IFC_Select, T>;

template <class T>
const Stored<T>& FieldAs(const unsigned char* field) {
    return *std::launder(reinterpret_cast<const Stored<T>*>(field));
}

template <class T>
Stored<T>& FieldAs(unsigned char* field) {
    return *std::launder(reinterpret_cast<Stored<T>*>(field));
}

inline IFC_Instance* ReferenceAt(const unsigned char* field) {
    IFC_Instance* instance = nullptr;
    std::memcpy(&instance, field, sizeof instance);
    return instance;
}

}  // namespace ifc_access

// Reference getter: a handle holding the stored instance; null when unusable or unset. A typed
// handle never holds a live record of another entity: a file may name an instance of the wrong
// type, or a number it never defines, where an entity is required, and a caller that finds the
// handle live must be able to use it as what it claims to be. A deleted instance is still
// answered, so that a caller sees the reference was set.
template <class T>
T IFC_GetReference(const IFC_Hnd& handle, std::uint32_t entity, std::uint32_t attribute) {
    const unsigned char* field = IFC_LocateField(handle, entity, attribute);
    if (field == nullptr) {
        return T();
    }
    IFC_Instance* instance = ifc_access::ReferenceAt(field);
    if constexpr (requires { T::kEntityCode; }) {
        if (instance != nullptr && !instance->IsDeleted() &&
            !instance->HasEntity(T::kEntityCode)) {
            return T();
        }
    }
    return T(instance);
}

// String, select and aggregate getter: a new share of the stored value (a private copy once
// its share count has reached 255); unset when unusable.
template <class T>
T IFC_GetShared(const IFC_Hnd& handle, std::uint32_t entity, std::uint32_t attribute) {
    const unsigned char* field = IFC_LocateField(handle, entity, attribute);
    return field != nullptr ? T(ifc_access::FieldAs<T>(field)) : T();
}

// Enumeration, INTEGER, BOOLEAN, LOGICAL, REAL and NUMBER getter: the stored bytes, or `unset`.
template <class T>
T IFC_GetWord(const IFC_Hnd& handle, std::uint32_t entity, std::uint32_t attribute, T unset) {
    const unsigned char* field = IFC_LocateField(handle, entity, attribute);
    if (field == nullptr) {
        return unset;
    }
    T value;
    std::memcpy(&value, field, sizeof value);
    return value;
}

// Getter of an attribute that subtypes redeclare as derived: the dispatcher's value for an
// instance of a redeclaring subtype, else the stored reference or select.
template <class T>
T IFC_GetDerived(const IFC_Hnd& handle, std::uint32_t entity, std::uint32_t attribute,
                 bool (*dispatch)(xIF* file, IFC_Instance& instance, T& out)) {
    const unsigned char* field = IFC_LocateField(handle, entity, attribute);
    if (field == nullptr) {
        return T();
    }
    T slot;
    if (dispatch(IFC_OwnerFile(*handle.Instance()), *handle.Instance(), slot)) {
        return slot;
    }
    if constexpr (std::is_base_of_v<IFC_Hnd, T>) {
        return T(ifc_access::ReferenceAt(field));
    } else {
        return T(ifc_access::FieldAs<T>(field));
    }
}

// Reference setter: stores the pointer as given (entity unchecked, back-references unchanged).
inline void IFC_SetReference(const IFC_Hnd& handle, std::uint32_t entity, std::uint32_t attribute,
                             const IFC_Hnd& value) {
    if (unsigned char* field = IFC_LocateFieldForChange(handle, entity, attribute)) {
        IFC_Instance* instance = value.Instance();
        std::memcpy(field, &instance, sizeof instance);
    }
}

// String, select and aggregate setter: the stored value gives up its share and shares `value`.
template <class T>
void IFC_SetShared(const IFC_Hnd& handle, std::uint32_t entity, std::uint32_t attribute,
                   const T& value) {
    if (unsigned char* field = IFC_LocateFieldForChange(handle, entity, attribute)) {
        if constexpr (std::is_base_of_v<IFC_AnyAggr, T>) {
            ifc_access::FieldAs<T>(field).Assign(value);
        } else {
            ifc_access::FieldAs<T>(field) = static_cast<const ifc_access::Stored<T>&>(value);
        }
    }
}

// Plain value setter.
template <class T>
void IFC_SetWord(const IFC_Hnd& handle, std::uint32_t entity, std::uint32_t attribute,
                 const T& value) {
    if (unsigned char* field = IFC_LocateFieldForChange(handle, entity, attribute)) {
        std::memcpy(field, &value, sizeof value);
    }
}

// Setter of a list that feeds an inverse attribute: moves the back-references from the old
// elements to the new ones, then stores the new list. Setting the list already held changes
// nothing but the flags.
template <class T>
void IFC_SetMovingList(const IFC_Hnd& handle, std::uint32_t entity, std::uint32_t attribute,
                       const T& value) {
    unsigned char* field = IFC_LocateFieldForChange(handle, entity, attribute);
    if (field == nullptr) {
        return;
    }
    T& stored = ifc_access::FieldAs<T>(field);
    const T oldList(stored);
    const T newList(value);
    IFC_MoveListBackReferences(*handle.Instance(), entity, attribute, oldList, newList);
    stored.Assign(newList);
}
