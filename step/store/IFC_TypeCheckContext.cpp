// Reports and group relabelling of the instance-type check.
#include "step/store/IFC_TypeCheckContext.h"

#include "step/file/IFC_Report.h"
#include "step/file/IFC_TextBuffer.h"
#include "step/schema/IFC_EntityDesc.h"

IFC_TypeCheckContext& IFC_TypeCheckContext::Current() noexcept
{
    static IFC_TypeCheckContext context;
    return context;
}

void IFC_TypeCheckContext::Report(int code, const char* text) const
{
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
                                   std::uint32_t newMark) const noexcept
{
    for (IFC_EntityDesc* const* entry = entities_; entry != nullptr && *entry != nullptr;
         ++entry) {
        if ((*entry)->scratchMark == oldMark) {
            (*entry)->scratchMark = newMark;
        }
    }
}
