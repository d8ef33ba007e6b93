// A file of many buildings under one site, made from a file of one: what a user's campus of
// repeated houses holds.
#pragma once

#include <string>

namespace bench {

// Writes to outPath the exchange file sourcePath with the records after its first site (the
// building with its storeys, elements and relations, all but the containment of the site and of
// the project) repeated copies times: each copy numbers its records anew and gives its GlobalIds
// a prefix of its own, and the site contains every copy's building. Answers false when the
// source has no site or building, or a file cannot be read or written.
bool WriteRepeatedBuildings(const std::string& sourcePath, int copies, const std::string& outPath);

}  // namespace bench
