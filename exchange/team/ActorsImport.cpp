// ActorsImport: the project team of a file added to the project data's actors list.
#include <algorithm>
#include <cstddef>
#include <cstring>

#include "exchange/import/SpatialImport.h"
#include "exchange/projectdata/ActorList.h"
#include "exchange/projectdata/CXProjectData.h"
#include "exchange/team/ActorSelectKinds.h"
#include "step/values/IFC_AggrIter.h"

namespace {

// Copies a text read from a file into a record field: cut to the field less its terminator and
// terminated. An unset text leaves the field as it is.
template <std::size_t N>
void CopyText(char (&field)[N], const IFC_String& text) {
    if (!text.IsSet()) return;
    const std::string_view view = text.View();
    const std::size_t length = std::min(view.size(), N - 1);
    std::memcpy(field, view.data(), length);
    field[length] = '\0';
}

template <class T>
T FirstOf(const xL<T>& list) {
    T first;
    list.GetAt(first, 0);
    return first;
}

void ReadAddress(const xL<IFC_Address_Hnd>& addresses, ActorRecord& record) {
    const IFC_Address_Hnd address = FirstOf(addresses);
    if (!address.IsLive()) return;
    CopyText(record.addressLine, FirstOf(address.GetAddressLines()));
    CopyText(record.town, address.GetTown());
    CopyText(record.postalCode, address.GetPostalCode());
    CopyText(record.country, address.GetCountry());
    CopyText(record.telephone, FirstOf(address.GetTelephoneNumbers()));
    CopyText(record.email, FirstOf(address.GetElectronicMailAddresses()));
}

void ReadRole(const xL<IFC_ActorRole_Hnd>& roles, ActorRecord& record) {
    const IFC_ActorRole_Hnd role = FirstOf(roles);
    if (!role.IsLive()) return;
    const std::uint32_t name = role.GetName();
    record.role = name != 0 ? name : kRoleOther;
    CopyText(record.roleDescription, role.GetDescription());
}

// Fills the record from one registered actor; false for an entry that is none of the three.
bool ReadActor(const IFC_ActorSelect& actor, ActorRecord& record) {
    if (IsPersonSelect(actor)) {
        const IFC_Person_Hnd person(actor.Reference().Instance());
        record.kind = kPersonKind;
        CopyText(record.personName, person.GetFamilyName());
        ReadAddress(person.GetAddresses(), record);
        ReadRole(person.GetRoles(), record);
    } else if (IsOrganizationSelect(actor)) {
        const IFC_Organization_Hnd organisation(actor.Reference().Instance());
        record.kind = kOrganisationKind;
        CopyText(record.organisationName, organisation.GetName());
        CopyText(record.organisationDescription, organisation.GetDescription());
        ReadAddress(organisation.GetAdresses(), record);
        ReadRole(organisation.GetRoles(), record);
    } else if (IsPersonAndOrganizationSelect(actor)) {
        const IFC_PersonAndOrganization_Hnd both(actor.Reference().Instance());
        const IFC_Organization_Hnd organisation = both.GetTheOrganization();
        record.kind = kPersonAndOrganisationKind;
        CopyText(record.personName, both.GetThePerson().GetFamilyName());
        CopyText(record.organisationName, organisation.GetName());
        ReadAddress(organisation.GetAdresses(), record);
        ReadRole(both.GetRoles(), record);
    } else {
        return false;
    }
    return true;
}

}  // namespace

void ImportActors(const IFC_ProjectTeamRegistry_Hnd& registry) {
    CXProjectData* data = nullptr;
    for (IFC_IList<IFC_ActorSelect> actors(registry.GetRegisteredActors()); actors.HasCurrent();
         actors.Next()) {
        IFC_ActorSelect actor;
        actors.Current(actor);
        ActorRecord record{};
        if (!ReadActor(actor, record)) continue;
        if (data == nullptr) data = GetProjectData();
        if (data == nullptr) return;
        AddActor(&data->actors, &record);
    }
}
