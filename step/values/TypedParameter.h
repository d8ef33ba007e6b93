// Writing typed parameters of select values (internal to values).
#pragma once

#include "step/write/IFC_WriteFileBase.h"

namespace ifc_typed {

// The separator when one is due, the keyword and "(" (" (" spaced). The inner value follows
// without a separator of its own, because the parameter-written flag is cleared.
inline void BeginTypedParameter(IFC_WriteFileBase& writer, const char* keyword) {
    writer.WriteSeparator();
    writer.SetParamWritten(false);
    writer.Put(keyword);
    writer.Put(writer.IsSpaced() ? " (" : "(");
}

// Closes the typed parameter; the next value of the enclosing list gets its separator.
inline void EndTypedParameter(IFC_WriteFileBase& writer) {
    writer.Put(')');
    writer.SetParamWritten(true);
}

}  // namespace ifc_typed
