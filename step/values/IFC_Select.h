// Entity-only select values: a shared cell holding one instance, and the ten select types.
#pragma once

#include <cstdint>
#include <cstdio>

#include "step/values/IFC_CellHolder.h"
#include "step/values/IFC_Compare.h"
#include "step/values/IFC_Hnd.h"
#include "step/values/IFC_ValueMemory.h"

class IFC_ReadFileBase;
struct IFC_Param;
class IFC_WriteFileBase;
struct IFC_ValidationContext;

// The cell of the entity-only selects: the selected instance, kind 0 and the share count.
// Memory accounting counts it as 6 bytes whatever its native size.
struct IFC_SelectCell : IFC_PooledBlock {
    static constexpr std::uint32_t kByteSize = 6;

    IFC_Instance* instance_ = nullptr;
    std::uint8_t kind_ = 0;
    std::uint8_t shareCount_ = 0;

    IFC_SelectCell() noexcept = default;
    // The cell copy used when a cell already has 255 extra holders: kind and instance (for
    // kind 0), share count 0.
    IFC_SelectCell(const IFC_SelectCell& other) noexcept
        : instance_(other.kind_ == 0 ? other.instance_ : nullptr), kind_(other.kind_) {}
    IFC_SelectCell& operator=(const IFC_SelectCell&) = delete;

    // Fills an allocated cell with the handle's instance (unchecked), kind 0 and share count 0.
    static void FromHandle(IFC_SelectCell& cell, const IFC_Hnd& handle) noexcept {
        cell.instance_ = handle.Instance();
        cell.kind_ = 0;
        cell.shareCount_ = 0;
    }
};

// The members of one select type, tried in order by its membership check, and the text that
// message 20047 shows for them.
struct IFC_SelectMembers {
    const std::uint32_t* entities;
    std::uint32_t count;
    const char* text;
};

// The value of every entity-only select type. Unset is no cell ("$").
class IFC_Select : public IFC_CellHolder<IFC_SelectCell> {
public:
    IFC_Select() noexcept = default;
    // A select holding the reference's instance (copied unchecked: an unset reference gives a
    // set select without instance). Stays unset when the cell cannot be allocated.
    explicit IFC_Select(const IFC_Hnd& reference);

    // The selected reference; unset when the select is unset. A deleted instance is returned
    // as it is held.
    IFC_Hnd Reference() const noexcept;

    // "$" when unset, else the reference's writer (so a deleted instance is written "$").
    void WriteStep(IFC_WriteFileBase& writer) const;
    // On an unset select: "#n" gives a cell with that instance; "$" leaves it unset silently;
    // anything else reports 20004 and leaves it unset.
    void ParseStep(const IFC_Param& param, IFC_ReadFileBase& reader);
    // 1 when either is unset, the kinds are not 0 or either instance is missing or deleted;
    // 2 for the same instance record; else 0.
    std::uint32_t Compare(const IFC_Select& other) const noexcept;
    // 6 for a cell of kind 0, else 0.
    std::uint32_t ByteSize() const noexcept;
    // One byte 0xFF when unset, else the kind byte 0 and the 8-byte instance reference.
    void SwapWrite(std::FILE* stream) const;
    // Reads into an unset select: an unreadable kind byte or 0xFF leaves it unset; a reference
    // cut short leaves it unset too. Answers false when the stream ran short.
    bool SwapRead(std::FILE* stream);

    // The membership check shared by the select types: an unset value or a cell of another kind
    // passes; a live instance holding one of the members passes; otherwise 20047 names the
    // member list and the instance number ("$" without a live instance) and the check fails.
    bool ValidateMembers(const IFC_ValidationContext& context,
                         const IFC_SelectMembers& members) const;
    // The same check without a message: true when ValidateMembers would pass.
    bool HoldsMemberOf(const IFC_SelectMembers& members) const noexcept;
};

// The entity-only select types share IFC_Select's operations and differ only in their members.
template <const IFC_SelectMembers& Members>
class IFC_EntitySelect : public IFC_Select {
public:
    using IFC_Select::IFC_Select;
    IFC_EntitySelect() noexcept = default;
    // A value of this select type sharing the cell of `value`.
    explicit IFC_EntitySelect(const IFC_Select& value) : IFC_Select(value) {}

    static constexpr const IFC_SelectMembers& MemberList() noexcept { return Members; }
    // The membership check of this select type (see ValidateMembers).
    bool Validate(const IFC_ValidationContext& context) const {
        return ValidateMembers(context, Members);
    }
};

extern const IFC_SelectMembers kActorSelectMembers;
class IFC_ActorSelect : public IFC_EntitySelect<kActorSelectMembers> {
public:
    using IFC_EntitySelect::IFC_EntitySelect;
};

extern const IFC_SelectMembers kAxis2PlacementMembers;
class IFC_Axis2Placement : public IFC_EntitySelect<kAxis2PlacementMembers> {
public:
    using IFC_EntitySelect::IFC_EntitySelect;
};

extern const IFC_SelectMembers kBooleanOperandMembers;
class IFC_BooleanOperand : public IFC_EntitySelect<kBooleanOperandMembers> {
public:
    using IFC_EntitySelect::IFC_EntitySelect;
};

extern const IFC_SelectMembers kCsgSelectMembers;
class IFC_CsgSelect : public IFC_EntitySelect<kCsgSelectMembers> {
public:
    using IFC_EntitySelect::IFC_EntitySelect;
};

extern const IFC_SelectMembers kDateTimeSelectMembers;
class IFC_DateTimeSelect : public IFC_EntitySelect<kDateTimeSelectMembers> {
public:
    using IFC_EntitySelect::IFC_EntitySelect;
};

extern const IFC_SelectMembers kMaterialSelectMembers;
class IFC_MaterialSelect : public IFC_EntitySelect<kMaterialSelectMembers> {
public:
    using IFC_EntitySelect::IFC_EntitySelect;
};

extern const IFC_SelectMembers kObjectWithPlacementSelectMembers;
class IFC_ObjectWithPlacementSelect : public IFC_EntitySelect<kObjectWithPlacementSelectMembers> {
public:
    using IFC_EntitySelect::IFC_EntitySelect;
};

extern const IFC_SelectMembers kReferenceCurveSelectMembers;
class IFC_ReferenceCurveSelect : public IFC_EntitySelect<kReferenceCurveSelectMembers> {
public:
    using IFC_EntitySelect::IFC_EntitySelect;
};

extern const IFC_SelectMembers kReferencePointSelectMembers;
class IFC_ReferencePointSelect : public IFC_EntitySelect<kReferencePointSelectMembers> {
public:
    using IFC_EntitySelect::IFC_EntitySelect;
};

extern const IFC_SelectMembers kUnitMembers;
class IFC_Unit : public IFC_EntitySelect<kUnitMembers> {
public:
    using IFC_EntitySelect::IFC_EntitySelect;
};
