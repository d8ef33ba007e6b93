// ReloadDecisions: the runs of the host that save into another file and the checks of what the
// save decided for each product.
#include "tests/tools/ReloadDecisions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "tests/tools/SavedFileText.h"
#include "tests/tools/ToolRun.h"

namespace reload_decisions {

namespace fs = std::filesystem;

namespace {

int Reference(const std::string& attribute) {
    return attribute.size() > 1 && attribute[0] == '#' ? std::stoi(attribute.substr(1)) : 0;
}

}  // namespace

std::map<int, std::string> Saved(const fs::path& source, const fs::path& folder,
                                 const std::string& name, const std::string& script, bool reopened,
                                 int method) {
    const auto quoted = [](const fs::path& path) { return "'" + path.string() + "'"; };
    const fs::path dialogs = folder / (name + ".txt");
    const fs::path written = folder / (name + ".ifc");
    std::ofstream(dialogs) << script;
    const ToolRun run = RunTool(
        std::string(LINTEL_BIN_DIR) + "/tectora --guid-seed 7000 --clock 2026-03-03T10:00:00" +
        " --dialogs " + quoted(dialogs) + " open " + quoted(source) +
        (reopened ? " --reopen" : "") + " --save " + quoted(written) + " --method " +
        std::to_string(method) + " --options-folder " + quoted(folder / "options") +
        " --library-folder " + quoted(folder / "parts"));
    EXPECT_EQ(run.exitCode, 0) << name << ": " << run.out;
    return CanonicalRecords(ReadTextWithoutCr(written), 17);
}

std::string ReloadScript(const fs::path& other) {
    return "32610 click 6\n32610 click 1\nfile " + other.string() + "\n";
}

std::string GlobalIdOf(const std::string& record) {
    const std::vector<std::string> attributes = RecordAttributes(record);
    if (attributes.empty() || attributes[0].size() != 22 || attributes[0][0] != '\'') return "";
    return attributes[0].substr(1, 20);
}

double MetresPerUnit(const std::map<int, std::string>& records) {
    // The length unit the project assigns; a file may hold units it does not assign.
    std::set<int> assigned;
    for (const auto& [n, text] : records) {
        if (RecordEntity(text) != "IFCUNITASSIGNMENT") continue;
        const std::string units = RecordAttributes(text).at(0);
        for (std::size_t at = units.find('#'); at != std::string::npos;
             at = units.find('#', at + 1)) {
            assigned.insert(std::stoi(units.substr(at + 1)));
        }
    }
    for (const auto& [n, text] : records) {
        if (text.find(".LENGTHUNIT.") == std::string::npos) continue;
        if (!assigned.empty() && !assigned.contains(n)) continue;
        if (RecordEntity(text) == "IFCSIUNIT") {
            return text.find(".MILLI.") != std::string::npos   ? 0.001
                   : text.find(".CENTI.") != std::string::npos ? 0.01
                                                               : 1.0;
        }
        if (text.find("'FOOT'") != std::string::npos) return 0.3048;
        if (text.find("'INCH'") != std::string::npos) return 0.0254;
    }
    return 1.0;
}

std::vector<double> LayerThicknesses(const std::map<int, std::string>& records,
                                     const std::string& wallId) {
    const auto record = [&](int n) {
        const auto found = records.find(n);
        return found != records.end() ? found->second : std::string();
    };
    for (const auto& [n, text] : records) {
        if (RecordEntity(text) != "IFCWALL" || GlobalIdOf(text) != wallId) continue;
        for (const std::string& attribute : RecordAttributes(text)) {
            const std::string usage = record(Reference(attribute));
            if (RecordEntity(usage) != "IFCMATERIALLAYERSETUSAGE") continue;
            const std::string set = record(Reference(RecordAttributes(usage)[0]));
            std::string layers = RecordAttributes(set).at(1);
            std::vector<double> thicknesses;
            for (std::size_t at = layers.find('#'); at != std::string::npos;
                 at = layers.find('#', at + 1)) {
                const std::string layer = record(std::stoi(layers.substr(at + 1)));
                thicknesses.push_back(std::stod(RecordAttributes(layer).at(2)) *
                                      MetresPerUnit(records));
            }
            return thicknesses;
        }
    }
    return {};
}

std::set<std::string> MarkedDeleted(const std::map<int, std::string>& records) {
    const auto record = [&](const std::string& attribute) {
        const auto found = records.find(Reference(attribute));
        return found != records.end() ? RecordAttributes(found->second)
                                      : std::vector<std::string>();
    };
    std::set<std::string> deleted;
    for (const auto& [n, text] : records) {
        const std::string id = GlobalIdOf(text);
        const std::vector<std::string> attributes = RecordAttributes(text);
        if (id.empty() || attributes.size() < 2) continue;
        const std::vector<std::string> history = record(attributes[1]);
        if (history.size() < 5) continue;
        const std::vector<std::string> trail = record(history[4]);
        // The audit trail's DeletionDate, unset as $ or as the largest integer.
        if (trail.size() > 1 && trail[1] != "$" && trail[1] != "2147483647") deleted.insert(id);
    }
    return deleted;
}

void AddFillingsOfEditedOpenings(const std::map<int, std::string>& records,
                                 std::set<std::string>& edited) {
    const auto idOf = [&](const std::string& reference) {
        const auto found = records.find(Reference(reference));
        return found != records.end() ? GlobalIdOf(found->second) : std::string();
    };
    std::set<std::string> fillings;
    for (const auto& [n, text] : records) {
        if (RecordEntity(text) != "IFCRELFILLSELEMENT") continue;
        const std::vector<std::string> attributes = RecordAttributes(text);
        if (attributes.size() > 6 && edited.contains(idOf(attributes[5]))) {
            fillings.insert(idOf(attributes[6]));
        }
    }
    edited.insert(fillings.begin(), fillings.end());
}

std::set<std::string> ProductsOf(const std::map<int, std::string>& records,
                                 const std::set<std::string>& kinds) {
    std::set<std::string> ids;
    for (const auto& [n, text] : records) {
        if (kinds.contains(RecordEntity(text))) ids.insert(GlobalIdOf(text));
    }
    return ids;
}

std::map<std::string, std::string> Decisions(const std::map<int, std::string>& written,
                                             const std::map<std::string, std::string>& twin) {
    const std::map<std::string, std::string> resolved = ResolvedProducts(written);
    std::map<std::string, std::string> decisions;
    for (const std::string& id : ProductsOf(written, kElements)) {
        const auto held = twin.find(id);
        const auto now = resolved.find(id);
        if (held != twin.end() && now != resolved.end() && held->second == now->second) {
            decisions[id] = "kept";
            continue;
        }
        const auto points = ProductWorldPoints(written, id);
        std::string text = points ? "" : "no points";
        if (points) {
            for (const auto& point : *points) {
                for (const double coordinate : point) text += std::to_string(coordinate) + " ";
            }
        }
        decisions[id] = text;
    }
    return decisions;
}

namespace {

// Whether the door or window of the GlobalId is among the records without a body.
bool Bodiless(const std::map<int, std::string>& records, const std::string& id) {
    for (const auto& [n, text] : records) {
        if (GlobalIdOf(text) != id) continue;
        const std::vector<std::string> attributes = RecordAttributes(text);
        return attributes.size() > 6 && attributes[6] == "$";
    }
    return false;
}

}  // namespace

std::string EditedAsTheHostHasThem(const std::map<int, std::string>& reloaded,
                                   const std::map<int, std::string>& anew,
                                   const std::set<std::string>& edited,
                                   const std::map<int, std::string>* source) {
    const std::map<std::string, WorldFrame> opened =
        source != nullptr ? FillingWorldFrames(*source) : std::map<std::string, WorldFrame>();
    const std::set<std::string> anewOpenings = ProductsOf(anew, {"IFCOPENINGELEMENT"});
    const std::set<std::string> openings = ProductsOf(reloaded, {"IFCOPENINGELEMENT"});
    // A door or window stands where its leaf's frame does: the save writing every element anew
    // gives it a body only when asked to, one brought up to date keeps a body where it had one.
    const std::map<std::string, WorldFrame> leaves = FillingWorldFrames(reloaded);
    const std::map<std::string, WorldFrame> hostLeaves = FillingWorldFrames(anew);
    const std::set<std::string> deleted = MarkedDeleted(reloaded);
    const std::set<std::string> held = ProductsOf(anew, kElements);
    for (const std::string& id : edited) {
        if (deleted.contains(id) && !held.contains(id)) continue;
        if (leaves.contains(id)) {
            if (!hostLeaves.contains(id)) return id + " is no leaf where written anew";
            const std::map<std::string, WorldFrame> host = {{id, hostLeaves.at(id)}};
            const std::map<std::string, WorldFrame> leaf = {{id, leaves.at(id)}};
            std::string fault = FrameDifference(host, leaf);
            if (!fault.empty() && opened.contains(id) && Bodiless(reloaded, id) &&
                Bodiless(*source, id) && FrameDifference({{id, opened.at(id)}}, leaf).empty()) {
                fault.clear();
            }
            if (!fault.empty()) return fault;
            continue;
        }
        const auto points = ProductWorldPoints(reloaded, id);
        if (!points) return id + " has no world points where it was reloaded";
        std::vector<std::string> candidates = {id};
        if (openings.contains(id)) candidates.assign(anewOpenings.begin(), anewOpenings.end());
        bool found = false;
        for (const std::string& candidate : candidates) {
            const auto host = ProductWorldPoints(anew, candidate);
            found = found || (host && PointSetDistance(*points, *host) < 1e-6);
        }
        if (!found && source != nullptr) {
            const auto read = ProductWorldPoints(*source, id);
            found = read && PointSetDistance(*points, *read) < 1e-6;
        }
        if (!found) return id + " does not stand as the host has it";
        const std::vector<double> layers = LayerThicknesses(reloaded, id);
        const std::vector<double> hostLayers = LayerThicknesses(anew, id);
        bool sameLayers = layers.size() == hostLayers.size();
        for (std::size_t k = 0; sameLayers && k < layers.size(); ++k) {
            sameLayers = std::fabs(layers[k] - hostLayers[k]) < 1e-9;
        }
        if (!sameLayers) return id + " does not have the host's layers";
    }
    return "";
}

}  // namespace reload_decisions
