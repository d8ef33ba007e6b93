// SavedFileText: the records of a saved IFC file and the dumps of a reopened project, put in forms
// that compare whatever the writer's spacing and the order the file gave the elements.
#pragma once

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

// The text of a file with every CR removed; empty when it cannot be read.
std::string ReadTextWithoutCr(const std::filesystem::path& path);
// The DATA section of an IFC text, from the line after "DATA;" to "ENDSEC;".
std::string SavedDataSection(const std::string& text);
// A record's text as the writer and a hand would both give it: no blank outside strings, every
// real number in one form ("3000." and "3000.0" alike).
std::string Canonical(const std::string& record);
// Instance number to the canonical text of each DATA record.
std::map<int, std::string> CanonicalRecords(const std::string& text);
// Compares two dumps, numbers within the tolerance; each difference is reported with its path.
void ExpectJsonNear(const nlohmann::json& actual, const nlohmann::json& expected,
                    double tolerance = 1e-5, const std::string& path = "");
