// Tests of the digest of a door or window with the wall it stands in, by which a save tells one
// that still stands as the open made it.
#include <gtest/gtest.h>

#include "ElementsTestHost.h"
#include "TestElements.h"
#include "addon/elements/ElementDigest.h"
#include "addon/elements/ElementHostCalls.h"
#include "addon/elements/ElementTypeIds.h"

namespace filling_digest_test {
namespace {

// Reads the element into a record, lets change alter it (and write it back), and answers what
// change answers; false when the element cannot be read.
template <class Change>
bool WithRecord(std::int32_t type, std::int32_t index, Change change) {
    ElemRecords records = AllocRecords(1);
    SetRecordType(records, 0, type);
    SetRecordIndex(records, 0, index);
    const bool done = GetRecordElement(records, 0) && change(records);
    FreeRecords(&records);
    return done;
}

std::uint64_t DoorDigest(std::int32_t door) {
    std::uint64_t digest = 0;
    EXPECT_TRUE(WithRecord(DoorTypeId(), door, [&](ElemRecords records) {
        digest = FillingDigest(records, 0);
        return true;
    }));
    return digest;
}

TEST(FillingDigestTest, ChangesWithTheFillingAndItsWallNotWithTheWallsOtherFillings) {
    ElementsTestHost host;
    ASSERT_TRUE(host.Started());
    const std::int32_t wall = CreateTestWall(0, 0, 5, 0);
    ASSERT_EQ(CreateTestWall(5, 0, 5, 4), 2);
    const std::int32_t door = CreateTestOpening(DoorTypeId(), wall);
    ASSERT_GT(door, 0);
    const std::uint64_t opened = DoorDigest(door);
    EXPECT_EQ(DoorDigest(door), opened);
    // Other doors and windows of its wall and of another wall leave it as it is.
    ASSERT_GT(CreateTestOpening(WindowTypeId(), wall), 0);
    ASSERT_GT(CreateTestOpening(DoorTypeId(), 2), 0);
    EXPECT_EQ(DoorDigest(door), opened);

    // Its wall lengthened: the door's own record, placed along the wall, is the same, its
    // digest is not; the wall as it was gives the digest back.
    const double begin[2] = {0, 0};
    const double longer[2] = {6, 0};
    const double end[2] = {5, 0};
    ASSERT_TRUE(WithRecord(WallTypeId(), wall, [&](ElemRecords records) {
        return MoveWallEnd(records, 0, begin, longer);
    }));
    EXPECT_NE(DoorDigest(door), opened);
    ASSERT_TRUE(WithRecord(WallTypeId(), wall, [&](ElemRecords records) {
        return MoveWallEnd(records, 0, begin, end);
    }));
    EXPECT_EQ(DoorDigest(door), opened);

    // The door itself changed.
    ASSERT_TRUE(WithRecord(DoorTypeId(), door, [](ElemRecords records) {
        SetRecordLayer(records, 0, 7);
        return ChangeRecordElement(records, 0);
    }));
    EXPECT_NE(DoorDigest(door), opened);
}

// Digests taken with one memo, as an open notes them (each wall, then each door and window read
// without its memo where the memo holds it), equal those taken one by one.
TEST(FillingDigestTest, DigestsTakenWithAMemoEqualThoseTakenAlone) {
    ElementsTestHost host;
    ASSERT_TRUE(host.Started());
    const std::int32_t wall = CreateTestWall(0, 0, 5, 0);
    ASSERT_EQ(CreateTestWall(5, 0, 5, 4), 2);
    const std::int32_t door = CreateTestOpening(DoorTypeId(), wall);
    const std::int32_t window = CreateTestOpening(WindowTypeId(), wall);
    const std::int32_t otherDoor = CreateTestOpening(DoorTypeId(), 2);
    ASSERT_GT(door, 0);
    ASSERT_GT(window, 0);
    ASSERT_GT(otherDoor, 0);
    // Each element read with its memo, or without it when the memo holds the element.
    const auto digestOf = [](std::int32_t type, std::int32_t index, CXElementDigestMemo* memo) {
        std::uint64_t digest = 0;
        EXPECT_TRUE(WithRecord(type, index, [&](ElemRecords records) {
            const bool held = memo != nullptr && memo->Holds(type, index);
            const bool read = !held && RecordHasMemo(records, 0) && GetRecordMemo(records, 0);
            digest = type == WallTypeId() ? ElementDigest(records, 0, 2.5, memo)
                                          : FillingDigest(records, 0, memo);
            if (read) FreeRecordMemo(records, 0);
            return true;
        }));
        return digest;
    };
    CXElementDigestMemo memo;
    for (const std::int32_t w : {wall, 2}) {
        EXPECT_EQ(digestOf(WallTypeId(), w, &memo), digestOf(WallTypeId(), w, nullptr)) << w;
    }
    EXPECT_TRUE(memo.Holds(DoorTypeId(), door));
    for (const auto& [type, index] :
         {std::pair{DoorTypeId(), door}, {WindowTypeId(), window}, {DoorTypeId(), otherDoor}}) {
        EXPECT_EQ(digestOf(type, index, &memo), digestOf(type, index, nullptr)) << index;
    }
}

}  // namespace
}  // namespace filling_digest_test
