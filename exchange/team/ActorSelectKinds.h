// ActorSelectKinds: which kind of actor an actor select holds.
#pragma once

#include "step/values/IFC_Select.h"

// True when the select holds an instance reference (kind 0) to a set instance, not marked
// deleted, of IfcOrganization, IfcPerson or IfcPersonAndOrganization respectively.
bool IsOrganizationSelect(const IFC_ActorSelect& actor);
bool IsPersonSelect(const IFC_ActorSelect& actor);
bool IsPersonAndOrganizationSelect(const IFC_ActorSelect& actor);
