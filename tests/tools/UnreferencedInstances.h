// UnreferencedInstances: the instances a save leaves in a file astray: nothing refers to them,
// or the structure does not take them in, and they have no reason to stand so.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// Whether an instance of the entity (upper case, as files write it: "IFCWALL") may stand in a
// file with nothing referring to it: the project, a relationship, a design grid (which files
// place as they place products, but which no containment can hold) and a table (which no
// attribute of the schema can name). The levels, axes and intersections of a grid and the aspects
// of a product shape, which name the whole they belong to, count as referred to by it. Every
// other entity, whatever identity it carries (a placement, a product shape, a property set or
// type definition, a representation context, an owner history), exists to be referred to, and so
// does an entity the schema does not know (a user-defined one): a check of saves must not share
// the rule it checks, and is stricter than what a save itself keeps of replaced records.
bool MayStandAlone(std::string_view entity);

// Whether an instance of the entity stands only where the file's structure takes it in: a
// product (spatial elements among them) or a proxy is named by a containment's or an
// aggregation's members, an opening by the relationship that voids its element, a space boundary
// by its space. Anything else referring to it (a placement, a connection, a filling) leaves it
// astray.
bool NeedsStructure(std::string_view entity);

// The instances of the DATA section of writtenText that stand astray (nothing refers to one that
// may not stand alone, or the structure does not take in one that needs it), less those a source
// already held astray: the same instance (its number and entity, as a save into the held file
// keeps them, and what its record holds: its strings however escaped, the attributes a short
// record left out given unset), an element under its number and GlobalId (the host writes back
// where it has it a door or window the source had only filling its opening), or the same record
// text under another number (with blanks and real-number spelling set aside in all). Each as
// "#12=IFCCARTESIANPOINT", in file order. Linear in the size of the texts.
std::vector<std::string> UnreferencedNewInstances(const std::vector<std::string>& sourceTexts,
                                                  const std::string& writtenText);
inline std::vector<std::string> UnreferencedNewInstances(const std::string& sourceText,
                                                         const std::string& writtenText) {
    return UnreferencedNewInstances(std::vector<std::string>{sourceText}, writtenText);
}

// The fault a check reports for the instances UnreferencedNewInstances found in the named
// file, "" when there are none; every such fault begins with kUnreferencedFault.
inline constexpr char kUnreferencedFault[] = "unreferenced new instances in ";
std::string UnreferencedFault(const std::string& fileName, const std::vector<std::string>& found);
