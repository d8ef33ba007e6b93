// Objects attached to an instance by code outside the toolkit, destroyed together with it.
#pragma once

#include <cstdint>

struct IFC_Instance;

// Base of user data. A datum belongs to its instance once attached: clearing or destroying the
// store destroys it through the virtual destructor. The list of an instance is newest first.
// Kind 0 is the application's link to a host element, kind 1 a kept derived value.
class IFC_UserData {
public:
    static constexpr std::int8_t kApplicationKind = 0;
    static constexpr std::int8_t kDerivedValueKind = 1;

    IFC_UserData() noexcept = default;
    virtual ~IFC_UserData() = default;
    IFC_UserData(const IFC_UserData&) = delete;
    IFC_UserData& operator=(const IFC_UserData&) = delete;

    // Replaces the kind-0 datum of `instance`: the first kind-0 datum is unlinked and destroyed,
    // then `datum` (when given) gets kind 0 and goes to the front. For a null or deleted
    // instance nothing changes and the answer is false: the caller keeps `datum`.
    static bool Set(IFC_Instance* instance, IFC_UserData* datum);
    // The first kind-0 datum; null for a null or deleted instance or when there is none.
    static IFC_UserData* Get(const IFC_Instance* instance) noexcept;
    // The first datum of kind `kind`; null when there is none or the instance is null.
    static IFC_UserData* Find(const IFC_Instance* instance, std::int8_t kind) noexcept;
    // Gives `datum` the kind and links it at the front, removing nothing. Answers false (the
    // caller keeps `datum`) for a null instance or datum.
    static bool Attach(IFC_Instance* instance, IFC_UserData* datum, std::int8_t kind) noexcept;

    // Destroys every datum of `instance` and leaves its list empty.
    static void DestroyAll(IFC_Instance& instance) noexcept;

    IFC_UserData* Next() const noexcept { return next_; }
    std::int8_t Kind() const noexcept { return kind_; }

private:
    IFC_UserData* next_ = nullptr;
    std::int8_t kind_ = kApplicationKind;
};
