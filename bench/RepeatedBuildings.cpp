// A file of many buildings under one site, made from a file of one.
#include "bench/RepeatedBuildings.h"

#include <cstdio>
#include <fstream>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

namespace bench {

namespace {

struct Record {
    long number = 0;
    std::string text;  // the whole line, "#n=...;"
};

long NumberOf(const std::string& line) {
    return line.size() > 1 && line[0] == '#' ? std::strtol(line.c_str() + 1, nullptr, 10) : 0;
}

bool Contains(const std::string& line, std::string_view text) {
    return line.find(text) != std::string::npos;
}

// The record with every reference above base moved by shift and every GlobalId given the prefix
// of the copy in place of its own first characters.
std::string Copied(const std::string& text, long base, long shift, const std::string& idPrefix) {
    static const std::regex kReference("#([0-9]+)");
    std::string out;
    std::size_t last = 0;
    for (std::sregex_iterator it(text.begin(), text.end(), kReference), end; it != end; ++it) {
        const long number = std::stol((*it)[1].str());
        out.append(text, last, static_cast<std::size_t>(it->position()) - last);
        out += "#" + std::to_string(number > base ? number + shift : number);
        last = static_cast<std::size_t>(it->position() + it->length());
    }
    out.append(text, last, std::string::npos);
    // Each quoted text of 20 or 22 characters that starts like a GlobalId of the source.
    for (std::size_t at = out.find('\''); at != std::string::npos; at = out.find('\'', at + 1)) {
        const std::size_t close = out.find('\'', at + 1);
        if (close == std::string::npos) break;
        const std::size_t length = close - at - 1;
        if (length == 20 || length == 22) out.replace(at + 1, idPrefix.size(), idPrefix);
        at = close;
    }
    return out;
}

}  // namespace

bool WriteRepeatedBuildings(const std::string& sourcePath, int copies, const std::string& outPath) {
    std::ifstream in(sourcePath, std::ios::binary);
    if (!in) return false;
    std::vector<std::string> head;
    std::vector<Record> records;
    std::vector<std::string> tail;
    bool inData = false;
    bool afterData = false;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!inData && !afterData) {
            head.push_back(line);
            inData = line == "DATA;";
        } else if (inData && line == "ENDSEC;") {
            inData = false;
            afterData = true;
            tail.push_back(line);
        } else if (inData) {
            records.push_back({NumberOf(line), line});
        } else {
            tail.push_back(line);
        }
    }
    long site = 0;
    long building = 0;
    long highest = 0;
    for (const Record& r : records) {
        if (site == 0 && Contains(r.text, "=IFCSITE(")) site = r.number;
        if (building == 0 && Contains(r.text, "=IFCBUILDING(")) building = r.number;
        if (r.number > highest) highest = r.number;
    }
    if (site == 0 || building <= site || copies < 1) return false;
    const std::string siteRelating = ",#" + std::to_string(site) + ",";
    const auto holdsSiteOrIsProjectRel = [&](const std::string& text) {
        return Contains(text, "=IFCRELCONTAINS(") &&
               (Contains(text, siteRelating) || Contains(text, ".PROJECTCONTAINER."));
    };
    const long stride = (highest / 1000 + 1) * 1000;

    std::ofstream out(outPath, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    for (const std::string& line : head) out << line << '\n';
    std::string siteRel;
    for (const Record& r : records) {
        if (r.number <= site || holdsSiteOrIsProjectRel(r.text)) {
            if (r.number > site && Contains(r.text, siteRelating)) {
                siteRel = r.text;
                continue;
            }
            out << r.text << '\n';
        }
    }
    for (int k = 0; k < copies; ++k) {
        char prefix[16];
        std::snprintf(prefix, sizeof prefix, "%08d", k);
        const long shift = stride * k;
        for (const Record& r : records) {
            if (r.number <= site || holdsSiteOrIsProjectRel(r.text)) continue;
            out << (k == 0 ? r.text : Copied(r.text, site, shift, prefix)) << '\n';
        }
    }
    // The site's containment lists every copy's building.
    if (!siteRel.empty()) {
        const std::size_t open = siteRel.find("(#" + std::to_string(building));
        const std::size_t close = open == std::string::npos ? open : siteRel.find(')', open);
        if (open != std::string::npos && close != std::string::npos) {
            std::string list = "(";
            for (int k = 0; k < copies; ++k) {
                list += (k == 0 ? "#" : ",#") + std::to_string(building + stride * k);
            }
            siteRel.replace(open, close - open, list);
        }
        out << siteRel << '\n';
    }
    for (const std::string& line : tail) out << line << '\n';
    return static_cast<bool>(out);
}

}  // namespace bench
