// The rule a save follows for a door, window or opening the file holds: keep, carry, rewrite or
// new, from what is known of the file's records and the host element, and the facts it weighs as
// a save computes them from an opening the file holds.
#include <gtest/gtest.h>

#include "openings/CXOpening.h"
#include "openings/FillingDecision.h"
#include "openings/FillingExport.h"
#include "tests/exchange/ExportModelSupport.h"
#include "tests/openings/HostFillingSupport.h"
#include "tests/walls/FileExportSupport.h"

namespace {

using filling_export::ChooseRoad;
using filling_export::FillingFacts;
using filling_export::FillingRoad;
using Motion = FillingFacts::Motion;

const char* NameOf(FillingRoad road) {
    switch (road) {
        case FillingRoad::Keep:
            return "keep";
        case FillingRoad::Carry:
            return "carry";
        case FillingRoad::Rewrite:
            return "rewrite";
        case FillingRoad::New:
            return "new";
    }
    return "?";
}

struct Row {
    const char* situation;
    FillingFacts facts;
    FillingRoad expected;
};

FillingFacts Facts(bool held, bool changed, bool resized, bool movable, Motion motion,
                   bool leafFits = true) {
    FillingFacts facts;
    facts.held = held;
    facts.changed = changed;
    facts.resized = resized;
    facts.movable = movable;
    facts.motion = motion;
    facts.leafFits = leafFits;
    return facts;
}

}  // namespace

TEST(FillingDecisionTest, ChoosesOneRoadForEachSituation) {
    const Row rows[] = {
        {"no opening in the file", Facts(false, false, false, false, Motion::None),
         FillingRoad::New},
        {"no opening in the file, whatever else is said",
         Facts(false, true, true, true, Motion::Moved), FillingRoad::New},
        {"the file's records read as the host's element",
         Facts(true, false, false, true, Motion::None), FillingRoad::Keep},
        {"unchanged, though it could not move", Facts(true, false, false, false, Motion::None),
         FillingRoad::Keep},
        {"moved along the wall with its leaf", Facts(true, true, false, true, Motion::Moved),
         FillingRoad::Carry},
        {"its wall moved, the motion leaves it where it stands",
         Facts(true, true, false, true, Motion::InPlace), FillingRoad::Keep},
        {"moved, but no rigid motion takes it there", Facts(true, true, false, true, Motion::None),
         FillingRoad::Rewrite},
        {"resized on the host", Facts(true, true, true, true, Motion::Moved), FillingRoad::Rewrite},
        {"resized, a motion would leave it in place",
         Facts(true, true, true, true, Motion::InPlace), FillingRoad::Rewrite},
        {"its leaf turned or another part: it may not move rigidly",
         Facts(true, true, false, false, Motion::Moved), FillingRoad::Rewrite},
        {"a spare opening kept, its new leaf reads as the host's",
         Facts(true, false, false, true, Motion::None, true), FillingRoad::Keep},
        {"a spare opening kept, its new leaf does not read as the host's",
         Facts(true, false, false, true, Motion::None, false), FillingRoad::Rewrite},
        {"a spare opening carried with its wall, its leaf reads there",
         Facts(true, true, false, true, Motion::Moved, true), FillingRoad::Carry},
        {"a spare opening carried with its wall, its leaf does not read there",
         Facts(true, true, false, true, Motion::Moved, false), FillingRoad::Rewrite},
    };
    for (const Row& row : rows) {
        EXPECT_STREQ(NameOf(ChooseRoad(row.facts)), NameOf(row.expected)) << row.situation;
    }
}

namespace {

// The facts of an opening the file holds, where a save weighs them: a host door exported into a
// wall of the file, then changed on the host and weighed against the opening the file holds.
class FillingFactsFromFileTest : public WallDoorExportTest {
protected:
    // The facts of the opening written for `written`, weighed for `changed` (spare: as the one
    // a door the file lost left).
    FillingFacts Weigh(const HostFillingSpec& written, const HostFillingSpec& changed, bool spare) {
        CXDoor first = PlacedDoor(written);
        xL<IFC_Obj_Hnd> elements;
        elements.MakeEmpty();
        EXPECT_TRUE(ExportDoor(first, builder_, wall_, elements, OpeningWallLine()));
        IFC_Obj_Hnd opening;
        elements.GetAt(opening, 0);
        const CXDoor again = PlacedDoor(changed);
        OpeningWallLine line;
        line.thickness = kThickness;
        filling_export::FillingDecision plan;
        filling_export::FileOpeningFrames frames;
        return filling_export::DecideHeldOpening(again, builder_, wall_,
                                                 IFC_OpeningElement_Hnd(opening.Instance()), line,
                                                 spare, &plan, &frames);
    }
};

TEST_F(FillingFactsFromFileTest, AHeldOpeningReachesItsRoadWithRealValues) {
    const HostFillingSpec door{.part = "IFC_DoorSglSwing"};
    const HostFillingSpec wider{.part = "IFC_DoorSglSwing", .width = 1.0};
    const HostFillingSpec along{.part = "IFC_DoorSglSwing", .leftEdge = 1.5};
    const HostFillingSpec hole{.part = nullptr};
    const HostFillingSpec holeAlong{.part = nullptr, .leftEdge = 1.5};
    struct Case {
        const char* situation;
        HostFillingSpec written;
        HostFillingSpec changed;
        bool spare;
        bool changedFact;
        bool resized;
        bool movable;
        FillingRoad expected;
    };
    const Case cases[] = {
        {"the file's records read as the host's element", door, door, false, false, false, false,
         FillingRoad::Keep},
        {"resized on the host", door, wider, false, true, true, false, FillingRoad::Rewrite},
        {"moved, its leaf in it: it may not move rigidly", door, along, false, true, false, false,
         FillingRoad::Rewrite},
        {"an empty hole moved along the wall", hole, holeAlong, false, true, false, true,
         FillingRoad::Carry},
        {"a spare opening whose wall stays is kept", door, door, true, false, false, false,
         FillingRoad::Keep},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.situation);
        const FillingFacts facts = Weigh(c.written, c.changed, c.spare);
        EXPECT_TRUE(facts.held);
        EXPECT_EQ(facts.changed, c.changedFact);
        EXPECT_EQ(facts.resized, c.resized);
        EXPECT_EQ(facts.movable, c.movable);
        EXPECT_STREQ(NameOf(ChooseRoad(facts)), NameOf(c.expected));
    }
}

}  // namespace
