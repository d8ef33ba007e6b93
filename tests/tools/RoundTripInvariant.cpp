// RoundTripInvariant: open, save and open again through the command-line host, and compare.
#include "tests/tools/RoundTripInvariant.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <optional>
#include <regex>
#include <set>
#include <sstream>

#include "tests/tools/SavedFileText.h"
#include "tests/tools/ToolRun.h"
#include "tests/tools/UnreferencedInstances.h"

namespace fs = std::filesystem;

namespace {

constexpr double kTolerance = 1e-6;

// The numeric fields of each element kind that its place and size consist of.
const std::map<std::string, std::vector<std::string>>& GeometryFields() {
    static const std::map<std::string, std::vector<std::string>> fields = {
        {"wall", {"beginX", "beginY", "endX", "endY", "height", "thickness", "baseOffset"}},
        {"door", {"width", "height", "position", "lowerEdge", "reveal"}},
        {"window", {"width", "height", "position", "lowerEdge", "reveal"}},
        {"column",
         {"centreX", "centreY", "coreWidth", "coreDepth", "height", "baseOffset", "angle"}},
        {"beam", {"beginX", "beginY", "endX", "endY", "width", "level", "height"}},
        {"object", {"x", "y", "level", "angle"}},
        {"slab", {"thickness", "level"}},
        {"roof", {"thickness", "level", "slope"}},
        {"zone", {"height", "level"}},
    };
    return fields;
}

std::string GlobalIdOf(const nlohmann::json& element) {
    const auto userData = element.find("userData");
    if (userData == element.end() || !userData->contains("globalId")) return "";
    const auto& id = userData->at("globalId");
    return id.is_string() ? id.get<std::string>() : "";
}

// The outline points of a slab, roof or zone as a sorted set (the first point is the memo's
// unused slot), rounded so that one point written two ways sorts alike.
void AppendOutlinePoints(const nlohmann::json& element, std::vector<double>& values) {
    const auto memo = element.find("memoData");
    if (memo == element.end() || !memo->contains("points")) return;
    const auto& points = memo->at("points");
    std::vector<std::vector<double>> sorted;
    for (std::size_t i = 1; i < points.size(); ++i) {
        std::vector<double> point;
        for (const auto& c : points[i]) point.push_back(std::round(c.get<double>() * 1e6) / 1e6);
        sorted.push_back(std::move(point));
    }
    std::sort(sorted.begin(), sorted.end());
    for (const auto& point : sorted) values.insert(values.end(), point.begin(), point.end());
}

// The real numbers of a library part's 3D script, in order.
void AppendScriptNumbers(const std::string& script, std::vector<double>& values) {
    static const std::regex kNumber("[-+]?[0-9]+\\.[0-9]+([eE][-+]?[0-9]+)?");
    for (auto it = std::sregex_iterator(script.begin(), script.end(), kNumber);
         it != std::sregex_iterator(); ++it) {
        values.push_back(std::stod(it->str()));
    }
}

std::map<int, std::string> ThreeDScriptsByPart(const nlohmann::json& dump) {
    std::map<int, std::string> scripts;
    if (!dump.contains("libraryParts")) return scripts;
    for (const auto& part : dump.at("libraryParts")) {
        for (const auto& section : part.value("sections", nlohmann::json::array())) {
            if (section.value("code", "") == "3DSC" && section.contains("text")) {
                scripts[part.value("index", -1)] = section.at("text").get<std::string>();
            }
        }
    }
    return scripts;
}

// The host command line's fixed parts: a folder of its own for options and library parts, a
// fixed clock that moves on a minute per step, and a GUID seed per step so that no two saves can
// hand out the same GUID. The library folder is kept across the steps, as a user's is, so the
// steps must not share a clock second: the parts an open makes are named after the second and a
// running count, and a later open in the same second would find the names taken.
class HostRuns {
public:
    explicit HostRuns(const fs::path& folder) : folder_(folder) {
        fs::create_directories(folder_ / "options");
        fs::create_directories(folder_ / "parts");
    }

    std::optional<nlohmann::json> Open(const fs::path& file) {
        const fs::path json = folder_ / ("open-" + std::to_string(++step_) + ".json");
        const ToolRun run = Run("open " + Quoted(file) + " --json " + Quoted(json));
        if (run.exitCode != 0 || !fs::exists(json)) {
            lastOutput_ = run.out + run.err;
            return std::nullopt;
        }
        return nlohmann::json::parse(ReadFileText(json), nullptr, false);
    }

    bool Save(const fs::path& file, const fs::path& out, int method,
              const std::string& dialogs = "") {
        std::string extra;
        if (!dialogs.empty()) {
            const fs::path script = folder_ / ("dialogs-" + std::to_string(step_ + 1) + ".txt");
            std::ofstream(script, std::ios::binary) << dialogs;
            extra = " --dialogs " + Quoted(script);
        }
        ++step_;
        const std::string methodOption =
            method >= 0 ? " --method " + std::to_string(method) : std::string();
        const ToolRun run = Run("open " + Quoted(file) + extra + " --save " + Quoted(out) +
                                methodOption);
        lastOutput_ = run.out + run.err;
        return run.exitCode == 0;
    }

    int Errors(const fs::path& file) {
        static const std::regex kErrors("errors: ([0-9]+)");
        const ToolRun run = RunToolKeepingErrorsApart(Tool() + " check " + Quoted(file));
        std::smatch count;
        return std::regex_search(run.out, count, kErrors) ? std::stoi(count[1].str()) : 1 << 30;
    }

    // The end of what the last failed run printed, to name why it failed.
    std::string LastOutputTail() const {
        return lastOutput_.size() > 600 ? lastOutput_.substr(lastOutput_.size() - 600)
                                        : lastOutput_;
    }

private:
    static std::string Tool() { return std::string(LINTEL_BIN_DIR) + "/tectora"; }
    static std::string Quoted(const fs::path& path) { return "'" + path.string() + "'"; }

    ToolRun Run(const std::string& command) {
        return RunToolKeepingErrorsApart(Tool() + " " + command + " --options-folder " +
                                         Quoted(folder_ / "options") + " --library-folder " +
                                         Quoted(folder_ / "parts") + " --clock " + Clock() +
                                         " --guid-seed " + std::to_string(1000 * (step_ + 1)));
    }

    // 2003-07-04, 10:20:30 and a minute for each step.
    std::string Clock() const {
        const int minutes = 10 * 60 + 20 + step_;
        char text[32];
        std::snprintf(text, sizeof text, "2003-07-04T%02d:%02d:30", (minutes / 60) % 24,
                      minutes % 60);
        return text;
    }

    fs::path folder_;
    int step_ = 0;
    std::string lastOutput_;
};

// The invariants of one written file against its source.
std::string WrittenFileFault(HostRuns& host, const fs::path& written, int sourceErrors,
                             int sourceConnections,
                             const std::map<std::string, WorldFrame>& sourceFrames,
                             double frameTolerance = kTolerance) {
    const std::string text = ReadTextWithoutCr(written);
    const std::vector<std::string> twice = GlobalIdsWrittenTwice(text);
    if (!twice.empty())
        return written.filename().string() + " holds GlobalId " + twice[0] + " twice";
    const int errors = host.Errors(written);
    if (errors > sourceErrors) {
        return written.filename().string() + ": check reports " + std::to_string(errors) +
               " errors, its source " + std::to_string(sourceErrors);
    }
    const int connections = WallConnectionCount(text);
    if (connections < sourceConnections) {
        return written.filename().string() + " holds " + std::to_string(connections) +
               " wall connections, its source " + std::to_string(sourceConnections);
    }
    const std::string moved =
        FrameDifference(sourceFrames, FillingWorldFrames(CanonicalRecords(text)), frameTolerance);
    if (!moved.empty()) return written.filename().string() + ": " + moved;
    return "";
}

// The save's rule of the same value (exchange/file/FilePrecision.h): a value made again from the
// same digits by the same reads differs only by round-off, 1e-13 of the largest magnitude it was
// made from (the reach), never less than one host unit.
constexpr double kSameValueRoundOff = 1e-13;

// A door's or window's place along its wall and lower edge (host units), and the reach they are
// made from: its wall's farthest end from the origin, or its place, whichever is larger.
struct FillingPlace {
    double position = 0.0;
    double lowerEdge = 0.0;
    double reach = 1.0;
};

// The places of a dump's doors and windows by GlobalId.
std::map<std::string, FillingPlace> FillingPlaces(const nlohmann::json& dump) {
    std::map<std::string, FillingPlace> places;
    if (!dump.contains("elements")) return places;
    const nlohmann::json& elements = dump.at("elements");
    std::map<int, double> wallReach;
    if (elements.contains("wall")) {
        for (const auto& wall : elements.at("wall")) {
            double reach = 0.0;
            for (const char* field : {"beginX", "beginY", "endX", "endY"}) {
                reach = std::max(reach, std::fabs(wall.value(field, 0.0)));
            }
            wallReach[wall.value("index", 0)] = reach;
        }
    }
    for (const char* kind : {"door", "window"}) {
        if (!elements.contains(kind)) continue;
        for (const auto& element : elements.at(kind)) {
            const std::string id = GlobalIdOf(element);
            if (id.empty()) continue;
            FillingPlace place{element.value("position", 0.0), element.value("lowerEdge", 0.0)};
            place.reach = std::max(
                {1.0, wallReach[element.value("ownerWall", 0)], std::fabs(place.position)});
            places[id] = place;
        }
    }
    return places;
}

// "" when each door and window of the first open stands in the later one where the first has
// it, along its wall and up, by the rule of the same value; else the first that does not.
std::string FillingPlaceDifference(const nlohmann::json& first, const nlohmann::json& later) {
    const std::map<std::string, FillingPlace> after = FillingPlaces(later);
    for (const auto& [id, place] : FillingPlaces(first)) {
        const auto moved = after.find(id);
        if (moved == after.end()) continue;
        const double roundOff = kSameValueRoundOff * std::max(place.reach, moved->second.reach);
        if (std::fabs(moved->second.position - place.position) <= roundOff &&
            std::fabs(moved->second.lowerEdge - place.lowerEdge) <= roundOff) {
            continue;
        }
        std::ostringstream text;
        text.precision(17);
        text << "door or window " << id << " stands at " << place.position << ", "
             << place.lowerEdge << " -> " << moved->second.position << ", "
             << moved->second.lowerEdge;
        return text.str();
    }
    return "";
}

// The reopened file's summary against the first; given the first open's dump, its doors and
// windows also stand where the first has them by the rule of the same value.
std::string OpenAndCompare(HostRuns& host, const fs::path& file, const ProjectSummary& first,
                           const std::string& step, bool objectBodies = true,
                           const nlohmann::json* firstDump = nullptr) {
    const std::optional<nlohmann::json> dump = host.Open(file);
    if (!dump || dump->is_discarded()) return step + ": the file does not open";
    std::string difference = SummaryDifference(first, SummaryOfDump(*dump, objectBodies));
    if (difference.empty() && firstDump != nullptr) {
        difference = FillingPlaceDifference(*firstDump, *dump);
    }
    return difference.empty() ? "" : step + ": " + difference;
}

}  // namespace

ProjectSummary SummaryOfDump(const nlohmann::json& dump, bool objectBodies) {
    ProjectSummary summary;
    if (!dump.contains("elements")) return summary;
    const std::map<int, std::string> scripts = ThreeDScriptsByPart(dump);
    const auto& elements = dump.at("elements");
    std::map<int, std::string> wallIds;
    if (elements.contains("wall")) {
        for (const auto& wall : elements.at("wall"))
            wallIds[wall.value("index", 0)] = GlobalIdOf(wall);
    }
    for (auto kind = elements.begin(); kind != elements.end(); ++kind) {
        if (kind.value().empty()) continue;
        summary.counts[kind.key()] = static_cast<int>(kind.value().size());
        const auto fields = GeometryFields().find(kind.key());
        for (const auto& element : kind.value()) {
            const std::string id = GlobalIdOf(element);
            if (id.empty()) continue;
            std::string label = kind.key();
            std::vector<double> values;
            if (fields != GeometryFields().end()) {
                for (const std::string& field : fields->second) {
                    if (element.contains(field) && element.at(field).is_number()) {
                        values.push_back(element.at(field).get<double>());
                    }
                }
            }
            if (element.contains("ownerWall")) {
                label += " in wall " + wallIds[element.value("ownerWall", 0)];
            }
            AppendOutlinePoints(element, values);
            if (objectBodies && kind.key() == "object") {
                const auto script = scripts.find(element.value("libPart", 0));
                if (script != scripts.end()) AppendScriptNumbers(script->second, values);
            }
            summary.elements[id] = {label, std::move(values)};
        }
    }
    return summary;
}

std::string SummaryDifference(const ProjectSummary& before, const ProjectSummary& after) {
    const auto countsText = [](const std::map<std::string, int>& counts) {
        std::string text;
        for (const auto& [kind, count] : counts) {
            text += (text.empty() ? "" : ", ") + kind + " " + std::to_string(count);
        }
        return "{" + text + "}";
    };
    if (before.counts != after.counts) {
        return "counts " + countsText(before.counts) + " -> " + countsText(after.counts);
    }
    int added = 0, gone = 0;
    for (const auto& [id, element] : after.elements) added += before.elements.count(id) ? 0 : 1;
    for (const auto& [id, element] : before.elements) gone += after.elements.count(id) ? 0 : 1;
    if (added != 0 || gone != 0) {
        return "GlobalIds differ (" + std::to_string(added) + " new, " + std::to_string(gone) +
               " gone)";
    }
    for (const auto& [id, element] : before.elements) {
        const auto& [label, values] = element;
        const auto& [laterLabel, later] = after.elements.at(id);
        bool same = label == laterLabel && values.size() == later.size();
        for (std::size_t i = 0; same && i < values.size(); ++i) {
            same = std::fabs(values[i] - later[i]) <= kTolerance;
        }
        if (same) continue;
        std::ostringstream text;
        text << label << " " << id << ":";
        for (std::size_t i = 0; i < values.size() && i < 8; ++i) text << " " << values[i];
        text << " ->";
        if (laterLabel != label) text << " (" << laterLabel << ")";
        for (std::size_t i = 0; i < later.size() && i < 8; ++i) text << " " << later[i];
        return text.str();
    }
    return "";
}

std::vector<std::string> GlobalIdsWrittenTwice(const std::string& ifcText) {
    static const std::regex kRooted("^#[0-9]+\\s*=\\s*(IFC\\w+)\\s*\\(\\s*'([^']{20})'");
    std::map<std::string, int> seen;
    std::vector<std::string> twice;
    std::istringstream lines(ifcText);
    for (std::string line; std::getline(lines, line);) {
        std::smatch id;
        if (!std::regex_search(line, id, kRooted)) continue;
        // Materials, layer sets, properties and people begin with their names, not with a GlobalId.
        static const std::set<std::string> kNamedFirst{"IFCMATERIAL", "IFCMATERIALLAYERSET",
                                                       "IFCSIMPLEPROPERTY", "IFCPERSON",
                                                       "IFCORGANIZATION"};
        if (kNamedFirst.count(id[1].str()) != 0) continue;
        if (++seen[id[2].str()] == 2) twice.push_back(id[2].str());
    }
    return twice;
}

int WallConnectionCount(const std::string& ifcText) {
    static const std::regex kConnection("=\\s*IFCRELCONNECTSPATHELEMENTS\\s*\\(");
    return static_cast<int>(std::distance(
        std::sregex_iterator(ifcText.begin(), ifcText.end(), kConnection), std::sregex_iterator()));
}

int InstanceCount(const std::string& ifcText) {
    static const std::regex kInstance("^#[0-9]+\\s*=");
    int count = 0;
    std::istringstream lines(ifcText);
    for (std::string line; std::getline(lines, line);) count += std::regex_search(line, kInstance);
    return count;
}

namespace {

// "No Reloading" in the synchronize dialog: every element is written from the host.
constexpr char kNoReloadingScript[] = "32610 click 7\n32610 click 1\n";

// The products whose frame a save keeps in the world: every placed element kind that is not a
// wall, door or window (those have their own checks), and the design grids.
const std::set<std::string>& PlacedProductEntities() {
    static const std::set<std::string> entities = {
        "IFCBEAM",      "IFCBUILTIN",   "IFCCOLUMN", "IFCCOVERING", "IFCDESIGNGRID",
        "IFCEQUIPMENT", "IFCFURNITURE", "IFCFIXTURE", "IFCPROXY",   "IFCSPACE"};
    return entities;
}

// "" when every product of the source that has a frame stands in the written file where it
// stood, else the written file's name and the first one moved or missing.
std::string ProductFrameFault(const fs::path& written,
                              const std::map<std::string, WorldFrame>& sourceFrames) {
    const std::string moved = FrameDifference(
        sourceFrames,
        ProductWorldFrames(CanonicalRecords(ReadTextWithoutCr(written)), PlacedProductEntities()));
    return moved.empty() ? "" : written.filename().string() + ": " + moved;
}

// A site or building written anew stands where the source has it: each the written file holds
// by a GlobalId of the source has the source's frame in the world. "" when they all do.
std::string SpatialFrameFault(const std::string& sourceText, const fs::path& written) {
    const std::set<std::string> spatial = {"IFCSITE", "IFCBUILDING"};
    std::map<std::string, WorldFrame> before =
        ProductWorldFrames(CanonicalRecords(sourceText), spatial);
    const std::map<std::string, WorldFrame> after =
        ProductWorldFrames(CanonicalRecords(ReadTextWithoutCr(written)), spatial);
    std::erase_if(before, [&after](const auto& entry) { return !after.contains(entry.first); });
    const std::string moved = FrameDifference(before, after);
    return moved.empty() ? "" : written.filename().string() + ": " + moved;
}

// The source copied into the folder as the held file and opened; none when it does not open.
std::optional<nlohmann::json> OpenHeldCopy(HostRuns& host, const fs::path& source,
                                           const fs::path& held) {
    fs::copy_file(source, held, fs::copy_options::overwrite_existing);
    std::optional<nlohmann::json> dump = host.Open(held);
    if (dump && dump->is_discarded()) return std::nullopt;
    return dump;
}

// Keeps, when none is kept yet, the fault of the instances the written file holds that nothing
// references and that no source held so: checked after every save, reported once every other
// invariant holds, so that a run that leaves them still checks all else.
void NoteUnreferenced(const std::vector<std::string>& sourceTexts, const fs::path& written,
                      std::string& fault) {
    if (!fault.empty()) return;
    const std::string writtenText = ReadTextWithoutCr(written);
    fault = UnreferencedFault(written.filename().string(),
                              UnreferencedNewInstances(sourceTexts, writtenText));
}

// "" when every product that the twin holds as the source has it (resolved through all it refers
// to) keeps the twin's instance in the written file, else the first one touched.
std::string UneditedProductsTouched(const fs::path& source, const fs::path& twin,
                                    const fs::path& written) {
    const auto resolved = [](const fs::path& path) {
        return ResolvedProducts(CanonicalRecords(ReadTextWithoutCr(path)));
    };
    const std::map<std::string, std::string> sourceProducts = resolved(source);
    std::map<std::string, std::string> unedited;
    for (const auto& [id, text] : resolved(twin)) {
        const auto same = sourceProducts.find(id);
        if (same != sourceProducts.end() && same->second == text) unedited.emplace(id, text);
    }
    return ProductsTouched(unedited, resolved(written));
}

}  // namespace

std::string CheckSaveRoundTrip(const fs::path& source, const fs::path& folder) {
    HostRuns host(folder);
    const fs::path held = folder / "held.ifc";
    const fs::path fresh = folder / "new.ifc";
    const std::optional<nlohmann::json> firstDump = OpenHeldCopy(host, source, held);
    if (!firstDump) return "the source does not open";
    const ProjectSummary first = SummaryOfDump(*firstDump);
    const int sourceErrors = host.Errors(source);
    const std::string sourceText = ReadTextWithoutCr(source);
    const int sourceConnections = WallConnectionCount(sourceText);
    const std::map<std::string, WorldFrame> sourceFrames =
        FillingWorldFrames(CanonicalRecords(sourceText));
    const std::map<std::string, WorldFrame> sourceProducts =
        ProductWorldFrames(CanonicalRecords(sourceText), PlacedProductEntities());

    if (!host.Save(held, fresh, 5)) {
        return "the save into a new file failed: " + host.LastOutputTail();
    }
    std::string unreferenced;
    NoteUnreferenced({sourceText}, fresh, unreferenced);
    std::array<int, 2> sizes{};
    for (int k = 0; k < 2; ++k) {
        const std::string step = "save " + std::to_string(k + 1) + " into the held file";
        if (!host.Save(held, held, 5)) return step + " failed: " + host.LastOutputTail();
        const std::string heldText = ReadTextWithoutCr(held);
        sizes[k] = InstanceCount(heldText);
        NoteUnreferenced({sourceText}, held, unreferenced);
        // The project is unchanged: the first save into its own file keeps every product of
        // the file as it was.
        if (k == 0) {
            const std::string touched =
                ProductsTouched(ResolvedProducts(CanonicalRecords(sourceText)),
                                ResolvedProducts(CanonicalRecords(heldText)));
            if (!touched.empty()) return step + ": " + touched;
        }
        const std::string fault = OpenAndCompare(host, held, first, "after " + step);
        if (!fault.empty()) return fault;
    }
    if (std::string fault = OpenAndCompare(host, fresh, first, "the new file"); !fault.empty()) {
        return fault;
    }
    for (const fs::path& written : {held, fresh}) {
        std::string fault =
            WrittenFileFault(host, written, sourceErrors, sourceConnections, sourceFrames);
        if (fault.empty()) fault = ProductFrameFault(written, sourceProducts);
        if (!fault.empty()) return fault;
    }
    if (sizes[1] != sizes[0]) {
        return "the second save of the unchanged project went from " + std::to_string(sizes[0]) +
               " to " + std::to_string(sizes[1]) + " instances";
    }
    return unreferenced;
}

std::string CheckReloadOtherRoundTrip(const fs::path& source, const fs::path& twin,
                                      const fs::path& folder, TwinKeep keep,
                                      ObjectBodies bodies) {
    HostRuns host(folder);
    const fs::path held = folder / "held.ifc";
    const fs::path other = folder / "other.ifc";
    const fs::path out = folder / "out.ifc";
    fs::copy_file(source, held, fs::copy_options::overwrite_existing);
    fs::copy_file(twin, other, fs::copy_options::overwrite_existing);
    const std::optional<nlohmann::json> firstDump = host.Open(held);
    if (!firstDump || firstDump->is_discarded()) return "the source does not open";
    const bool objectBodies = bodies == ObjectBodies::kCompared;
    const ProjectSummary first = SummaryOfDump(*firstDump, objectBodies);
    const int sourceErrors = std::max(host.Errors(source), host.Errors(twin));
    const int sourceConnections = WallConnectionCount(ReadTextWithoutCr(source));

    const std::string reloadOther = "32610 click 6\n32610 click 1\nfile " + other.string() + "\n";
    if (!host.Save(held, out, 4, reloadOther)) {
        return "the save into the other file failed: " + host.LastOutputTail();
    }
    const std::vector<std::string> sourceTexts = {ReadTextWithoutCr(source),
                                                  ReadTextWithoutCr(twin)};
    std::string unreferenced;
    NoteUnreferenced(sourceTexts, out, unreferenced);
    if (std::string fault = OpenAndCompare(host, out, first, "the other file", objectBodies,
                                                  &*firstDump);
        !fault.empty()) {
        return fault;
    }
    if (keep == TwinKeep::kUneditedProducts) {
        if (std::string fault = UneditedProductsTouched(source, twin, out); !fault.empty()) {
            return "saved into the other file, " + fault;
        }
    }
    if (!host.Save(out, out, 5)) return "the save into itself failed: " + host.LastOutputTail();
    NoteUnreferenced(sourceTexts, out, unreferenced);
    if (std::string fault =
            OpenAndCompare(host, out, first, "after the save into itself", objectBodies,
                           &*firstDump);
        !fault.empty()) {
        return fault;
    }
    // A door or window that differs in the other file is written as the export frames it, which
    // need not be the frame the source gave it: only the host's values compare.
    const std::map<std::string, WorldFrame> noFrames;
    const std::string fault =
        WrittenFileFault(host, out, sourceErrors, sourceConnections, noFrames);
    return fault.empty() ? unreferenced : fault;
}

std::string CheckNoReloadingSave(const fs::path& source, const fs::path& folder,
                                 const std::set<std::string>& lostLeaves,
                                 double leafTolerance) {
    HostRuns host(folder);
    const fs::path held = folder / "held.ifc";
    const fs::path fresh = folder / "written-anew.ifc";
    const std::optional<nlohmann::json> firstDump = OpenHeldCopy(host, source, held);
    if (!firstDump) return "the source does not open";
    // An object of a library part written anew is a proxy of its part's bounding box, which a
    // later open makes a box part of: its frame compares, not its body.
    const ProjectSummary first = SummaryOfDump(*firstDump, false);
    const std::string sourceText = ReadTextWithoutCr(source);
    const int sourceErrors = host.Errors(source);
    const int sourceConnections = WallConnectionCount(sourceText);
    std::map<std::string, WorldFrame> sourceFrames =
        FillingWorldFrames(CanonicalRecords(sourceText));
    std::map<std::string, WorldFrame> lostFrames;
    for (const std::string& leaf : lostLeaves) {
        const auto frame = sourceFrames.find(leaf);
        if (frame == sourceFrames.end()) return "the source frames no leaf " + leaf;
        lostFrames.insert(sourceFrames.extract(frame));
    }

    // The synchronize dialog answered "No Reloading": every element is written from the host.
    if (!host.Save(held, fresh, -1, kNoReloadingScript)) {
        return "the save writing every element anew failed: " + host.LastOutputTail();
    }
    std::string unreferenced;
    NoteUnreferenced({sourceText}, fresh, unreferenced);
    if (std::string fault = OpenAndCompare(host, fresh, first, "the file written anew", false);
        !fault.empty()) {
        return fault;
    }
    std::string fault =
        WrittenFileFault(host, fresh, sourceErrors, sourceConnections, sourceFrames, leafTolerance);
    // Elements written anew may take another frame for the same body (an extrusion placed at its
    // profile's corner, an object as a proxy); a grid's frame is where its axes stand.
    if (fault.empty()) {
        fault = ProductFrameFault(fresh, ProductWorldFrames(CanonicalRecords(sourceText),
                                                            {"IFCDESIGNGRID"}));
    }
    if (fault.empty()) fault = SpatialFrameFault(sourceText, fresh);
    if (!fault.empty()) return fault;
    const std::map<std::string, WorldFrame> writtenFrames =
        FillingWorldFrames(CanonicalRecords(ReadTextWithoutCr(fresh)));
    for (const auto& [leaf, frame] : lostFrames) {
        if (!writtenFrames.contains(leaf)) return fresh.filename().string() + " lost " + leaf;
        if (FrameDifference({{leaf, frame}}, writtenFrames).empty()) {
            return leaf + " now stands where the source frames it";
        }
    }
    return unreferenced;
}
