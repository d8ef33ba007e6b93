// Reads the enumeration and select declarations and the entity names from the schema source.
#pragma once

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

// The declarations of the schema text that the value tables must agree with.
struct SchemaText {
    // Type name -> the names of its ENUMERATION OF or SELECT list, in order.
    std::map<std::string, std::vector<std::string>> enumerations;
    std::map<std::string, std::vector<std::string>> selects;
    // Entity names in upper case, sorted: the position is the entity code.
    std::vector<std::string> entities;

    std::size_t EntityCode(const std::string& name) const {
        std::string upper = name;
        std::transform(upper.begin(), upper.end(), upper.begin(),
                       [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        return static_cast<std::size_t>(std::lower_bound(entities.begin(), entities.end(), upper) -
                                        entities.begin());
    }

    static SchemaText Load() {
        std::ifstream in(LINTEL_TEST_DIR "/../schema/IFC151.exp");
        std::stringstream whole;
        whole << in.rdbuf();
        const std::string text = whole.str();
        SchemaText schema;
        const std::regex typeDecl(R"(TYPE\s+(\w+)\s*=\s*(ENUMERATION OF|SELECT)\s*\(([^)]*)\))");
        for (std::sregex_iterator it(text.begin(), text.end(), typeDecl), end; it != end; ++it) {
            std::vector<std::string> names;
            const std::string list = (*it)[3];
            const std::regex word(R"(\w+)");
            for (std::sregex_iterator w(list.begin(), list.end(), word); w != end; ++w) {
                names.push_back((*w)[0]);
            }
            auto& target = (*it)[2] == "SELECT" ? schema.selects : schema.enumerations;
            target[(*it)[1]] = names;
        }
        const std::regex entityDecl(R"(\nENTITY\s+(\w+))");
        for (std::sregex_iterator it(text.begin(), text.end(), entityDecl), end; it != end; ++it) {
            std::string name = (*it)[1];
            std::transform(name.begin(), name.end(), name.begin(),
                           [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
            schema.entities.push_back(name);
        }
        std::sort(schema.entities.begin(), schema.entities.end());
        return schema;
    }
};
