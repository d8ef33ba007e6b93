// Reading one parameter into one field of a partial record.
#include "entities/IFC_PartialStepFields.h"

#include <string_view>

#include "entities/IFC_FieldAt.h"
#include "step/file/IFC_File.h"

using namespace ifc_fields;

std::uint32_t IFC_ParsePlainList(IFC_AnyAggr& aggregate, IFC_ElementKind kind, const IFC_Param& p,
                                 IFC_File& file) {
    if (p.kind != IFC_ParamKind::List || p.value.first == nullptr) {
        aggregate.ParseStep(p, file);
    } else {
        // A shared body is copied first (copy on write); a fresh aggregate only gets its body.
        const IFC_AggrBody* held = aggregate.SharedBody();
        if (held != nullptr && held->shareCount_ != 0) {
            aggregate.Unshare();
        }
        IFC_AggrBody& body = aggregate.Body();
        const IFC_Param* first = p.value.first;
        switch (kind) {
            case IFC_ElementKind::Reference:
                LinkPlainElements<IFC_ParamKind::Reference>(aggregate, body, first, file,
                                                            RefNodeMaker{file});
                break;
            case IFC_ElementKind::Real:
            case IFC_ElementKind::LengthMeasure:
                LinkPlainElements<IFC_ParamKind::Real>(aggregate, body, first, file,
                                                       RealNodeMaker{});
                break;
            default:
                LinkPlainElements<IFC_ParamKind::Integer>(aggregate, body, first, file,
                                                          IntNodeMaker{});
                break;
        }
    }
    return aggregate.IsSet() ? IFC_AnyAggr::kBodySize + aggregate.Count() * PlainElementBytes(kind)
                             : 0;
}

std::uint32_t IFC_ParsePartialField(const IFC_AttributeDesc& a, void* field, const IFC_Param& p,
                                    IFC_File& file) {
    switch (a.kind) {
        case IFC_AttrKind::Reference:
            if (p.kind == IFC_ParamKind::Reference) {
                IFC_FieldAt<IFC_Hnd>(field) =
                    IFC_Hnd(file.GetReferencedInstance(p.value.instanceNumber));
            } else {
                IFC_FieldAt<IFC_Hnd>(field).ParseStep(p, file);
            }
            return 0;
        case IFC_AttrKind::String: {
            auto& text = IFC_FieldAt<IFC_String>(field);
            if (p.kind != IFC_ParamKind::String) {
                text.ParseStep(p, file);
                return StringBytes(text);
            }
            // The text is measured once, for the copy and for the bytes it accounts for.
            const std::string_view view =
                p.value.text != nullptr ? std::string_view(p.value.text) : std::string_view();
            text.AssignText(view);
            if (p.keptText != 0) {
                text.KeepEncodedText(p.EncodedText());
            }
            return text.IsSet() ? static_cast<std::uint32_t>(view.size()) + 2 : 0;
        }
        case IFC_AttrKind::Select:
            if (IsMeasure(a)) {
                auto& measure = IFC_FieldAt<IFC_MeasureValue>(field);
                measure.ParseStep(p, file);
                return measure.ByteSize();
            } else {
                auto& select = IFC_FieldAt<IFC_Select>(field);
                if (p.kind == IFC_ParamKind::Reference) {
                    select =
                        IFC_Select(IFC_Hnd(file.GetReferencedInstance(p.value.instanceNumber)));
                } else {
                    select.ParseStep(p, file);
                }
                return select.ByteSize();
            }
        case IFC_AttrKind::Enumeration:
            if (const IFC_EnumTable* table = EnumTable(a)) {
                const std::uint32_t ordinal = IFC_ParseEnumValue(p, file, *table);
                if (ordinal != 0) {
                    StoreWord(field, ordinal);
                }
            }
            return 0;
        case IFC_AttrKind::Integer: {
            auto value = LoadWord<std::int32_t>(field);
            IFC_Int::Parse(value, p, file);
            StoreWord(field, value);
            return 0;
        }
        case IFC_AttrKind::Boolean: {
            IFC_Bool value{LoadWord<std::uint32_t>(field)};
            value.ParseStep(p, file);
            StoreWord(field, value.value);
            return 0;
        }
        case IFC_AttrKind::Logical: {
            IFC_Logical value{LoadWord<std::uint32_t>(field)};
            value.ParseStep(p, file);
            StoreWord(field, value.value);
            return 0;
        }
        case IFC_AttrKind::Real:
            if (p.kind == IFC_ParamKind::Real) {
                StoreWord(field, p.value.real);
            } else {
                auto value = LoadWord<double>(field);
                IFC_Real::Parse(value, p, file);
                StoreWord(field, value);
            }
            return 0;
        case IFC_AttrKind::Number:
            IFC_FieldAt<IFC_Number>(field).ParseStep(p, file);
            return 0;
        case IFC_AttrKind::Aggregate: {
            auto& aggregate = IFC_FieldAt<IFC_AnyAggr>(field);
            if (HasPlainElements(a.elementKind)) {
                return IFC_ParsePlainList(aggregate, a.elementKind, p, file);
            }
            aggregate.ParseStep(p, file);
            return aggregate.ByteSize();
        }
    }
    return 0;
}
