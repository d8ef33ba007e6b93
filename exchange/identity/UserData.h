// UserData: the link an exchanged IFC instance carries to the element kind it was exchanged as.
#pragma once

#include <cstdint>

#include "step/store/IFC_UserData.h"
#include "step/values/IFC_Hnd.h"

// Add-on kinds that mark spatial instances.
constexpr std::uint32_t kBuildingKind = 42;
constexpr std::uint32_t kSiteKind = 50;
constexpr std::uint32_t kStoreyKind = 51;
constexpr std::uint32_t kProjectKind = 52;

// The application's datum of an instance: the element type id or add-on kind the instance was
// imported as or exported from, and the instance's own number. An instance carries at most one;
// once attached it belongs to the instance.
class UserData : public IFC_UserData {
public:
    // Attaches itself to a live instance, replacing the instance's earlier datum. For a null or
    // deleted handle it reports "Try to add UserData to an undefined IfcHandle !" and stays
    // unattached (the creator keeps it).
    UserData(const IFC_Hnd& handle, std::uint32_t kind, std::uint32_t instanceNumber);

    std::uint32_t Kind() const noexcept { return kind_; }
    std::uint32_t InstanceNumber() const noexcept { return instanceNumber_; }
    bool IsAttached() const noexcept { return attached_; }

private:
    std::uint32_t kind_;
    std::uint32_t instanceNumber_;
    bool attached_ = false;
};

// Makes a UserData for the handle; one that could not be attached is destroyed again.
void AttachUserData(const IFC_Hnd& handle, std::uint32_t kind, std::uint32_t instanceNumber);
// The instance's UserData, or null when it carries none (or the handle is null or deleted).
const UserData* FindUserData(const IFC_Hnd& handle);
