// UnreferencedInstances: the instances a save leaves in a file that nothing references and
// that have no reason to stand alone.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// Whether an instance of the entity (upper case, as files write it: "IFCWALL") may stand in a
// file with nothing referring to it. Those that carry an identity of their own (a GlobalId:
// objects, relationships, modelling aids, property sets and type definitions, tables, shape
// aspects, object references, the representation context) do; a product's placement and its
// product shape, which exist to be one product's, do not, though they carry a GlobalId. Every
// other entity of the schema is one that an attribute of another may refer to, and is there to be
// referred to. Names the schema does not know (user-defined entities) stand alone.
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
