// ActorsExport: the project team of the project data written as the project's
// IfcProjectTeamRegistry.
#include "exchange/team/ActorsExport.h"

#include <string_view>
#include <vector>

#include "entities/IFC151Creators.gen.h"
#include "exchange/file/ReplacedInstances.h"
#include "exchange/projectdata/ActorList.h"
#include "exchange/projectdata/CXProjectData.h"
#include "step/file/IFC_File.h"
#include "step/values/IFC_AggrIter.h"

namespace {

constexpr const char* kDefaultActor = "Building Designer";

// The text, or unset when it is empty.
IFC_String Optional(const char* text) {
    return text[0] != '\0' ? IFC_StringOf(text) : IFC_String();
}

xL<IFC_String> OptionalList(const char* text) {
    xL<IFC_String> list = xL<IFC_String>::Empty();
    if (text[0] != '\0') list.Add(IFC_StringOf(text));
    return list;
}

IFC_Address_Hnd NewRecordAddress(IFC_File& file, const ActorRecord& record) {
    return NewAddress(file, IFC_String(), OptionalList(record.addressLine),
                      IFC_StringOf(record.town[0] != '\0' ? record.town : "Unknown"), IFC_String(),
                      Optional(record.postalCode), Optional(record.country),
                      xL<IFC_String>::Empty(), OptionalList(record.telephone),
                      OptionalList(record.email), IFC_String(), IFC_String(), IFC_String());
}

// The actors of the list the export works on: what the registry listed, what is still to be
// matched, the address and role lists of the record being written.
struct TeamLists {
    xL<IFC_ActorSelect> actors;
    xL<IFC_ActorSelect> unmatched;
    xL<IFC_Address_Hnd> addresses;
    xL<IFC_ActorRole_Hnd> roles;

    void TakeOffUnmatched(const IFC_ActorSelect& actor) {
        xL<IFC_ActorSelect> kept = xL<IFC_ActorSelect>::Empty();
        bool taken = false;
        for (IFC_IList<IFC_ActorSelect> it(unmatched); it.HasCurrent(); it.Next()) {
            IFC_ActorSelect entry;
            it.Current(entry);
            if (!taken && entry.Reference().Instance() == actor.Reference().Instance()) {
                taken = true;
                continue;
            }
            kept.Add(entry);
        }
        unmatched = kept;
    }
    // Makes the record's address and role once per record. A record without a role (0, what an
    // actor without roles reads as) gets an empty role list, which reads back as role 0.
    void MakeAddressAndRole(IFC_File& file, const ActorRecord& record) {
        if (addresses.Count() > 0) return;
        addresses.Add(NewRecordAddress(file, record));
        if (record.role == 0) return;
        roles.Add(NewActorRole(file, record.role, Optional(record.roleDescription)));
    }
};

IFC_Person_Hnd NewRecordPerson(IFC_File& file, const ActorRecord& record, TeamLists& lists) {
    lists.MakeAddressAndRole(file, record);
    return NewPerson(file, IFC_StringOf(record.personName), IFC_String(), IFC_String(),
                     IFC_String(), IFC_String(), lists.addresses, lists.roles);
}

IFC_Organization_Hnd NewRecordOrganisation(IFC_File& file, const ActorRecord& record,
                                           TeamLists& lists) {
    lists.MakeAddressAndRole(file, record);
    return NewOrganization(file, IFC_StringOf(record.organisationName), lists.addresses,
                           lists.roles, Optional(record.organisationDescription));
}

// Registers one record: an actor the list already holds is kept, else the record's instances
// are made. A person and organisation shares one address and one role between its person and
// its organisation.
void ExportActor(IFC_File& file, const ActorRecord& record, TeamLists& lists) {
    lists.addresses = xL<IFC_Address_Hnd>::Empty();
    lists.roles = xL<IFC_ActorRole_Hnd>::Empty();
    const char* name =
        record.kind == kOrganisationKind ? record.organisationName : record.personName;
    IFC_ActorSelect found;
    if (FindTeamActor(lists.actors, name, record.role, record.kind, &found)) {
        lists.TakeOffUnmatched(found);
        return;
    }
    IFC_Hnd made;
    if (record.kind == kPersonKind) {
        made = NewRecordPerson(file, record, lists);
    } else if (record.kind == kOrganisationKind) {
        made = NewRecordOrganisation(file, record, lists);
    } else if (record.kind == kPersonAndOrganisationKind) {
        const IFC_Person_Hnd person = NewRecordPerson(file, record, lists);
        const IFC_Organization_Hnd organisation = NewRecordOrganisation(file, record, lists);
        made = NewPersonAndOrganization(file, person, organisation, lists.roles);
    } else {
        return;
    }
    lists.actors.Add(IFC_ActorSelect(made));
}

// True for a person, an organisation or a person in an organisation: what a team may list. A
// file may list a record of another entity there, which belongs to whatever else refers to it.
bool IsActor(const IFC_Hnd& reference) {
    return reference.IsKindOf(IFC_Person_Hnd::kEntityCode) ||
           reference.IsKindOf(IFC_Organization_Hnd::kEntityCode) ||
           reference.IsKindOf(IFC_PersonAndOrganization_Hnd::kEntityCode);
}

// The list without the unmatched actors; an entry that is no actor leaves it too.
xL<IFC_ActorSelect> KeptActors(const TeamLists& lists) {
    xL<IFC_ActorSelect> kept = xL<IFC_ActorSelect>::Empty();
    TeamLists rest = lists;
    for (IFC_IList<IFC_ActorSelect> it(lists.actors); it.HasCurrent(); it.Next()) {
        IFC_ActorSelect entry;
        it.Current(entry);
        const std::uint32_t before = rest.unmatched.Count();
        rest.TakeOffUnmatched(entry);
        if (rest.unmatched.Count() == before) kept.Add(entry);
    }
    return kept;
}

// The unmatched entries that are actors, whose records may leave the file with the list.
std::vector<IFC_Instance*> UnmatchedActors(const TeamLists& lists) {
    std::vector<IFC_Instance*> actors;
    for (IFC_IList<IFC_ActorSelect> it(lists.unmatched); it.HasCurrent(); it.Next()) {
        IFC_ActorSelect entry;
        it.Current(entry);
        if (IsActor(entry.Reference())) actors.push_back(entry.Reference().Instance());
    }
    return actors;
}

}  // namespace

bool FindTeamActor(const xL<IFC_ActorSelect>& actors, const char* name, std::uint32_t role,
                   std::uint32_t kind, IFC_ActorSelect* actor) {
    (void)role;
    for (IFC_IList<IFC_ActorSelect> it(actors); it.HasCurrent(); it.Next()) {
        IFC_ActorSelect entry;
        it.Current(entry);
        const IFC_Hnd reference = entry.Reference();
        bool match = false;
        if (reference.IsKindOf(IFC_Person_Hnd::kEntityCode)) {
            match = kind == kPersonKind &&
                    IFC_Person_Hnd(reference.Instance()).GetFamilyName().EqualsIgnoringCase(name);
        } else if (reference.IsKindOf(IFC_Organization_Hnd::kEntityCode)) {
            match = kind == kOrganisationKind &&
                    IFC_Organization_Hnd(reference.Instance()).GetName().EqualsIgnoringCase(name);
        } else if (reference.IsKindOf(IFC_PersonAndOrganization_Hnd::kEntityCode)) {
            const IFC_PersonAndOrganization_Hnd both(reference.Instance());
            match = kind == kPersonAndOrganisationKind &&
                    both.GetThePerson().GetFamilyName().EqualsIgnoringCase(name);
        }
        if (match) {
            *actor = entry;
            return true;
        }
    }
    return false;
}

IFC_ProjectTeamRegistry_Hnd ExportActors(IFC_File& file, const IFC_Project_Hnd& project) {
    const IFC_ProjectTeamRegistry_Hnd registry =
        project.IsLive() ? project.GetProjectTeam() : IFC_ProjectTeamRegistry_Hnd();
    // Two lists of their own: appending to one must not change the other.
    TeamLists lists;
    lists.actors = xL<IFC_ActorSelect>::Empty();
    lists.unmatched = xL<IFC_ActorSelect>::Empty();
    if (registry.IsLive()) {
        for (IFC_IList<IFC_ActorSelect> it(registry.GetRegisteredActors()); it.HasCurrent();
             it.Next()) {
            IFC_ActorSelect entry;
            it.Current(entry);
            lists.actors.Add(entry);
            lists.unmatched.Add(entry);
        }
    }
    const Handle team = GetActorsHandle();
    const std::int32_t n = GetActorCount(team);
    if (n == 0) {
        IFC_ActorSelect found;
        if (FindTeamActor(lists.actors, kDefaultActor, kRoleOther, kPersonKind, &found)) {
            lists.TakeOffUnmatched(found);
        } else {
            lists.actors.Add(IFC_ActorSelect(IFC_Hnd(NewPerson(
                file, IFC_StringOf(kDefaultActor), IFC_String(), IFC_String(), IFC_String(),
                IFC_String(), xL<IFC_Address_Hnd>::Empty(), xL<IFC_ActorRole_Hnd>::Empty()))));
        }
    }
    for (std::int32_t i = 1; i <= n; ++i) {
        ActorRecord record{};
        if (GetActor(team, i, &record)) ExportActor(file, record, lists);
    }
    if (!registry.IsLive()) return NewProjectTeamRegistry(file, lists.actors);
    registry.SetRegisteredActors(KeptActors(lists));
    // An actor no longer listed leaves the file, with what only it referred to, unless another
    // record still refers to it: a kept actor, an application's developer, or any other.
    DropReplacedInstances(file, UnmatchedActors(lists));
    return registry;
}
