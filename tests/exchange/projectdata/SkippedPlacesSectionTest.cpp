// Tests of the project-data section that keeps what the read of the file last opened dropped:
// written, read back, refused when malformed, and converted from the other byte order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../ProjectDataBytes.h"
#include "exchange/projectdata/ProjectDataBlock.h"
#include "exchange/projectdata/SkippedPlacesSection.h"

namespace skipped_places_section_test {

namespace {

// Section 117 of the places given as {number, line, flags}, with the count given.
std::string Places(std::uint32_t count, const std::vector<std::vector<std::uint32_t>>& entries,
                   bool big = false) {
    std::string payload = Bytes(count, 4, big);
    for (const std::vector<std::uint32_t>& entry : entries) {
        for (const std::uint32_t word : entry) payload += Bytes(word, 4, big);
    }
    return Section(117, static_cast<std::uint32_t>(8 + payload.size()), payload, big);
}

std::vector<CXSkippedPlace> ReadPlaces(const std::string& sections) {
    CXProjectData data;
    const std::string block = Tagged(Actors(1, DefaultActor()) + sections);
    ReadProjectSections(data, block.data(), static_cast<std::int64_t>(block.size()));
    return data.skippedAtOpen;
}

}  // namespace

// A number given twice, a record of a number and a text without one are stored after the other
// sections and read back as they were; a block without the section, or with one whose count does
// not fill it, gives none.
TEST(SkippedPlacesSectionTest, WhatTheReadDroppedTravelsWithTheProjectData) {
    const std::vector<std::vector<std::uint32_t>> entries = {{1, 0, 1}, {264, 271, 0}, {0, 300, 0}};
    const std::vector<CXSkippedPlace> places = {{1, 0, true}, {264, 271, false}, {0, 300, false}};
    CXProjectData data;
    data.skippedAtOpen = places;
    const std::string expected = Places(3, entries) + End();
    EXPECT_EQ(ProjectSectionsSize(&data), static_cast<std::int64_t>(expected.size()));
    std::string written(expected.size(), 'G');
    EXPECT_TRUE(
        WriteProjectSections(data, written.data(), static_cast<std::int64_t>(written.size())));
    EXPECT_EQ(written, expected);
    EXPECT_EQ(ReadPlaces(written), places);

    CXProjectData none;
    EXPECT_EQ(ProjectSectionsSize(&none), static_cast<std::int64_t>(End().size()));
    EXPECT_TRUE(ReadPlaces(End()).empty());
    EXPECT_TRUE(ReadPlaces(Places(4, entries) + End()).empty());
    EXPECT_TRUE(ReadPlaces(Section(117, 10, "ab") + End()).empty());

    const auto block = [&](bool big) {
        return Tagged(Actors(1, DefaultActor(big), big) + Places(3, entries, big) + End(big), big);
    };
    std::string converted = block(true);
    ConvertProjectDataByteOrder(converted.data(), static_cast<std::int64_t>(converted.size()));
    EXPECT_EQ(converted, block(false));
}

}  // namespace skipped_places_section_test
