// ShapeItems: the walk over the items of a product shape's representations.
#pragma once

#include "entities/IFC151Handles.gen.h"
#include "exchange/shapes/ShapeReuse.h"
#include "step/values/IFC_AggrIter.h"

// What the walk does after an item.
enum class ItemWalk { kNextItem, kNextRepresentation, kStop };

// Which items the walk hands to the visit: the live ones, or all of them, deleted items and
// references to instances the file lacks included, for a visit that refuses such a shape.
enum class ItemsWalked { kLive, kAll };

// Calls visit (representation, item, single) for every live item (every item, with kAll) of
// every live representation of the shape, in order; single tells whether the shape holds
// exactly one representation. False when a visit stopped the walk.
template <class Visit>
bool WalkShapeItems(const IFC_ProductShape_Hnd& shape, Visit visit,
                    ItemsWalked walked = ItemsWalked::kLive) {
    IFC_String projectId;
    IFC_Bag<IFC_ShapeRep_Hnd> representations;
    IFC_String descriptor;
    ReadProductShape(shape, &projectId, &representations, &descriptor);
    const bool single = representations.Count() == 1;
    for (IFC_IBag<IFC_ShapeRep_Hnd> it(representations); it.HasCurrent(); it.Next()) {
        IFC_ShapeRep_Hnd representation;
        it.Current(representation);
        if (!representation.IsLive()) continue;
        for (IFC_IBag<IFC_GeometricRepItem_Hnd> items(representation.GetItems());
             items.HasCurrent(); items.Next()) {
            IFC_GeometricRepItem_Hnd item;
            items.Current(item);
            if (walked == ItemsWalked::kLive && !item.IsLive()) continue;
            const ItemWalk next = visit(representation, item, single);
            if (next == ItemWalk::kStop) return false;
            if (next == ItemWalk::kNextRepresentation) break;
        }
    }
    return true;
}

// Whether the representation's first item, the one an extrusion model reads, is an extruded
// solid.
inline bool HoldsExtrudedSolid(const IFC_ShapeRep_Hnd& representation) {
    IFC_IBag<IFC_GeometricRepItem_Hnd> items(representation.GetItems());
    if (!items.HasCurrent()) return false;
    IFC_GeometricRepItem_Hnd item;
    items.Current(item);
    return item.IsLive() && item.IsKindOf(kIfcAttDrivenExtrudedSolid);
}
