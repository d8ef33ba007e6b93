// PropertySetWalk: the walk over the simple properties of an IfcPropertySet that the readers of
// property sets share.
#pragma once

#include "entities/IFC151Handles.gen.h"
#include "step/values/IFC_AggrIter.h"

// Calls visit(property) for every IfcSimpleProperty of the set, in order; other members are
// passed over.
template <class Visit>
void ForEachSimpleProperty(const xP& set, Visit&& visit) {
    for (IFC_IList<IFC_Property_Hnd> members(set.GetHasProperties()); members.HasCurrent();
         members.Next()) {
        IFC_Property_Hnd member;
        members.Current(member);
        if (member.IsKindOf(IFC_SimpleProperty_Hnd::kEntityCode)) {
            visit(IFC_SimpleProperty_Hnd(member.Instance()));
        }
    }
}
