// IfcDataRecords: the DATA section, its records by instance number, each in canonical form.
#include "tests/tools/IfcDataRecords.h"

#include <cctype>
#include <cstdio>
#include <regex>
#include <sstream>

std::string DataSection(const std::string& text) {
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

std::map<int, std::string> Records(const std::string& text) {
    std::map<int, std::string> records;
    std::istringstream in(DataSection(text));
    for (std::string line; std::getline(in, line);) {
        if (line.size() < 2 || line[0] != '#') continue;
        records[std::stoi(line.substr(1))] = Canonical(line);
    }
    return records;
}
