// The check of an instance type's entity set against the schema's supertype rules.
#include "step/read/IFC_InstanceTypeCheck.h"

#include "step/file/IFC_Report.h"
#include "step/file/IFC_TextBuffer.h"
#include "step/schema/IFC_EntityDesc.h"
#include "step/store/IFC_InstanceType.h"
#include "step/store/IFC_SupertypeExpr.h"
#include "step/store/IFC_TypeCheckContext.h"

namespace {

bool IsPresent(const IFC_InstanceType& type, const IFC_EntityDesc* entity) {
    return entity != nullptr && type.HasEntity(entity->entityIndex);
}

// Puts `other` into the group of `entity`: it takes the mark when it has none, and a different
// group is merged into the entity's.
void Join(IFC_TypeCheckContext& context, const IFC_InstanceType& type, IFC_EntityDesc* entity,
          IFC_EntityDesc* other) {
    if (other->scratchMark == 0) {
        other->scratchMark = entity->scratchMark;
    } else if (other->scratchMark != entity->scratchMark) {
        context.Relabel(type, other->scratchMark, entity->scratchMark);
    }
}

void ReportNames(IFC_TypeCheckContext& context, const IFC_MessageDef& message, const char* first,
                 const char* second = nullptr, const char* third = nullptr) {
    IFC_TextBuffer text;
    text.AppendFormat(message.text, first, second, third);
    context.Report(message.code, text.Text(true));
}

void CheckEntity(IFC_TypeCheckContext& context, const IFC_InstanceType& type,
                 IFC_EntityDesc* entity) {
    context.current_ = entity;
    if (entity->scratchMark == 0) {
        entity->scratchMark = ++context.groupCounter_;
    }
    for (IFC_EntityDesc* const* s = entity->supertypes; s != nullptr && *s != nullptr; ++s) {
        if (IsPresent(type, *s)) {
            Join(context, type, entity, *s);
        } else {
            context.valid_ = false;
            IFC_TextBuffer text;
            text.AppendFormat(kMissingSupertype.text, entity->name, (*s)->name);
            context.Report(kMissingSupertype.code, text.Text(true));
        }
    }
    if (entity->oneofSubtypes != nullptr) {
        const IFC_EntityDesc* firstPresent = nullptr;
        for (IFC_EntityDesc* const* s = entity->oneofSubtypes; *s != nullptr; ++s) {
            if (!IsPresent(type, *s)) {
                continue;
            }
            Join(context, type, entity, *s);
            if (firstPresent == nullptr) {
                firstPresent = *s;
            } else {
                context.valid_ = false;
                ReportNames(context, kOneOfSubtypes, firstPresent->name, (*s)->name, entity->name);
            }
        }
    } else if (entity->otherSubtypes != nullptr) {
        for (IFC_EntityDesc* const* s = entity->otherSubtypes; *s != nullptr; ++s) {
            if (IsPresent(type, *s)) {
                Join(context, type, entity, *s);
            }
        }
    } else if (entity->supertypeExpression != nullptr) {
        context.EvalAndOr(*static_cast<const IFC_AndOrTerm*>(entity->supertypeExpression), type);
    }
    if ((entity->flags & kEntityAbstract) != 0) {
        bool anyPresent = false;
        for (IFC_EntityDesc* const* s = entity->requiredSubtypes; s != nullptr && *s != nullptr;
             ++s) {
            anyPresent = anyPresent || IsPresent(type, *s);
        }
        if (!anyPresent) {
            context.valid_ = false;
            IFC_TextBuffer text;
            text.AppendFormat(kAbstractAlone.text, entity->name);
            context.Report(kAbstractAlone.code, text.Text(true));
        }
    }
}

}  // namespace

bool IFC_ValidateInstanceType(IFC_InstanceType& type, IFC_EntityDesc* const* order,
                              std::uint32_t instanceNumber) {
    IFC_TypeCheckContext& context = IFC_TypeCheckContext::Current();
    context.valid_ = true;
    context.entities_ = order;
    context.current_ = nullptr;
    context.groupCounter_ = 0;
    context.readingNumber_ = instanceNumber;
    context.writingNumber_ = 0;
    for (IFC_EntityDesc* const* e = order; e != nullptr && *e != nullptr; ++e) {
        (*e)->scratchMark = 0;
    }
    for (IFC_EntityDesc* const* e = order; e != nullptr && *e != nullptr; ++e) {
        if (IsPresent(type, *e)) {
            CheckEntity(context, type, *e);
        }
    }
    if (context.valid_ && context.groupCounter_ > 1) {
        const IFC_EntityDesc* reference = nullptr;
        for (IFC_EntityDesc* const* e = order; e != nullptr && *e != nullptr; ++e) {
            if ((*e)->scratchMark == 0) {
                continue;
            }
            if (reference == nullptr) {
                reference = *e;
            } else if ((*e)->scratchMark != reference->scratchMark) {
                context.valid_ = false;
                ReportNames(context, kUnrelatedEntities, reference->name, (*e)->name);
                break;
            }
        }
    }
    context.current_ = nullptr;
    // The marks belong to this check alone: none stays set once it has answered.
    for (IFC_EntityDesc* const* e = order; e != nullptr && *e != nullptr; ++e) {
        (*e)->scratchMark = 0;
    }
    if (!context.valid_) {
        type.leaf_ = IFC_InstanceType::kLeafNone;
        return false;
    }
    if (type.leaf_ == IFC_InstanceType::kLeafUndetermined) {
        type.FindLeaf(order);
    }
    return true;
}
