// Tests of CXRecord: the two flags and destruction through the base.
#include <gtest/gtest.h>

#include <memory>

#include "addon/text/CXRecord.h"

namespace {

class CountingRow : public CXRecord {
public:
    explicit CountingRow(int* destroyed) : CXRecord(1, 0), destroyed_(destroyed) {}
    ~CountingRow() override { ++*destroyed_; }

private:
    int* destroyed_;
};

}  // namespace

TEST(CXRecordTest, KeepsItsFlagsAndDestroysRowsThroughTheBase) {
    int destroyed = 0;
    {
        std::unique_ptr<CXRecord> row = std::make_unique<CountingRow>(&destroyed);
        EXPECT_EQ(row->FirstFlag(), 1);
        EXPECT_EQ(row->SecondFlag(), 0);
    }
    EXPECT_EQ(destroyed, 1);
    const CXRecord plain(7, 9);
    EXPECT_EQ(plain.FirstFlag(), 7);
    EXPECT_EQ(plain.SecondFlag(), 9);
}
