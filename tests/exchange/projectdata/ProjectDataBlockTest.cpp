// Tests of the stored project-data block: finding the actors, reading and writing the later
// sections, and the conversion of blocks in the other byte order.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <functional>
#include <iterator>
#include <string>

#include "../ProjectDataBytes.h"
#include "exchange/projectdata/ProjectDataBlock.h"

namespace project_data_block_test {

namespace {

const std::string kProjectId = "0000100IC52L/TM3knGc";
const std::string kSiteId = "1111100IC52L/TM3knGc";
const std::string kStoreyId = "2222200IC52L/TM3knGc";

std::string Text(const CXString& text) { return text.CStr(); }

// The object's source file and identities in one line.
std::string Summary(const CXProjectData& data) {
    std::string summary = Text(data.sourceName) + "|" + Text(data.sourcePath) + "|" +
                          std::to_string(data.sourceKind) + "|" + std::to_string(data.sourceExtra);
    const PagedArray<CXObjectData>* lists[] = {&data.projects, &data.sites, &data.buildings};
    for (const PagedArray<CXObjectData>* list : lists) {
        summary += "|";
        for (std::int32_t i = 0; i < list->Count(); ++i)
            summary += Text(list->GetAt(i).globalId) + " ";
    }
    summary += "|";
    for (std::int32_t i = 0; i < data.storeys.Count(); ++i) {
        const CXBuildingStoreyData& storey = data.storeys.GetAt(i);
        summary += Text(storey.globalId) + "@" + std::to_string(storey.elevation) + " ";
    }
    summary += "|";
    for (const CXGlobalIdKey& key : data.madeProducts.Keys()) {
        summary += std::string(key.data(), key.size()) + " ";
    }
    return summary;
}

// The sections WriteProjectSections makes of the data, which must be the expected bytes, of the
// size ProjectSectionsSize gives.
std::string WrittenSections(const CXProjectData& data, const std::string& expected) {
    EXPECT_EQ(ProjectSectionsSize(&data), static_cast<std::int64_t>(expected.size()));
    std::string written(expected.size(), 'G');
    EXPECT_TRUE(
        WriteProjectSections(data, written.data(), static_cast<std::int64_t>(written.size())));
    EXPECT_EQ(written, expected);
    return written;
}

// The block made in the other byte order converts to the one made in this machine's.
void ExpectConverted(const std::function<std::string(bool big)>& block) {
    std::string converted = block(true);
    ConvertProjectDataByteOrder(converted.data(), static_cast<std::int64_t>(converted.size()));
    EXPECT_EQ(converted, block(false));
}

TEST(ProjectDataBlockTest, FindsTheActorsSectionOnlyInsideTheBlock) {
    const std::string oneActor = Actors(1, DefaultActor());
    struct Case {
        const char* name;
        std::string block;
        std::int32_t count;  // -1: no actors section
    };
    const Case cases[] = {
        {"first section", Tagged(oneActor + End()), 1},
        {"after another section", Tagged(Identity(103, kProjectId) + oneActor + End()), 1},
        {"untagged, its size fits the count", Le32(2) + DefaultActor() + DefaultActor(), 2},
        {"version 2, the layout before", Tagged(oneActor + End(), false, 2), 1},
        {"version 4", "WW" + Bytes(4, 2) + oneActor + End(), -1},
        {"other byte order, not converted", Tagged(Actors(1, DefaultActor(true), true), true), -1},
        // A section of length 0 before the actors would be stepped over forever.
        {"0-length section", Tagged(Section(103, 0, "") + oneActor + End()), -1},
        {"section longer than the block", Tagged(Section(103, 4000, "") + oneActor), -1},
        // The count promises 2.7 GB of records in a section of 1284 bytes.
        {"count 0x7FFFFFFF", Tagged(Section(101, 1284, Le32(0x7FFFFFFF) + DefaultActor()) + End()),
         -1},
        {"no actors section", Tagged(Identity(103, kProjectId) + End()), -1},
        {"untagged, size does not fit", Le32(2) + DefaultActor(), -1},
        {"three bytes", "WW\2", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string block = c.block;
        char* countWord = FindActorsSection(block.data(), static_cast<std::int64_t>(block.size()));
        EXPECT_EQ(countWord != nullptr, c.count >= 0);
        EXPECT_EQ(GetStoredActorCount(block.data(), static_cast<std::int64_t>(block.size())),
                  c.count < 0 ? 0 : c.count);
    }
}

TEST(ProjectDataBlockTest, ReadingStopsAtTheFirstMalformedSection) {
    const std::string actors = Actors(1, DefaultActor());
    const std::string project = Identity(103, kProjectId);
    const std::string source = Section(102, 356,
                                       Field(std::string(45, 'n'), 40) + Field("C:/ifc", 300) +
                                           Bytes(7, 2) + Bytes(0, 2) + Le32(9));
    const std::string storey = Storey(kStoreyId, 6.0);
    struct Case {
        const char* name;
        std::string block;
        std::string summary;
    };
    const Case cases[] = {
        {"every kind", Tagged(actors + source + project + Identity(104, kSiteId) + storey + End()),
         std::string(39, 'n') + "|C:/ifc|7|9|" + kProjectId + " |" + kSiteId + " ||" + kStoreyId +
             "@6.000000 |"},
        {"19-character storey GlobalId",
         Tagged(actors + project + Storey(kStoreyId.substr(0, 19), 3.0) + storey + End()),
         "||0|0|" + kProjectId + " ||||"},
        {"the first project wins",
         Tagged(actors + project + Identity(103, kSiteId) + storey + End()),
         "||0|0|" + kProjectId + " |||" + kStoreyId + "@6.000000 |"},
        {"storey of length 32", Tagged(actors + project + Section(106, 32, Field(kStoreyId, 24))),
         "||0|0|" + kProjectId + " ||||"},
        {"unknown kind", Tagged(actors + Section(112, 32, Field(kProjectId, 24)) + project),
         "||0|0|||||"},
        {"made products after the storeys",
         Tagged(actors + storey + MadeProducts(2, kProjectId + kSiteId) + project + End()),
         "||0|0|" + kProjectId + " |||" + kStoreyId + "@6.000000 |" + kProjectId + " " + kSiteId +
             " "},
        {"made products of a count that does not fill the section",
         Tagged(actors + MadeProducts(3, kProjectId + kSiteId) + project + End()), "||0|0|||||"},
        {"made products of a count beyond the section",
         Tagged(actors + MadeProducts(0xFFFFFFFF, kProjectId) + project + End()), "||0|0|||||"},
        {"made products section shorter than its head",
         Tagged(actors + Section(108, 8, "") + project + End()), "||0|0|||||"},
        {"storey cut short by the block's end", Tagged(actors + project + storey.substr(0, 36)),
         "||0|0|" + kProjectId + " ||||"},
        {"untagged block", Le32(1) + DefaultActor(), "||0|0|||||"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CXProjectData data;
        ReadProjectSections(data, c.block.data(), static_cast<std::int64_t>(c.block.size()));
        EXPECT_EQ(Summary(data), c.summary);
    }
}

TEST(ProjectDataBlockTest, ConvertsABlockOfTheOtherByteOrder) {
    const auto sourceFile = [](bool big) {
        return Section(102, 356,
                       Field("a.ifc", 40) + Field(big ? "/p" : std::string("\0p", 2), 300) +
                           Bytes(big ? 7 : 0, 2, big) + Bytes(0, 2) + Bytes(big ? 9 : 0, 4, big),
                       big);
    };
    const auto block = [&](bool big) {
        return Tagged(
            Actors(2, DefaultActor(big) + Actor(1, 5, "x", "y", big), big) + sourceFile(big) +
                Identity(103, kProjectId, big) + Storey(kStoreyId, 120.0, big) +
                MadeProducts(2, kProjectId + kSiteId, big) +
                Digests(1, "/p/a.ifc", DigestEntry(kSiteId, 0x0102030405060708, big), big) +
                End(big),
            big);
    };
    std::string converted = block(true);
    ConvertProjectDataByteOrder(converted.data(), static_cast<std::int64_t>(converted.size()));
    EXPECT_EQ(converted, block(false));

    std::string legacy = Bytes(2, 4, true) + DefaultActor(true) + Actor(1, 5, "x", "y", true);
    ConvertProjectDataByteOrder(legacy.data(), static_cast<std::int64_t>(legacy.size()));
    EXPECT_EQ(legacy, Le32(2) + DefaultActor() + Actor(1, 5, "x", "y"));
}

TEST(ProjectDataBlockTest, ConversionLeavesOtherBlocksAlone) {
    const std::string blocks[] = {
        Tagged(Actors(1, DefaultActor()) + End()),
        "MM" + Bytes(4, 2, true) + Actors(1, DefaultActor(true), true),
        Le32(1) + DefaultActor(),
        Le32(5) + DefaultActor(),
        "MM",
    };
    for (const std::string& original : blocks) {
        std::string block = original;
        ConvertProjectDataByteOrder(block.data(), static_cast<std::int64_t>(block.size()));
        EXPECT_EQ(block, original);
    }
}

// The made products are written once each, on their first 20 characters, in the order noted.
TEST(ProjectDataBlockTest, WritesOnlyTwentyCharacterGlobalIdsAndCutsNameAndPath) {
    CXProjectData data;
    data.sourceName.Assign(std::string(45, 'n').c_str());
    data.sourcePath.Assign(std::string(310, 'p').c_str());
    data.sourceKind = 7;
    data.sourceExtra = 9;
    CXObjectData identity;
    identity.globalId.Assign(kProjectId.substr(0, 19).c_str());
    data.projects.Append(identity);
    identity.globalId.Assign(kSiteId.c_str());
    data.sites.Append(identity);
    CXBuildingStoreyData storey;
    storey.globalId.Assign(kStoreyId.c_str());
    storey.elevation = 1.5;
    data.storeys.Append(storey);
    storey.globalId.Assign((kStoreyId + "X").c_str());
    data.storeys.Append(storey);
    data.madeProducts.Add((kSiteId + "AB").c_str());
    data.madeProducts.Add(kProjectId.c_str());
    data.madeProducts.Add(kSiteId.c_str());

    const std::string expected =
        Section(102, 356,
                Field(std::string(39, 'n'), 40) + Field(std::string(299, 'p'), 300) + Bytes(7, 2) +
                    Bytes(0, 2) + Le32(9)) +
        Identity(104, kSiteId) + Storey(kStoreyId, 1.5) + MadeProducts(2, kSiteId + kProjectId) +
        End();
    ASSERT_EQ(ProjectSectionsSize(&data), static_cast<std::int64_t>(expected.size()));
    std::string written(expected.size() + 4, 'G');
    EXPECT_TRUE(WriteProjectSections(data, written.data(), ProjectSectionsSize(&data)));
    EXPECT_EQ(written, expected + "GGGG");

    std::string shorter(expected.size() + 4, 'G');
    EXPECT_FALSE(WriteProjectSections(data, shorter.data(), ProjectSectionsSize(&data) - 1));
    EXPECT_EQ(shorter.substr(expected.size() - 1), "GGGGG") << "nothing written past the room";
    EXPECT_EQ(ProjectSectionsSize(nullptr), 8);
}

// The digests of the elements travel with the project: written after the made products, read
// back entry for entry with the file they describe; a section cut short or of a count that does
// not fill it ends the reading there, and a block written before the section existed reads as
// one without digests.
TEST(ProjectDataBlockTest, ElementDigestsTravelWithTheProjectData) {
    const std::string actors = Actors(1, DefaultActor());
    const std::string project = Identity(103, kProjectId);
    const std::string made = MadeProducts(1, kSiteId);
    const std::string twoEntries =
        DigestEntry(kSiteId, 0x8877665544332211) + DigestEntry(kStoreyId, 7);
    const std::string digests = Digests(2, "/ifc/a.ifc", twoEntries);
    const auto summary = [](const CXProjectData& data) {
        std::string text = Text(data.digests.file) + "|";
        for (const auto& [key, digest] : data.digests.Entries()) {
            text += std::string(key.data(), key.size()) + "=" + std::to_string(digest) + " ";
        }
        return text + "|" + std::to_string(data.projects.Count());
    };
    struct Case {
        const char* name;
        std::string block;
        std::string summary;
    };
    const std::string both = "/ifc/a.ifc|" + kSiteId + "=" + std::to_string(0x8877665544332211ULL) +
                             " " + kStoreyId + "=7 |";
    const Case cases[] = {
        {"after the made products", Tagged(actors + made + digests + project + End()), both + "1"},
        {"an older block without them", Tagged(actors + made + project + End()), "||1"},
        {"a count that does not fill the section",
         Tagged(actors + Digests(3, "/ifc/a.ifc", twoEntries) + project + End()), "||0"},
        {"a count beyond the section",
         Tagged(actors + Digests(0xFFFFFFFF, "/ifc/a.ifc", twoEntries) + project + End()), "||0"},
        {"shorter than its head",
         Tagged(actors + Section(109, 40, Le32(0) + Field("", 28)) + project + End()), "||0"},
        {"cut short by the block's end", Tagged(actors + digests.substr(0, digests.size() - 3)),
         "||0"},
        {"a file without entries", Tagged(actors + Digests(0, "/ifc/a.ifc", "") + project + End()),
         "/ifc/a.ifc||1"},
        {"a path without its NUL",
         Tagged(actors + Section(109, 312, Le32(0) + std::string(300, 'p')) + project + End()),
         std::string(299, 'p') + "||1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CXProjectData data;
        ReadProjectSections(data, c.block.data(), static_cast<std::int64_t>(c.block.size()));
        EXPECT_EQ(summary(data), c.summary);
    }

    CXProjectData data;
    data.madeProducts.Add(kSiteId.c_str());
    data.digests.Note(kSiteId.c_str(), 1);
    data.digests.Note((kStoreyId + "XY").c_str(), 7);
    data.digests.Note((kSiteId + "Z").c_str(), 0x8877665544332211);
    data.digests.file.Assign("/ifc/a.ifc");
    const std::string expected = made + digests + End();
    ASSERT_EQ(ProjectSectionsSize(&data), static_cast<std::int64_t>(expected.size()));
    std::string written(expected.size(), 'G');
    EXPECT_TRUE(WriteProjectSections(data, written.data(), ProjectSectionsSize(&data)));
    EXPECT_EQ(written, expected);
    CXProjectData read;
    const std::string block = Tagged(actors + written);
    ReadProjectSections(read, block.data(), static_cast<std::int64_t>(block.size()));
    EXPECT_EQ(summary(read), both + "0");

    // Digests naming their file travel though they hold no entry (the file holds no element they
    // keep); without a file there is nothing to write.
    CXProjectData none;
    none.digests.file.Assign("/ifc/a.ifc");
    const std::string noEntries = Digests(0, "/ifc/a.ifc", "") + End();
    ASSERT_EQ(ProjectSectionsSize(&none), static_cast<std::int64_t>(noEntries.size()));
    std::string writtenEmpty(noEntries.size(), 'G');
    EXPECT_TRUE(WriteProjectSections(none, writtenEmpty.data(), ProjectSectionsSize(&none)));
    EXPECT_EQ(writtenEmpty, noEntries);
    none.digests.file.Assign("");
    EXPECT_EQ(ProjectSectionsSize(&none), static_cast<std::int64_t>(End().size()));
}

// The frames of the site and building the open found, the site's reference point and the
// building of each storey.
TEST(ProjectDataBlockTest, SiteAndBuildingFramesTravelWithTheProjectData) {
    const std::string actors = Actors(1, DefaultActor());
    const std::string project = Identity(103, kProjectId);
    const double siteVectors[9] = {-1.109, -0.181, -0.575, 0, 0, 1, 0, -1, 0};
    const double buildingVectors[9] = {72.384, 39.287, 0.25, 0, 0, 1, 0.6, 0.8, 0};
    const std::int32_t latitude[3] = {52, 21, -7};
    const std::int32_t longitude[3] = {-4, 53, 0};
    const auto site = [&](bool big) {
        return SiteFrame(kSiteId, siteVectors, 5, latitude, longitude, 16.287, big);
    };
    const auto building = [&](bool big) { return BuildingFrame(kStoreyId, buildingVectors, big); };
    const auto summary = [](const CXProjectData& data) {
        const CXSiteFrame& s = data.siteFrame;
        const CXSpatialFrame& b = data.buildingFrame;
        std::string text;
        for (const CXSpatialFrame* frame : {static_cast<const CXSpatialFrame*>(&s), &b}) {
            text += Text(frame->globalId) + "@";
            for (const P3Vector* v : {&frame->origin, &frame->axis, &frame->refDirection}) {
                text += std::to_string(v->x) + "," + std::to_string(v->y) + "," +
                        std::to_string(v->z) + ";";
            }
            text += "|";
        }
        text += std::to_string(s.hasLatitude) + std::to_string(s.hasLongitude) +
                std::to_string(s.hasElevation) + ":" + std::to_string(s.latitude[2]) + "," +
                std::to_string(s.longitude[0]) + "," + std::to_string(s.elevation);
        return text + "|" + std::to_string(data.projects.Count());
    };
    const std::string siteRead = kSiteId +
                                 "@-1.109000,-0.181000,-0.575000;0.000000,0.000000,1.000000;"
                                 "0.000000,-1.000000,0.000000;|";
    const std::string buildingRead = kStoreyId +
                                     "@72.384000,39.287000,0.250000;0.000000,0.000000,1.000000;"
                                     "0.600000,0.800000,0.000000;|";
    const std::string none =
        "@0.000000,0.000000,0.000000;0.000000,0.000000,1.000000;"
        "1.000000,0.000000,0.000000;|";
    const std::string reference = "101:-7,-4,16.287000|";
    struct Case {
        const char* name;
        std::string block;
        std::string summary;
    };
    const Case cases[] = {
        {"after the element digests",
         Tagged(actors + Digests(0, "", "") + site(false) + building(false) + project + End()),
         siteRead + buildingRead + reference + "1"},
        {"an older block without them", Tagged(actors + project + End()),
         none + none + "000:0,0,0.000000|1"},
        {"a site frame of another length",
         Tagged(actors + Section(110, 104, FramePayload(kSiteId, siteVectors)) + project),
         none + none + "000:0,0,0.000000|0"},
        {"a building frame without a whole GlobalId",
         Tagged(actors + BuildingFrame(kStoreyId.substr(0, 19), buildingVectors) + project),
         none + none + "000:0,0,0.000000|0"},
        {"cut short by the block's end", Tagged(actors + project + building(false).substr(0, 90)),
         none + none + "000:0,0,0.000000|1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CXProjectData data;
        ReadProjectSections(data, c.block.data(), static_cast<std::int64_t>(c.block.size()));
        EXPECT_EQ(summary(data), c.summary);
    }

    // Written after the digests and before the end, byte for byte; read back the same.
    CXProjectData data;
    data.siteFrame.globalId.Assign(kSiteId.c_str());
    data.siteFrame.origin = {-1.109, -0.181, -0.575};
    data.siteFrame.refDirection = {0, -1, 0};
    data.siteFrame.hasLatitude = true;
    data.siteFrame.hasElevation = true;
    std::copy(std::begin(latitude), std::end(latitude), data.siteFrame.latitude);
    std::copy(std::begin(longitude), std::end(longitude), data.siteFrame.longitude);
    data.siteFrame.elevation = 16.287;
    data.buildingFrame.globalId.Assign(kStoreyId.c_str());
    data.buildingFrame.origin = {72.384, 39.287, 0.25};
    data.buildingFrame.refDirection = {0.6, 0.8, 0};
    CXStoreyBuilding& noted = data.storeyBuildings.Append({});
    noted.storeyId.Assign(kProjectId.c_str());
    noted.level = 4.5;
    noted.buildingId.Assign(kSiteId.c_str());
    const auto storeyBuilding = [](bool big) {
        return Section(112, 64, Field(kProjectId, 24) + Double(4.5, big) + Field(kSiteId, 24), big);
    };
    const std::string expected = site(false) + building(false) + storeyBuilding(false) + End();
    ASSERT_EQ(ProjectSectionsSize(&data), static_cast<std::int64_t>(expected.size()));
    std::string written(expected.size(), 'G');
    EXPECT_TRUE(WriteProjectSections(data, written.data(), ProjectSectionsSize(&data)));
    EXPECT_EQ(written, expected);
    CXProjectData read;
    const std::string block = Tagged(actors + written);
    ReadProjectSections(read, block.data(), static_cast<std::int64_t>(block.size()));
    EXPECT_EQ(summary(read), siteRead + buildingRead + reference + "0");
    ASSERT_EQ(read.storeyBuildings.Count(), 1);
    EXPECT_EQ(Text(read.storeyBuildings.GetAt(0).storeyId), kProjectId);
    EXPECT_EQ(read.storeyBuildings.GetAt(0).level, 4.5);
    EXPECT_EQ(Text(read.storeyBuildings.GetAt(0).buildingId), kSiteId);

    // A block of the other byte order comes out as this machine writes it.
    const auto both = [&](bool big) {
        return Tagged(Actors(1, DefaultActor(big), big) + site(big) + building(big) +
                          storeyBuilding(big) + End(big),
                      big);
    };
    std::string converted = both(true);
    ConvertProjectDataByteOrder(converted.data(), static_cast<std::int64_t>(converted.size()));
    EXPECT_EQ(converted, both(false));
}

// The storeys of the products travel with the project: written last before the end, read back
// the same; a section whose count does not fill it ends the reading; a block of the other byte
// order converts.
TEST(ProjectDataBlockTest, ProductStoreysTravelWithTheProjectData) {
    const auto key = [](const std::string& id) { return GlobalIdKeyOf(id.c_str()); };
    const auto storeys = [](std::uint32_t count, std::uint32_t length, bool big) {
        return Section(113, length,
                       Bytes(count, 4, big) + kProjectId + kStoreyId + kSiteId + kStoreyId, big);
    };
    CXProjectData data;
    data.elementStoreys.Note(key(kProjectId), key(kStoreyId));
    data.elementStoreys.Note(key(kSiteId), key(kStoreyId));
    const std::string written = WrittenSections(data, storeys(2, 92, false) + End());

    struct Case {
        const char* name;
        std::string sections;
        std::int64_t count;
    };
    const std::string actors = Actors(1, DefaultActor());
    const Case cases[] = {
        {"as written", written, 2},
        {"a count that does not fill the section", storeys(3, 92, false) + End(), 0},
        {"cut short by the block's end", storeys(2, 92, false).substr(0, 60), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CXProjectData read;
        const std::string block = Tagged(actors + c.sections);
        ReadProjectSections(read, block.data(), static_cast<std::int64_t>(block.size()));
        EXPECT_EQ(read.elementStoreys.Count(), c.count);
        CXGlobalIdKey found{};
        EXPECT_EQ(read.elementStoreys.Find(kSiteId.c_str(), &found), c.count == 2);
        if (c.count == 2) {
            EXPECT_EQ(found, key(kStoreyId));
        }
    }

    ExpectConverted([&](bool big) {
        return Tagged(Actors(1, DefaultActor(big), big) + storeys(2, 92, big) + End(big), big);
    });
}

// The products of the file last opened travel with the project: written last before the end,
// read back the same, also after every other section a block holds; a block stored before they
// were kept reads with none, and so does one whose count does not fill the section (what came
// before it stays); a block of the other byte order converts.
TEST(ProjectDataBlockTest, OpenedProductsTravelWithTheProjectData) {
    const auto opened = [](std::uint32_t count, bool big) {
        return Section(114, 12 + 20 * 2, Bytes(count, 4, big) + kProjectId + kSiteId, big);
    };
    CXProjectData data;
    data.madeProducts.Add(kSiteId.c_str());
    data.openedProducts.Add(kProjectId.c_str());
    data.openedProducts.Add(kSiteId.c_str());
    const std::string made = MadeProducts(1, kSiteId);
    const std::string written = WrittenSections(data, made + opened(2, false) + End());

    struct Case {
        const char* name;
        std::string sections;
        std::int64_t made;
        std::int64_t opened;
    };
    const std::string actors = Actors(1, DefaultActor());
    const Case cases[] = {
        {"as written", written, 1, 2},
        {"stored before the products opened were kept", made + End(), 1, 0},
        {"a count that does not fill the section", made + opened(3, false) + End(), 1, 0},
        {"cut short by the block's end", made + opened(2, false).substr(0, 40), 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CXProjectData read;
        const std::string block = Tagged(actors + c.sections);
        ReadProjectSections(read, block.data(), static_cast<std::int64_t>(block.size()));
        EXPECT_EQ(read.madeProducts.Count(), c.made);
        EXPECT_EQ(read.openedProducts.Count(), c.opened);
        EXPECT_EQ(read.openedProducts.Contains(kSiteId.c_str()), c.opened == 2);
        EXPECT_FALSE(read.madeProducts.Contains(kProjectId.c_str())) << "the lists stay apart";
    }

    ExpectConverted([&](bool big) {
        return Tagged(Actors(1, DefaultActor(big), big) + MadeProducts(1, kSiteId, big) +
                          opened(2, big) + End(big),
                      big);
    });
}

// What the open saw beyond the products: the frames of the leaves of its doors and windows and
// the storeys its file marks deleted, in one section after the products of the file opened.
TEST(ProjectDataBlockTest, LeavesAndDeletedStoreysTravelWithTheProjectData) {
    const double door[9] = {1.0 / 3.0, -2.5, 1e-9, 0.0, 0.0, 1.0, 0.6, 0.8, 0.0};
    const double window[9] = {12.0, 0.015625, 0.9, 0.0, -1.0, 0.0, 1.0, 0.0, 0.0};
    const auto section = [&](bool big) {
        return OpenSight(2, 1, LeafEntry(kProjectId, door, big) + LeafEntry(kSiteId, window, big),
                         kStoreyId, big);
    };
    CXProjectData data;
    data.openedProducts.Add(kProjectId.c_str());
    data.openedLeaves.Note(kProjectId.c_str(), CXLeafPlace{{door[0], door[1], door[2]},
                                                           {door[3], door[4], door[5]},
                                                           {door[6], door[7], door[8]}});
    data.openedLeaves.Note(kSiteId.c_str(), CXLeafPlace{{window[0], window[1], window[2]},
                                                        {window[3], window[4], window[5]},
                                                        {window[6], window[7], window[8]}});
    data.deletedStoreys.Add(kStoreyId.c_str());
    const std::string opened = Section(114, 32, Le32(1) + kProjectId);
    const std::string written = WrittenSections(data, opened + section(false) + End());
    // Every number comes back bit for bit.
    const auto summary = [](const CXProjectData& read) {
        std::string text = std::to_string(read.openedProducts.Count()) + "|";
        for (const auto& [key, place] : read.openedLeaves.Entries()) {
            text += std::string(key.data(), key.size());
            for (const P3Vector& v : {place.origin, place.zAxis, place.xAxis}) {
                for (double d : {v.x, v.y, v.z})
                    text += " " + std::to_string(std::bit_cast<std::uint64_t>(d));
            }
            text += ";";
        }
        text += "|";
        for (const CXGlobalIdKey& key : read.deletedStoreys.Keys()) {
            text += std::string(key.data(), key.size()) + " ";
        }
        return text;
    };
    const std::string full = summary(data);
    const std::string leaf = LeafEntry(kProjectId, door);
    struct Case {
        const char* name;
        std::string sections;
        std::string summary;  // empty: as written
    };
    const Case cases[] = {
        {"as written", written, full},
        {"stored before the section was", opened + End(), "1||"},
        {"deleted storeys only", opened + OpenSight(0, 1, "", kStoreyId) + End(),
         "1||" + kStoreyId + " "},
        {"a leaf count that does not fill the section", opened + OpenSight(3, 0, leaf, "") + End(),
         "1||"},
        {"a storey count beyond the section",
         opened + OpenSight(1, 0xFFFFFFFF, leaf, kStoreyId) + End(), "1||"},
        {"an entry cut short", opened + OpenSight(1, 0, leaf.substr(0, 90), "") + End(), "1||"},
        {"shorter than its head", opened + Section(115, 12, Le32(0)) + End(), "1||"},
        {"cut short by the block's end", opened + section(false).substr(0, 100), "1||"},
    };
    const std::string actors = Actors(1, DefaultActor());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CXProjectData read;
        const std::string block = Tagged(actors + c.sections);
        ReadProjectSections(read, block.data(), static_cast<std::int64_t>(block.size()));
        EXPECT_EQ(summary(read), c.summary);
    }

    ExpectConverted([&](bool big) {
        return Tagged(Actors(1, DefaultActor(big), big) +
                          Section(114, 32, Bytes(1, 4, big) + kProjectId, big) + section(big) +
                          End(big),
                      big);
    });
}

// A block of the layout before holds digests that counted an element's storey by its index, where
// today's hold the storey's level: none tells that an element is unchanged since the open, so
// they are not taken, and the first save notes new ones. Everything else of the block is read.
TEST(ProjectDataBlockTest, TheDigestsOfAnOlderBlockAreNotTrusted) {
    const std::string sections = Actors(1, DefaultActor()) + MadeProducts(1, kSiteId) +
                                 Digests(1, "/ifc/a.ifc", DigestEntry(kSiteId, 7)) +
                                 Identity(103, kProjectId) + End();
    for (const std::uint16_t version : {std::uint16_t{2}, std::uint16_t{3}}) {
        SCOPED_TRACE(version);
        const bool trusted = version == 3;
        std::string block = Tagged(sections, false, version);
        CXProjectData read;
        ReadProjectSections(read, block.data(), static_cast<std::int64_t>(block.size()));
        EXPECT_EQ(read.digests.Count(), trusted ? 1 : 0);
        EXPECT_EQ(std::string(read.digests.file.CStr()), trusted ? "/ifc/a.ifc" : "");
        EXPECT_EQ(read.madeProducts.Count(), 1);
        EXPECT_EQ(read.projects.Count(), 1) << "the sections after the digests are read";
        EXPECT_EQ(GetStoredActorCount(block.data(), static_cast<std::int64_t>(block.size())), 1);
        // A block of either version in the other byte order converts to its version here.
        std::string swapped =
            Tagged(Actors(1, DefaultActor(true), true) + End(true), true, version);
        ConvertProjectDataByteOrder(swapped.data(), static_cast<std::int64_t>(swapped.size()));
        EXPECT_EQ(swapped, Tagged(Actors(1, DefaultActor()) + End(), false, version));
    }
}

// The record digests of the products of the file last opened or saved travel with the project:
// written last, read back entry for entry in the order noted, their digests swapped with the
// block's byte order. A block stored before they were kept reads as one without them, the rest
// of it as it was, and so does one whose digests were mixed a byte at a time (section 116); a
// count that does not fill the section (entries of 36 bytes, without the local digest, among
// them) ends the reading there, and its conversion.
TEST(ProjectDataBlockTest, RecordDigestsTravelWithTheProjectData) {
    const auto entry = [](const std::string& id, std::uint64_t own, std::uint64_t whole,
                          std::uint64_t local, bool big = false) {
        return id + Bytes(own, 8, big) + Bytes(whole, 8, big) + Bytes(local, 8, big);
    };
    const auto records = [&](std::uint32_t count, bool big = false, std::int32_t kind = 118) {
        const std::string entries = entry(kSiteId, 0x0102030405060708, 9, 10, big) +
                                    entry(kStoreyId, 7, 0x8877665544332211, 11, big);
        return Section(kind, 12 + 44 * 2, Bytes(count, 4, big) + entries, big);
    };
    const auto shortRecords = [&](bool big = false) {
        const std::string entries = entry(kSiteId, 0x0102030405060708, 9, 10, big).substr(0, 36) +
                                    entry(kStoreyId, 7, 0x8877665544332211, 11, big).substr(0, 36);
        return Section(118, 12 + 36 * 2, Bytes(2, 4, big) + entries, big);
    };
    const auto summary = [](const CXProjectData& data) {
        std::string text;
        for (const auto& [key, digest] : data.recordDigests.Entries()) {
            text += std::string(key.data(), key.size()) + "=" + std::to_string(digest.own) + "/" +
                    std::to_string(digest.whole) + "/" + std::to_string(digest.local) + " ";
        }
        return text + "|" + std::to_string(data.madeProducts.Count());
    };
    const std::string both = kSiteId + "=" + std::to_string(0x0102030405060708ULL) + "/9/10 " +
                             kStoreyId + "=7/" + std::to_string(0x8877665544332211ULL) + "/11 |";

    CXProjectData data;
    data.madeProducts.Add(kSiteId.c_str());
    data.recordDigests.Note(kSiteId.c_str(), {0x0102030405060708, 9, 10});
    data.recordDigests.Note((kStoreyId + "XY").c_str(), {7, 0x8877665544332211, 11});
    const std::string written =
        WrittenSections(data, MadeProducts(1, kSiteId) + records(2) + End());
    CXProjectData read;
    const std::string block = Tagged(Actors(1, DefaultActor()) + written);
    ReadProjectSections(read, block.data(), static_cast<std::int64_t>(block.size()));
    EXPECT_EQ(summary(read), both + "1");

    struct Case {
        const char* name;
        std::string sections;
        std::string summary;
    };
    const Case cases[] = {
        {"an older block without them", MadeProducts(1, kSiteId) + End(), "|1"},
        {"mixed a byte at a time", records(2, false, 116) + MadeProducts(1, kSiteId) + End(),
         "|1"},
        {"mixed a byte at a time, a count that does not fill the section",
         records(3, false, 116) + MadeProducts(1, kSiteId) + End(), "|0"},
        {"entries without the local digests",
         shortRecords() + MadeProducts(1, kSiteId) + End(), "|0"},
        {"a count that does not fill the section", records(3) + MadeProducts(1, kSiteId) + End(),
         "|0"},
        {"shorter than its head", Section(118, 10, "ab") + MadeProducts(1, kSiteId),
         "|0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CXProjectData taken;
        const std::string stored = Tagged(Actors(1, DefaultActor()) + c.sections);
        ReadProjectSections(taken, stored.data(), static_cast<std::int64_t>(stored.size()));
        EXPECT_EQ(summary(taken), c.summary);
    }

    const auto swappedBlock = [&](bool big) {
        return Tagged(Actors(1, DefaultActor(big), big) + records(2, big, 116) + records(2, big) +
                          End(big),
                      big);
    };
    std::string converted = swappedBlock(true);
    ConvertProjectDataByteOrder(converted.data(), static_cast<std::int64_t>(converted.size()));
    EXPECT_EQ(converted, swappedBlock(false));
    // Converted up to the count of the section its entries do not fill, and no further.
    const std::string shortSection = shortRecords(true);
    std::string cut = Tagged(Actors(1, DefaultActor(true), true) + shortSection + End(true), true);
    ConvertProjectDataByteOrder(cut.data(), static_cast<std::int64_t>(cut.size()));
    const std::string head =
        Tagged(Actors(1, DefaultActor()) + Section(118, 12 + 36 * 2, Bytes(2, 4)));
    EXPECT_EQ(cut.substr(0, head.size()), head);
    EXPECT_EQ(cut.substr(head.size()),
              shortSection.substr(12) + End(true)) << "the entries and the end as stored";
}

}  // namespace

}  // namespace project_data_block_test
