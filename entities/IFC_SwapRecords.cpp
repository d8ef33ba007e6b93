// The one engine that writes and reads the swap-file records of instances from the attribute
// descriptions.
#include "entities/IFC_SwapRecords.h"

#include <cstring>
#include <new>

#include "entities/IFC_FieldAt.h"
#include "entities/IFC_PartialEngine.h"
#include "entities/IFC_PartialEngineTables.h"
#include "entities/IFC_PartialValueTypes.h"
#include "entities/IFC_SwapRecordScan.h"
#include "step/file/IFC_UDRecord.h"
#include "step/schema/IFC_EntityDesc.h"
#include "step/store/IFC_Instance.h"
#include "step/values/IFC_SwapIO.h"

namespace {

constexpr std::size_t kNumberTypeOffset = 8;

bool IsMeasure(const IFC_AttributeDesc& a) {
    return a.typeIndex == static_cast<std::int16_t>(IFC_SelectType::MeasureValue);
}

bool KeepsFurtherParameters(const IFC_EntityDesc& desc) {
    return (desc.flags & kEntityOpenEnded) != 0 && desc.extraParamsOffset != kNoExtraParameters;
}

const IFC_EntityDesc* SchemaEntity(std::uint32_t entity) {
    return entity < kUserDefinedEntity ? IFC_GetEntityDesc(entity) : nullptr;
}

std::uint32_t WordAt(const unsigned char* field) {
    std::uint32_t value;
    std::memcpy(&value, field, sizeof value);
    return value;
}

void WriteField(const IFC_AttributeDesc& a, const unsigned char* field, std::FILE* stream) {
    switch (a.kind) {
        case IFC_AttrKind::Reference:
            ifc_swap::WriteInstance(stream, IFC_FieldAt<IFC_Hnd>(field).Instance());
            break;
        case IFC_AttrKind::String:
            IFC_FieldAt<IFC_String>(field).SwapWrite(stream);
            break;
        case IFC_AttrKind::Select:
            if (IsMeasure(a)) {
                IFC_FieldAt<IFC_MeasureValue>(field).SwapWrite(stream);
            } else {
                IFC_FieldAt<IFC_Select>(field).SwapWrite(stream);
            }
            break;
        case IFC_AttrKind::Enumeration:
        case IFC_AttrKind::Integer:
        case IFC_AttrKind::Boolean:
        case IFC_AttrKind::Logical:
            ifc_swap::WriteU32(stream, WordAt(field));
            break;
        case IFC_AttrKind::Real: {
            std::uint64_t bits;
            std::memcpy(&bits, field, sizeof bits);
            ifc_swap::WriteBytes(stream, bits, 8);
            break;
        }
        case IFC_AttrKind::Number: {
            // The filler after the type word is not part of the value and is written as 0.
            std::uint64_t bits;
            std::memcpy(&bits, field, sizeof bits);
            ifc_swap::WriteBytes(stream, bits, 8);
            ifc_swap::WriteU32(stream, WordAt(field + kNumberTypeOffset));
            ifc_swap::WriteU32(stream, 0);
            break;
        }
        case IFC_AttrKind::Aggregate:
            IFC_FieldAt<IFC_AnyAggr>(field).SwapWrite(stream);
            break;
    }
}

void ReadWord(unsigned char* field, std::FILE* stream) {
    std::uint32_t value = 0;
    if (ifc_swap::ReadU32(stream, value)) {
        std::memcpy(field, &value, sizeof value);
    }
}

void ReadField(const IFC_AttributeDesc& a, unsigned char* field, std::FILE* stream) {
    switch (a.kind) {
        case IFC_AttrKind::Reference: {
            IFC_Instance* instance = nullptr;
            if (ifc_swap::ReadInstance(stream, instance)) {
                IFC_FieldAt<IFC_Hnd>(field) = IFC_Hnd(instance);
            }
            break;
        }
        case IFC_AttrKind::String:
            IFC_FieldAt<IFC_String>(field).SwapRead(stream);
            break;
        case IFC_AttrKind::Select:
            if (IsMeasure(a)) {
                IFC_FieldAt<IFC_MeasureValue>(field).SwapRead(stream);
            } else {
                IFC_FieldAt<IFC_Select>(field).SwapRead(stream);
            }
            break;
        case IFC_AttrKind::Enumeration:
        case IFC_AttrKind::Integer:
        case IFC_AttrKind::Boolean:
        case IFC_AttrKind::Logical:
            ReadWord(field, stream);
            break;
        case IFC_AttrKind::Real: {
            std::uint64_t bits = 0;
            if (ifc_swap::ReadBytes(stream, bits, 8)) {
                std::memcpy(field, &bits, sizeof bits);
            }
            break;
        }
        case IFC_AttrKind::Number: {
            std::uint64_t bits = 0;
            std::uint32_t filler = 0;
            if (ifc_swap::ReadBytes(stream, bits, 8)) {
                std::memcpy(field, &bits, sizeof bits);
            }
            ReadWord(field + kNumberTypeOffset, stream);
            ifc_swap::ReadU32(stream, filler);
            break;
        }
        case IFC_AttrKind::Aggregate:
            IFC_FieldAt<IFC_AnyAggr>(field).SwapRead(stream);
            break;
    }
}

// The entities whose records a swap record holds, in record order.
struct RecordEntities {
    std::uint8_t entities[kEntityCount];
    std::uint32_t count = 0;
};

RecordEntities LeafEntities(const IFC_Instance& instance) {
    RecordEntities list;
    const IFC_InstanceType* type = instance.type_;
    if (type == nullptr || type->leaf_ < 0 ||
        type->leaf_ >= static_cast<std::int32_t>(kUserDefinedEntity)) {
        return list;
    }
    const std::uint8_t* chain = kLeafChains[type->leaf_];
    for (std::uint32_t n = 1; n <= chain[0]; ++n) {
        list.entities[list.count++] = chain[n];
    }
    return list;
}

RecordEntities HeldEntities(const IFC_Instance& instance) {
    RecordEntities list;
    if (instance.type_ == nullptr) {
        return list;
    }
    for (std::uint32_t entity = 0; entity < kUserDefinedEntity; ++entity) {
        if (instance.type_->HasEntity(entity)) {
            list.entities[list.count++] = static_cast<std::uint8_t>(entity);
        }
    }
    return list;
}

void WriteRecords(IFC_Instance& instance, const RecordEntities& list, std::FILE* stream) {
    for (std::uint32_t n = 0; n < list.count; ++n) {
        const IFC_EntityDesc* desc = SchemaEntity(list.entities[n]);
        if (desc == nullptr || desc->attributeCount == 0) {
            continue;
        }
        if (const void* record = instance.GetPartial(list.entities[n])) {
            IFC_SwapWritePartial(list.entities[n], record, stream);
        }
    }
}

// Leaves the stream with its end-of-file indicator set: the store counts that as a failed read
// of the record.
void MarkUnreadable(std::FILE* stream) {
    if (std::feof(stream) == 0 && std::ferror(stream) == 0) {
        fseeko(stream, 0, SEEK_END);
        std::fgetc(stream);
    }
}

// Runs `read` over a stream of the bytes that `scan` has taken and checked.
template <class Read>
void ReadFromCopy(const IFC_SwapRecordScan& scan, std::FILE* stream, Read read) {
    if (scan.Size() == 0) {
        return;
    }
    std::FILE* copy = fmemopen(const_cast<unsigned char*>(scan.Data()), scan.Size(), "rb");
    if (copy == nullptr) {
        MarkUnreadable(stream);
        return;
    }
    read(copy);
    std::fclose(copy);
}

void ReadRecords(IFC_Instance& instance, const RecordEntities& list, std::FILE* stream) {
    void* records[kEntityCount] = {};
    for (std::uint32_t n = 0; n < list.count; ++n) {
        records[n] = instance.GetPartial(list.entities[n]);
        IFC_ConstructPartial(list.entities[n], records[n]);
    }
    // The record's bytes are taken and checked first; the values are then read from the copy.
    IFC_SwapRecordScan scan(stream);
    for (std::uint32_t n = 0; n < list.count; ++n) {
        const IFC_EntityDesc* desc = SchemaEntity(list.entities[n]);
        if (desc != nullptr && records[n] != nullptr && !scan.ScanPartial(*desc)) {
            MarkUnreadable(stream);
            return;
        }
    }
    ReadFromCopy(scan, stream, [&](std::FILE* copy) {
        for (std::uint32_t n = 0; n < list.count; ++n) {
            if (records[n] != nullptr) {
                IFC_SwapReadPartial(list.entities[n], records[n], copy);
            }
        }
    });
}

}  // namespace

void IFC_SwapWritePartial(std::uint32_t entity, const void* record, std::FILE* stream) {
    const IFC_EntityDesc* desc = SchemaEntity(entity);
    if (desc == nullptr || record == nullptr) {
        return;
    }
    const auto* bytes = static_cast<const unsigned char*>(record);
    for (std::uint32_t i = 0; i < desc->attributeCount; ++i) {
        const IFC_AttributeDesc& a = desc->attributes[i];
        WriteField(a, bytes + a.nativeOffset, stream);
    }
    if (KeepsFurtherParameters(*desc)) {
        IFC_FieldAt<IFC_String>(bytes + desc->extraParamsOffset).SwapWrite(stream);
    }
}

void IFC_SwapReadPartial(std::uint32_t entity, void* record, std::FILE* stream) {
    const IFC_EntityDesc* desc = SchemaEntity(entity);
    if (desc == nullptr || record == nullptr) {
        return;
    }
    auto* bytes = static_cast<unsigned char*>(record);
    for (std::uint32_t i = 0; i < desc->attributeCount; ++i) {
        const IFC_AttributeDesc& a = desc->attributes[i];
        ReadField(a, bytes + a.nativeOffset, stream);
    }
    if (KeepsFurtherParameters(*desc)) {
        IFC_FieldAt<IFC_String>(bytes + desc->extraParamsOffset).SwapRead(stream);
    }
}

void IFC_SwapWriteLeaf(IFC_Instance& instance, std::FILE* stream) {
    WriteRecords(instance, LeafEntities(instance), stream);
}

void IFC_SwapWriteComplex(IFC_Instance& instance, std::FILE* stream) {
    WriteRecords(instance, HeldEntities(instance), stream);
}

void IFC_SwapReadLeaf(IFC_Instance& instance, std::FILE* stream) {
    ReadRecords(instance, LeafEntities(instance), stream);
}

void IFC_SwapReadComplex(IFC_Instance& instance, std::FILE* stream) {
    ReadRecords(instance, HeldEntities(instance), stream);
}

void IFC_SwapWriteUserDefined(IFC_Instance& instance, std::FILE* stream) {
    if (const void* record = instance.GetPartial(kUserDefinedEntity)) {
        static_cast<const IFC_UserDefined_Partial*>(record)->SwapWrite(stream);
    }
}

void IFC_SwapReadUserDefined(IFC_Instance& instance, std::FILE* stream) {
    void* record = instance.GetPartial(kUserDefinedEntity);
    if (record == nullptr) {
        return;
    }
    IFC_ConstructUserDefinedPartial(record);
    IFC_SwapRecordScan scan(stream);
    if (!scan.ScanUserDefined()) {
        MarkUnreadable(stream);
        return;
    }
    ReadFromCopy(scan, stream, [record](std::FILE* copy) {
        static_cast<IFC_UserDefined_Partial*>(record)->SwapRead(copy);
    });
}
