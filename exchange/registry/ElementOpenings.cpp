// ElementOpenings: the openings that void a building element and what fills an opening.
#include "exchange/registry/ElementOpenings.h"

#include "step/values/IFC_AggrIter.h"

std::vector<IFC_OpeningElement_Hnd> OpeningsOf(const IFC_Obj_Hnd& object) {
    std::vector<IFC_OpeningElement_Hnd> openings;
    if (!object.IsLive() || !object.IsKindOf(IFC_BuildingElement_Hnd::kEntityCode)) {
        return openings;
    }
    const IFC_BuildingElement_Hnd element(object.Instance());
    for (IFC_ISet<IFC_RelVoidsElem_Hnd> voids(element.GetHasOpenings()); voids.HasCurrent();
         voids.Next()) {
        IFC_RelVoidsElem_Hnd relation;
        voids.Current(relation);
        if (!relation.IsLive()) continue;
        const IFC_OpeningElement_Hnd opening = relation.GetRelatedOpeningElement();
        if (opening.IsLive()) openings.push_back(opening);
    }
    return openings;
}

std::vector<IFC_BuildingElement_Hnd> FillingsOf(const IFC_OpeningElement_Hnd& opening) {
    std::vector<IFC_BuildingElement_Hnd> fillings;
    if (!opening.IsLive()) return fillings;
    for (IFC_ISet<IFC_RelFillsElement_Hnd> fills(opening.GetHasFillings()); fills.HasCurrent();
         fills.Next()) {
        IFC_RelFillsElement_Hnd fill;
        fills.Current(fill);
        if (!fill.IsLive()) continue;
        const IFC_BuildingElement_Hnd filling = fill.GetRelatedBuildingElement();
        if (filling.IsLive()) fillings.push_back(filling);
    }
    return fillings;
}
