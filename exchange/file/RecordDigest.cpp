// RecordDigest: a walk over each record's attributes that digests its values and, through the
// digests already taken, the records it refers to.
#include "exchange/file/RecordDigest.h"

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "entities/IFC151Handles.gen.h"
#include "entities/IFC_AttributeAccess.h"
#include "entities/IFC_FieldAt.h"
#include "entities/IFC_InverseAccess.h"
#include "entities/IFC_PartialEngine.h"
#include "entities/IFC_ValidationPlan.h"
#include "exchange/file/RecordDigestValues.h"
#include "exchange/identity/GlobalIdKey.h"
#include "step/file/IFC_File.h"
#include "step/schema/IFC_EntityDesc.h"
#include "step/store/IFC_InstanceList.h"
#include "step/values/IFC_AggrElements.h"
#include "step/values/IFC_AggrIter.h"
#include "step/values/IFC_AnyAggr.h"
#include "step/values/IFC_MeasureValue.h"
#include "step/values/IFC_PageChunks.h"
#include "step/values/IFC_Primitives.h"
#include "step/values/IFC_Select.h"
#include "step/values/IFC_String.h"
#include "step/values/IFC_TrimmingSelect.h"

namespace record_digest {

bool IsGlobalId(const IFC_AttributeDesc& a) {
    return a.typeName != nullptr && std::strcmp(a.typeName, "IfcGloballyUniqueId") == 0;
}

bool IsOwnerHistory(const IFC_Instance* instance) {
    return instance != nullptr && instance->HasEntity(IFC_OwnerHistory_Hnd::kEntityCode);
}

bool IsLive(const IFC_Instance* instance) {
    return instance != nullptr && !instance->IsDeleted() &&
           !instance->HasFlag(IFC_Instance::kPlaceholder) && instance->type_ != nullptr;
}

// What a reference of the record counts as: a placement placed on a product goes with that
// product's placement (the chain that frames it), not with the product's body or sets.
IFC_Instance* Followed(const IFC_Instance* from, IFC_Instance* target) {
    if (from != nullptr && from->HasEntity(IFC_LocalPlacement_Hnd::kEntityCode) &&
        IsLive(target) && target->HasEntity(IFC_Product_Hnd::kEntityCode)) {
        return IFC_Product_Hnd(target).GetLocalPlacement().Instance();
    }
    return target;
}

// The GlobalId field of the record, read where it lies; null when the record has none.
const IFC_String* ProjectIdOf(IFC_Instance* instance) {
    const unsigned char* field = IFC_LocateField(IFC_Hnd(instance), IFC_Root_Hnd::kEntityCode, 0);
    return field != nullptr ? &IFC_FieldAt<IFC_String>(field) : nullptr;
}

std::uint64_t IdentityDigest(IFC_Instance* instance) {
    static const IFC_String kUnsetText;
    const IFC_String* id = ProjectIdOf(instance);
    Mixer mixer;
    mixer.Text(id != nullptr ? *id : kUnsetText);
    return mixer.digest;
}

// The inverse rows the products' digests follow, looked up once by their names.
struct InverseRows {
    std::uint32_t hasOpenings;
    std::uint32_t fillsVoids;
    std::uint32_t hasFillings;
    std::uint32_t connectedTo;
    std::uint32_t connectedFrom;
};

const InverseRows& Rows() {
    static const InverseRows rows{IFC_InverseRowOf("IfcBuildingElement", "HasOpenings"),
                                  IFC_InverseRowOf("IfcBuildingElement", "FillsVoids"),
                                  IFC_InverseRowOf("IfcOpeningElement", "HasFillings"),
                                  IFC_InverseRowOf("IfcElement", "ConnectedTo"),
                                  IFC_InverseRowOf("IfcElement", "ConnectedFrom")};
    return rows;
}

// Calls visit with each live relation that refers to the live instance through the row.
template <class Visit>
void ForEachRelation(IFC_Instance* instance, std::uint32_t row, Visit&& visit) {
    if (!IsLive(instance)) return;
    IFC_ForEachInverseReferrer(*instance, row, std::forward<Visit>(visit));
}

// The entities whose records a product's digest may take in: the products, the connections
// between elements (whose records the connection's digest takes), every entity that an
// attribute of theirs names, and so on, each with its subtypes; a select names its members.
// Found once from the schema. A record of no such entity is never digested ahead of time.
class ReachedEntities {
public:
    ReachedEntities() {
        Add(IFC_Product_Hnd::kEntityCode);
        Add(IFC_RelConnectsElems_Hnd::kEntityCode);
        // What a record of the user's own entity refers to is not known.
        reached_[kUserDefinedEntity] = true;
        while (!pending_.empty()) {
            const IFC_EntityDesc* const desc = IFC_GetEntityDesc(pending_.back());
            pending_.pop_back();
            AddNamedBy(*desc);
        }
    }
    bool Reached(std::uint32_t entity) const { return entity >= kEntityCount || reached_[entity]; }

private:
    void Add(std::uint32_t entity) {
        const IFC_EntityDesc* const desc = IFC_GetEntityDesc(entity);
        if (desc == nullptr || reached_[entity]) return;
        reached_[entity] = true;
        pending_.push_back(entity);
        for (IFC_EntityDesc* const* sub = desc->oneofSubtypes; sub != nullptr && *sub != nullptr;
             ++sub) {
            Add((*sub)->entityIndex);
        }
    }
    // The entities that the attributes of the entity and of its supertypes name.
    void AddNamedBy(const IFC_EntityDesc& desc) {
        for (std::uint32_t i = 0; i < desc.attributeCount; ++i) {
            const IFC_AttributeDesc& a = desc.attributes[i];
            const bool select =
                a.kind == IFC_AttrKind::Select ||
                (a.kind == IFC_AttrKind::Aggregate && a.elementKind == IFC_ElementKind::Select);
            if (select) {
                AddMembers(a);
            } else if (a.typeIndex >= 0 && (a.kind == IFC_AttrKind::Reference ||
                                            (a.kind == IFC_AttrKind::Aggregate &&
                                             a.elementKind == IFC_ElementKind::Reference))) {
                Add(static_cast<std::uint32_t>(a.typeIndex));
            }
        }
        for (IFC_EntityDesc* const* super = desc.supertypes; super != nullptr && *super != nullptr;
             ++super) {
            AddNamedBy(**super);
        }
    }
    // The members of the attribute's select.
    void AddMembers(const IFC_AttributeDesc& a) {
        if (IsSelectOf(a, IFC_SelectType::MeasureValue)) return;
        if (IsSelectOf(a, IFC_SelectType::TrimmingSelect)) {
            Add(IFC_CartesianPoint_Hnd::kEntityCode);
            return;
        }
        if (const IFC_SelectMembers* members = IFC_EntitySelectMembers(a.typeIndex)) {
            for (std::uint32_t k = 0; k < members->count; ++k) Add(members->entities[k]);
            return;
        }
        // A select of members not listed may hold any record.
        for (std::uint32_t entity = 0; entity < kEntityCount; ++entity) Add(entity);
    }
    bool reached_[kEntityCount] = {};
    std::vector<std::uint32_t> pending_;
};

const ReachedEntities& Reached() {
    static const ReachedEntities reached;
    return reached;
}

// Makes the whole pages within [from, from + bytes) resident in one call: a table by instance
// number is written all over, and a page fault for each of its pages, one at a time as the
// records are digested, costs the system more.
void PopulateTable(void* from, std::size_t bytes) {
    static const std::uintptr_t page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    const auto address = reinterpret_cast<std::uintptr_t>(from);
    const std::uintptr_t start = (address + page - 1) & ~(page - 1);
    const std::uintptr_t end = (address + bytes) & ~(page - 1);
    if (end > start) IFC_PopulatePages(reinterpret_cast<void*>(start), end - start);
}

}  // namespace record_digest

CXRecordDigester::WalkPlan CXRecordDigester::LookUpPlan(IFC_Instance& instance) {
    using namespace record_digest;
    const IFC_InstanceType* const type = instance.type_;
    RecentPlan& recent = recentPlans_[RecentSlot(type)];
    auto [found, added] = plans_.try_emplace(type, WalkPlan{nullptr, 0, false, false});
    if (added) {
        // Every record of a type holds the same partial records at the same offsets.
        struct Maker {
            std::vector<WalkStep> steps;
            const std::uint8_t* block;
            bool reached;
        } maker{{}, instance.GetDataBlock(), false};
        const auto visit = [](void* context, std::uint32_t entity, void* record) {
            auto& make = *static_cast<Maker*>(context);
            make.steps.push_back({entity, WalkKind::Open, WalkKind::None});
            if (Reached().Reached(entity)) make.reached = true;
            const IFC_EntityDesc* desc = IFC_GetEntityDesc(entity);
            if (desc == nullptr || entity == kUserDefinedEntity) return;
            const auto at =
                static_cast<std::uint32_t>(static_cast<const std::uint8_t*>(record) - make.block);
            for (std::uint32_t i = 0; i < desc->attributeCount; ++i) {
                const IFC_AttributeDesc& a = desc->attributes[i];
                // A GlobalId, a string of its own type, is left out.
                if (a.kind == IFC_AttrKind::String && IsGlobalId(a)) continue;
                const WalkKind kind = KindOf(a);
                if (kind == WalkKind::None) continue;
                make.steps.push_back(
                    {at + a.nativeOffset, kind,
                     kind == WalkKind::Aggregate ? ElementKindOf(a) : WalkKind::None});
            }
            if (desc->extraParamsOffset != kNoExtraParameters) {
                make.steps.push_back(
                    {at + desc->extraParamsOffset, WalkKind::Verbatim, WalkKind::None});
            }
        };
        IFC_ForEachHeldPartial(instance, visit, &maker);
        const std::vector<WalkStep>& steps = steps_.emplace_back(std::move(maker.steps));
        found->second = {steps.data(), static_cast<std::uint32_t>(steps.size()), maker.reached,
                         instance.HasEntity(IFC_LocalPlacement_Hnd::kEntityCode)};
    }
    recent = {type, found->second};
    return recent.plan;
}

template <class Reference>
void CXRecordDigester::WalkFields(IFC_Instance& instance, const WalkPlan& plan,
                                  Reference& reference, record_digest::Mixer* mixer) {
    using namespace record_digest;
    FieldWalk<Reference> walk{reference, mixer};
    const std::uint8_t* block = IFC_IsSettled(instance) ? instance.data_ : instance.GetDataBlock();
    for (const WalkStep* step = plan.steps; step != plan.steps + plan.count; ++step) {
        if (step->kind == WalkKind::Open) {
            if (mixer != nullptr) mixer->Word(step->at);
            // A store that swaps may have taken the block out while a reference was followed.
            if (instance.IsSwappedOut()) block = instance.GetDataBlock();
        } else {
            walk.Field(step->kind, step->elements, block + step->at);
        }
    }
}

template <class Unknown>
std::uint64_t CXRecordDigester::ReferenceOf(IFC_Instance* from, IFC_Instance* target,
                                            bool elementsByIdentity, bool& framed,
                                            Unknown& unknown) {
    using namespace record_digest;
    auto digestOf = [&](IFC_Instance* referred, std::uint8_t marks) -> std::uint64_t {
        const std::uint64_t* digest = Digested(referred, framed);
        if (digest == nullptr) digest = unknown(referred, marks);
        if (digest != nullptr) return *digest;
        framed = true;
        return kCycleMark;
    };
    if (!IsLive(target)) return kUnsetMark;
    if (IsOwnerHistory(target)) return kOwnerHistoryMark;
    const std::uint8_t marks = MarksOf(target);
    if ((marks & kWatched) != 0) framed = true;
    if ((marks & kIdentity) != 0) {
        if (const IdentityPlacement* owner = IdentityOfPlacement(from, target)) {
            // The product by its identity, on the chain it stands on where that counts.
            Mixer mixer;
            mixer.Word(kStoreyPlacementMark);
            mixer.Word(owner->identity);
            if (owner->withBase) {
                IFC_Instance* const base = PlacementBase(target);
                mixer.Word(IsLive(base) ? digestOf(base, MarksOf(base)) : kUnsetMark);
            }
            return mixer.digest;
        }
    }
    if (elementsByIdentity && target->HasEntity(IFC_Elem_Hnd::kEntityCode)) {
        return IdentityDigest(target);
    }
    if ((marks & kDigested) != 0 && InTable(target)) {
        // Taken here, in the table, without a second look-up.
        if ((marks & kFramed) != 0) framed = true;
        return digestsByNumber_[target->number_];
    }
    return digestOf(target, marks);
}

template <class Unknown>
std::uint64_t CXRecordDigester::Walked(IFC_Instance* instance, const WalkPlan& plan,
                                       bool elementsByIdentity, bool& framed, Unknown& unknown) {
    using namespace record_digest;
    auto reference = [&](IFC_Instance* referred) -> std::uint64_t {
        if (cut_) return 0;
        // A placement refers to a product through the product's placement.
        IFC_Instance* const target = plan.placement ? Followed(instance, referred) : referred;
        if (target == nullptr) return kUnsetMark;
        // The common case first: a record digested here, held in the table, that counts as
        // itself. Its digest is taken without a look at the record: a record is digested only
        // while it is live, and never an owner history.
        if (!elementsByIdentity && target->number_ < marksByNumber_.size()) {
            const std::uint8_t marks = marksByNumber_[target->number_];
            if ((marks & (kDigested | kShared | kIdentity | kWatched)) == kDigested) {
                if ((marks & kFramed) != 0) framed = true;
                return digestsByNumber_[target->number_];
            }
        }
        if (IsOwnerHistory(target)) return IsLive(target) ? kOwnerHistoryMark : kUnsetMark;
        return ReferenceOf(instance, target, elementsByIdentity, framed, unknown);
    };
    Mixer mixer;
    WalkFields(*instance, plan, reference, &mixer);
    return mixer.digest;
}

const std::uint64_t* CXRecordDigester::DescendTo(IFC_Instance* referred, std::uint8_t marks,
                                                 int depth, bool& framed) {
    // What a reference counts as while the walk unwinds: never kept.
    static const std::uint64_t kCut = 0;
    // A placement's base may be an owner history, which no walk digests.
    if (record_digest::IsOwnerHistory(referred)) return nullptr;
    if (depth > kDeepest || (marks & kOpen) != 0) cut_ = true;
    if (cut_) return &kCut;
    const std::uint64_t* const taken = Descend(referred, depth, framed);
    return taken != nullptr ? taken : &kCut;
}

const std::uint64_t* CXRecordDigester::Descend(IFC_Instance* instance, int depth, bool& framed) {
    using namespace record_digest;
    const Slot slot = SlotOf(instance);
    slot.marks |= kOpen;
    bool own = false;
    const std::uint64_t digest =
        Walked(instance, false, own, [&](IFC_Instance* referred, std::uint8_t marks) {
            return DescendTo(referred, marks, depth + 1, own);
        });
    slot.marks &= static_cast<std::uint8_t>(~kOpen);
    if (cut_) return nullptr;
    // Slots stay where they are: the table is sized once, the map keeps its nodes.
    slot.digest = digest;
    slot.marks |= own ? kDigested | kFramed : kDigested;
    if (own) framed = true;
    return &slot.digest;
}

void CXRecordDigester::DigestByStack(IFC_Instance* root) {
    using namespace record_digest;
    // A record is digested once every record it refers to is, but for one still open above it
    // (a cycle).
    std::vector<std::pair<IFC_Instance*, bool>>& stack = stack_;
    stack.assign(1, {root, false});
    const auto none = [](IFC_Instance*, std::uint8_t) -> const std::uint64_t* { return nullptr; };
    while (!stack.empty()) {
        auto& [instance, expanded] = stack.back();
        IFC_Instance* const current = instance;
        if (expanded) {
            stack.pop_back();
            const Slot slot = SlotOf(current);
            slot.marks &= static_cast<std::uint8_t>(~kOpen);
            if ((slot.marks & kDigested) == 0) {
                bool framed = false;
                slot.digest = Walked(current, false, framed, none);
                slot.marks |= framed ? kDigested | kFramed : kDigested;
            }
            continue;
        }
        const Slot slot = SlotOf(current);
        if ((slot.marks & kDigested) != 0) {
            stack.pop_back();
            continue;
        }
        expanded = true;
        slot.marks |= kOpen;
        auto push = [&](IFC_Instance* referred) -> std::uint64_t {
            IFC_Instance* const target = Followed(current, referred);
            const IdentityPlacement* const owner = IdentityOfPlacement(current, target);
            IFC_Instance* const next = owner == nullptr ? target
                                       : owner->withBase ? PlacementBase(target)
                                                         : nullptr;
            bool framed = false;
            if (IsLive(next) && !IsOwnerHistory(next) && (MarksOf(next) & kOpen) == 0 &&
                Digested(next, framed) == nullptr) {
                stack.emplace_back(next, false);
            }
            return 0;
        };
        WalkFields(*current, PlanOf(*current), push, nullptr);
    }
}

void CXRecordDigester::DigestInStoreOrder(IFC_File& model) {
    using namespace record_digest;
    // A reference to a record not digested yet digests it first, as Of would, through a few
    // records at most: what a record written further on refers to mostly lies close by. Where
    // that meets a cycle or goes deeper, the record is left for Of.
    bool framed = false;
    const auto descend = [this, &framed](IFC_Instance* referred, std::uint8_t marks) {
        return DescendTo(referred, marks, kDeepest - kPassDepth, framed);
    };
    // Past this many records left more than taken, the file is not written in that order.
    constexpr std::size_t kLeftBeyondTaken = 4096;
    // One pass from the least recent record, or from the most recent; true when it went through.
    const auto pass = [&](bool forward) {
        std::size_t taken = 0;
        std::size_t left = 0;
        for (IFC_Instance* i = forward ? model.LeastRecent() : model.MostRecent(); i != nullptr;
             i = forward ? IFC_File::Newer(*i) : IFC_File::Older(*i)) {
            if (!IsLive(i) || IsOwnerHistory(i)) continue;
            // The record's marks in the table, looked at once; the map otherwise.
            const std::uint32_t number = i->number_;
            std::uint8_t* const marks =
                number < marksByNumber_.size() && (marksByNumber_[number] & kShared) == 0
                    ? &marksByNumber_[number]
                    : nullptr;
            if (((marks != nullptr ? *marks : MarksInMap(i)) & kDigested) != 0) continue;
            // A record no product's digest takes in is left to Of, which never meets it.
            const WalkPlan plan = PlanOf(*i);
            if (!plan.reached) continue;
            framed = false;
            const std::uint64_t digest = Walked(i, plan, false, framed, descend);
            if (cut_) {
                cut_ = false;
                if (++left > taken + kLeftBeyondTaken) return false;
                continue;
            }
            // Every record it refers to is digested: no cycle reaches it, as none reaches them.
            const std::uint8_t digested = framed ? kDigested | kFramed : kDigested;
            if (marks != nullptr) {
                digestsByNumber_[number] = digest;
                *marks |= digested;
            } else {
                const Slot slot = SlotOf(i);
                slot.digest = digest;
                slot.marks |= digested;
            }
            ++taken;
        }
        return true;
    };
    // A file that writes each record before what it refers to is taken from its other end.
    if (!pass(true)) pass(false);
}

std::uint64_t CXRecordDigester::Of(IFC_Instance* root) {
    using namespace record_digest;
    if (!IsLive(root)) return kUnsetMark;
    if (IsOwnerHistory(root)) return kOwnerHistoryMark;
    bool framed = false;
    if (const std::uint64_t* digest = Digested(root, framed)) return *digest;
    if (const std::uint64_t* digest = Descend(root, 0, framed)) return *digest;
    // What the walk digested stays: no cycle reaches it, so any order gives it the same.
    cut_ = false;
    DigestByStack(root);
    return *Digested(root, framed);
}

CXRecordDigester::CXRecordDigester(IFC_File& model, std::vector<IFC_Instance*>* products) {
    // The store's count and highest number, which bound the numbers its records hold.
    const std::size_t count = model.Count();
    const std::uint32_t largest = model.HighestNumber();
    // Numbers as dense as a file's, renumbered or with gaps, get the table; its memory stays
    // within a few bytes per record whatever numbers a file gives.
    std::size_t size = 0;
    if (count != 0 && largest <= 4 * count + 1024) {
        size = largest + std::size_t{1};
        marksByNumber_.reserve(size);
        record_digest::PopulateTable(marksByNumber_.data(), size);
        marksByNumber_.assign(size, 0);
        // Each digest is written before it is read; nearly every record is digested.
        digestsByNumber_ = std::make_unique_for_overwrite<std::uint64_t[]>(size);
        record_digest::PopulateTable(digestsByNumber_.get(), size * sizeof(std::uint64_t));
    } else if (products == nullptr) {
        return;
    }
    // A record whose number lies beyond the table is kept in the map; one whose number another
    // record holds as well, too.
    for (IFC_Instance* i = model.LeastRecent(); i != nullptr; i = IFC_File::Newer(*i)) {
        if (products != nullptr && !i->IsDeleted() && i->HasEntity(IFC_Product_Hnd::kEntityCode)) {
            products->push_back(i);
        }
        if (i->number_ >= size) continue;
        std::uint8_t& marks = marksByNumber_[i->number_];
        marks |= (marks & kNumbered) != 0 ? kShared : kNumbered;
    }
}

CXRecordDigester CXRecordDigester::Layered() {
    CXRecordDigester layered;
    layered.base_ = this;
    return layered;
}

bool CXRecordDigester::InTable(const IFC_Instance* instance) const {
    return instance->number_ < marksByNumber_.size() &&
           (marksByNumber_[instance->number_] & kShared) == 0;
}

std::uint8_t CXRecordDigester::MarksInMap(const IFC_Instance* instance) const {
    if (others_.empty() || !MayBeInMap(instance)) return 0;
    const auto found = others_.find(instance);
    return found != others_.end() ? found->second.marks : 0;
}

CXRecordDigester::Slot CXRecordDigester::SlotOf(const IFC_Instance* instance) {
    if (InTable(instance)) {
        return {digestsByNumber_[instance->number_], marksByNumber_[instance->number_]};
    }
    if (base_ != nullptr) base_->SlotOf(instance).marks |= kLayered;
    Kept& kept = others_[instance];
    return {kept.digest, kept.marks};
}

const std::uint64_t* CXRecordDigester::Digested(const IFC_Instance* instance,
                                                bool& framed) const {
    if (instance == nullptr) return nullptr;
    if (InTable(instance)) {
        const std::uint8_t marks = marksByNumber_[instance->number_];
        if ((marks & kDigested) != 0) {
            if ((marks & kFramed) != 0) framed = true;
            return &digestsByNumber_[instance->number_];
        }
    } else if (!others_.empty() && MayBeInMap(instance)) {
        const auto found = others_.find(instance);
        if (found != others_.end() && (found->second.marks & kDigested) != 0) {
            if ((found->second.marks & kFramed) != 0) framed = true;
            return &found->second.digest;
        }
    }
    return base_ != nullptr ? base_->Shared(instance) : nullptr;
}

const std::uint64_t* CXRecordDigester::Shared(const IFC_Instance* instance) const {
    bool framed = false;
    const std::uint8_t marks = MarksOf(instance);
    const std::uint64_t* const digest = Digested(instance, framed);
    return framed || (marks & kWatched) != 0 ? nullptr : digest;
}

void CXRecordDigester::NoteStoreyPlacement(IFC_Instance* storey) {
    NoteIdentityPlacement(storey, true);
}

void CXRecordDigester::NoteHostPlacement(IFC_Instance* element) {
    NoteIdentityPlacement(element, false);
}

void CXRecordDigester::NoteIdentityPlacement(IFC_Instance* product, bool withBase) {
    if (!record_digest::IsLive(product)) return;
    const IFC_Instance* placement = IFC_Product_Hnd(product).GetLocalPlacement().Instance();
    if (record_digest::IsLive(placement)) {
        const auto [noted, added] = identityPlacements_.try_emplace(placement);
        if (added) {
            noted->second = {product, record_digest::IdentityDigest(product), withBase};
            SlotOf(placement).marks |= kIdentity;
        }
        if (base_ != nullptr) base_->SlotOf(placement).marks |= kWatched;
    }
}

IFC_Instance* CXRecordDigester::PlacementBase(IFC_Instance* placement) {
    IFC_Instance* const relTo =
        IFC_LocalPlacement_Hnd(placement).GetPlacementRelTo().Reference().Instance();
    return record_digest::Followed(placement, relTo);
}

const CXRecordDigester::IdentityPlacement* CXRecordDigester::IdentityOfPlacement(
    const IFC_Instance* from, const IFC_Instance* target) const {
    if (identityPlacements_.empty() || target == nullptr) return nullptr;
    if ((MarksOf(target) & kIdentity) == 0) return nullptr;
    const auto found = identityPlacements_.find(target);
    if (found == identityPlacements_.end() || found->second.product == from) return nullptr;
    return &found->second;
}

std::uint64_t CXRecordDigester::Unordered(std::size_t from) {
    using namespace record_digest;
    const auto first = relations_.begin() + static_cast<std::ptrdiff_t>(from);
    std::sort(first, relations_.end());
    Mixer mixer;
    mixer.Word(static_cast<std::uint64_t>(relations_.end() - first));
    for (auto digest = first; digest != relations_.end(); ++digest) mixer.Word(*digest);
    relations_.resize(from);
    return mixer.digest;
}

std::uint64_t CXRecordDigester::OpeningWithFillings(IFC_Instance* opening) {
    using namespace record_digest;
    const std::size_t fillings = relations_.size();
    ForEachRelation(opening, Rows().hasFillings, [&](IFC_Instance* rel) {
        relations_.push_back(
            Of(IFC_RelFillsElement_Hnd(rel).GetRelatedBuildingElement().Instance()));
    });
    Mixer mixer;
    mixer.Word(Of(opening));
    mixer.Word(Unordered(fillings));
    return mixer.digest;
}

CXProductRecordDigest CXRecordDigester::OfProduct(IFC_Instance* product, bool* fills) {
    using namespace record_digest;
    CXProductRecordDigest digest;
    if (!IsLive(product)) return digest;
    Mixer own;
    own.Word(Of(product));
    const IFC_Hnd handle(product);
    if (handle.IsKindOf(IFC_Elem_Hnd::kEntityCode)) {
        const std::size_t connections = relations_.size();
        for (const bool relating : {true, false}) {
            // The other element goes by its GlobalId; what else the connection refers to (its
            // geometry) by its digest, taken here when no record took it before.
            const auto connection = [&](IFC_Instance* rel) {
                const auto digested = [this](IFC_Instance* referred,
                                             std::uint8_t) -> const std::uint64_t* {
                    Of(referred);
                    bool ignored = false;
                    return Digested(referred, ignored);
                };
                Mixer mixer;
                mixer.Word<std::uint8_t>(relating ? 1 : 2);
                bool framed = false;
                mixer.Word(Walked(rel, true, framed, digested));
                relations_.push_back(mixer.digest);
            };
            ForEachRelation(product, relating ? Rows().connectedTo : Rows().connectedFrom,
                            connection);
        }
        own.Word(Unordered(connections));
    }
    if (handle.IsKindOf(IFC_OpeningElement_Hnd::kEntityCode)) {
        own.Word(OpeningWithFillings(product));
    }
    const bool building = handle.IsKindOf(IFC_BuildingElement_Hnd::kEntityCode);
    if (building) {
        const std::size_t filled = relations_.size();
        ForEachRelation(product, Rows().fillsVoids, [&](IFC_Instance* rel) {
            relations_.push_back(
                Of(IFC_RelFillsElement_Hnd(rel).GetRelatingOpeningElement().Instance()));
        });
        if (fills != nullptr) *fills = relations_.size() != filled;
        own.Word(Unordered(filled));
    }
    const std::size_t openings = relations_.size();
    if (building) {
        ForEachRelation(product, Rows().hasOpenings, [&](IFC_Instance* rel) {
            const IFC_OpeningElement_Hnd opening =
                IFC_RelVoidsElem_Hnd(rel).GetRelatedOpeningElement();
            if (opening.IsLive()) {
                const std::uint64_t withFillings = OpeningWithFillings(opening.Instance());
                relations_.push_back(withFillings);
            }
        });
    }
    digest.own = own.digest;
    Mixer whole;
    whole.Word(digest.own);
    whole.Word(Unordered(openings));
    digest.whole = whole.digest;
    return digest;
}

void NoteProductRecordDigests(CXRecordDigests& digests, IFC_File& model) {
    using namespace record_digest;
    digests.Clear();
    const IFC_ReorderSuspension keepOrder(model);
    std::vector<IFC_Instance*> products;
    CXRecordDigester digester(model, &products);
    // The same walk with each voided element's placement by its identity: what an opening, or
    // a door or window filling one, holds apart from where its element stands.
    CXRecordDigester local = digester.Layered();
    // The placements of the storeys and of the elements that openings void are noted before
    // anything is digested; the products without a GlobalId are left out on the way.
    std::size_t identified = 0;
    std::vector<const IFC_String*> ids;
    ids.reserve(products.size());
    for (IFC_Instance* i : products) {
        const IFC_Hnd handle(i);
        if (handle.IsKindOf(IFC_BldgStorey_Hnd::kEntityCode)) {
            digester.NoteStoreyPlacement(i);
            local.NoteStoreyPlacement(i);
        } else if (handle.IsKindOf(IFC_BuildingElement_Hnd::kEntityCode) &&
                   IFC_CountInverseReferrers(*i, Rows().hasOpenings) != 0) {
            local.NoteHostPlacement(i);
        }
        const IFC_String* id = ProjectIdOf(i);
        if (id != nullptr && id->IsSet() && id->Text()[0] != '\0') {
            products[identified++] = i;
            ids.push_back(id);
        }
    }
    products.resize(identified);
    digester.DigestInStoreOrder(model);
    digests.Reserve(products.size());
    for (std::size_t k = 0; k < products.size(); ++k) {
        IFC_Instance* const i = products[k];
        const IFC_Hnd handle(i);
        bool fills = false;
        CXProductRecordDigest digest = digester.OfProduct(i, &fills);
        digest.local = digest.own;
        if (handle.IsKindOf(IFC_OpeningElement_Hnd::kEntityCode)) {
            digest.local = local.Of(i);
        } else if (fills) {
            Mixer body;
            body.Word(kFillingBodyMark);
            body.Word(digester.Of(IFC_Product_Hnd(i).GetProductShape().Instance()));
            digest.local = body.digest;
        }
        digests.Note(GlobalIdKeyOf(ids[k]->Text()), digest);
    }
}
