// UnreferencedInstances: the instances a save leaves in a file that nothing references and
// that have no reason to stand alone.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// Whether an instance of the entity (upper case, as files write it: "IFCWALL") may stand in a
// file with nothing referring to it: a product (spatial elements among them), a relationship,
// the project, a design grid, which files place as they place products, and an entity that no
// attribute of the schema can refer to (a table). The levels, axes and intersections of a grid
// and the aspects of a product shape, which name the whole they belong to, count as referred to
// by it. Every other entity, whatever identity it carries (a placement, a product shape, a
// property set or type definition, a representation context, a grid axis), exists to be
// referred to. This is stricter than what a save itself keeps of replaced records: a check of
// saves must not share the rule it checks. Names the schema does not know (user-defined
// entities) stand alone: their references cannot be told.
bool MayStandAlone(std::string_view entity);

// The instances of the DATA section of writtenText that no other instance references and that
// may not stand alone, less those a source already held unreferenced: the same instance (its
// number and entity, as a save into the held file keeps them) or the same record text (with
// blanks and real-number spelling set aside). Each as "#12=IFCCARTESIANPOINT", in file order.
// Linear in the size of the texts.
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
