// Reports and group relabelling of the instance-type check.
#include "step/store/IFC_TypeCheckContext.h"

#include "step/file/IFC_Messages.h"
#include "step/file/IFC_Report.h"
#include "step/file/IFC_TextBuffer.h"
#include "step/schema/IFC_EntityDesc.h"
#include "step/store/IFC_InstanceType.h"

IFC_TypeCheckContext& IFC_TypeCheckContext::Current() noexcept {
    static IFC_TypeCheckContext context;
    return context;
}

void IFC_TypeCheckContext::Report(int code, const char* text) const {
    IFC_TextBuffer line;
    if (writingNumber_ != 0) {
        line.AppendFormat("Writing instance #%u: ", writingNumber_);
    } else {
        line.AppendFormat("Reading instance #%u: ", readingNumber_);
    }
    line.Append(text != nullptr ? text : "");
    IFC_Report(code, line.Text(false));
}

void IFC_TypeCheckContext::Relabel(const IFC_InstanceType& /*type*/, std::uint32_t oldMark,
                                   std::uint32_t newMark) const noexcept {
    for (IFC_EntityDesc* const* entry = entities_; entry != nullptr && *entry != nullptr; ++entry) {
        if ((*entry)->scratchMark == oldMark) {
            (*entry)->scratchMark = newMark;
        }
    }
}

bool IFC_TypeCheckContext::EvalAndOr(const IFC_AndOrTerm& term, const IFC_InstanceType& type) {
    const bool left = term.left_ != nullptr && EvalAnd(*term.left_, type);
    const bool right = term.right_ != nullptr && EvalAnd(*term.right_, type);
    return left || right;
}

bool IFC_TypeCheckContext::EvalAnd(const IFC_AndTerm& term, const IFC_InstanceType& type) {
    const bool left = term.left_ != nullptr && EvalFactor(*term.left_, type);
    if (term.right_ == nullptr) {
        return left;
    }
    const bool right = EvalFactor(*term.right_, type);
    if (left != right) {
        IFC_TextBuffer clause;
        AppendAndText(clause, term);
        IFC_TextBuffer text;
        text.AppendFormat(kUnsatisfiedAnd.text, clause.Text(false),
                          current_ != nullptr ? current_->name : "", left ? "second" : "first");
        Report(kUnsatisfiedAnd.code, text.Text(false));
        valid_ = false;
    }
    return left || right;
}

bool IFC_TypeCheckContext::EvalFactor(const IFC_SupertypeFactor& factor,
                                      const IFC_InstanceType& type) {
    switch (factor.kind_) {
        case IFC_SupertypeFactor::FactorKind::Entity: {
            IFC_EntityDesc* entity = factor.entity_;
            if (entity == nullptr || !type.HasEntity(entity->entityIndex)) {
                return false;
            }
            const std::uint32_t group = current_ != nullptr ? current_->scratchMark : 0;
            if (entity->scratchMark == 0) {
                entity->scratchMark = group;
            } else if (entity->scratchMark != group) {
                Relabel(type, entity->scratchMark, group);
            }
            return true;
        }
        case IFC_SupertypeFactor::FactorKind::OneOf: {
            const IFC_AndOrTerm* firstTrue = nullptr;
            for (const IFC_AndOrTerm* const* m = factor.members_; m != nullptr && *m != nullptr;
                 ++m) {
                if (!EvalAndOr(**m, type)) {
                    continue;
                }
                if (firstTrue == nullptr) {
                    firstTrue = *m;
                    continue;
                }
                IFC_TextBuffer earlier;
                AppendAndOrText(earlier, *firstTrue);
                IFC_TextBuffer later;
                AppendAndOrText(later, **m);
                IFC_TextBuffer clause;
                AppendFactorText(clause, factor);
                IFC_TextBuffer text;
                text.AppendFormat(kOneOfClause.text, earlier.Text(false), later.Text(false),
                                  current_ != nullptr ? current_->name : "", clause.Text(false));
                Report(kOneOfClause.code, text.Text(false));
                valid_ = false;
            }
            return firstTrue != nullptr;
        }
        case IFC_SupertypeFactor::FactorKind::Inner:
            return factor.inner_ != nullptr && EvalAndOr(*factor.inner_, type);
    }
    return false;
}

void IFC_TypeCheckContext::AppendAndOrText(IFC_TextBuffer& text, const IFC_AndOrTerm& term) {
    if (term.left_ != nullptr) {
        AppendAndText(text, *term.left_);
    }
    if (term.right_ != nullptr) {
        text.Append(" ANDOR ");
        AppendAndText(text, *term.right_);
    }
}

void IFC_TypeCheckContext::AppendAndText(IFC_TextBuffer& text, const IFC_AndTerm& term) {
    if (term.left_ != nullptr) {
        AppendFactorText(text, *term.left_);
    }
    if (term.right_ != nullptr) {
        text.Append(" AND ");
        AppendFactorText(text, *term.right_);
    }
}

void IFC_TypeCheckContext::AppendFactorText(IFC_TextBuffer& text,
                                            const IFC_SupertypeFactor& factor) {
    switch (factor.kind_) {
        case IFC_SupertypeFactor::FactorKind::Entity:
            text.Append(factor.entity_ != nullptr && factor.entity_->name != nullptr
                            ? factor.entity_->name
                            : "");
            break;
        case IFC_SupertypeFactor::FactorKind::OneOf: {
            text.Append("ONEOF (");
            const char* separator = "";
            for (const IFC_AndOrTerm* const* m = factor.members_; m != nullptr && *m != nullptr;
                 ++m) {
                text.Append(separator);
                AppendAndOrText(text, **m);
                separator = ", ";
            }
            text.Append(")");
            break;
        }
        case IFC_SupertypeFactor::FactorKind::Inner:
            if (factor.inner_ != nullptr) {
                AppendAndOrText(text, *factor.inner_);
            }
            break;
    }
}
