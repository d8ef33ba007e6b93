// ContainmentWalk: the walk over what a spatial object contains, relation by relation.
#pragma once

#include "entities/IFC151Handles.gen.h"
#include "step/values/IFC_AggrIter.h"

// Calls visit(relation, object) for each object of the RelatedObjects of each IfcRelContains
// whose RelatingObject is the container, relations in bag order, objects in list order. A null
// or deleted container contains nothing.
template <class Visit>
void ForEachContainedObject(const IFC_Obj_Hnd& container, Visit&& visit) {
    for (IFC_ISet<IFC_RelContains_Hnd> rels(container.GetContains()); rels.HasCurrent();
         rels.Next()) {
        IFC_RelContains_Hnd rel;
        rels.Current(rel);
        for (IFC_IList<IFC_Obj_Hnd> walk(rel.GetRelatedObjects()); walk.HasCurrent();
             walk.Next()) {
            IFC_Obj_Hnd object;
            walk.Current(object);
            visit(rel, object);
        }
    }
}
