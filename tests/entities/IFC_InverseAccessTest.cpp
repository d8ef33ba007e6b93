// Tests of the inverse getters and of the cardinality reports of inverse attributes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AccessTestSupport.h"
#include "entities/IFC_InverseAccess.h"
#include "tests/step/MessageCapture.h"

namespace {

TEST(IFC_InverseAccessTest, SpaceBoundaryNeedsOneOrTwoSpaces) {
    struct Case {
        int spaces;
        std::vector<std::string> texts;
    };
    const Case cases[] = {
        {0,
         {"Warning   10034: Each instance of IfcSpaceBoundary shall be referenced by at least 1 "
          "instance of IfcSpace through the attribute BoundedBy (according to the inverse "
          "attribute Bounds in IfcSpaceBoundary). #1 is referenced by 0 instances of IfcSpace."}},
        {1, {}},
        {2, {}},
        {3,
         {"Warning   10035: Each instance of IfcSpaceBoundary shall be referenced by at most 2 "
          "instances of IfcSpace through the attribute BoundedBy (according to the inverse "
          "attribute Bounds in IfcSpaceBoundary). #1 is referenced by 3 instances of "
          "IfcSpace."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spaces);
        xIF file(nullptr, 0, 0);
        IFC_SpaceBoundary_Hnd boundary = MakeSpaceBoundary(file);
        for (int i = 0; i < c.spaces; ++i) {
            MakeSpace(file, xL<IFC_SpaceBoundary_Hnd>{boundary});
        }
        MessageCapture capture;
        IFC_CheckInverseRules(*boundary.Instance(), 46);
        EXPECT_EQ(capture.Texts(), c.texts);
        EXPECT_EQ(boundary.GetBounds().Count(), static_cast<std::uint32_t>(c.spaces));
    }
}

TEST(IFC_InverseAccessTest, ExactlyOneRuleReportsNoneAndSeveralReferrers) {
    struct Case {
        int histories;
        std::vector<std::string> texts;
    };
    const Case cases[] = {
        {0,
         {"Warning   10033: Each instance of IfcAuditTrail shall be referenced by exactly one "
          "instance of IfcOwnerHistory through the attribute AuditTrail (according to the "
          "inverse attribute ToOwnerHistory in IfcAuditTrail). #1 is not referenced by any "
          "IfcOwnerHistory instance at all."}},
        {1, {}},
        {2,
         {"Warning   10032: Each instance of IfcAuditTrail shall be referenced by exactly one "
          "instance of IfcOwnerHistory through the attribute <AuditTrail> (according to the "
          "inverse attribute <ToOwnerHistory> in IfcAuditTrail). #1 is referenced by 2 other "
          "instances."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.histories);
        xIF file(nullptr, 0, 0);
        IFC_AuditTrail_Hnd trail = NewAuditTrail(file, 1, 0x7FFFFFFF, 2, 0x7FFFFFFF, 3, 0x7FFFFFFF,
                                                 0, xL<IFC_Transaction_Hnd>());
        for (int i = 0; i < c.histories; ++i) {
            NewOwnerHistory(file, 1, 2, IFC_String(), IFC_String(), trail);
        }
        MessageCapture capture;
        IFC_CheckInverseRules(*trail.Instance(), 4);
        EXPECT_EQ(capture.Texts(), c.texts);
    }
}

TEST(IFC_InverseAccessTest, MinimumOfOneReadsInTheSingular) {
    xIF file(nullptr, 0, 0);
    IFC_CompoCurveSegment_Hnd segment =
        NewCompositeCurveSegment(file, 1, IFC_Bool::kTrue, IFC_Curve_Hnd());
    MessageCapture capture;
    IFC_CheckInverseRules(*segment.Instance(), 9);
    ASSERT_EQ(capture.Texts().size(), 1u);
    EXPECT_EQ(capture.Body(0),
              "Each instance of IfcCompositeCurveSegment shall be referenced by at least 1 "
              "instance of IfcCompositeCurve through the attribute Segments (according to the "
              "inverse attribute UsingCurves in IfcCompositeCurveSegment). #1 is referenced by 0 "
              "instances of IfcCompositeCurve.");
}

TEST(IFC_InverseAccessTest, ReferrersMadeForDerivedValuesOrDeletedDoNotCount) {
    xIF file(nullptr, 0, 0);
    IFC_SpaceBoundary_Hnd boundary = MakeSpaceBoundary(file);
    IFC_Space_Hnd kept = MakeSpace(file, xL<IFC_SpaceBoundary_Hnd>{boundary});
    IFC_Space_Hnd derived = MakeSpace(file, xL<IFC_SpaceBoundary_Hnd>{boundary});
    IFC_Space_Hnd deleted = MakeSpace(file, xL<IFC_SpaceBoundary_Hnd>{boundary});
    derived.Instance()->flags_ |= IFC_Instance::kDerived;
    deleted.MarkDeleted();

    IFC_Set<IFC_Space_Hnd> bounds = boundary.GetBounds();
    ASSERT_EQ(bounds.Count(), 1u);
    IFC_Space_Hnd only;
    bounds.GetAt(only, 0);
    EXPECT_EQ(only, kept);
    EXPECT_EQ(IFC_CountInverseReferrers(*boundary.Instance(), 46), 1u);

    boundary.MarkDeleted();
    EXPECT_EQ(boundary.GetBounds().SharedBody(), nullptr);
}

TEST(IFC_InverseAccessTest, ReferrersComeNewestFirst) {
    xIF file(nullptr, 0, 0);
    IFC_SpaceBoundary_Hnd boundary = MakeSpaceBoundary(file);
    IFC_Space_Hnd older = MakeSpace(file, xL<IFC_SpaceBoundary_Hnd>{boundary});
    IFC_Space_Hnd newer = MakeSpace(file, xL<IFC_SpaceBoundary_Hnd>{boundary});
    IFC_Set<IFC_Space_Hnd> bounds = boundary.GetBounds();
    IFC_Space_Hnd first, second;
    bounds.GetAt(first, 0);
    bounds.GetAt(second, 1);
    EXPECT_EQ(first, newer);
    EXPECT_EQ(second, older);
}

}  // namespace
