// Tests of the generated library part of a segment model: its 3D and plan statements.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "addon/elements/ElementHostCalls.h"
#include "addon/elements/ElementTypeIds.h"
#include "extrusions/CAttDrExSeg.h"
#include "platform/host/HostLibrary.h"
#include "tests/addon/elements/ElementsTestHost.h"
#include "tests/addon/elements/LibPartTestSupport.h"
#include "tests/extrusions/ExtrusionTestModels.h"

namespace {

const std::string kBrickSection =
    "\n! Segment Brick \n\nXFORM  1.000000000000000,0.000000000000000,0.000000000000000,"
    "0.000000000000000,\n0.000000000000000,1.000000000000000,0.000000000000000,"
    "0.000000000000000,\n0.000000000000000,0.000000000000000,1.000000000000000,"
    "0.000000000000000\n\nBRICK  1.000000000000000,2.000000000000000,3.000000000000000\nDEL "
    "1\n\n";

// A started host with a library folder and one object record.
class SegmentLibraryPartTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(host_.Started());
        records_ = AllocRecords(1);
        SetRecordType(records_, 0, ObjectTypeId());
        SetUprightFrames(model_);
    }
    void TearDown() override {
        FreeRecordMemo(records_, 0);
        FreeRecords(&records_);
    }
    std::vector<HostLibPart>& Parts() { return host_.Host().State().Part<HostLibrary>().parts; }
    // The 2D or 3D script or the "IFCS" text of the last part made.
    std::string Section(const char (&code)[5]) {
        const std::uint16_t subIdent = code[0] == 'I' ? 0xFFFF : 0;
        const HostLibSection* section = Parts().back().Section(tectora::FourCc(code), subIdent);
        return section == nullptr ? "<none>"
                                  : std::string(section->data.begin(), section->data.end());
    }
    bool Write() { return model_.WriteLibraryPart(records_, 0, ObjectTypeId(), "IFCCOLUMN_STANDARD", "CL"); }

    ElementsTestHost host_;
    LibPartFolder folder_;
    ElemRecords records_ = nullptr;
    CAttDrExSeg model_{kSegmentModel};
};

}  // namespace

TEST_F(SegmentLibraryPartTest, WritesAnExtrudedRectangleAsABrick) {
    AddSegment(model_, 1, 1, Rectangle(1.0, 2.0), 3.0);
    ASSERT_TRUE(Write());
    ASSERT_EQ(Parts().size(), 1u);
    EXPECT_EQ(Parts().back().name.rfind("IFC151CL", 0), 0u) << Parts().back().name;
    EXPECT_EQ(Section("IFCS"), "IFCCOLUMN_STANDARD");
    EXPECT_EQ(Section("3DSC"), kBrickSection + "\n\nEND \n\n");
    const std::string plan = Section("2DSC");
    EXPECT_EQ(plan.rfind("\n! Segment Brick \n\nPOLY2_  5,1,\n 0.000000000000000,0.000000000000000,1,"
                         "\n 1.000000000000000,0.000000000000000,1,",
                         0),
              0u)
        << plan;
    EXPECT_NE(plan.find("\nLINE2  1.000000000000000,2.000000000000000,1.000000000000000,"
                        "2.000000000000000"),
              std::string::npos);
    EXPECT_NE(plan.find("\nHOTSPOT2  0.000000000000000,2.000000000000000"), std::string::npos);
    EXPECT_EQ(plan.back(), '\n');
    EXPECT_EQ(GetRecordLibPartIndex(records_, 0), 1);
}

TEST_F(SegmentLibraryPartTest, ChoosesTheStatementOfEachSegment) {
    struct Case {
        const char* what;
        std::int32_t kind, profileKind;
        Ring ring;
        const char* statement;
    };
    const Case cases[] = {
        {"rectangle turned by its profile", 1, 1, Rectangle(1.0, 2.0, 0.0, 0.0, 0.5),
         "\n\nEXTRUDE  5,0.000000000000000,0.000000000000000,3.000000000000000,255,\n"},
        {"circle", 1, 2, Circle(0.5, 1.0, 0.0),
         "\nADDX 1.000000000000000\n\nCYLIND  3.000000000000000,0.500000000000000\nDEL 2\n\n"},
        {"polygon", 1, 4, Rectangle(1.0, 2.0), "\n\nEXTRUDE  5,"},
        {"tapered polygon", 3, 4, Rectangle(1.0, 2.0),
         "\n\nSWEEP  5,2,0.000000000000000,1.000000000000000,255,\n"},
        {"morphed rectangle", 2, 1, Rectangle(1.0, 2.0),
         "\n\nRULED  5,255,\n 0.000000000000000,0.000000000000000,0,"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CAttDrExSeg model(kSegmentModel);
        SetUprightFrames(model);
        AddSegment(model, c.kind, c.profileKind, c.ring, 3.0);
        ASSERT_TRUE(model.WriteLibraryPart(records_, 0, ObjectTypeId(), "IFCBEAM", "BE"));
        EXPECT_NE(Section("3DSC").find(c.statement), std::string::npos) << Section("3DSC");
        FreeRecordMemo(records_, 0);
        SetRecordType(records_, 0, ObjectTypeId());
    }
}

TEST_F(SegmentLibraryPartTest, ShearsAConeWhoseTopLiesStraightAbove) {
    AddSegment(model_, 2, 2, Circle(0.5), 2.0, [] {
        Ring top = Circle(0.25);
        for (P3Vector& p : top) p.z = 2.0;
        return top;
    }());
    ASSERT_TRUE(Write());
    EXPECT_NE(Section("3DSC").find("\n\nXFORM  1, 0, 0.000000000000000, 0,\n 0, 1, "
                                   "0.000000000000000, 0,\n 0, 0, 1, 0\n\nCONE  "
                                   "2.000000000000000,0.500000000000000,0.250000000000000,90.0,"
                                   "90.0\nDEL 2\n\n"),
              std::string::npos)
        << Section("3DSC");
}

TEST_F(SegmentLibraryPartTest, LeavesOutSegmentsItCannotWrite) {
    // A morphed polygon has no statement; a morphed segment whose end profile failed has no
    // end contour. Either is left out wherever it stands; with nothing written there is no part.
    AddSegment(model_, 2, 4, Rectangle(1.0, 1.0), 1.0);
    CADESegment& noEnd = AddSegment(model_, 2, 1, Rectangle(1.0, 1.0), 1.0);
    noEnd.topPointCount = 0;
    EXPECT_FALSE(Write());
    EXPECT_TRUE(Parts().empty());

    AddSegment(model_, 1, 1, Rectangle(1.0, 2.0), 3.0);
    AddSegment(model_, 2, 4, Rectangle(1.0, 1.0), 1.0);
    ASSERT_TRUE(Write());
    ASSERT_EQ(Parts().size(), 1u);
    EXPECT_EQ(Section("3DSC").find("Segment"), Section("3DSC").rfind("Segment"));
    EXPECT_NE(Section("3DSC").find("BRICK"), std::string::npos);
}

TEST_F(SegmentLibraryPartTest, WritesNoPartForAModelItCannotWrite) {
    struct Case {
        const char* what;
        std::int32_t typeCode;
        Ring ring, endRing;
    };
    const Case cases[] = {
        {"polygon model", kPolygonModel, Rectangle(1.0, 1.0), {}},
        {"no segments", kSegmentModel, {}, {}},
        {"unequal contours", kSegmentModel, Rectangle(1.0, 1.0),
         {{0, 0, 1}, {1, 0, 1}, {0, 1, 1}, {0, 0, 1}}},
        {"open contour", kSegmentModel, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CAttDrExSeg model(c.typeCode);
        SetUprightFrames(model);
        if (!c.ring.empty()) AddSegment(model, 1, 4, c.ring, 1.0, c.endRing);
        EXPECT_FALSE(model.WriteLibraryPart(records_, 0, ObjectTypeId(), "IFCBEAM", "BE"));
        EXPECT_TRUE(Parts().empty());
    }
}

TEST_F(SegmentLibraryPartTest, DrawsTheFramesTurn) {
    // A beam along the element's x: the segment frame turns the solid, and its plan is drawn as
    // two open polylines. The element frame's turn is the object's angle: the plan, drawn in the
    // element frame, does not take it again, unrotated or not.
    model_.segmentFrame = Frame({0, 0, 0}, P3Vector::XAxis, P3Vector::YAxis);
    AddSegment(model_, 1, 1, Rectangle(0.2, 0.4), 4.0);
    model_.elementFrame.refDirection = P3Vector::YAxis;
    ASSERT_TRUE(Write());
    const std::string script3D = Section("3DSC");
    EXPECT_EQ(script3D.rfind("\n! Segment Brick \n\nXFORM  0.000000000000000,0.000000000000000,"
                             "1.000000000000000,0.000000000000000,\n1.000000000000000,",
                             0),
              0u)
        << script3D;
    const std::string plan = Section("2DSC");
    EXPECT_EQ(plan.find("POLY2_"), std::string::npos);
    // Segment (0.2, 0, 0) is element (0, 0.2, 0).
    EXPECT_NE(plan.find("\nLINE2  0.000000000000000,0.000000000000000,0.000000000000000,"
                        "0.200000000000000\n"),
              std::string::npos)
        << plan;

    model_.planUnrotated = true;
    FreeRecordMemo(records_, 0);
    SetRecordType(records_, 0, ObjectTypeId());
    ASSERT_TRUE(Write());
    EXPECT_NE(Section("2DSC").find("\nLINE2  0.000000000000000,0.000000000000000,"
                                   "0.000000000000000,0.200000000000000\n"),
              std::string::npos)
        << Section("2DSC");
}
