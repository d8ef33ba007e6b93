// The late-binding factories: one descriptor-driven engine and the table of 187 rows that calls it.
#include "entities/IFC_Factories.h"

#include <array>
#include <new>
#include <string_view>
#include <utility>

#include "entities/IFC_FieldAt.h"
#include "entities/IFC_FieldConstruction.h"
#include "entities/IFC_PartialEngineTables.h"
#include "entities/IFC_PartialStep.h"
#include "entities/IFC_PartialStepFields.h"
#include "entities/IFC_PartialStepPlan.h"
#include "step/file/IFC_File.h"
#include "step/read/IFC_InstanceTypeCheck.h"
#include "step/schema/IFC_EntityDesc.h"
#include "step/store/IFC_InstanceList.h"
#include "step/store/IFC_InstanceTypeRegistry.h"

using namespace ifc_fields;

namespace {

bool CheckNewType(IFC_InstanceType& type, std::uint32_t number) {
    return IFC_ValidateInstanceType(type, IFC_EntityOrder(), number);
}

template <std::uint32_t Entity>
IFC_Instance* MakeEntity(IFC_File& file, std::uint32_t number, const IFC_Param* firstParam) {
    return IFC_MakeEntityInstance(file, Entity, number, firstParam);
}

// True for the entities whose partial record has something to read: attributes or further
// parameters kept verbatim. Worked out once from the installed descriptors (an entity without a
// descriptor counts as one to read).
bool HasFields(std::uint32_t entity) {
    static const std::array<bool, kEntityCount> hasFields = [] {
        std::array<bool, kEntityCount> table{};
        for (std::uint32_t e = 0; e < kEntityCount; ++e) {
            const IFC_EntityDesc* desc = IFC_GetEntityDesc(e);
            table[e] = desc == nullptr || desc->attributeCount != 0 ||
                       desc->extraParamsOffset != kNoExtraParameters;
        }
        return table;
    }();
    return hasFields[entity];
}

IFC_Instance* MakeUserDefined(IFC_File&, std::uint32_t, const IFC_Param*) { return nullptr; }

// The record of entity `entity` inside the instance's data block, as GetPartial answers it
// (null when the instance does not hold the entity), without the use GetPartial makes.
void* PartialInPlace(IFC_Instance& instance, std::uint32_t entity) {
    const IFC_InstanceType* type = instance.type_;
    return type->HasEntity(entity) ? instance.data_ + type->offsets_[entity] : nullptr;
}

// A fresh list field of a reference, REAL or INTEGER aggregate: a non-empty list is linked
// into a new body by the element kind's loop; any other parameter goes through the engine.
template <IFC_ParamKind Own, class Make>
std::uint32_t ReadPlainList(const xFieldOp& op, unsigned char* field, const IFC_Param& p,
                            IFC_File& file, Make make) {
    const IFC_AttributeDesc& a = *op.attribute;
    kAggregateMakers[a.aggregateClass](field);
    auto& aggregate = IFC_FieldAt<IFC_AnyAggr>(field);
    if (p.kind != IFC_ParamKind::List || p.value.first == nullptr) {
        return IFC_ParsePlainList(aggregate, a.elementKind, p, file);
    }
    IFC_AggrBody& body = aggregate.Body();
    LinkPlainElements<Own>(aggregate, body, p.value.first, file, make);
    return IFC_AnyAggr::kBodySize + body.count_ * PlainElementBytes(a.elementKind);
}

// Constructs and reads one field of a plan; answers the dynamic bytes it owns then.
inline std::uint32_t ReadField(const xFieldOp& op, unsigned char* field, const IFC_Param& p,
                               IFC_File& file) {
    switch (op.kind) {
        case xFieldOpKind::Reference:
            if (p.kind == IFC_ParamKind::Reference) {
                new (field) IFC_Hnd(file.GetReferencedInstance(p.value.instanceNumber));
                return 0;
            }
            break;
        case xFieldOpKind::Real:
            if (p.kind == IFC_ParamKind::Real) {
                StoreWord(field, p.value.real);
                return 0;
            }
            break;
        case xFieldOpKind::RefList:
            return ReadPlainList<IFC_ParamKind::Reference>(op, field, p, file, RefNodeMaker{file});
        case xFieldOpKind::RealList:
            return ReadPlainList<IFC_ParamKind::Real>(op, field, p, file, RealNodeMaker{});
        case xFieldOpKind::IntList:
            return ReadPlainList<IFC_ParamKind::Integer>(op, field, p, file, IntNodeMaker{});
        case xFieldOpKind::String:
            if (p.kind == IFC_ParamKind::String) {
                // The text is measured once, for the copy and for the bytes it accounts for.
                const std::string_view view =
                    p.value.text != nullptr ? std::string_view(p.value.text) : std::string_view();
                auto* text = new (field) IFC_String();
                text->AssignText(view);
                if (p.keptText != 0) {
                    text->KeepEncodedText(p.EncodedText());
                }
                return text->IsSet() ? static_cast<std::uint32_t>(view.size()) + 2 : 0;
            }
            break;
        case xFieldOpKind::Measure: {
            auto* measure = new (field) IFC_MeasureValue();
            measure->ParseStep(p, file);
            return measure->ByteSize();
        }
        case xFieldOpKind::Enumeration:
            StoreWord<std::uint32_t>(field, 0);
            if (const IFC_EnumTable* table = EnumTable(*op.attribute)) {
                const std::uint32_t ordinal = IFC_ParseEnumValue(p, file, *table);
                if (ordinal != 0) {
                    StoreWord(field, ordinal);
                }
            }
            return 0;
        case xFieldOpKind::Boolean: {
            IFC_Bool value{kUnsetCode};
            value.ParseStep(p, file);
            StoreWord(field, value.value);
            return 0;
        }
        case xFieldOpKind::Logical: {
            IFC_Logical value{kUnsetCode};
            value.ParseStep(p, file);
            StoreWord(field, value.value);
            return 0;
        }
        case xFieldOpKind::Derived:
            IFC_ConstructFieldAt(*op.attribute, field);
            if (p.kind != IFC_ParamKind::Omitted) {
                file.ExpectDerivedMarker(&p);
            }
            return 0;
        case xFieldOpKind::Other:
            break;
    }
    IFC_ConstructFieldAt(*op.attribute, field);
    return IFC_ParsePartialField(*op.attribute, field, p, file);
}

void Link(xIF& file, IFC_Instance& referrer, IFC_Instance* target, const IFC_InversePair& p) {
    if (target != nullptr) {
        file.MoveBackReference(nullptr, target, referrer, p.row, p.owner, p.source);
    }
}

// Registers the back-references of one read partial record, in the order of its pairs.
void LinkPartial(const xLinkOp* op, const xLinkOp* end, const std::uint8_t* block, IFC_File& file) {
    IFC_Instance* referrer = file.CurrentInstance();
    if (referrer == nullptr) {
        return;
    }
    for (; op != end; ++op) {
        const std::uint8_t* field = block + op->offset;
        if (op->list == 0) {
            Link(file, *referrer, IFC_FieldAt<IFC_Hnd>(field).Instance(), op->pair);
            continue;
        }
        for (const IFC_AggrNode* node = IFC_FieldAt<IFC_AnyAggr>(field).First(); node != nullptr;
             node = node->next_) {
            Link(file, *referrer, IFC_RefElements::ValueOf(*node).Instance(), op->pair);
        }
    }
}

// The list ended before the partial record's field `op`: it and the rest stay unset.
void LeaveUnset(const xFieldOp* op, const xFieldOp* end, std::uint8_t* block, IFC_File& file) {
    for (; op != end; ++op) {
        IFC_ConstructFieldAt(*op->attribute, block + op->offset);
    }
    file.ReportMissingAttribute();
}

// Constructs and reads every partial record of `instance` (a fresh record of the plan's leaf
// whose data block can be used in place) from `cursor`, as IFC_ConstructAndParsePartialStep does
// for each entity of the chain in turn, and answers the dynamic bytes of all of them.
inline std::uint32_t ReadByPlan(const xLeafReadPlan& plan, IFC_Instance& instance,
                                const IFC_Param*& cursor, IFC_File& file) {
    std::uint32_t dynamicBytes = 0;
    std::uint8_t* block = instance.data_;
    const IFC_Param* p = cursor;
    const xPartialOps* partial = plan.partials;
    const xPartialOps* lastPartial = partial + plan.partialCount;
    for (; partial != lastPartial; ++partial) {
        const xFieldOp* op = plan.fields.data() + partial->firstField;
        const xFieldOp* end = op + partial->fieldCount;
        std::uint32_t partialBytes = 0;
        for (; op != end; ++op) {
            if (p == nullptr) {
                break;
            }
            partialBytes += ReadField(*op, block + op->offset, *p, file);
            p = p->next;
            file.NextAttribute();
        }
        if (op != end) {
            // A record cut short accounts for no dynamic bytes and links nothing.
            LeaveUnset(op, end, block, file);
            continue;
        }
        dynamicBytes += partialBytes;
        if (partial->linkCount != 0) {
            const xLinkOp* links = plan.links.data() + partial->firstLink;
            LinkPartial(links, links + partial->linkCount, block, file);
        }
    }
    cursor = p;
    return dynamicBytes;
}

template <std::uint32_t... Entities>
constexpr std::array<IFC_Factory, kEntityCount> MakeTable(
    std::integer_sequence<std::uint32_t, Entities...>) {
    return {&MakeEntity<Entities>..., &MakeUserDefined};
}

constexpr std::array<IFC_Factory, kEntityCount> kFactoryTable =
    MakeTable(std::make_integer_sequence<std::uint32_t, kUserDefinedEntity>());

}  // namespace

IFC_Instance* IFC_MakeEntityInstance(IFC_File& file, std::uint32_t entity, std::uint32_t number,
                                     const IFC_Param* firstParam) {
    if (entity >= kUserDefinedEntity) {
        return nullptr;
    }
    IFC_InstanceType* type = IFC_InstanceTypeRegistry::ForLeaf(entity, &CheckNewType, number);
    if (type == nullptr) {
        return nullptr;
    }
    if (type->partialCount_ > 1 && file.ConformanceCode() == IFC_FileIO::kConformanceClass2) {
        IFC_ReportNeedsExternalMapping(number);
    }
    IFC_Instance* instance = file.CreateInstance(type, number);
    const IFC_Param* cursor = firstParam;
    std::uint32_t dynamicBytes = 0;
    const xLeafReadPlan* plan = nullptr;
    if (IFC_IsSettled(*instance) && (plan = IFC_LeafReadPlan(entity, *type)) != nullptr) {
        dynamicBytes = ReadByPlan(*plan, *instance, cursor, file);
    }
    const std::uint8_t* chain = kLeafChains[entity];
    for (std::uint32_t n = 1; plan == nullptr && n <= chain[0]; ++n) {
        // A record with nothing to read is located only where locating it has an effect.
        // A settled instance's records are read in place; any other is located, as a use.
        const bool settled = IFC_IsSettled(*instance);
        if (!HasFields(chain[n]) && settled) {
            continue;
        }
        void* record =
            settled ? PartialInPlace(*instance, chain[n]) : instance->GetPartial(chain[n]);
        dynamicBytes += IFC_ConstructAndParsePartialStep(chain[n], record, cursor, *type, file);
    }
    if (cursor != nullptr) {
        file.ExpectEndOfInstance(cursor);
    }
    instance->SetFootprint(type->dataSize_ + dynamicBytes);
    file.AppendInstance(*instance);
    return instance;
}

const IFC_Factory* IFC_FactoryTable() { return kFactoryTable.data(); }
