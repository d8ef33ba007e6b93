// Tests of the digests of a model's products as its records hold them: what a writer's habits
// leave alone, what an edit of one product changes, and records that refer in a cycle or chain.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <fstream>
#include <cmath>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "../ExportModelSupport.h"
#include "exchange/file/RecordDigest.h"

namespace record_digest_test {

namespace {

class RecordDigestTest : public ExportModelTest {
public:
    static bool Read(FI2File& model, const std::string& records) {
        return ReadDataInto(model, records);
    }
};

const std::string kFixtures = std::string(LINTEL_TEST_DIR) + "/walls/fixtures/provenance/";

// The DATA records of a fixture, one a line.
std::string DataRecords(const std::string& name) {
    std::ifstream in(kFixtures + name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const std::string all = text.str();
    const std::size_t data = all.find("DATA;");
    const std::size_t end = all.find("ENDSEC;", data);
    if (data == std::string::npos || end == std::string::npos) return "";
    std::string records = all.substr(data + 6, end - data - 6);
    std::erase(records, '\r');
    return records;
}

// The records with every instance number renumbered (n to 7 n + 1000) and every real outside a
// text written with the format: "%.17E" gives the same double with other digits ("0.15" as
// "1.49999999999999994E-01"), "%.14E" its 15 significant digits; the texts stay as they are.
std::string Respelled(const std::string& records, const char* format = "%.17E") {
    std::string out;
    bool inText = false;
    for (std::size_t k = 0; k < records.size();) {
        const char c = records[k];
        if (c == '\'') inText = !inText;
        if (inText) {
            out += records[k++];
            continue;
        }
        if (c == '#') {
            std::size_t end = k + 1;
            while (end < records.size() && std::isdigit(static_cast<unsigned char>(records[end])))
                ++end;
            out += "#" + std::to_string(7 * std::stoul(records.substr(k + 1, end - k - 1)) + 1000);
            k = end;
            continue;
        }
        const bool starts = std::isdigit(static_cast<unsigned char>(c)) || c == '-';
        const char before = out.empty() ? '\n' : out.back();
        if (starts && (before == '(' || before == ',')) {
            std::size_t end = k + 1;
            while (end < records.size() && std::string("0123456789.E+-").find(records[end]) !=
                                               std::string::npos) {
                ++end;
            }
            const std::string number = records.substr(k, end - k);
            if (number.find('.') != std::string::npos) {
                char spelled[40];
                std::snprintf(spelled, sizeof spelled, format, std::stod(number));
                out += spelled;
            } else {
                out += number;
            }
            k = end;
            continue;
        }
        out += records[k++];
    }
    return out;
}

// The records in the reverse order, and the owner histories naming another application.
std::string Reordered(const std::string& records) {
    std::vector<std::string> lines;
    std::istringstream in(records);
    for (std::string line; std::getline(in, line);) {
        if (line.find("IFCOWNERHISTORY") != std::string::npos) {
            const std::size_t at = line.find("'WRITER'");
            if (at != std::string::npos) line.replace(at, 8, "'ELSEWHERE'");
        }
        if (!line.empty()) lines.push_back(line);
    }
    std::string out;
    for (auto line = lines.rbegin(); line != lines.rend(); ++line) out += *line + "\n";
    return out;
}

// The digests of every product of the records by GlobalId; none when they cannot be read.
std::map<std::string, CXProductRecordDigest> DigestsOf(const std::string& records) {
    FI2File model(nullptr, 0, 0);
    // A model read whole with invalid instances counts: a file may hold some.
    RecordDigestTest::Read(model, records);
    CXRecordDigests digests;
    NoteProductRecordDigests(digests, model);
    std::map<std::string, CXProductRecordDigest> byId;
    for (const auto& [key, digest] : digests.Entries()) {
        byId.emplace(std::string(key.data(), key.size()), digest);
    }
    return byId;
}

// The GlobalId of the first record of the entity in the records.
std::string IdOf(const std::string& records, const std::string& entity) {
    const std::size_t at = records.find("=" + entity + "('");
    return at == std::string::npos ? "" : records.substr(at + entity.size() + 3, 20);
}

TEST_F(RecordDigestTest, AWritersHabitsLeaveTheDigestsAlone) {
    for (const char* name : {"layer-set-split.ifc", "door-body-wider.ifc",
                             "feet-wall-one-short-point.ifc", "feet-wall-layer-gap.ifc"}) {
        SCOPED_TRACE(name);
        const std::string records = DataRecords(name);
        const std::map<std::string, CXProductRecordDigest> source = DigestsOf(records);
        ASSERT_GE(source.size(), 3U) << "the site, building, storey and wall at least";
        EXPECT_EQ(DigestsOf(Respelled(records)), source) << "renumbered, reals respelled";
        EXPECT_EQ(DigestsOf(Respelled(records, "%.14E")), source)
            << "renumbered, reals written with 15 significant digits";
        EXPECT_EQ(DigestsOf(Reordered(records)), source) << "reordered, owner histories changed";
    }
    // A door's body 0.7270000000000001 wide, one unit in the last place of a double above 0.727,
    // and the same file written with 15 significant digits.
    EXPECT_EQ(DigestsOf(DataRecords("door-body-one-ulp.ifc")),
              DigestsOf(DataRecords("door-body-one-ulp-twin-15-digits.ifc")));
}

// A building placed at a point whose x is the value spelled: its digest tells what the digests
// take of a real.
std::uint64_t PlacedAt(const std::string& x) {
    const auto digests = DigestsOf("#1=IFCCARTESIANPOINT((" + x + ",0.,0.));\n"
                                   "#2=IFCAXIS2PLACEMENT3D(#1,$,$);\n"
                                   "#3=IFCLOCALPLACEMENT('0Placement0000000003',$,#2);\n"
                                   "#4=IFCBUILDING('0Building00000000004',$,(),(),(),#3,$,$,$,"
                                   ".BUILDING.,$,$,$);\n");
    return digests.size() == 1 ? digests.begin()->second.own : 0;
}

std::string Spelled(const char* format, double value) {
    char text[48];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// A real counts by its value rounded to 15 significant digits: a round-off below them is no
// edit, one unit of the 15th digit, or of a file's last digit at any reach, is.
TEST_F(RecordDigestTest, ARealCountsByItsFifteenSignificantDigits) {
    struct Case {
        const char* first;
        const char* second;
        bool same;
    };
    const Case cases[] = {
        {"0.7270000000000001", "0.727", true},
        {"0.72700000000000009", "7.27E-1", true},
        {"-0.", "0.", true},
        {"6.123233995736766E-17", "6.12323399573677E-17", true},
        {"123456789012345.5", "123456789012346.", true},
        {"123456789012344.5", "123456789012344.", true},
        {"1.0E20", "1.00000000000000001E20", true},
        // Whole numbers against the doubles next to them, at the ends of their decades.
        {"1.", "0.99999999999999989", true},
        {"9.", "8.9999999999999982", true},
        {"10.", "10.000000000000002", true},
        {"-300.", "-300.00000000000006", true},
        {"100000000000000.", "99999999999999.984", true},
        {"0.727", "0.727000000000001", false},
        {"4500.", "4500.00000000001", false},
        {"99999999999999.", "99999999999999.1", false},
        {"999999999999999.", "999999999999998.", false},
        // A unit of the tenth decimal of a metre a kilometre out, and of the fourth 1000 km out.
        {"1234.5678901234", "1234.5678901235", false},
        {"1234567.8901", "1234567.8902", false},
        {"6.12323399573676E-17", "6.12323399573677E-17", false},
        {"1.0E20", "1.00000000000001E20", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.first) + " against " + c.second);
        const std::uint64_t first = PlacedAt(c.first);
        ASSERT_NE(first, 0U);
        EXPECT_EQ(first == PlacedAt(c.second), c.same);
    }
    // Values a file writes with 15 digits, read back as they are and with a round-off of up to
    // two units in the last place of a double (a unit there is at most a ninth of one of the
    // 15th digit), spelled with 17 digits and again with 15, from a hundred-millionth to ten
    // thousand kilometres: the same digest; one unit more in the 15th digit: another.
    std::mt19937_64 random(112);
    std::uniform_real_distribution<double> mantissa(1.0, 10.0);
    std::uniform_int_distribution<int> exponent(-8, 7);
    std::uniform_int_distribution<int> ulps(-2, 2);
    for (int k = 0; k < 60; ++k) {
        const double written =
            std::stod(Spelled("%.14E", mantissa(random) * std::pow(10.0, exponent(random))));
        double nudged = written;
        for (int n = ulps(random); n != 0; n += n > 0 ? -1 : 1) {
            nudged = std::nextafter(nudged, n > 0 ? 2.0 * written : 0.0);
        }
        SCOPED_TRACE(Spelled("%.17E", written) + " nudged to " + Spelled("%.17E", nudged));
        const std::uint64_t digest = PlacedAt(Spelled("%.14E", written));
        EXPECT_EQ(PlacedAt(Spelled("%.17E", nudged)), digest);
        EXPECT_EQ(PlacedAt(Spelled("%.14E", nudged)), digest);
        std::string edited = Spelled("%.14E", written);
        const std::size_t last = edited.find('E') - 1;
        int carry = 1;
        for (std::size_t at = last; carry != 0 && at > 0; --at) {
            if (edited[at] == '.') continue;
            const int digit = edited[at] - '0' + carry;
            edited[at] = static_cast<char>('0' + digit % 10);
            carry = digit / 10;
        }
        EXPECT_NE(PlacedAt(edited), digest) << edited;
    }
}

// A storey raised moves what is placed on it, not what those products are: their digests stay,
// the storey's own changes.
TEST_F(RecordDigestTest, AStoreyRaisedLeavesTheDigestsOfWhatStandsOnItAlone) {
    const std::string records = DataRecords("layer-set-split.ifc");
    const std::string frame = "#49=IFCAXIS2PLACEMENT3D(#46,";
    ASSERT_NE(records.find(frame), std::string::npos);
    std::string raised = records;
    raised.replace(raised.find(frame), frame.size(), "#49=IFCAXIS2PLACEMENT3D(#9001,");
    raised += "#9001=IFCCARTESIANPOINT((0.,0.,0.5));\n";
    const std::map<std::string, CXProductRecordDigest> before = DigestsOf(records);
    const std::map<std::string, CXProductRecordDigest> after = DigestsOf(raised);
    const std::string wall = IdOf(records, "IFCWALL");
    const std::string storey = IdOf(records, "IFCBUILDINGSTOREY");
    ASSERT_TRUE(before.contains(wall) && after.contains(wall));
    EXPECT_EQ(after.at(wall), before.at(wall));
    ASSERT_TRUE(before.contains(storey) && after.contains(storey));
    EXPECT_NE(after.at(storey).own, before.at(storey).own);
}

TEST_F(RecordDigestTest, AnEditChangesTheDigestsOfWhatItTouches) {
    struct Case {
        const char* source;
        const char* twin;
        const char* entity;  // the product edited
        bool wallOwn;        // the wall's own records change
        bool fillingOwn;     // the door's or window's own records (with its opening) change
        bool fillingBody;    // the door's or window's body changes (its local digest)
        bool openingLocal;   // the opening's records apart from where its wall stands change
    };
    const Case cases[] = {
        {"layer-set-split.ifc", "layer-set-split-twin.ifc", "IFCWALL", true, false, false, false},
        {"wall-thicker-opening.ifc", "wall-thicker-opening-twin.ifc", "IFCWALL", true, true, false,
         true},
        {"door-body-wider.ifc", "door-body-wider-twin.ifc", "IFCDOOR", false, true, true, true},
        {"window-sill-raised.ifc", "window-sill-raised-twin.ifc", "IFCWINDOW", false, true, true,
         true},
        {"opening-slid-across.ifc", "opening-slid-across-twin.ifc", "IFCDOOR", false, true, false,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.twin);
        const std::string records = DataRecords(c.source);
        const std::map<std::string, CXProductRecordDigest> source = DigestsOf(records);
        const std::map<std::string, CXProductRecordDigest> twin = DigestsOf(DataRecords(c.twin));
        const std::string wall = IdOf(records, "IFCWALL");
        const std::string filling = IdOf(records, std::string(c.entity) == "IFCWINDOW"
                                                      ? "IFCWINDOW"
                                                      : "IFCDOOR");
        ASSERT_TRUE(source.contains(wall) && twin.contains(wall));
        ASSERT_TRUE(source.contains(filling) && twin.contains(filling));
        EXPECT_EQ(source.at(wall).own != twin.at(wall).own, c.wallOwn);
        EXPECT_NE(source.at(wall).whole, twin.at(wall).whole) << "the wall with what it holds";
        EXPECT_EQ(source.at(filling).own != twin.at(filling).own, c.fillingOwn);
        EXPECT_EQ(source.at(filling).local != twin.at(filling).local, c.fillingBody);
        const std::string opening = IdOf(records, "IFCOPENINGELEMENT");
        ASSERT_TRUE(source.contains(opening) && twin.contains(opening));
        EXPECT_EQ(source.at(opening).local != twin.at(opening).local, c.openingLocal);
        EXPECT_EQ(source.at(IdOf(records, "IFCBUILDINGSTOREY")),
                  twin.at(IdOf(records, "IFCBUILDINGSTOREY")));
    }
}

// A wall moved moves its opening and door, placed on or in its placement, without changing
// them: their own digests change with the wall's placement, their local ones stay.
TEST_F(RecordDigestTest, AWallMovedLeavesTheLocalDigestsOfItsOpeningAndDoorAlone) {
    const std::string records = DataRecords("door-body-wider.ifc");
    const std::string point = "IFCCARTESIANPOINT((1704.,5379.,0.))";
    ASSERT_NE(records.find(point), std::string::npos);
    std::string moved = records;
    moved.replace(moved.find(point), point.size(), "IFCCARTESIANPOINT((1904.,5379.,0.))");
    const std::map<std::string, CXProductRecordDigest> before = DigestsOf(records);
    const std::map<std::string, CXProductRecordDigest> after = DigestsOf(moved);
    for (const char* entity : {"IFCDOOR", "IFCOPENINGELEMENT"}) {
        SCOPED_TRACE(entity);
        const std::string id = IdOf(records, entity);
        ASSERT_TRUE(before.contains(id) && after.contains(id));
        EXPECT_NE(after.at(id).own, before.at(id).own);
        EXPECT_EQ(after.at(id).local, before.at(id).local);
        EXPECT_NE(after.at(id).local, 0U);
    }
}

// A connection counts with its geometry, whatever the order of the records: two walls joined
// at a line that moves are both changed, and the records reversed give the same digests.
TEST_F(RecordDigestTest, AConnectionCountsWithItsGeometry) {
    const auto joined = [](const std::string& x) {
        return "#1=IFCWALL('0Wall000000000000001',$,(),(),(),$,$,$,$,*,.LAYEREDWALL.,$,$,$);\n"
               "#2=IFCWALL('0Wall000000000000002',$,(),(),(),$,$,$,$,*,.LAYEREDWALL.,$,$,$);\n"
               "#3=IFCCARTESIANPOINT((0.,0.));\n"
               "#4=IFCCARTESIANPOINT((" + x + ",-57.5));\n"
               "#5=IFCPOLYLINE((#3,#4));\n"
               "#6=IFCLINECONNECTIONGEOMETRY('0Joint00000000000006',$,(),(),(),#5,$);\n"
               "#7=IFCRELCONNECTSPATHELEMENTS('0Joins00000000000007',$,(),.F.,.F.,#6,#1,#2,(),"
               "(),.ATEND.,.START.);\n";
    };
    const auto source = DigestsOf(joined("250."));
    const auto moved = DigestsOf(joined("260."));
    for (const char* wall : {"0Wall000000000000001", "0Wall000000000000002"}) {
        SCOPED_TRACE(wall);
        ASSERT_TRUE(source.contains(wall) && moved.contains(wall));
        EXPECT_NE(source.at(wall).own, moved.at(wall).own);
    }
    EXPECT_EQ(DigestsOf(Reordered(joined("250."))), source);
}

// A placement placed on the product it places refers to itself: the cycle counts as a mark, and
// the same records give the same digest. A chain of placements as long as a file may hold is
// followed without the walk's depth growing on the call stack, in either order of its records.
TEST_F(RecordDigestTest, CyclesAndLongChainsAreFollowed) {
    const std::string cycle =
        "#1=IFCLOCALPLACEMENT('0Cycle0Placement0001',#2,$);\n"
        "#2=IFCBUILDING('0Building00000000001',$,(),(),(),#1,$,$,$,.BUILDING.,$,$,$);\n";
    const auto digests = DigestsOf(cycle);
    ASSERT_EQ(digests.size(), 1U);
    EXPECT_EQ(DigestsOf(Respelled(cycle)), digests);

    // A chain within the few records a pass in store order follows ahead, one beyond them, and
    // one longer than the records that pass leaves before it turns round.
    for (const int length : {5, 50, 60000}) {
        SCOPED_TRACE("a chain of " + std::to_string(length) + " placements");
        std::string chain = "#1=IFCCARTESIANPOINT((0.,0.,0.));\n#2=IFCAXIS2PLACEMENT3D(#1,$,$);\n";
        chain += "#3=IFCLOCALPLACEMENT('0Chain0Placement0003',$,#2);\n";
        for (int n = 4; n < 3 + length; ++n) {
            const std::string number = std::to_string(n);
            const std::string id = "0C" + std::string(18 - number.size(), '0') + number;
            chain += "#" + number + "=IFCLOCALPLACEMENT('" + id + "',#" + std::to_string(n - 1) +
                     ",#2);\n";
        }
        const std::string building = "=IFCBUILDING('0Building00000000002',$,(),(),(),#" +
                                     std::to_string(2 + length) + ",$,$,$,.BUILDING.,$,$,$);\n";
        const auto first = DigestsOf(chain + "#" + std::to_string(3 + length) + building);
        ASSERT_EQ(first.size(), 1U);
        EXPECT_EQ(DigestsOf(Reordered(chain + "#" + std::to_string(3 + length) + building)), first)
            << "each record written before what it refers to";
        // One step of the chain moved changes the building's digest.
        std::string moved = chain + "#" + std::to_string(3 + length) + building;
        moved.replace(moved.find("#1=IFCCARTESIANPOINT((0."), 24, "#1=IFCCARTESIANPOINT((1.");
        EXPECT_NE(DigestsOf(moved), first);
    }
}

}  // namespace

}  // namespace record_digest_test
