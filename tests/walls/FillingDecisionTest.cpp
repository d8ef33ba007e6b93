// The rule a save follows for a door, window or opening the file holds: keep, carry, rewrite or
// new, from what is known of the file's records and the host element.
#include <gtest/gtest.h>

#include <string>

#include "walls/FillingDecision.h"

namespace {

using filling_export::ChooseRoad;
using filling_export::FillingFacts;
using filling_export::FillingRoad;
using Motion = FillingFacts::Motion;

const char* NameOf(FillingRoad road) {
    switch (road) {
        case FillingRoad::Keep: return "keep";
        case FillingRoad::Carry: return "carry";
        case FillingRoad::Rewrite: return "rewrite";
        case FillingRoad::New: return "new";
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
        {"no opening in the file, whatever else is said", Facts(false, true, true, true, Motion::Moved),
         FillingRoad::New},
        {"the file's records read as the host's element", Facts(true, false, false, true, Motion::None),
         FillingRoad::Keep},
        {"unchanged, though it could not move", Facts(true, false, false, false, Motion::None),
         FillingRoad::Keep},
        {"moved along the wall with its leaf", Facts(true, true, false, true, Motion::Moved),
         FillingRoad::Carry},
        {"its wall moved, the motion leaves it where it stands",
         Facts(true, true, false, true, Motion::InPlace), FillingRoad::Keep},
        {"moved, but no rigid motion takes it there", Facts(true, true, false, true, Motion::None),
         FillingRoad::Rewrite},
        {"resized on the host", Facts(true, true, true, true, Motion::Moved),
         FillingRoad::Rewrite},
        {"resized, a motion would leave it in place", Facts(true, true, true, true, Motion::InPlace),
         FillingRoad::Rewrite},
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
