// ReplacedInstances: one pass gathers how often each instance is referred to; a worklist then
// drops what a save left behind.
#include "exchange/file/ReplacedInstances.h"

#include <array>
#include <cstring>
#include <map>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "entities/IFC_FieldAt.h"
#include "entities/IFC_InverseTables.h"
#include "entities/IFC_PartialEngine.h"
#include "step/file/IFC_File.h"
#include "step/schema/IFC_EntityDesc.h"
#include "step/schema/IFC_EntityLineage.h"
#include "step/store/IFC_InstanceType.h"
#include "step/values/IFC_AggrElements.h"
#include "step/values/IFC_AnyAggr.h"

namespace {

bool Declares(const IFC_EntityDesc& entity, std::string_view typeName) {
    for (std::uint32_t a = 0; a < entity.attributeCount; ++a) {
        if (typeName == entity.attributes[a].typeName) return true;
    }
    return false;
}

// The entities that carry a GlobalId and yet exist only to be referred to: a product's placement
// and product shape, the property sets and type definitions an object lists, and the
// representation context its shapes are drawn in.
constexpr std::array<const char*, 5> kReferredIdentities = {"IFCLOCALPLACEMENT", "IFCPRODUCTSHAPE",
                                                            "IFCPROPERTYSET", "IFCPROPERTYTYPEDEF",
                                                            "IFCREPRESENTATIONCONTEXT"};

bool IsReferredIdentity(const IFC_EntityDesc& entity) {
    for (const char* name : kReferredIdentities) {
        if (IFC_IsOrDescendsFrom(entity, name)) return true;
    }
    return false;
}

// Per entity index: whether the entity itself declares a GlobalId, and whether it exists to be
// referred to though it carries one.
struct EntityRoles {
    std::array<bool, kEntityCount> identity{};
    std::array<bool, kEntityCount> referred{};
};

const EntityRoles& Roles() {
    static const EntityRoles roles = [] {
        EntityRoles made;
        for (std::uint32_t e = 0; e < kEntityCount; ++e) {
            const IFC_EntityDesc* desc = IFC_GetEntityDesc(e);
            if (desc == nullptr || desc->name == nullptr || *desc->name == '\0') continue;
            made.identity[e] = Declares(*desc, "IfcGloballyUniqueId");
            made.referred[e] = IsReferredIdentity(*desc);
        }
        return made;
    }();
    return roles;
}

bool IsSelectOf(const IFC_AttributeDesc& a, IFC_SelectType type) {
    return a.typeIndex == static_cast<std::int16_t>(type);
}

// What a walk over the references of one instance needs: the visit of each referred instance
// and whether a reference was met that the walk cannot follow.
template <typename Visit>
struct ReferenceWalk {
    Visit& visit;
    bool unfollowable = false;
    // Placeholders of numbers never read are visited too.
    bool placeholders = false;

    void Reference(const IFC_Hnd& target) {
        if (target.IsLive()) {
            visit(target.Instance());
        } else if (placeholders && target.Instance() != nullptr &&
                   target.Instance()->HasFlag(IFC_Instance::kPlaceholder)) {
            visit(target.Instance());
        }
    }

    void Field(const IFC_AttributeDesc& a, const unsigned char* field) {
        switch (a.kind) {
            case IFC_AttrKind::Reference:
                Reference(IFC_FieldAt<IFC_Hnd>(field));
                break;
            case IFC_AttrKind::Select:
                if (!IsSelectOf(a, IFC_SelectType::MeasureValue)) {
                    Reference(IFC_FieldAt<IFC_Select>(field).Reference());
                }
                break;
            case IFC_AttrKind::Aggregate:
                Elements(a, IFC_FieldAt<IFC_AnyAggr>(field));
                break;
            default:
                break;
        }
    }

    void Elements(const IFC_AttributeDesc& a, const IFC_AnyAggr& aggregate) {
        if (a.elementKind == IFC_ElementKind::Reference) {
            for (const IFC_AggrNode* node = aggregate.First(); node; node = node->next_) {
                Reference(IFC_RefElements::ValueOf(*node));
            }
        } else if (a.elementKind == IFC_ElementKind::Select) {
            if (IsSelectOf(a, IFC_SelectType::MeasureValue)) return;
            const bool trimming = IsSelectOf(a, IFC_SelectType::TrimmingSelect);
            for (const IFC_AggrNode* node = aggregate.First(); node; node = node->next_) {
                Reference(trimming ? IFC_TrimmingElements::ValueOf(*node).Point()
                                   : IFC_SelectElements::ValueOf(*node).Reference());
            }
        }
    }

    static void Partial(void* context, std::uint32_t entity, void* record) {
        auto& walk = *static_cast<ReferenceWalk*>(context);
        const IFC_EntityDesc* desc = IFC_GetEntityDesc(entity);
        if (desc == nullptr || entity == kUserDefinedEntity) {
            walk.unfollowable = true;
            return;
        }
        const auto* bytes = static_cast<const unsigned char*>(record);
        for (std::uint32_t i = 0; i < desc->attributeCount; ++i) {
            walk.Field(desc->attributes[i], bytes + desc->attributes[i].nativeOffset);
        }
        if (desc->extraParamsOffset != kNoExtraParameters) {
            // Parameters kept verbatim may name instances by number.
            const char* text = IFC_FieldAt<IFC_String>(bytes + desc->extraParamsOffset).Text();
            if (text != nullptr && std::strchr(text, '#') != nullptr) walk.unfollowable = true;
        }
    }
};

// Calls visit(target) for every live instance `instance` refers to, once per reference; false
// when it holds a reference that cannot be followed.
template <typename Visit>
bool ForEachReference(IFC_Instance& instance, Visit visit, bool placeholders = false) {
    ReferenceWalk<Visit> walk{visit};
    walk.placeholders = placeholders;
    IFC_ForEachHeldPartial(instance, &ReferenceWalk<Visit>::Partial, &walk);
    return !walk.unfollowable;
}

bool IsLiveRecord(const IFC_Instance& instance) {
    return !instance.IsDeleted() && !instance.HasFlag(IFC_Instance::kPlaceholder) &&
           instance.type_ != nullptr;
}

// How often each live instance of the file is referred to by the live instances; false when some
// reference cannot be followed.
bool CountReferences(IFC_File& file, std::unordered_map<IFC_Instance*, std::uint32_t>& counts) {
    const IFC_ReorderSuspension keepOrder(file);
    bool followed = true;
    for (IFC_Instance* i = file.LeastRecent(); i != nullptr; i = IFC_File::Newer(*i)) {
        if (!IsLiveRecord(*i)) continue;
        followed &= ForEachReference(*i, [&counts, i](IFC_Instance* target) {
            if (target != i) ++counts[target];
        });
    }
    return followed;
}

}  // namespace

bool StandsAlone(IFC_Instance& instance) {
    if (!IsLiveRecord(instance) || instance.HasFlag(IFC_Instance::kDerived) ||
        instance.HasEntity(kUserDefinedEntity)) {
        return true;
    }
    const EntityRoles& roles = Roles();
    bool identity = false;
    bool known = false;
    for (std::uint32_t e = 0; e < kUserDefinedEntity; ++e) {
        if (!instance.HasEntity(e)) continue;
        known = true;
        if (roles.referred[e]) return false;
        identity |= roles.identity[e];
    }
    return identity || !known;
}

std::vector<IFC_Instance*> ReferencedDependents(IFC_File& file) {
    std::unordered_map<IFC_Instance*, std::uint32_t> counts;
    CountReferences(file, counts);
    std::vector<IFC_Instance*> dependents;
    dependents.reserve(counts.size());
    for (const auto& [instance, count] : counts) {
        if (count > 0 && !StandsAlone(*instance)) dependents.push_back(instance);
    }
    return dependents;
}

namespace {

// The instances the worklist of DropReplacedInstances drops, in the order it drops them, none of
// `kept`; `counts` is taken down as they go. The model is not changed.
std::vector<IFC_Instance*> PlanDrop(std::unordered_map<IFC_Instance*, std::uint32_t> counts,
                                    const std::vector<IFC_Instance*>& replaced,
                                    const std::unordered_set<IFC_Instance*>& kept) {
    std::unordered_set<IFC_Instance*> dropped;
    const auto droppable = [&counts, &dropped, &kept](IFC_Instance* instance) {
        if (instance == nullptr || !IsLiveRecord(*instance) || StandsAlone(*instance) ||
            dropped.contains(instance) || kept.contains(instance)) {
            return false;
        }
        const auto count = counts.find(instance);
        return count == counts.end() || count->second == 0;
    };
    std::vector<IFC_Instance*> work;
    for (IFC_Instance* instance : replaced) {
        if (droppable(instance)) work.push_back(instance);
    }
    std::vector<IFC_Instance*> order;
    while (!work.empty()) {
        IFC_Instance* instance = work.back();
        work.pop_back();
        // Noted twice, or reached again through another dropped instance.
        if (!droppable(instance)) continue;
        dropped.insert(instance);
        order.push_back(instance);
        ForEachReference(*instance, [&](IFC_Instance* target) {
            if (target == instance) return;
            auto count = counts.find(target);
            if (count != counts.end() && count->second > 0) --count->second;
            if (droppable(target)) work.push_back(target);
        });
    }
    return order;
}

bool CountsAsReferrer(const IFC_BackRef& node) {
    return node.referrer_ != nullptr &&
           !node.referrer_->HasFlag(IFC_Instance::kDeleted | IFC_Instance::kDerived);
}

// The least number of referrers the inverse attribute of row `row` requires (0 for none).
std::uint32_t LeastReferrers(std::uint32_t row) {
    if (row >= IFC_InstanceTables::kInverseCount) return 0;
    const IFC_InverseRule& rule = kInverseRules[row];
    if ((rule.rules & kInverseExactlyOne) != 0) return 1;
    if ((rule.rules & kInverseAtLeast) != 0 && rule.minimum > 0) {
        return static_cast<std::uint32_t>(rule.minimum);
    }
    return 0;
}

// Dropped referrers that an instance the plan keeps needs: one that had as many referrers through
// an inverse attribute as its rule requires (a representation context its shapes) and would be
// left with fewer keeps enough of the dropped ones.
std::vector<IFC_Instance*> NeededReferrers(const std::vector<IFC_Instance*>& order) {
    const std::unordered_set<IFC_Instance*> dropped(order.begin(), order.end());
    std::unordered_set<IFC_Instance*> seen;
    std::vector<IFC_Instance*> needed;
    for (IFC_Instance* instance : order) {
        ForEachReference(*instance, [&](IFC_Instance* target) {
            if (dropped.contains(target) || !seen.insert(target).second) return;
            std::map<std::uint32_t, std::pair<std::uint32_t, std::vector<IFC_Instance*>>> rows;
            for (const IFC_BackRef* node = target->backRefs_; node; node = node->next_) {
                if (!CountsAsReferrer(*node) || LeastReferrers(node->inverseId_) == 0) continue;
                auto& [live, leaving] = rows[node->inverseId_];
                ++live;
                if (dropped.contains(node->referrer_)) leaving.push_back(node->referrer_);
            }
            for (const auto& [row, referrers] : rows) {
                const auto& [live, leaving] = referrers;
                const std::uint32_t least = LeastReferrers(row);
                const auto left = static_cast<std::uint32_t>(live - leaving.size());
                if (live < least || left >= least) continue;
                needed.insert(needed.end(), leaving.begin(),
                              leaving.begin() + static_cast<std::ptrdiff_t>(least - left));
            }
        });
    }
    return needed;
}

}  // namespace

std::size_t DropReplacedInstances(IFC_File& file, const std::vector<IFC_Instance*>& replaced) {
    if (replaced.empty()) return 0;
    std::unordered_map<IFC_Instance*, std::uint32_t> counts;
    if (!CountReferences(file, counts)) return 0;
    const IFC_ReorderSuspension keepOrder(file);
    // What a kept instance needs stays, with what it refers to: the plan is made again until
    // it leaves no kept instance short of referrers.
    std::unordered_set<IFC_Instance*> kept;
    std::vector<IFC_Instance*> order = PlanDrop(counts, replaced, kept);
    for (std::vector<IFC_Instance*> needed = NeededReferrers(order); !needed.empty();
         needed = NeededReferrers(order)) {
        kept.insert(needed.begin(), needed.end());
        order = PlanDrop(counts, replaced, kept);
    }
    for (IFC_Instance* instance : order) IFC_Hnd(instance).MarkDeleted();
    return order.size();
}

std::vector<IFC_Instance*> ReferrersOfNumber(IFC_File& file, std::uint32_t number) {
    std::vector<IFC_Instance*> referrers;
    const IFC_ReorderSuspension keepOrder(file);
    for (IFC_Instance* i = file.LeastRecent(); i != nullptr; i = IFC_File::Newer(*i)) {
        if (IsLiveRecord(*i) && RefersToNumber(*i, number)) referrers.push_back(i);
    }
    return referrers;
}

std::unordered_map<std::uint32_t, std::vector<IFC_Instance*>> ReferrersOfNumbers(
    IFC_File& file, const std::unordered_set<std::uint32_t>& numbers) {
    std::unordered_map<std::uint32_t, std::vector<IFC_Instance*>> referrers;
    if (numbers.empty()) return referrers;
    const IFC_ReorderSuspension keepOrder(file);
    for (IFC_Instance* i = file.LeastRecent(); i != nullptr; i = IFC_File::Newer(*i)) {
        if (!IsLiveRecord(*i)) continue;
        ForEachReference(
            *i,
            [&referrers, &numbers, i](IFC_Instance* target) {
                if (numbers.count(target->number_) == 0) return;
                std::vector<IFC_Instance*>& list = referrers[target->number_];
                if (list.empty() || list.back() != i) list.push_back(i);
            },
            true);
    }
    return referrers;
}

bool RefersToNumber(IFC_Instance& instance, std::uint32_t number) {
    bool refers = false;
    ForEachReference(
        instance, [&refers, number](IFC_Instance* target) { refers |= target->number_ == number; },
        true);
    return refers;
}
