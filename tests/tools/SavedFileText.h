// SavedFileText: the records of a saved IFC file and the dumps of a reopened project, put in forms
// that compare whatever the writer's spacing and the order the file gave the elements.
#pragma once

#include <array>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <vector>

// The text of a file with every CR removed; empty when it cannot be read.
std::string ReadTextWithoutCr(const std::filesystem::path& path);
// The DATA section of an IFC text, from the line after "DATA;" to "ENDSEC;".
std::string SavedDataSection(const std::string& text);
// A record's text as the writer and a hand would both give it: no blank outside strings, every
// real number in one form ("3000." and "3000.0" alike), of `digits` significant digits (17 keep
// every double as read).
std::string Canonical(const std::string& record, int digits = 12);
// Instance number to the canonical text of each DATA record.
std::map<int, std::string> CanonicalRecords(const std::string& text, int digits = 12);
// The attributes of a canonical record, split at the commas of its outer list, and its entity
// name ("IFCWALL").
std::vector<std::string> RecordAttributes(const std::string& record);
std::string RecordEntity(const std::string& record);
// Compares two dumps, numbers within the tolerance; each difference is reported with its path.
void ExpectJsonNear(const nlohmann::json& actual, const nlohmann::json& expected,
                    double tolerance = 1e-5, const std::string& path = "");

// A product's frame in the world of an IFC text, in metres: its placement chain followed
// through the placements and the products they are placed relative to.
struct WorldFrame {
    double origin[3];
    double xAxis[3];
    double zAxis[3];
};
// The frame of the product whose GlobalId this is, among canonical records; none when the
// project's length unit, the product, a placement of its chain or a point is missing, or the
// chain loops.
std::optional<WorldFrame> ProductWorldFrame(const std::map<int, std::string>& records,
                                            const std::string& globalId);
// The frames of every door and window among canonical records, by GlobalId; one whose frame
// cannot be followed is left out, and all are without the project's length unit.
std::map<std::string, WorldFrame> FillingWorldFrames(const std::map<int, std::string>& records);
// The same for the products of the given entities (names as the file writes them, "IFCCOLUMN").
std::map<std::string, WorldFrame> ProductWorldFrames(const std::map<int, std::string>& records,
                                                     const std::set<std::string>& entities);
// "" when every frame of before is in after within the tolerance (metres), else the first
// door or window missing or moved.
std::string FrameDifference(const std::map<std::string, WorldFrame>& before,
                            const std::map<std::string, WorldFrame>& after,
                            double tolerance = 1e-6);

// The world points of a product's body among canonical records, in metres: the corners of its
// extruded rectangles (each from its position's corner) and the points of its polylines (at both
// ends of each segment), of its faceted B-reps and bounding boxes (an outline box beside the body
// left out, a box that is the whole shape taken); a design grid's axes' points; the origin and a unit along X and Z of a product without
// a body. None when a point cannot be followed or the body holds another kind of item.
std::optional<std::vector<std::array<double, 3>>> ProductWorldPoints(
    const std::map<int, std::string>& records, const std::string& globalId);
// The largest distance (metres) from a point of either set to the nearest of the other; infinite
// when one set alone is empty.
double PointSetDistance(const std::vector<std::array<double, 3>>& a,
                        const std::vector<std::array<double, 3>>& b);
// The least and the largest of the points' measures along a direction.
std::pair<double, double> ExtentAlong(const std::vector<std::array<double, 3>>& points,
                                      const double* direction);
// The GlobalId of the opening that the door or window of this GlobalId fills, among canonical
// records; "" when it fills none.
std::string FilledOpening(const std::map<int, std::string>& records, const std::string& leaf);
// The GlobalIds of the openings that void the product of this GlobalId, among canonical records,
// in the order of their relations.
std::vector<std::string> VoidingOpenings(const std::map<int, std::string>& records,
                                         const std::string& product);

// Each product of canonical records (a record whose first attribute is a GlobalId of 20
// characters; the relations and the spatial structure left out), by GlobalId, as one text with
// every reference replaced by what it refers to: its record, placement, shape, owner history (its
// own values), material, property sets and texts (decoded from their escapes). The spatial
// structure it refers to stands as its kind and GlobalId.
std::map<std::string, std::string> ResolvedProducts(const std::map<int, std::string>& records);
// "" when every product of before that after holds is resolved alike, else the first one
// touched, with the start of the two texts where they part.
std::string ProductsTouched(const std::map<std::string, std::string>& before,
                            const std::map<std::string, std::string>& after);
