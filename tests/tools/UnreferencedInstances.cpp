// UnreferencedInstances: one pass over the DATA section gathers every instance and every
// reference; the instances nothing refers to are then weighed against the sources'.
#include "tests/tools/UnreferencedInstances.h"

#include <cctype>
#include <unordered_map>
#include <unordered_set>

#include "entities/IFC_ValidationPlan.h"
#include "schema/IFC151Schema.h"
#include "step/schema/IFC_EntityDesc.h"
#include "step/schema/IFC_EntityLineage.h"
#include "step/schema/IFC_SchemaTables.h"
#include "tests/tools/SavedFileText.h"

namespace {

// Marks every entity the attribute's value may hold: the entity it names, or the members of the
// select it names, each with all its subtypes.
void MarkReferable(const IFC_AttributeDesc& attribute, std::vector<bool>& referable) {
    std::vector<std::uint32_t> targets;
    const bool reference = attribute.kind == IFC_AttrKind::Reference ||
                           attribute.elementKind == IFC_ElementKind::Reference;
    const bool select =
        attribute.kind == IFC_AttrKind::Select || attribute.elementKind == IFC_ElementKind::Select;
    if (reference && attribute.typeIndex >= 0) {
        targets.push_back(static_cast<std::uint32_t>(attribute.typeIndex));
    } else if (select) {
        if (const IFC_SelectMembers* members = IFC_EntitySelectMembers(attribute.typeIndex)) {
            targets.assign(members->entities, members->entities + members->count);
        }
    }
    for (const std::uint32_t target : targets) {
        const IFC_EntityDesc* named = IFC_GetEntityDesc(target);
        if (named == nullptr) continue;
        for (IFC_EntityDesc* const* entity = IFC_EntityOrder(); *entity; ++entity) {
            if (IFC_IsOrDescendsFrom(**entity, named->name))
                referable[(*entity)->entityIndex] = true;
        }
    }
}

// Entity name to whether its instances may stand alone, for every entity of the schema: the
// products (spatial elements among them), the relationships and the project, which the file's
// structure roots, and the entities no attribute of the schema can refer to. Everything else
// exists to be referred to, whatever identity it carries.
const std::unordered_map<std::string, bool>& StandAloneByEntity() {
    static const std::unordered_map<std::string, bool> table = [] {
        IFC_InstallIfc151Schema();
        std::vector<bool> referable(kEntityCount, false);
        for (IFC_EntityDesc* const* entity = IFC_EntityOrder(); *entity; ++entity) {
            for (std::uint32_t a = 0; a < (*entity)->attributeCount; ++a) {
                MarkReferable((*entity)->attributes[a], referable);
            }
        }
        std::unordered_map<std::string, bool> byName;
        for (IFC_EntityDesc* const* entity = IFC_EntityOrder(); *entity; ++entity) {
            const IFC_EntityDesc& desc = **entity;
            if (*desc.name == '\0') continue;
            const bool rooted = IFC_IsOrDescendsFrom(desc, "IFCPRODUCT") ||
                                IFC_IsOrDescendsFrom(desc, "IFCDESIGNGRID") ||
                                IFC_IsOrDescendsFrom(desc, "IFCRELATIONSHIP") ||
                                IFC_IsOrDescendsFrom(desc, "IFCPROJECT");
            byName.emplace(desc.name, rooted || !referable[desc.entityIndex]);
        }
        return byName;
    }();
    return table;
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

// The instances of the DATA section and the numbers any of them refers to (an instance's
// reference to itself left out). A record that does not begin "#number=" is passed over.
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
        bool namesWhole = false;
        while (at < n && text[at] != ';') {
            const char c = text[at];
            if (c == '\'' || c == '"') {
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

// Calls visit for each instance of the text that nothing refers to and that may not stand alone.
template <typename Visit>
void ForEachUnreferenced(std::string_view text, Visit visit) {
    const DataGraph graph = ReadDataGraph(text);
    for (const Instance& instance : graph.instances) {
        if (graph.referenced.contains(instance.id) || MayStandAlone(instance.entity)) continue;
        visit(instance);
    }
}

}  // namespace

bool MayStandAlone(std::string_view entity) {
    const auto& table = StandAloneByEntity();
    const auto known = table.find(std::string(entity));
    return known == table.end() || known->second;
}

std::vector<std::string> UnreferencedNewInstances(const std::vector<std::string>& sourceTexts,
                                                  const std::string& writtenText) {
    std::unordered_set<std::string> heldInstances;
    std::unordered_map<std::string, int> heldRecords;
    for (const std::string& source : sourceTexts) {
        ForEachUnreferenced(source, [&](const Instance& instance) {
            heldInstances.insert(InstanceKey(instance));
            ++heldRecords[Canonical(std::string(instance.record))];
        });
    }
    std::vector<std::string> found;
    ForEachUnreferenced(writtenText, [&](const Instance& instance) {
        std::string key = InstanceKey(instance);
        if (heldInstances.contains(key)) return;
        const auto record = heldRecords.find(Canonical(std::string(instance.record)));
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
