// Tests of the host's element store: numbering, unique ids, change masks and opening chains.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <random>
#include <vector>

#include "platform/host/HostElementStore.h"

namespace {

HostElementBytes Wall(double beginX, double endX) {
    HostElementBytes record{};
    WriteRecordField<std::int32_t>(record, ElementField::kType, HostType::kWall);
    WriteRecordField<double>(record, ElementField::kWallBeginX, beginX);
    WriteRecordField<double>(record, ElementField::kWallEndX, endX);
    return record;
}

HostElementBytes Opening(std::int32_t type, std::int32_t ownerWall) {
    HostElementBytes record{};
    WriteRecordField<std::int32_t>(record, ElementField::kType, type);
    WriteRecordField<std::int32_t>(record, ElementField::kOpeningOwnerWall, ownerWall);
    return record;
}

std::int32_t Field(const HostElementStore& store, std::int32_t type, std::int32_t index,
                   std::size_t offset) {
    return ReadRecordField<std::int32_t>(store.Find(type, index)->record, offset);
}

// A memo of fresh copies of the blocks, as the add-on hands one in for each element.
HostMemoData MemoOfCopies(const HostMemoData& memo) {
    const auto copy = [](const HostBlock& block) -> HostBlock {
        if (!block.has_value()) return std::nullopt;
        return block->Vector();
    };
    HostMemoData copies;
    for (std::size_t k = 0; k < memo.handles.size(); ++k) copies.handles.Set(k, copy(memo.handles[k]));
    std::transform(memo.parameterArrays.begin(), memo.parameterArrays.end(),
                   std::back_inserter(copies.parameterArrays), copy);
    return copies;
}

// The chain of one kind of a wall, followed from the wall's first-opening field.
std::vector<std::int32_t> Chain(const HostElementStore& store, std::int32_t wall,
                                std::int32_t type) {
    std::vector<std::int32_t> chain;
    std::int32_t next = Field(
        store, HostType::kWall, wall,
        type == HostType::kWindow ? ElementField::kWallFirstWindow : ElementField::kWallFirstDoor);
    while (next != 0 && chain.size() < 100) {
        chain.push_back(next);
        next = Field(store, type, next, ElementField::kOpeningNext);
    }
    return chain;
}

}  // namespace

// The size of each handle's block, 0 for an absent handle.
std::vector<std::size_t> HandleSizes(const HostMemoHandles& handles) {
    std::vector<std::size_t> sizes;
    for (std::size_t k = 0; k < handles.size(); ++k) {
        sizes.push_back(handles[k].has_value() ? handles[k]->size() : 0);
    }
    return sizes;
}

TEST(HostElementStoreTest, MemoHandlesKeepOnlyThoseSet) {
    // Each step sets one handle to a block of that size (0: absent); the sizes after it.
    struct Step {
        std::size_t handle;
        std::size_t size;
    };
    const Step steps[] = {{4, 40}, {0, 10}, {17, 170}, {9, 90}, {4, 41}, {0, 0},
                          {17, 0}, {3, 0},  {9, 0},    {4, 0},  {2, 20}};
    HostMemoHandles handles;
    std::vector<std::size_t> expected(HostMemoHandles::kCount, 0);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.handle);
        handles.Set(step.handle, step.size > 0 ? HostBlock(std::vector<std::uint8_t>(step.size))
                                               : HostBlock());
        expected[step.handle] = step.size;
        EXPECT_EQ(HandleSizes(handles), expected);
        EXPECT_EQ(handles.IsEmpty(), std::count(expected.begin(), expected.end(), 0u) ==
                                         static_cast<std::ptrdiff_t>(expected.size()));
        EXPECT_EQ(static_cast<std::size_t>(handles.end() - handles.begin()),
                  expected.size() - static_cast<std::size_t>(
                                        std::count(expected.begin(), expected.end(), 0u)));
    }
    // A copy holds the same blocks and goes its own way.
    HostMemoHandles copy = handles;
    copy.Set(2, HostBlock());
    copy.Set(5, std::vector<std::uint8_t>(50));
    EXPECT_EQ(HandleSizes(handles), expected);
    EXPECT_FALSE(handles[HostMemoHandles::kCount].has_value());
}

TEST(HostElementStoreTest, NumbersElementsPerTypeWithStableUniqueIds) {
    HostElementStore store;
    HostElementBytes first = Wall(0, 1);
    HostElementBytes second = Wall(1, 2);
    HostElementBytes third = Wall(2, 3);
    ASSERT_EQ(store.Create(first, {}), 0u);
    ASSERT_EQ(store.Create(second, {}), 0u);
    ASSERT_EQ(store.Create(third, {}), 0u);
    EXPECT_EQ(ReadRecordField<std::int32_t>(third, ElementField::kIndex), 3);
    const auto thirdId = ReadRecordField<std::uint32_t>(third, ElementField::kUniqueId);
    EXPECT_NE(thirdId, ReadRecordField<std::uint32_t>(first, ElementField::kUniqueId));

    ASSERT_EQ(store.Delete(HostType::kWall, 1), 0u);
    EXPECT_EQ(store.Count(HostType::kWall), 2);
    EXPECT_EQ(store.IndexOfUniqueId(HostType::kWall, thirdId), 2);
    EXPECT_EQ(Field(store, HostType::kWall, 2, ElementField::kIndex), 2);

    HostElementBytes fourth = Wall(3, 4);
    store.Create(fourth, {});
    EXPECT_GT(ReadRecordField<std::uint32_t>(fourth, ElementField::kUniqueId), thirdId);

    HostElementBytes bad{};
    WriteRecordField<std::int32_t>(bad, ElementField::kType, 51);
    EXPECT_EQ(store.Create(bad, {}), HostError::kBadType);
    EXPECT_EQ(store.Delete(HostType::kWall, 9), HostError::kBadIndex);
}

TEST(HostElementStoreTest, ChangeTakesMaskedBytesAndKeepsTheHeader) {
    HostElementStore store;
    HostElementBytes wall = Wall(0, 5);
    HostMemoData memo;
    memo.handles.Set(0, std::vector<std::uint8_t>(48, 1));
    store.Create(wall, memo);
    EXPECT_EQ(wall[ElementField::kHasMemo], 1);

    HostElementBytes changed = wall;
    WriteRecordField<std::int32_t>(changed, ElementField::kIndex, 7);
    WriteRecordField<double>(changed, ElementField::kWallHeight, 2.5);
    WriteRecordField<double>(changed, ElementField::kWallThickness, 0.2);
    std::vector<std::uint8_t> mask(600, 0xFF);
    mask[ElementField::kWallThickness] = 0;  // one byte of the thickness is not taken
    HostMemoData replaced;
    replaced.handles.Set(2, std::vector<std::uint8_t>(16, 2));
    ASSERT_EQ(store.Change(HostType::kWall, 1, changed, mask.data(), &replaced), 0u);

    const HostElement& stored = *store.Find(HostType::kWall, 1);
    EXPECT_EQ(ReadRecordField<std::int32_t>(stored.record, ElementField::kIndex), 1);
    EXPECT_EQ(ReadRecordField<double>(stored.record, ElementField::kWallHeight), 2.5);
    EXPECT_EQ(stored.record[ElementField::kWallThickness], wall[ElementField::kWallThickness]);
    ASSERT_TRUE(stored.memo.handles[0].has_value());
    ASSERT_TRUE(stored.memo.handles[2].has_value());
    EXPECT_EQ(stored.memo.handles[2]->size(), 16u);
    EXPECT_EQ(store.Change(HostType::kWall, 2, changed, mask.data(), nullptr),
              HostError::kBadIndex);
}

TEST(HostElementStoreTest, KeepsOpeningChainsThroughCreateChangeAndDelete) {
    HostElementStore store;
    for (int k = 0; k < 3; ++k) {
        HostElementBytes wall = Wall(k, k + 1);
        store.Create(wall, {});
    }
    struct Step {
        std::int32_t type;
        std::int32_t owner;
    };
    const Step openings[] = {{HostType::kWindow, 2}, {HostType::kDoor, 2}, {HostType::kWindow, 3},
                             {HostType::kWindow, 2}, {HostType::kDoor, 0}, {HostType::kWindow, 2}};
    for (const Step& step : openings) {
        HostElementBytes record = Opening(step.type, step.owner);
        ASSERT_EQ(store.Create(record, {}), 0u);
    }
    EXPECT_EQ(Chain(store, 2, HostType::kWindow), (std::vector<std::int32_t>{1, 3, 4}));
    EXPECT_EQ(Chain(store, 2, HostType::kDoor), (std::vector<std::int32_t>{1}));
    EXPECT_EQ(Chain(store, 3, HostType::kWindow), (std::vector<std::int32_t>{2}));
    EXPECT_EQ(Chain(store, 1, HostType::kWindow), (std::vector<std::int32_t>{}));

    // Window 3 moves to wall 3: both chains follow.
    std::vector<std::uint8_t> mask(600, 0xFF);
    HostElementBytes moved = store.Find(HostType::kWindow, 3)->record;
    WriteRecordField<std::int32_t>(moved, ElementField::kOpeningOwnerWall, 3);
    WriteRecordField<std::int32_t>(moved, ElementField::kOpeningNext, 99);
    ASSERT_EQ(store.Change(HostType::kWindow, 3, moved, mask.data(), nullptr), 0u);
    EXPECT_EQ(Chain(store, 2, HostType::kWindow), (std::vector<std::int32_t>{1, 4}));
    EXPECT_EQ(Chain(store, 3, HostType::kWindow), (std::vector<std::int32_t>{2, 3}));

    // Deleting window 1 renumbers the windows behind it.
    ASSERT_EQ(store.Delete(HostType::kWindow, 1), 0u);
    EXPECT_EQ(Chain(store, 2, HostType::kWindow), (std::vector<std::int32_t>{3}));
    EXPECT_EQ(Chain(store, 3, HostType::kWindow), (std::vector<std::int32_t>{1, 2}));

    // Deleting wall 2 takes its openings; wall 3 becomes wall 2 and keeps its windows.
    ASSERT_EQ(store.Delete(HostType::kWall, 2), 0u);
    EXPECT_EQ(store.Count(HostType::kWindow), 2);
    EXPECT_EQ(store.Count(HostType::kDoor), 1);
    EXPECT_EQ(Chain(store, 2, HostType::kWindow), (std::vector<std::int32_t>{1, 2}));
    EXPECT_EQ(Field(store, HostType::kWindow, 1, ElementField::kOpeningOwnerWall), 2);
    EXPECT_EQ(Field(store, HostType::kDoor, 1, ElementField::kOpeningOwnerWall), 0);
}

TEST(HostElementStoreTest, OffersDefaultsPerType) {
    HostElementStore store;
    EXPECT_EQ(
        ReadRecordField<double>(store.Defaults(HostType::kWall).record, ElementField::kWallHeight),
        3.0);
    EXPECT_EQ(
        ReadRecordField<std::int32_t>(store.Defaults(HostType::kDoor).record, ElementField::kType),
        HostType::kDoor);
    HostElementBytes record{};
    WriteRecordField<double>(record, ElementField::kWallHeight, 4.0);
    store.SetDefaults(HostType::kWall, record, {});
    const HostElement& wall = store.Defaults(HostType::kWall);
    EXPECT_EQ(ReadRecordField<double>(wall.record, ElementField::kWallHeight), 4.0);
    EXPECT_EQ(ReadRecordField<std::int32_t>(wall.record, ElementField::kType), HostType::kWall);
}

TEST(HostElementStoreTest, RefusesOpeningsInWallsThatDoNotExist) {
    HostElementStore store;
    HostElementBytes wall = Wall(0, 1);
    store.Create(wall, {});
    HostElementBytes lost = Opening(HostType::kWindow, 2);
    EXPECT_EQ(store.Create(lost, {}), HostError::kBadParameter);
    HostElementBytes window = Opening(HostType::kWindow, 1);
    ASSERT_EQ(store.Create(window, {}), 0u);
    std::vector<std::uint8_t> mask(600, 0xFF);
    EXPECT_EQ(store.Change(HostType::kWindow, 1, lost, mask.data(), nullptr),
              HostError::kBadParameter);
    EXPECT_EQ(Field(store, HostType::kWindow, 1, ElementField::kOpeningOwnerWall), 1);
    EXPECT_EQ(store.Count(HostType::kWindow), 1);
}

TEST(HostElementStoreTest, EqualMemoBlocksShareOneCopy) {
    HostElementStore store;
    const std::vector<std::uint8_t> parameters(328, 7);
    HostMemoData memo;
    memo.handles.Set(4, parameters);
    memo.parameterArrays = {std::nullopt, std::vector<std::uint8_t>(24, 9)};
    for (int k = 0; k < 3; ++k) {
        HostElementBytes column{};
        WriteRecordField<std::int32_t>(column, ElementField::kType, HostType::kColumn);
        ASSERT_EQ(store.Create(column, MemoOfCopies(memo)), 0u);
    }
    const auto block = [&store](std::int32_t index) -> const HostBytes& {
        return *store.Find(HostType::kColumn, index)->memo.handles[4];
    };
    EXPECT_EQ(block(1).data(), block(3).data());
    EXPECT_EQ(store.Find(HostType::kColumn, 1)->memo.parameterArrays[1]->data(),
              store.Find(HostType::kColumn, 2)->memo.parameterArrays[1]->data());

    // A change gives element 2 other bytes; the others keep theirs.
    HostMemoData other;
    other.handles.Set(4, std::vector<std::uint8_t>(328, 8));
    std::vector<std::uint8_t> mask(600, 0);
    ASSERT_EQ(store.Change(HostType::kColumn, 2, store.Find(HostType::kColumn, 2)->record,
                           mask.data(), &other),
              0u);
    EXPECT_EQ(block(2), std::vector<std::uint8_t>(328, 8));
    EXPECT_EQ(block(1), parameters);
    EXPECT_EQ(block(3), parameters);
    EXPECT_FALSE(block(2).SharesWith(block(1)));

    // Deleting the first renumbers the rest, which keep their bytes.
    ASSERT_EQ(store.Delete(HostType::kColumn, 1), 0u);
    EXPECT_EQ(store.Count(HostType::kColumn), 2);
    EXPECT_EQ(Field(store, HostType::kColumn, 2, ElementField::kIndex), 2);
    EXPECT_EQ(block(1), std::vector<std::uint8_t>(328, 8));
    EXPECT_EQ(block(2), parameters);

    // Defaults given equal bytes share them with the elements.
    HostMemoData defaults;
    defaults.handles.Set(4, parameters);
    store.SetDefaults(HostType::kColumn, store.Find(HostType::kColumn, 2)->record, defaults);
    EXPECT_TRUE(store.Defaults(HostType::kColumn).memo.handles[4]->SharesWith(block(2)));
}

TEST(HostElementStoreTest, ElementsStayInPlaceWhileTheListGrows) {
    HostElementStore store;
    HostElementBytes first = Wall(0, 1);
    store.Create(first, {});
    const HostElement* firstElement = store.Find(HostType::kWall, 1);
    for (int k = 1; k < 2000; ++k) {
        HostElementBytes wall = Wall(k, k + 1);
        store.Create(wall, {});
    }
    EXPECT_EQ(store.Find(HostType::kWall, 1), firstElement);
    EXPECT_EQ(Field(store, HostType::kWall, 2000, ElementField::kIndex), 2000);
}

namespace {

// The chain a wall's openings of one kind must form: every one it owns, in index order.
std::vector<std::int32_t> ChainByOwners(const HostElementStore& store, std::int32_t wall,
                                        std::int32_t type) {
    std::vector<std::int32_t> chain;
    for (std::int32_t k = 1; k <= store.Count(type); ++k) {
        if (Field(store, type, k, ElementField::kOpeningOwnerWall) == wall) chain.push_back(k);
    }
    return chain;
}

}  // namespace

// However windows and doors come, move and go, and walls go, each wall's chains hold exactly
// its windows and doors in index order, and the next one added joins the right chain at its end.
TEST(HostElementStoreTest, ChainsStayRightThroughAnyMixOfChanges) {
    std::mt19937 random(77);
    HostElementStore store;
    std::vector<std::uint8_t> mask(600, 0xFF);
    for (int step = 0; step < 400; ++step) {
        SCOPED_TRACE(step);
        const std::int32_t walls = store.Count(HostType::kWall);
        const std::int32_t type = random() % 2 == 0 ? HostType::kWindow : HostType::kDoor;
        const std::int32_t count = store.Count(type);
        const auto anyWall = [&] { return static_cast<std::int32_t>(random() % (walls + 1)); };
        switch (walls < 2 ? 0 : random() % 8) {
            case 0: {
                HostElementBytes wall = Wall(step, step + 1);
                ASSERT_EQ(store.Create(wall, {}), 0u);
                break;
            }
            case 5:
                if (count > 0) {
                    const std::int32_t index = 1 + static_cast<std::int32_t>(random() % count);
                    HostElementBytes moved = store.Find(type, index)->record;
                    WriteRecordField<std::int32_t>(moved, ElementField::kOpeningOwnerWall,
                                                   anyWall());
                    ASSERT_EQ(store.Change(type, index, moved, mask.data(), nullptr), 0u);
                }
                break;
            case 6:
                if (count > 0) {
                    ASSERT_EQ(store.Delete(type, 1 + static_cast<std::int32_t>(random() % count)),
                              0u);
                }
                break;
            case 7:
                if (random() % 4 == 0) {
                    ASSERT_EQ(store.Delete(HostType::kWall, 1 + static_cast<std::int32_t>(
                                                                    random() % walls)),
                              0u);
                }
                break;
            default: {
                HostElementBytes opening = Opening(type, anyWall());
                ASSERT_EQ(store.Create(opening, {}), 0u);
                break;
            }
        }
        for (std::int32_t wall = 1; wall <= store.Count(HostType::kWall); ++wall) {
            for (std::int32_t kind : {HostType::kWindow, HostType::kDoor}) {
                ASSERT_EQ(Chain(store, wall, kind), ChainByOwners(store, wall, kind))
                    << "wall " << wall << ", type " << kind;
            }
        }
    }
    EXPECT_GT(store.Count(HostType::kWindow) + store.Count(HostType::kDoor), 100);
}

// A wall of many windows chains them all, in the order they came.
TEST(HostElementStoreTest, ChainsEveryOpeningOfAWallOfMany) {
    constexpr std::int32_t kWindows = 30000;
    HostElementStore store;
    for (int k = 0; k < 2; ++k) {
        HostElementBytes wall = Wall(k, k + 1);
        store.Create(wall, {});
    }
    for (std::int32_t k = 0; k < kWindows; ++k) {
        HostElementBytes window = Opening(HostType::kWindow, 2);
        ASSERT_EQ(store.Create(window, {}), 0u);
    }
    std::int32_t next = Field(store, HostType::kWall, 2, ElementField::kWallFirstWindow);
    std::int32_t expected = 1;
    for (; next != 0 && expected <= kWindows; ++expected) {
        ASSERT_EQ(next, expected);
        next = Field(store, HostType::kWindow, next, ElementField::kOpeningNext);
    }
    EXPECT_EQ(expected, kWindows + 1);
    EXPECT_EQ(next, 0);
    EXPECT_EQ(Field(store, HostType::kWall, 1, ElementField::kWallFirstWindow), 0);
}
