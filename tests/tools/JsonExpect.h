// JsonExpect: the comparison of two JSON dumps of the tool, numbers within a tolerance.
#pragma once

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

// Compares two dumps, numbers within 1e-5; each difference is reported with its path. Keys of
// the actual dump that the expected one lacks are not looked at.
inline void ExpectNear(const nlohmann::json& actual, const nlohmann::json& expected,
                       const std::string& path = "") {
    if (actual.is_number() && expected.is_number()) {
        EXPECT_NEAR(actual.get<double>(), expected.get<double>(), 1e-5) << path;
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
            ExpectNear(actual.at(it.key()), it.value(), path + "." + it.key());
        }
    } else if (actual.is_array()) {
        for (std::size_t i = 0; i < actual.size(); ++i) {
            ExpectNear(actual[i], expected[i], path + "[" + std::to_string(i) + "]");
        }
    } else {
        EXPECT_EQ(actual, expected) << path;
    }
}
