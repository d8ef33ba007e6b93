// Tests of the one decision a save takes for an IfcWall the file holds: what the comparison of
// the host wall with the file's wall finds, and what is written of the IfcWall for it.
#include <gtest/gtest.h>

#include <optional>

#include "addon/ui/OptionUnitFactors.h"
#include "exchange/export/CXExportBuilder.h"
#include "exchange/registry/CXElementRegistry.h"
#include "geometry/LocalPlace.h"
#include "geometry/LocalTran.h"
#include "geometry/P3Vector.h"
#include "tests/exchange/ExportModelSupport.h"
#include "tests/walls/FileExportSupport.h"
#include "walls/CXWall.h"
#include "walls/WallExport.h"
#include "walls/WallUpdate.h"

namespace {

// The file's placement within a wall frame, as the comparison measures it.
FilePlacementInFrame PlacedAt(const P3Vector& origin, bool atFrame, bool fits) {
    const LocalPlace place(origin, P3Vector::ZAxis, P3Vector::XAxis);
    FilePlacementInFrame found;
    found.placement = LocalTran(&place);
    found.atFrame = atFrame;
    found.fits = fits;
    return found;
}

// Where the file's placement lies in the host wall's frame, and in the frame of the file's wall:
// apart, so that a row tells which one the decision wrote for.
const P3Vector kInHostFrame(0.0, -150.0, 200.0);
const P3Vector kInFileFrame(0.0, -150.0, -100.0);

FilePlacementInFrame AtFrame() { return PlacedAt(P3Vector(), true, true); }
FilePlacementInFrame HostBeside(bool fits) { return PlacedAt(kInHostFrame, false, fits); }
FilePlacementInFrame FileBeside(bool fits) { return PlacedAt(kInFileFrame, false, fits); }
FilePlacementInFrame NotMeasured() { return {}; }

// The frame a decision writes for: none (the wall's own), or the file's placement as measured in
// the host wall's frame or in the file wall's.
enum class WrittenFor { kOwnFrame, kHostFrame, kFileFrame };

TEST(WallUpdateTest, OneDecisionForEachSituation) {
    using P = WallPlacementChoice;
    struct Row {
        const char* situation;
        bool sameShape;
        bool samePlacement;
        bool movedAcrossOnly;
        bool sameMaterial;
        FilePlacementInFrame inHostFrame;
        FilePlacementInFrame inFileFrame;
        // The decision.
        bool shape;
        P placement;
        WrittenFor frame;
        bool usage;
    };
    const Row rows[] = {
        {"unchanged", true, true, false, true, AtFrame(), AtFrame(),  //
         false, P::kKeep, WrittenFor::kOwnFrame, false},
        {"unchanged, placed beside its line", true, true, false, true, HostBeside(true),
         FileBeside(true),  //
         false, P::kKeep, WrittenFor::kOwnFrame, false},
        {"other layers alone", true, true, false, false, AtFrame(), AtFrame(),  //
         false, P::kKeep, WrittenFor::kOwnFrame, true},
        {"moved, placed at its frame", true, false, false, true, HostBeside(true), AtFrame(),  //
         false, P::kOwn, WrittenFor::kOwnFrame, false},
        {"moved, with a base offset", true, false, false, true, HostBeside(true),
         FileBeside(true),  //
         false, P::kCarry, WrittenFor::kFileFrame, false},
        {"moved, placed where no new shape fits", true, false, false, true, HostBeside(false),
         FileBeside(false),  //
         true, P::kOwn, WrittenFor::kOwnFrame, false},
        {"moved, of several pieces (no frame)", true, false, false, true, NotMeasured(),
         NotMeasured(),  //
         true, P::kOwn, WrittenFor::kOwnFrame, false},
        {"higher, placed at its frame", false, true, false, true, AtFrame(), FileBeside(true),  //
         true, P::kKeep, WrittenFor::kOwnFrame, false},
        {"higher, with a base offset", false, true, false, true, HostBeside(true),
         FileBeside(true),  //
         true, P::kKeep, WrittenFor::kHostFrame, false},
        {"higher, placed where no new shape fits", false, true, false, true, HostBeside(false),
         FileBeside(true),  //
         true, P::kOwn, WrittenFor::kOwnFrame, false},
        {"thicker, its line moved across", false, false, true, true, HostBeside(true),
         FileBeside(true),  //
         true, P::kKeep, WrittenFor::kHostFrame, false},
        {"thicker, its line moved across where no new shape fits", false, false, true, true,
         HostBeside(false), FileBeside(true),  //
         true, P::kOwn, WrittenFor::kOwnFrame, false},
        {"moved and higher, with a base offset", false, false, false, true, HostBeside(true),
         FileBeside(true),  //
         true, P::kCarry, WrittenFor::kFileFrame, false},
        {"moved and higher, placed at its frame", false, false, false, true, HostBeside(true),
         AtFrame(),  //
         true, P::kOwn, WrittenFor::kOwnFrame, false},
        {"moved, thicker, other layers", false, false, false, false, NotMeasured(),
         NotMeasured(),  //
         true, P::kOwn, WrittenFor::kOwnFrame, true},
        {"faceted, the same solid", true, true, false, true, NotMeasured(), NotMeasured(),  //
         false, P::kKeep, WrittenFor::kOwnFrame, false},
        {"faceted, another solid", false, false, false, true, NotMeasured(), NotMeasured(),  //
         true, P::kOwn, WrittenFor::kOwnFrame, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.situation);
        WallComparison found;
        found.sameShape = row.sameShape;
        found.samePlacement = row.samePlacement;
        found.movedAcrossOnly = row.movedAcrossOnly;
        found.sameMaterial = row.sameMaterial;
        found.inHostFrame = row.inHostFrame;
        found.inFileFrame = row.inFileFrame;

        const WallUpdate update = DecideWallUpdate(found);
        EXPECT_EQ(update.shape, row.shape);
        EXPECT_EQ(update.placement, row.placement);
        EXPECT_EQ(update.usage, row.usage);
        switch (row.frame) {
            case WrittenFor::kOwnFrame:
                EXPECT_FALSE(update.frame.has_value());
                break;
            case WrittenFor::kHostFrame:
            case WrittenFor::kFileFrame: {
                ASSERT_TRUE(update.frame.has_value());
                const P3Vector expected =
                    row.frame == WrittenFor::kHostFrame ? kInHostFrame : kInFileFrame;
                EXPECT_NEAR((update.frame->Origin() - expected).Length(), 0.0, 1e-12);
                break;
            }
        }
        // Connections are written anew whenever anything of the wall is; the openings are
        // measured from a placement the file gave unless the wall took its own frame.
        EXPECT_EQ(update.Changed(),
                  row.shape || row.usage || row.placement != WallPlacementChoice::kKeep);
        EXPECT_EQ(update.KeepsFilePlacement(), row.placement != WallPlacementChoice::kOwn);
    }
}

// The comparison and the decision where a save computes them: the host wall is exported into the
// file, changed on the host, and compared with the IfcWall the file then holds, read as the save
// reads it.
class WallUpdateFromFileTest : public StoreyWallExportTest {
protected:
    // What comparing the changed host wall with the IfcWall written for the first one finds.
    WallComparison Compare(const HostWallSpec& written, const HostWallSpec& changed) {
        ClearElementRegistry();
        BuildHostWall(written);
        xL<IFC_Obj_Hnd> objects;
        const IFC_Wall_Hnd wallHnd = ExportHostWall(objects);
        EXPECT_TRUE(wallHnd.IsLive());
        BuildHostWall(changed);
        CXWall wall(records_, 0, 1, storey_.GetLocalPlacement(), LengthUnitFactor, AngleUnitFactor);
        CXWall read(wallHnd, 1, wall.lengthFactor, wall.angleFactor);
        read.LowerToStorey(builder_.storeyLevel);
        return CompareWallWithFile(wall, read, wallHnd, records_, 0, builder_.storeyLevel);
    }
};

TEST_F(WallUpdateFromFileTest, TheComparisonReachesEachSituationWithRealValues) {
    using P = WallPlacementChoice;
    struct Row {
        const char* situation;
        HostWallSpec changed;
        // The facts.
        bool sameShape;
        bool samePlacement;
        bool sameMaterial;
        // The decision.
        bool shape;
        P placement;
        bool usage;
    };
    const HostWallSpec written;
    const HostWallSpec moved{.x = 0.5};
    const HostWallSpec higher{.height = 3.5};
    const HostWallSpec otherFill{.fill = 2};
    const HostWallSpec movedAndHigher{.x = 0.5, .height = 3.5};
    const Row rows[] = {
        {"unchanged", written, true, true, true, false, P::kKeep, false},
        {"moved, placed at its frame", moved, true, false, true, false, P::kOwn, false},
        {"higher, placed at its frame", higher, false, true, true, true, P::kKeep, false},
        {"moved and higher, placed at its frame", movedAndHigher, false, false, true, true, P::kOwn,
         false},
        {"other layers alone", otherFill, true, true, false, false, P::kKeep, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.situation);
        const WallComparison found = Compare(written, row.changed);
        EXPECT_EQ(found.sameShape, row.sameShape);
        EXPECT_EQ(found.samePlacement, row.samePlacement);
        EXPECT_EQ(found.sameMaterial, row.sameMaterial);
        const WallUpdate update = DecideWallUpdate(found);
        EXPECT_EQ(update.shape, row.shape);
        EXPECT_EQ(update.placement, row.placement);
        EXPECT_EQ(update.usage, row.usage);
    }
}

// A faceted (polygonal) wall, written as faces in its own frame, is compared by its solid where
// it stands: the same solid keeps everything, a moved one gets shape and placement anew.
TEST_F(WallUpdateFromFileTest, AFacetedWallIsComparedByItsSolidWithRealValues) {
    const HostWallSpec faceted{.polygonal = true};
    const HostWallSpec moved{.x = 0.5, .polygonal = true};
    const struct {
        const char* situation;
        HostWallSpec changed;
        bool same;
    } rows[] = {{"faceted, the same solid", faceted, true},
                {"faceted, another solid", moved, false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.situation);
        const WallComparison found = Compare(faceted, row.changed);
        EXPECT_EQ(found.sameShape, row.same);
        EXPECT_EQ(found.samePlacement, row.same);
        EXPECT_FALSE(found.inHostFrame.placement.has_value()) << "a faceted wall has no frame";
        const WallUpdate update = DecideWallUpdate(found);
        EXPECT_EQ(update.shape, !row.same);
        EXPECT_EQ(update.placement,
                  row.same ? WallPlacementChoice::kKeep : WallPlacementChoice::kOwn);
    }
}

}  // namespace
