// Tests of placement chains and their transformations: axes, chain order, limits and inverses.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "geometry/LocalTran.h"
#include "tests/geometry/VectorExpect.h"

namespace local_tran_test {

namespace {

const double kHalfRoot = std::sqrt(0.5);

// A chain of `levels` levels, each one unit along X of its parent with the default axes.
std::unique_ptr<LocalPlace> StraightChain(int levels) {
    LocalPlace* outer = nullptr;
    for (int i = 0; i < levels; ++i) {
        auto* level = new LocalPlace({1, 0, 0}, P3Vector::ZAxis, P3Vector::XAxis);
        level->SetWithParent(level->Origin(), level->Axis(), level->RefDirection(), outer);
        outer = level;
    }
    return std::unique_ptr<LocalPlace>(outer);
}

int LevelCount(const LocalPlace* chain) {
    int count = 0;
    for (; chain != nullptr; chain = chain->Parent()) ++count;
    return count;
}

}  // namespace

TEST(LocalTranTest, FormsOrthonormalAxesFromAxisAndRefDirection) {
    struct Case {
        P3Vector axis, refDirection;
        P3Vector x, y;
    };
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}},
        {{0, 0, 1}, {0, 0, 5}, {1, 0, 0}, {0, 1, 0}},
        {{0, 0, 2}, {1, 1, 0}, {kHalfRoot, kHalfRoot, 0}, {-kHalfRoot, kHalfRoot, 0}},
        {{0, 0, 1}, {1, 0, 1}, {1, 0, 0}, {0, 1, 0}},
        {{1, 0, 0}, {0, 3, 0}, {0, 1, 0}, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.refDirection.x << " " << c.refDirection.y);
        const LocalPlace level(P3Vector::Origin, c.axis, c.refDirection);
        const LocalTran t(&level);
        EXPECT_TRUE(t.IsValid());
        ExpectVector(t.TransformDirection(P3Vector::XAxis), c.x);
        ExpectVector(t.TransformDirection(P3Vector::YAxis), c.y);
    }
}

TEST(LocalTranTest, DefaultDirectionsGiveTheIdentityWithTheSignsOfTheirZeros) {
    // The defaults give the identity, every zero positive; an axis whose x is -0 is still
    // worked out, and the sign of that zero reaches the rotation.
    struct Case {
        P3Vector axis, refDirection;
        bool negativeZero;
    };
    const Case cases[] = {
        {P3Vector::ZAxis, P3Vector::XAxis, false},
        {{-0.0, 0, 1}, P3Vector::XAxis, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.negativeZero);
        const LocalTran::LevelRotation r = LocalTran::RotationOf(c.axis, c.refDirection);
        const double rows[3][3] = {
            {r.m0.x, r.m0.y, r.m0.z}, {r.m1.x, r.m1.y, r.m1.z}, {r.m2.x, r.m2.y, r.m2.z}};
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 3; ++j) EXPECT_EQ(rows[i][j], i == j ? 1.0 : 0.0);
        }
        EXPECT_FALSE(std::signbit(r.m0.y));
        EXPECT_FALSE(std::signbit(r.m1.z));
        EXPECT_EQ(std::signbit(r.m2.y), c.negativeZero);
    }
}

TEST(LocalTranTest, ComposesTheChainFromTheInnermostLevelOutward) {
    auto* parent = new LocalPlace({0, 0, 10}, P3Vector::ZAxis, {0, 1, 0});
    LocalPlace chain;
    chain.SetWithParent({1, 0, 0}, P3Vector::ZAxis, P3Vector::XAxis, parent);
    LocalTran t(&chain);
    ExpectVector(t.TransformPoint(P3Vector::Origin), {0, 1, 10});
    ExpectVector(t.TransformPointXYZ(1, 0, 0), {0, 2, 10});
    EXPECT_FALSE(t.IsInverseValid());
    P3Vector local;
    ASSERT_TRUE(t.InverseTransformPoint({0, 1, 10}, &local));
    ExpectVector(local, P3Vector::Origin);
    ASSERT_TRUE(t.InverseTransformDirection({0, 1, 0}, &local));
    ExpectVector(local, {1, 0, 0});

    // The same chain after an outer transformation that lifts by 5.
    const LocalTran lift(P3Vector::XAxis, P3Vector::YAxis, P3Vector::ZAxis, {0, 0, 5});
    ExpectVector(LocalTran(lift, &chain).TransformPoint(P3Vector::Origin), {0, 1, 15});
    ExpectVector(lift.Combined(&chain).TransformPoint(P3Vector::Origin), {0, 1, 15});
    // Frame A's inverse followed by frame B maps A's origin onto B's.
    const LocalPlace b({3, 4, 0}, P3Vector::ZAxis, P3Vector::XAxis);
    const LocalTran e = LocalTran(&b).CombinedWithInverse(&chain);
    ExpectVector(e.TransformPoint({0, 1, 10}), {3, 4, 0}, 1e-14);
}

TEST(LocalTranTest, ComposesAtMostTenThousandLevels) {
    const auto full = StraightChain(LocalTran::kMaxLevels);
    LocalTran t(full.get());
    EXPECT_TRUE(t.IsValid());
    ExpectVector(t.Origin(), {10000, 0, 0});

    const auto tooLong = StraightChain(LocalTran::kMaxLevels + 1);
    LocalTran limited(tooLong.get());
    EXPECT_FALSE(limited.IsValid());
    EXPECT_TRUE(limited.IsSingular());
    ExpectVector(limited.Origin(), P3Vector::Origin);
    P3Vector out(7, 7, 7);
    EXPECT_FALSE(limited.InverseTransformPoint({1, 2, 3}, &out));
    EXPECT_FALSE(limited.InverseTransformDirection({1, 2, 3}, &out));
    ExpectVector(out, {7, 7, 7});

    const LocalTran lift(P3Vector::XAxis, P3Vector::YAxis, P3Vector::ZAxis, {0, 0, 5});
    const LocalTran combined = lift.Combined(tooLong.get());
    EXPECT_FALSE(combined.IsValid());
    ExpectVector(combined.Origin(), {0, 0, 5});
    EXPECT_FALSE(lift.CombinedWithInverse(tooLong.get()).IsValid());
    // A null chain is the identity: the combination is the outer transformation, inverse stale.
    const LocalTran same = lift.Combined(nullptr);
    EXPECT_TRUE(same.IsValid());
    EXPECT_FALSE(same.IsInverseValid());
    ExpectVector(same.Origin(), {0, 0, 5});
}

TEST(LocalTranTest, SingularRowsHaveNoInverse) {
    LocalTran t({1, 0, 0}, {0, 0, 0}, {0, 0, 1}, {1, 2, 3});
    EXPECT_TRUE(t.IsValid());
    P3Vector out(7, 7, 7);
    EXPECT_FALSE(t.InverseTransformPoint({1, 1, 1}, &out));
    ExpectVector(out, P3Vector::Origin);
    EXPECT_TRUE(t.IsSingular());
    out.Set(7, 7, 7);
    EXPECT_FALSE(t.InverseTransformDirection({1, 1, 1}, &out));
    ExpectVector(out, P3Vector::Origin);
    EXPECT_FALSE(t.InverseTransformPoint({1, 1, 1}, nullptr));
    // A change of the rows clears the singular mark, and the inverse is computed afresh.
    t.PreMultiplyRows({1, 0, 0}, {0, 0, 1}, {0, 1, 0});
    EXPECT_FALSE(t.IsSingular());
    EXPECT_FALSE(t.ComputeInverse());
    LocalTran copy;
    copy = t;
    EXPECT_TRUE(copy.IsSingular());
}

TEST(LocalTranTest, CopiesChainsDeeplyAndDeletesThemWithoutRecursion) {
    const auto source = StraightChain(3);
    {
        const LocalPlace copy(*source);
        EXPECT_EQ(LevelCount(&copy), 3);
        for (const LocalPlace *a = source.get(), *b = &copy; a != nullptr;
             a = a->Parent(), b = b->Parent()) {
            EXPECT_NE(a, b);
            ExpectVector(b->Origin(), a->Origin());
        }
    }
    EXPECT_EQ(LevelCount(source.get()), 3);
    ExpectVector(LocalTran(source.get()).Origin(), {3, 0, 0});

    auto million = StraightChain(1000000);
    EXPECT_EQ(LevelCount(million.get()), 1000000);
    million.reset();
}

TEST(LocalTranTest, SettingTheCurrentParentKeepsTheChain) {
    auto chain = StraightChain(3);
    LocalPlace* parent = chain->Parent();
    chain->SetWithParent({5, 0, 0}, P3Vector::ZAxis, P3Vector::YAxis, parent);
    ASSERT_EQ(chain->Parent(), parent);
    EXPECT_EQ(LevelCount(chain.get()), 3);
    ExpectVector(chain->RefDirection(), P3Vector::YAxis);
    ExpectVector(parent->Origin(), {1, 0, 0});
    // Set copies vectors that lie in the chain it deletes.
    chain->Set(parent->Origin(), parent->Axis(), parent->RefDirection());
    EXPECT_EQ(chain->Parent(), nullptr);
    ExpectVector(chain->Origin(), {1, 0, 0});
    ExpectVector(chain->RefDirection(), P3Vector::XAxis);
}

}  // namespace local_tran_test
