// The late-binding factories: one descriptor-driven engine and the table of 187 rows that calls it.
#include "entities/IFC_Factories.h"

#include <array>
#include <utility>

#include "entities/IFC_PartialEngineTables.h"
#include "entities/IFC_PartialStep.h"
#include "entities/IFC_PartialStepPlan.h"
#include "step/file/IFC_File.h"
#include "step/read/IFC_InstanceTypeCheck.h"
#include "step/schema/IFC_EntityDesc.h"
#include "step/store/IFC_InstanceList.h"
#include "step/store/IFC_InstanceTypeRegistry.h"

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
        dynamicBytes = IFC_ReadByPlan(*plan, *instance, cursor, file);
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
