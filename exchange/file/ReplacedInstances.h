// ReplacedInstances: dropping from a model the records a save replaced and nothing refers to any
// more, with what only they referred to.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "step/values/IFC_Hnd.h"

class IFC_File;

// Whether an instance may stand in a file with nothing referring to it: one that carries an
// identity of its own (a GlobalId) does, except what exists to be referred to: a product's
// placement and product shape, a property set (shared, occurrence or plain) and a property type
// definition an object lists, and a representation context its shapes are drawn in. A
// placeholder, a record of unknown or user-defined entities and one made for a derived value are
// left alone as if they stood alone.
bool StandsAlone(IFC_Instance& instance);

// The records of a model that a save may replace: every live instance that another live
// instance refers to and that may not stand alone. Taken before the export changes the model;
// whatever of them nothing refers to by the time the file is written was replaced. One pass
// over the model.
std::vector<IFC_Instance*> ReferencedDependents(IFC_File& file);

// Marks deleted each of `replaced` that is live, may not stand alone and that no live instance of
// the model refers to, then, in the same way, every instance that only instances so deleted
// referred to. An instance any other live instance refers to, and one that may stand alone, stays,
// and so does a dropped referrer that an instance which stays needs: one that had the referrers an
// inverse attribute's rule requires keeps enough of them (a representation context that another
// kind of record refers to keeps the last shape drawn in it), with what they refer to. A model that
// holds references this cannot follow (user-defined records, parameters kept verbatim that name
// instances) is left as it is. One reference count pass over the model and a worklist, planned
// again while it leaves an instance short; answers how many instances were marked deleted.
std::size_t DropReplacedInstances(IFC_File& file, const std::vector<IFC_Instance*>& replaced);

// The live instances of the model that refer to instance number `number`, a record or a
// placeholder of a number never read, in instance order. One pass over the model.
std::vector<IFC_Instance*> ReferrersOfNumber(IFC_File& file, std::uint32_t number);
// The same for many numbers in one walk over the file: for each of `numbers` that a live record
// refers to, those records in file order.
std::unordered_map<std::uint32_t, std::vector<IFC_Instance*>> ReferrersOfNumbers(
    IFC_File& file, const std::unordered_set<std::uint32_t>& numbers);
// True when the instance refers to instance number `number`, a record or a placeholder.
bool RefersToNumber(IFC_Instance& instance, std::uint32_t number);
