// ImportUserData: marks an instance that an import walk has handled.
#include "exchange/ImportUserData.h"

#include "exchange/ElementRegistry.h"

void AttachUserData(const IFC_Hnd& object, std::uint32_t kind) {
    UserData* data = new UserData(object, kind, object.GetNumber());
    // Left unattached, the object still belongs to this function.
    if (IFC_UserData::Get(object.Instance()) != data) delete data;
}
