// ActorsExport: the project team of the project data written as the project's IfcProjectTeamRegistry.
#pragma once

#include <cstdint>

#include "entities/IFC151Handles.gen.h"

class IFC_File;

// The first actor of the list that has that name and kind: an IfcPerson by FamilyName (kind 1),
// an IfcOrganization by Name (kind 2), an IfcPersonAndOrganization by its person's FamilyName
// (kind 3); names compared without regard to letter case. The role is not compared.
bool FindTeamActor(const xL<IFC_ActorSelect>& actors, const char* name, std::uint32_t role,
                   std::uint32_t kind, IFC_ActorSelect* actor);

// The project-team registry of the file's project (new when the project has none) listing the
// actors of the project data, or the default "Building Designer" when the list is empty.
// Actors the project's registry listed are kept when the list still holds them and otherwise
// left out and deleted, unless a kept actor still refers to them.
IFC_ProjectTeamRegistry_Hnd ExportActors(IFC_File& file, const IFC_Project_Hnd& project);
