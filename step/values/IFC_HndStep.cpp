// Reading and writing instance references as exchange-file parameters.
#include <typeinfo>

#include "step/read/IFC_ReadFileBase.h"
#include "step/read/IFC_Record.h"
#include "step/values/IFC_Hnd.h"
#include "step/values/IFC_ReferenceResolver.h"
#include "step/write/IFC_WriteFileBase.h"

void IFC_Hnd::WriteStep(IFC_WriteFileBase& writer) const {
    const bool live = IsLive();
    writer.WriteReference(live, live ? instance_->number_ : 0);
}

namespace {

// The resolver behind a reader. The cross-cast walks the type tree and compares type names, and a
// read asks for it at every reference, so each thread keeps its last answer: the same object of
// the same dynamic type always gives the same one.
IFC_ReferenceResolver* ResolverOf(IFC_ReadFileBase& reader) {
    thread_local const IFC_ReadFileBase* lastReader = nullptr;
    thread_local const std::type_info* lastType = nullptr;
    thread_local IFC_ReferenceResolver* lastResolver = nullptr;
    const std::type_info* type = &typeid(reader);
    if (&reader != lastReader || type != lastType) {
        lastResolver = dynamic_cast<IFC_ReferenceResolver*>(&reader);
        lastReader = &reader;
        lastType = type;
    }
    return lastResolver;
}

}  // namespace

void IFC_Hnd::ParseStep(const IFC_Param& param, IFC_ReadFileBase& reader) {
    if (param.kind == IFC_ParamKind::Reference) {
        IFC_ReferenceResolver* resolver = ResolverOf(reader);
        if (resolver != nullptr) {
            instance_ = resolver->GetReferencedInstance(param.value.instanceNumber);
        }
        return;
    }
    if (param.kind != IFC_ParamKind::Unset) {
        reader.ExpectReference(&param);
    }
}
