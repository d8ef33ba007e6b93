// The one engine that reads and writes the partial record of every entity in exchange-file form.
#include "entities/IFC_PartialStep.h"

#include <cstring>
#include <new>
#include <string>
#include <string_view>

#include "entities/IFC_FieldAt.h"
#include "entities/IFC_FieldConstruction.h"
#include "entities/IFC_PartialStepFields.h"
#include "entities/IFC_PartialStepTables.h"
#include "entities/IFC_PartialValueTypes.h"
#include "entities/StepParamText.h"
#include "step/file/IFC_File.h"
#include "step/schema/IFC_EntityDesc.h"
#include "step/store/IFC_InstanceType.h"
#include "step/write/IFC_PlainListWriter.h"

using namespace ifc_fields;

namespace {

// Writes a list of references, reals or integers with the writer of the element kind's own
// value, without a call through the aggregate per element; the text is the aggregate's own.
void WritePlainList(const IFC_AnyAggr& aggregate, IFC_ElementKind kind, IFC_WriteFileBase& writer) {
    if (writer.IsDirectOutput()) {
        switch (kind) {
            case IFC_ElementKind::Reference:
                IFC_WriteReferenceListDirect(writer, aggregate);
                return;
            case IFC_ElementKind::Real:
            case IFC_ElementKind::LengthMeasure:
                IFC_WriteRealListDirect(writer, aggregate);
                return;
            default:
                IFC_WriteIntegerListDirect(writer, aggregate);
                return;
        }
    }
    writer.WriteSeparator();
    if (!aggregate.IsSet()) {
        writer.Put('$');
        return;
    }
    writer.SetParamWritten(false);
    writer.Put('(');
    const IFC_AggrNode* node = aggregate.First();
    switch (kind) {
        case IFC_ElementKind::Reference:
            for (; node != nullptr; node = node->next_) {
                const IFC_Hnd& reference = IFC_RefElements::ValueOf(*node);
                const bool live = reference.IsLive();
                writer.WriteReference(live, live ? reference.Instance()->number_ : 0);
            }
            break;
        case IFC_ElementKind::Real:
        case IFC_ElementKind::LengthMeasure:
            for (; node != nullptr; node = node->next_) {
                const double value = IFC_RealElements::ValueOf(*node).value;
                if (!writer.WriteRealQuick(value)) {
                    IFC_Real::Write(writer, value);
                }
            }
            break;
        default:
            for (; node != nullptr; node = node->next_) {
                IFC_Int::Write(writer, IFC_IntElements::ValueOf(*node).value);
            }
            break;
    }
    writer.SetParamWritten(true);
    writer.Put(')');
}

// Every attribute of every written record comes through here: the writer's inline value
// writers (references, REALs, fixed texts) are taken into it rather than called.
[[gnu::flatten]] void WriteField(const IFC_AttributeDesc& a, const void* field,
                                 IFC_WriteFileBase& writer) {
    switch (a.kind) {
        case IFC_AttrKind::Reference: {
            const IFC_Hnd& reference = IFC_FieldAt<IFC_Hnd>(field);
            const bool live = reference.IsLive();
            writer.WriteReference(live, live ? reference.Instance()->number_ : 0);
            break;
        }
        case IFC_AttrKind::String:
            IFC_FieldAt<IFC_String>(field).WriteStep(writer);
            break;
        case IFC_AttrKind::Select:
            if (IsMeasure(a)) {
                IFC_FieldAt<IFC_MeasureValue>(field).WriteStep(writer);
            } else {
                IFC_FieldAt<IFC_Select>(field).WriteStep(writer);
            }
            break;
        case IFC_AttrKind::Enumeration:
            if (const IFC_EnumTable* table = EnumTable(a)) {
                IFC_WriteEnumValue(writer, LoadWord<std::uint32_t>(field), *table);
            } else {
                writer.WriteSeparator();
                writer.Put('$');
            }
            break;
        case IFC_AttrKind::Integer:
            IFC_Int::Write(writer, LoadWord<std::int32_t>(field));
            break;
        case IFC_AttrKind::Boolean:
            IFC_Bool{LoadWord<std::uint32_t>(field)}.WriteStep(writer);
            break;
        case IFC_AttrKind::Logical:
            IFC_Logical{LoadWord<std::uint32_t>(field)}.WriteStep(writer);
            break;
        case IFC_AttrKind::Real: {
            const double value = LoadWord<double>(field);
            if (!writer.WriteRealQuick(value)) {
                IFC_Real::Write(writer, value);
            }
            break;
        }
        case IFC_AttrKind::Number:
            IFC_FieldAt<IFC_Number>(field).WriteStep(writer);
            break;
        case IFC_AttrKind::Aggregate:
            if (HasPlainElements(a.elementKind)) {
                WritePlainList(IFC_FieldAt<IFC_AnyAggr>(field), a.elementKind, writer);
            } else {
                IFC_FieldAt<IFC_AnyAggr>(field).WriteStep(writer);
            }
            break;
    }
}

// The parameters after the last attribute, kept as they stood (compact separators).
void KeepFurtherParameters(IFC_String& kept, const IFC_Param*& cursor, IFC_File& file) {
    std::string text;
    for (; cursor != nullptr; cursor = cursor->next) {
        if (!text.empty()) {
            text += ',';
        }
        AppendStepParamText(*cursor, text);
        file.NextAttribute();
    }
    kept.AssignText(std::string_view(text));
}

void Link(xIF& file, IFC_Instance& referrer, IFC_Instance* target, const IFC_InversePair& p) {
    if (target != nullptr) {
        file.MoveBackReference(nullptr, target, referrer, p.row, p.owner, p.source);
    }
}

void LinkInverses(const IFC_EntityDesc& desc, std::uint32_t entity, const void* record, xIF& file) {
    IFC_Instance* referrer = file.CurrentInstance();
    if (referrer == nullptr || entity >= kEntityCount) {
        return;
    }
    const auto* bytes = static_cast<const unsigned char*>(record);
    const IFC_InversePair* last = kInversePairs + kInversePairStart[entity + 1];
    for (const IFC_InversePair* pair = kInversePairs + kInversePairStart[entity]; pair != last;
         ++pair) {
        const IFC_AttributeDesc& a = desc.attributes[pair->position];
        const void* field = bytes + a.nativeOffset;
        if (a.kind == IFC_AttrKind::Reference) {
            Link(file, *referrer, IFC_FieldAt<IFC_Hnd>(field).Instance(), *pair);
        } else if (a.kind == IFC_AttrKind::Aggregate &&
                   a.elementKind == IFC_ElementKind::Reference) {
            for (const IFC_AggrNode* node = IFC_FieldAt<IFC_AnyAggr>(field).First(); node != nullptr;
                 node = node->next_) {
                Link(file, *referrer, IFC_RefElements::ValueOf(*node).Instance(), *pair);
            }
        }
    }
}

// Reads the attributes of one partial record (constructing each field first when Construct is
// set); see IFC_ParsePartialStep.
template <bool Construct>
std::uint32_t ParsePartial(const IFC_EntityDesc& desc, std::uint32_t entity, unsigned char* bytes,
                           const IFC_Param*& cursor, const IFC_InstanceType& type, IFC_File& file) {
    std::uint32_t dynamicBytes = 0;
    for (std::uint32_t i = 0; i < desc.attributeCount; ++i) {
        const IFC_AttributeDesc& a = desc.attributes[i];
        if constexpr (Construct) {
            IFC_ConstructFieldAt(a, bytes + a.nativeOffset);
        }
        if (cursor == nullptr) {
            if constexpr (Construct) {
                for (std::uint32_t rest = i + 1; rest < desc.attributeCount; ++rest) {
                    IFC_ConstructFieldAt(desc.attributes[rest],
                                         bytes + desc.attributes[rest].nativeOffset);
                }
            }
            file.ReportMissingAttribute();
            return 0;
        }
        if ((a.flags & kAttrRedeclaredDerived) != 0 && IFC_IsRedeclaredDerived(entity, i, type)) {
            if (cursor->kind != IFC_ParamKind::Omitted) {
                file.ExpectDerivedMarker(cursor);
            }
        } else {
            dynamicBytes += IFC_ParsePartialField(a, bytes + a.nativeOffset, *cursor, file);
        }
        cursor = cursor->next;
        file.NextAttribute();
    }
    if (KeepsFurtherParameters(desc) && cursor != nullptr &&
        (type.leaf_ == static_cast<std::int32_t>(entity) || file.PartialEntity() != nullptr)) {
        auto& kept = IFC_FieldAt<IFC_String>(bytes + desc.extraParamsOffset);
        KeepFurtherParameters(kept, cursor, file);
        dynamicBytes += StringBytes(kept);
    }
    LinkInverses(desc, entity, bytes, file);
    return dynamicBytes;
}

}  // namespace

bool IFC_IsRedeclaredDerived(std::uint32_t entity, std::uint32_t position,
                             const IFC_InstanceType& type) noexcept {
    for (std::uint32_t i = 0; i < kRedeclarationCount; ++i) {
        const IFC_Redeclaration& r = kRedeclarations[i];
        if (r.entity == entity && r.position == position && type.HasEntity(r.redeclaring)) {
            return true;
        }
    }
    return false;
}

std::uint32_t IFC_ParsePartialStep(std::uint32_t entity, void* record, const IFC_Param*& cursor,
                                   const IFC_InstanceType& type, IFC_File& file) {
    const IFC_EntityDesc* desc = entity < kUserDefinedEntity ? IFC_GetEntityDesc(entity) : nullptr;
    if (desc == nullptr || record == nullptr) {
        return 0;
    }
    return ParsePartial<false>(*desc, entity, static_cast<unsigned char*>(record), cursor, type,
                               file);
}

std::uint32_t IFC_ConstructAndParsePartialStep(std::uint32_t entity, void* record,
                                               const IFC_Param*& cursor,
                                               const IFC_InstanceType& type, IFC_File& file) {
    const IFC_EntityDesc* desc = entity < kUserDefinedEntity ? IFC_GetEntityDesc(entity) : nullptr;
    if (desc == nullptr || record == nullptr) {
        return 0;
    }
    auto* bytes = static_cast<unsigned char*>(record);
    if (KeepsFurtherParameters(*desc)) {
        new (bytes + desc->extraParamsOffset) IFC_String();
    }
    return ParsePartial<true>(*desc, entity, bytes, cursor, type, file);
}

void IFC_WritePartialStep(std::uint32_t entity, const void* record, IFC_WriteFileBase& writer,
                          const IFC_InstanceType& type) {
    const IFC_EntityDesc* desc = entity < kUserDefinedEntity ? IFC_GetEntityDesc(entity) : nullptr;
    if (desc == nullptr || record == nullptr) {
        return;
    }
    const auto* bytes = static_cast<const unsigned char*>(record);
    // The text the writer stores may alias any byte, so the descriptor's fields are read once.
    const IFC_AttributeDesc* const attributes = desc->attributes;
    const std::uint32_t attributeCount = desc->attributeCount;
    for (std::uint32_t i = 0; i < attributeCount; ++i) {
        const IFC_AttributeDesc& a = attributes[i];
        if ((a.flags & kAttrRedeclaredDerived) != 0 && IFC_IsRedeclaredDerived(entity, i, type)) {
            writer.WriteSeparator();
            writer.Put('*');
        } else {
            WriteField(a, bytes + a.nativeOffset, writer);
        }
    }
    if (KeepsFurtherParameters(*desc)) {
        const auto& kept = IFC_FieldAt<IFC_String>(bytes + desc->extraParamsOffset);
        if (kept.IsSet() && kept.Length() != 0) {
            writer.WriteSeparator();
            writer.Put(kept.Text());
        }
    }
}

void IFC_LinkInverses(std::uint32_t entity, const void* record, xIF& file) {
    const IFC_EntityDesc* desc = entity < kUserDefinedEntity ? IFC_GetEntityDesc(entity) : nullptr;
    if (desc != nullptr) {
        LinkInverses(*desc, entity, record, file);
    }
}
