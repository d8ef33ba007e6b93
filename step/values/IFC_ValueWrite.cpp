// Writing references, entity-only selects, enumerations and aggregates as exchange-file parameters.
#include <cinttypes>
#include <cstdio>

#include "step/values/IFC_AggrElements.h"
#include "step/values/IFC_Enum.h"
#include "step/values/IFC_Hnd.h"
#include "step/values/IFC_Select.h"
#include "step/write/IFC_WriteFileBase.h"

void IFC_Hnd::WriteStep(IFC_WriteFileBase& writer) const {
    writer.WriteSeparator();
    if (!IsLive()) {
        writer.Put('$');
        return;
    }
    char text[16];
    std::snprintf(text, sizeof text, "#%" PRIu32, instance_->number_);
    writer.Put(text);
}

void IFC_Select::WriteStep(IFC_WriteFileBase& writer) const {
    const IFC_SelectCell* cell = GetCell();
    if (cell == nullptr) {
        writer.WriteSeparator();
        writer.Put('$');
    } else if (cell->kind_ == 0) {
        IFC_Hnd(cell->instance_).WriteStep(writer);
    }
}

void IFC_WriteEnumValue(IFC_WriteFileBase& writer, std::uint32_t ordinal,
                        const IFC_EnumTable& table) {
    writer.WriteSeparator();
    // An ordinal beyond the table is never produced by the reader; it is written as unset
    // rather than read outside the table.
    if (ordinal == 0 || ordinal > table.count) {
        writer.Put('$');
        return;
    }
    writer.Put('.');
    writer.Put(table.names[ordinal - 1]);
    writer.Put('.');
}

void IFC_AnyAggr::WriteStep(IFC_WriteFileBase& writer) const {
    writer.WriteSeparator();
    if (body_ == nullptr) {
        writer.Put('$');
        return;
    }
    writer.SetParamWritten(false);
    writer.Put('(');
    for (const IFC_AggrNode* node = body_->first_; node != nullptr; node = node->next_) {
        WriteElement(*node, writer);
    }
    writer.SetParamWritten(true);
    writer.Put(')');
}

void IFC_RefElements::WriteElement(const IFC_AggrNode& node, IFC_WriteFileBase& writer) {
    ValueOf(node).WriteStep(writer);
}

void IFC_StringElements::WriteElement(const IFC_AggrNode& node, IFC_WriteFileBase& writer) {
    ValueOf(node).WriteStep(writer);
}

void IFC_SelectElements::WriteElement(const IFC_AggrNode& node, IFC_WriteFileBase& writer) {
    ValueOf(node).WriteStep(writer);
}

void IFC_RealElements::WriteElement(const IFC_AggrNode& node, IFC_WriteFileBase& writer) {
    ValueOf(node).WriteStep(writer);
}

void IFC_IntElements::WriteElement(const IFC_AggrNode& node, IFC_WriteFileBase& writer) {
    ValueOf(node).WriteStep(writer);
}

void IFC_TrimmingElements::WriteElement(const IFC_AggrNode& node, IFC_WriteFileBase& writer) {
    ValueOf(node).WriteStep(writer);
}
