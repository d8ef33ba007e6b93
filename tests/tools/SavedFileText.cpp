// SavedFileText: canonical records of saved IFC files and tolerant comparison of dumps.
#include "tests/tools/SavedFileText.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <fstream>
#include <regex>
#include <sstream>

std::string ReadTextWithoutCr(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    std::string bytes = text.str();
    std::erase(bytes, '\r');
    return bytes;
}

std::string SavedDataSection(const std::string& text) {
    const std::size_t start = text.find("\nDATA;\n");
    if (start == std::string::npos) return "";
    const std::size_t end = text.find("\nENDSEC;", start + 7);
    return text.substr(start + 7, end == std::string::npos ? std::string::npos : end - start - 6);
}

std::string Canonical(const std::string& record) {
    static const std::regex kReal("^[-+]?[0-9]+\\.[0-9]*([eE][-+]?[0-9]+)?");
    std::string out;
    for (std::size_t i = 0; i < record.size();) {
        const char c = record[i];
        if (c == '\'') {
            const std::size_t end = record.find('\'', i + 1);
            const std::size_t stop = end == std::string::npos ? record.size() : end + 1;
            out.append(record, i, stop - i);
            i = stop;
            continue;
        }
        std::smatch real;
        const std::string rest = record.substr(i, 40);
        if ((std::isdigit(static_cast<unsigned char>(c)) || c == '-') &&
            (out.empty() || !std::isalnum(static_cast<unsigned char>(out.back()))) &&
            std::regex_search(rest, real, kReal)) {
            char number[32];
            std::snprintf(number, sizeof number, "%.12g", std::stod(real.str()));
            out += number;
            i += static_cast<std::size_t>(real.length());
            continue;
        }
        if (c != ' ') out += c;
        ++i;
    }
    return out;
}

std::map<int, std::string> CanonicalRecords(const std::string& text) {
    std::map<int, std::string> records;
    std::istringstream in(SavedDataSection(text));
    for (std::string line; std::getline(in, line);) {
        if (line.size() < 2 || line[0] != '#') continue;
        records[std::stoi(line.substr(1))] = Canonical(line);
    }
    return records;
}

void ExpectJsonNear(const nlohmann::json& actual, const nlohmann::json& expected, double tolerance,
                    const std::string& path) {
    if (actual.is_number() && expected.is_number()) {
        EXPECT_NEAR(actual.get<double>(), expected.get<double>(), tolerance) << path;
        return;
    }
    if (actual.type() != expected.type() || actual.size() != expected.size()) {
        ADD_FAILURE() << path << ": " << actual.dump() << " != " << expected.dump();
        return;
    }
    if (actual.is_object()) {
        for (auto it = expected.begin(); it != expected.end(); ++it) {
            if (!actual.contains(it.key())) {
                ADD_FAILURE() << path << "." << it.key() << " is missing";
                continue;
            }
            ExpectJsonNear(actual.at(it.key()), it.value(), tolerance, path + "." + it.key());
        }
    } else if (actual.is_array()) {
        for (std::size_t i = 0; i < actual.size(); ++i) {
            ExpectJsonNear(actual[i], expected[i], tolerance, path + "[" + std::to_string(i) + "]");
        }
    } else {
        EXPECT_EQ(actual, expected) << path;
    }
}
