// The instance builder: turns one parsed DATA record into an instance of the exchange file's store.
#include <utility>
#include <vector>

#include "step/file/IFC_File.h"
#include "step/file/IFC_PartialStepOps.h"
#include "step/file/IFC_Report.h"
#include "step/file/IFC_UDRecord.h"
#include "step/read/IFC_InstanceTypeCheck.h"
#include "step/read/IFC_Record.h"
#include "step/schema/IFC_KeywordTable.h"
#include "step/schema/IFC_SchemaTables.h"
#include "step/store/IFC_InstanceTypeRegistry.h"

namespace {

// The entity set of the complex record being built; its table lives as long as the program.
IFC_InstanceType& ScratchType() {
    static IFC_InstanceType scratch;
    return scratch;
}

}  // namespace

const IFC_EntityDesc* IFC_File::FindEntityDesc(const char* keyword, std::uint32_t number) const {
    if (const IFC_EntityDesc* desc = IFC_GetKeywordTable().Find(keyword)) {
        return desc;
    }
    IFC_ReportFormat(kNoDeclaration.code, kNoDeclaration.text, number,
                     keyword != nullptr ? keyword : "");
    return nullptr;
}

void IFC_File::FinishInstance(IFC_Instance& instance, std::uint32_t dynamicBytes) {
    instance.SetFootprint(instance.type_->dataSize_ + dynamicBytes);
    AppendInstance(instance);
}

bool IFC_File::BuildInstance(const IFC_Record& record) {
    if (record.first == nullptr) {
        return false;
    }
    if (record.complex != 0) {
        return BuildComplex(record);
    }
    if (record.first->userDefined != 0) {
        BuildUserDefined(record);
        return true;
    }
    return BuildSimple(record);
}

bool IFC_File::BuildSimple(const IFC_Record& record) {
    const std::uint32_t number = record.instanceNumber;
    // The keyword's length, measured by the parser, spares a strlen in the common case; a miss
    // is reported as FindEntityDesc reports it.
    const IFC_SimpleRecord& simple = *record.first;
    const IFC_EntityDesc* entity =
        simple.keywordLength != 0 && simple.keyword != nullptr
            ? IFC_GetKeywordTable().Find(simple.keyword, simple.keywordLength)
            : nullptr;
    if (entity == nullptr) {
        entity = FindEntityDesc(simple.keyword, number);
        if (entity == nullptr) {
            return false;
        }
    }
    SetInstanceNumber(number);
    SetAttributeIndex(1);
    SetPartialEntity(nullptr);
    const IFC_Factory* factories = IFC_GetSchemaTables().factories;
    if (factories == nullptr || factories[entity->entityIndex] == nullptr) {
        return false;
    }
    factories[entity->entityIndex](*this, number, record.first->parameters);
    return true;
}

bool IFC_File::BuildComplex(const IFC_Record& record) {
    const std::uint32_t number = record.instanceNumber;
    std::uint32_t userDefined = 0;
    std::uint32_t schemaDefined = 0;
    for (const IFC_SimpleRecord* s = record.first; s != nullptr; s = s->next) {
        ++(s->userDefined != 0 ? userDefined : schemaDefined);
    }
    if (schemaDefined == 0) {
        if (userDefined == 0) {
            return false;
        }
        BuildUserDefinedList(record);
        return true;
    }
    if (userDefined != 0) {
        IFC_ReportFormat(kMixedUserDefinedEntities.code, kMixedUserDefinedEntities.text, number);
    }
    SeenTable seen{};
    const IFC_InstanceType* type = ComplexType(record, seen);
    if (type == nullptr) {
        return false;
    }
    if (type->partialCount_ == 1) {
        IFC_ReportFormat(kNeedsInternalMappingSingleEntity.code,
                         kNeedsInternalMappingSingleEntity.text, number);
    } else if (type->leaf_ >= 0 && ConformanceCode() == kConformanceClass1) {
        IFC_ReportFormat(kNeedsInternalMappingOneLeaf.code, kNeedsInternalMappingOneLeaf.text,
                         number);
    }
    IFC_Instance* instance = CreateInstance(type, number);
    FinishInstance(*instance, ParseComplexPartials(*instance, seen));
    return true;
}

const IFC_InstanceType* IFC_File::ComplexType(const IFC_Record& record, SeenTable& seen) {
    const std::uint32_t number = record.instanceNumber;
    IFC_InstanceType& scratch = ScratchType();
    scratch.Init();
    for (const IFC_SimpleRecord* s = record.first; s != nullptr; s = s->next) {
        if (s->userDefined != 0) {
            continue;
        }
        const IFC_EntityDesc* entity = FindEntityDesc(s->keyword, number);
        if (entity == nullptr) {
            continue;
        }
        if (seen[entity->entityIndex] != nullptr) {
            IFC_ReportFormat(kRepeatedEntityInInstance.code, kRepeatedEntityInInstance.text, number,
                             entity->name);
            continue;
        }
        seen[entity->entityIndex] = s;
        scratch.AddPartial(entity->entityIndex);
    }
    // An entity set met before is used again without a second check.
    if (const IFC_InstanceType* known = IFC_InstanceTypeRegistry::Find(scratch)) {
        return known;
    }
    if (!IFC_ValidateInstanceType(scratch, IFC_EntityOrder(), number)) {
        return nullptr;
    }
    return IFC_InstanceTypeRegistry::RegisterCopy(scratch);
}

std::uint32_t IFC_File::ParseComplexPartials(IFC_Instance& instance, const SeenTable& seen) {
    instance.InitAllPartials();
    const IFC_ParsePartialOp parse = IFC_GetPartialStepOps().parsePartial;
    std::uint32_t dynamicBytes = 0;
    // Entity-index order, not record order.
    for (std::uint32_t entity = 0; entity < kUserDefinedEntity; ++entity) {
        const IFC_SimpleRecord* s = seen[entity];
        if (s == nullptr) {
            continue;
        }
        const IFC_Param* cursor = s->parameters;
        SetInstanceNumber(instance.number_);
        SetAttributeIndex(1);
        SetPartialEntity(s->keyword);
        if (parse != nullptr) {
            dynamicBytes +=
                parse(entity, instance.GetPartial(entity), cursor, *instance.type_, *this);
        }
        if (cursor != nullptr) {
            ExpectEndOfPartial(cursor);
        }
    }
    SetPartialEntity(nullptr);
    return dynamicBytes;
}

IFC_Instance* IFC_File::NewUserDefinedInstance(std::uint32_t number) {
    return CreateInstance(IFC_InstanceTypeRegistry::ForLeaf(kUserDefinedEntity), number);
}

void IFC_File::ParseUserDefinedRecord(IFC_UDRecord& record, const IFC_SimpleRecord& simple) {
    std::vector<IFC_UDParam> parameters;
    for (const IFC_Param* p = simple.parameters; p != nullptr; p = p->next) {
        parameters.emplace_back();
        parameters.back().ParseStep(*p, *this);
        NextAttribute();
    }
    record.Set(simple.keyword, std::move(parameters));
}

void IFC_File::BuildUserDefined(const IFC_Record& record) {
    IFC_UDRecord local;
    SetInstanceNumber(record.instanceNumber);
    SetAttributeIndex(1);
    SetPartialEntity(nullptr);
    IFC_Instance* instance = NewUserDefinedInstance(record.instanceNumber);
    ParseUserDefinedRecord(local, *record.first);
    void* partial = instance->GetPartial(kUserDefinedEntity);
    IFC_ConstructUserDefinedPartial(partial, local);
    FinishInstance(*instance, static_cast<IFC_UserDefined_Partial*>(partial)->ByteSize());
}

void IFC_File::BuildUserDefinedList(const IFC_Record& record) {
    std::vector<IFC_UDRecord> records;
    for (const IFC_SimpleRecord* s = record.first; s != nullptr; s = s->next) {
        SetInstanceNumber(record.instanceNumber);
        SetAttributeIndex(1);
        SetPartialEntity(s->keyword);
        records.emplace_back();
        ParseUserDefinedRecord(records.back(), *s);
    }
    SetPartialEntity(nullptr);
    IFC_Instance* instance = NewUserDefinedInstance(record.instanceNumber);
    void* partial = instance->GetPartial(kUserDefinedEntity);
    IFC_ConstructUserDefinedPartial(partial, std::move(records));
    FinishInstance(*instance, static_cast<IFC_UserDefined_Partial*>(partial)->ByteSize());
}
