// UnreferencedInstances: one pass over the DATA section gathers every instance, every reference
// and what the structure takes in; the instances that stand astray are then weighed against the
// sources'.
#include "tests/tools/UnreferencedInstances.h"

#include <cctype>
#include <cstdio>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "schema/IFC151Schema.h"
#include "step/schema/IFC_EntityDesc.h"
#include "step/schema/IFC_EntityLineage.h"
#include "step/schema/IFC_SchemaTables.h"
#include "tests/tools/SavedFileText.h"

namespace {

// The entities whose instances stand in a file with nothing referring to them: the project,
// which roots the file's structure; the relationships, each of which names what it relates; a
// design grid, which a file places as it places a product but which no containment can hold;
// and a table, which no attribute of the schema can name.
bool IsStandAloneEntity(const IFC_EntityDesc& entity) {
    return IFC_IsOrDescendsFrom(entity, "IFCPROJECT") ||
           IFC_IsOrDescendsFrom(entity, "IFCRELATIONSHIP") ||
           IFC_IsOrDescendsFrom(entity, "IFCDESIGNGRID") ||
           IFC_IsOrDescendsFrom(entity, "IFCTABLE");
}

// The placed objects, products (spatial elements among them) and proxies: each stands in the
// file's structure, whatever else refers to it.
bool IsPlacedObject(const IFC_EntityDesc& entity) {
    return IFC_IsOrDescendsFrom(entity, "IFCPRODUCT") || IFC_IsOrDescendsFrom(entity, "IFCPROXY");
}

// The attributes by which the file's structure takes a placed object in: the members of a
// containment and of an aggregation, the opening that voids an element (an opening is a part of
// the element it cuts) and the boundaries of a space (a boundary is a part of its space).
struct StructureAttribute {
    const char* entity;
    const char* attribute;
};
constexpr StructureAttribute kStructureAttributes[] = {
    {"IFCRELCONTAINS", "RelatedObjects"},
    {"IFCRELASSEMBLESELEMENTS", "RelatedElements"},
    {"IFCRELASSEMBLESSPACES", "RelatedSpaces"},
    {"IFCRELVOIDSELEMENT", "RelatedOpeningElement"},
    {"IFCSPACE", "BoundedBy"},
};

// The position of an attribute among all of an entity's attributes, its supertypes' first
// (the schema has single inheritance), or -1 when the entity has none of that name.
int AttributePosition(const IFC_EntityDesc& entity, std::string_view attribute) {
    int before = 0;
    if (entity.supertypes != nullptr && entity.supertypes[0] != nullptr) {
        const int inherited = AttributePosition(*entity.supertypes[0], attribute);
        if (inherited >= 0) return inherited;
        for (const IFC_EntityDesc* super = entity.supertypes[0]; super != nullptr;
             super = super->supertypes != nullptr ? super->supertypes[0] : nullptr) {
            before += static_cast<int>(super->attributeCount);
        }
    }
    for (std::uint32_t a = 0; a < entity.attributeCount; ++a) {
        if (attribute == entity.attributes[a].name) return before + static_cast<int>(a);
    }
    return -1;
}

// What the rule asks of an entity's instances that nothing refers to.
enum class StandingKind : std::uint8_t {
    Alone,      // may stand alone
    Placed,     // stands where the structure takes it in, and nowhere else
    ReferredTo  // exists to be referred to: every other entity, and names the schema lacks
};

struct EntityRule {
    StandingKind standing = StandingKind::ReferredTo;
    int structurePosition = -1;  // the attribute that takes placed objects in, or -1
    bool element = false;        // a door, a window, a wall: what the host imports and writes
};

// Entity name to its rule, for every entity of the schema.
const std::unordered_map<std::string, EntityRule>& RuleByEntity() {
    static const std::unordered_map<std::string, EntityRule> table = [] {
        IFC_InstallIfc151Schema();
        std::unordered_map<std::string, EntityRule> byName;
        for (IFC_EntityDesc* const* entity = IFC_EntityOrder(); *entity; ++entity) {
            const IFC_EntityDesc& desc = **entity;
            if (*desc.name == '\0') continue;
            EntityRule rule;
            if (IsStandAloneEntity(desc)) rule.standing = StandingKind::Alone;
            if (IsPlacedObject(desc)) rule.standing = StandingKind::Placed;
            rule.element = IFC_IsOrDescendsFrom(desc, "IFCELEMENT");
            for (const StructureAttribute& taken : kStructureAttributes) {
                if (desc.name == std::string_view(taken.entity)) {
                    rule.structurePosition = AttributePosition(desc, taken.attribute);
                }
            }
            byName.emplace(desc.name, rule);
        }
        return byName;
    }();
    return table;
}

EntityRule RuleOf(std::string_view entity) {
    const auto& table = RuleByEntity();
    const auto known = table.find(std::string(entity));
    return known == table.end() ? EntityRule{} : known->second;
}

// The parts of a design grid and of a product shape, which nothing refers to: each names the
// whole it belongs to (a level its grid, an axis or intersection its level or axes, a placement
// constraint the intersection it constrains to, a shape aspect its product shape) and stands
// with it.
bool IsPartOfAWhole(std::string_view entity) {
    return entity == "IFCGRIDLEVEL" || entity == "IFCGRIDAXIS" || entity == "IFCGRIDINTERSECTION" ||
           entity == "IFCCONSTRAINTRELINTERSECTION" || entity == "IFCSHAPEASPECT";
}

struct Instance {
    long id;
    std::string_view entity;
    std::string_view record;  // from the entity name to the closing ";", left out
};

struct DataGraph {
    std::vector<Instance> instances;
    std::unordered_set<long> referenced;
    std::unordered_set<long> inStructure;  // the instances the structure takes in
};

bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// Where the records begin: after the line "DATA;", or at the start of a text that has none.
std::size_t DataStart(std::string_view text) {
    for (std::size_t at = text.find("DATA;"); at != std::string_view::npos;
         at = text.find("DATA;", at + 1)) {
        if (at == 0 || text[at - 1] == '\n') return at + 5;
    }
    return 0;
}

// The instances of the DATA section, the numbers any of them refers to (an instance's reference
// to itself left out) and those the structure takes in. A record that does not begin "#number="
// is passed over.
DataGraph ReadDataGraph(std::string_view text) {
    DataGraph graph;
    const std::size_t n = text.size();
    std::size_t i = DataStart(text);
    const auto skipBlanks = [&] {
        while (i < n) {
            if (std::isspace(static_cast<unsigned char>(text[i]))) {
                ++i;
            } else if (text.compare(i, 2, "/*") == 0) {
                const std::size_t end = text.find("*/", i + 2);
                i = end == std::string_view::npos ? n : end + 2;
            } else {
                break;
            }
        }
    };
    const auto readNumber = [&](std::size_t& at) {
        long value = 0;
        while (at < n && IsDigit(text[at])) value = value * 10 + (text[at++] - '0');
        return value;
    };
    while (true) {
        skipBlanks();
        if (i >= n || text.compare(i, 6, "ENDSEC") == 0) break;
        long id = -1;
        if (text[i] == '#' && i + 1 < n && IsDigit(text[i + 1])) {
            std::size_t at = i + 1;
            const long number = readNumber(at);
            while (at < n && (text[at] == ' ' || text[at] == '\t')) ++at;
            if (at < n && text[at] == '=') {
                id = number;
                i = at + 1;
                skipBlanks();
            }
        }
        const std::size_t start = i;
        std::size_t at = i;
        if (at < n && text[at] == '!') ++at;
        while (at < n && (std::isalnum(static_cast<unsigned char>(text[at])) || text[at] == '_'))
            ++at;
        const std::string_view entity = text.substr(start, at - start);
        const int structurePosition = RuleOf(entity).structurePosition;
        bool namesWhole = false;
        int depth = 0;
        int position = 0;  // of the attribute being read, counted at the outermost level
        while (at < n && text[at] != ';') {
            const char c = text[at];
            if (c == '(' || c == ')') {
                depth += c == '(' ? 1 : -1;
                ++at;
            } else if (c == ',') {
                if (depth == 1) ++position;
                ++at;
            } else if (c == '\'' || c == '"') {
                // A string ('' stands for one quote) or a binary.
                for (++at; at < n; ++at) {
                    if (text[at] != c) continue;
                    if (c == '\'' && at + 1 < n && text[at + 1] == '\'') {
                        ++at;
                        continue;
                    }
                    break;
                }
                ++at;
            } else if (c == '#' && at + 1 < n && IsDigit(text[at + 1])) {
                ++at;
                const long target = readNumber(at);
                if (target != id) graph.referenced.insert(target);
                if (target != id && position == structurePosition) {
                    graph.inStructure.insert(target);
                }
                namesWhole = namesWhole || target != id;
            } else {
                ++at;
            }
        }
        if (id >= 0) {
            graph.instances.push_back({id, entity, text.substr(start, at - start)});
            if (namesWhole && IsPartOfAWhole(entity)) graph.referenced.insert(id);
        }
        i = at + 1;
    }
    return graph;
}

// "#12=IFCCARTESIANPOINT": the instance's number and entity, by which a save into the held file
// keeps an instance.
std::string InstanceKey(const Instance& instance) {
    return "#" + std::to_string(instance.id) + "=" + std::string(instance.entity);
}

// Whether the instance stands as its rule asks: referred to, taken in by the structure or alone.
bool StandsAsItMay(const DataGraph& graph, const Instance& instance) {
    switch (RuleOf(instance.entity).standing) {
        case StandingKind::Alone:
            return true;
        case StandingKind::Placed:
            return graph.inStructure.contains(instance.id);
        case StandingKind::ReferredTo:
            return graph.referenced.contains(instance.id);
    }
    return false;
}

// Calls visit for each instance of the text that does not stand as its rule asks.
template <typename Visit>
void ForEachUnreferenced(std::string_view text, Visit visit) {
    const DataGraph graph = ReadDataGraph(text);
    for (const Instance& instance : graph.instances) {
        if (!StandsAsItMay(graph, instance)) visit(instance);
    }
}

// Each string of a canonical record with its escapes read: a doubled quote or backslash, an
// upper-half letter (\S\ and a character), one byte (\X\ and two hex digits) and runs of two or
// four bytes a letter (\X2\ or \X4\ up to \X0\) all become the letters they stand for; a quote,
// a backslash and each letter past ASCII as "\U", its hex number and ";". Two spellings of one
// string read the same; what is not an escape is kept as it stands.
std::string WithStringsRead(const std::string& record) {
    std::string out;
    const auto hexAt = [&](std::size_t at, std::size_t digits, unsigned long& value) {
        if (at + digits > record.size()) return false;
        value = 0;
        for (std::size_t d = 0; d < digits; ++d) {
            const char c = record[at + d];
            if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
            const int digit = std::isdigit(static_cast<unsigned char>(c)) != 0
                                  ? c - '0'
                                  : std::tolower(static_cast<unsigned char>(c)) - 'a' + 10;
            value = value * 16 + static_cast<unsigned long>(digit);
        }
        return true;
    };
    const auto letter = [&](unsigned long code) {
        if (code >= 0x20 && code < 0x7F && code != '\\' && code != '\'') {
            out += static_cast<char>(code);
        } else {
            char hex[16];
            std::snprintf(hex, sizeof hex, "\\U%lX;", code);
            out += hex;
        }
    };
    bool inString = false;
    for (std::size_t i = 0; i < record.size();) {
        const char c = record[i];
        if (c == '\'') {
            if (inString && i + 1 < record.size() && record[i + 1] == '\'') {
                letter('\'');
                i += 2;
                continue;
            }
            inString = !inString;
            out += c;
            ++i;
            continue;
        }
        if (!inString || c != '\\') {
            if (inString) {
                letter(static_cast<unsigned char>(c));
            } else {
                out += c;
            }
            ++i;
            continue;
        }
        const std::string_view rest = std::string_view(record).substr(i);
        unsigned long code = 0;
        if (rest.starts_with("\\\\")) {
            letter('\\');
            i += 2;
        } else if (rest.starts_with("\\S\\") && rest.size() > 3) {
            letter(static_cast<unsigned char>(rest[3]) + 0x80UL);
            i += 4;
        } else if (rest.starts_with("\\X\\") && hexAt(i + 3, 2, code)) {
            letter(code);
            i += 5;
        } else if (rest.starts_with("\\X2\\") || rest.starts_with("\\X4\\")) {
            const std::size_t digits = rest[2] == '2' ? 4 : 8;
            std::size_t at = i + 4;
            while (hexAt(at, digits, code)) {
                letter(code);
                at += digits;
            }
            i = record.compare(at, 4, "\\X0\\") == 0 ? at + 4 : at;
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

// Whether a written record holds what the source's record held: the same attributes, their
// strings read, and where the source's record lists fewer than the entity has (the read takes
// the rest as unset), the written one gives the rest unset ("$", or "*" where derived).
bool HoldsTheSame(const std::string& heldRecord, const std::string& writtenRecord) {
    const std::string held = WithStringsRead(heldRecord);
    const std::string written = WithStringsRead(writtenRecord);
    if (held == written) return true;
    if (RecordEntity(held) != RecordEntity(written)) return false;
    std::vector<std::string> heldAttributes = RecordAttributes(held);
    const std::vector<std::string> writtenAttributes = RecordAttributes(written);
    if (heldAttributes.size() == 1 && heldAttributes[0].empty()) heldAttributes.clear();
    if (heldAttributes.size() >= writtenAttributes.size()) return false;
    for (std::size_t a = 0; a < writtenAttributes.size(); ++a) {
        if (a < heldAttributes.size()
                ? writtenAttributes[a] != heldAttributes[a]
                : writtenAttributes[a] != "$" && writtenAttributes[a] != "*") {
            return false;
        }
    }
    return true;
}

// Whether two records of an element name the same one: the same GlobalId, a string. A door or
// window the source held outside the structure (one that only fills its opening) is imported by
// the host and written back under its number where the host has it, its placement and shape
// anew; it stands as the source had it.
bool SameGlobalId(const std::string& heldRecord, const std::string& writtenRecord) {
    const std::vector<std::string> held = RecordAttributes(heldRecord);
    const std::vector<std::string> written = RecordAttributes(writtenRecord);
    return !held.empty() && !written.empty() && held[0].size() > 2 && held[0].front() == '\'' &&
           held[0] == written[0];
}

}  // namespace

bool MayStandAlone(std::string_view entity) {
    return RuleOf(entity).standing == StandingKind::Alone;
}

bool NeedsStructure(std::string_view entity) {
    return RuleOf(entity).standing == StandingKind::Placed;
}

std::vector<std::string> UnreferencedNewInstances(const std::vector<std::string>& sourceTexts,
                                                  const std::string& writtenText) {
    // By instance key, the records a source held astray under it.
    std::unordered_multimap<std::string, std::string> heldInstances;
    std::unordered_map<std::string, int> heldRecords;
    for (const std::string& source : sourceTexts) {
        ForEachUnreferenced(source, [&](const Instance& instance) {
            std::string record = Canonical(std::string(instance.record));
            heldInstances.emplace(InstanceKey(instance), record);
            ++heldRecords[std::move(record)];
        });
    }
    std::vector<std::string> found;
    ForEachUnreferenced(writtenText, [&](const Instance& instance) {
        std::string key = InstanceKey(instance);
        const std::string text = Canonical(std::string(instance.record));
        // The same instance is kept as it was: its number, its entity and what its record holds.
        // A record of the number and entity that holds something else is new, save an element
        // the host imported and wrote back where it has it.
        const bool element = RuleOf(instance.entity).element;
        const auto [first, last] = heldInstances.equal_range(key);
        for (auto held = first; held != last; ++held) {
            if (HoldsTheSame(held->second, text)) return;
            if (element && SameGlobalId(held->second, text)) return;
        }
        const auto record = heldRecords.find(text);
        if (record != heldRecords.end() && record->second > 0) {
            --record->second;
            return;
        }
        found.push_back(std::move(key));
    });
    return found;
}

std::string UnreferencedFault(const std::string& fileName, const std::vector<std::string>& found) {
    if (found.empty()) return "";
    std::string text = kUnreferencedFault + fileName + ":";
    for (std::size_t i = 0; i < found.size() && i < 12; ++i) text += " " + found[i];
    if (found.size() > 12) text += " and " + std::to_string(found.size() - 12) + " more";
    return text;
}
