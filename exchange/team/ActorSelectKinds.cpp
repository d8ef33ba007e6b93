// ActorSelectKinds: which kind of actor an actor select holds.
#include "exchange/team/ActorSelectKinds.h"

#include <cstdint>

#include "entities/IFC151Handles.gen.h"

namespace {

bool HoldsLive(const IFC_ActorSelect& actor, std::uint32_t entity) {
    return actor.IsSet() && actor.Kind() == 0 && actor.Reference().IsKindOf(entity);
}

}  // namespace

bool IsOrganizationSelect(const IFC_ActorSelect& actor) {
    return HoldsLive(actor, IFC_Organization_Hnd::kEntityCode);
}

bool IsPersonSelect(const IFC_ActorSelect& actor) {
    return HoldsLive(actor, IFC_Person_Hnd::kEntityCode);
}

bool IsPersonAndOrganizationSelect(const IFC_ActorSelect& actor) {
    return HoldsLive(actor, IFC_PersonAndOrganization_Hnd::kEntityCode);
}
