// The fixture of the element builder tests: a started host with a current storey and one record.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "ElementsTestHost.h"
#include "addon/elements/ElementBuilders.h"
#include "addon/elements/ElementFields.h"
#include "addon/elements/ElementHostCalls.h"
#include "addon/elements/ElementTypeIds.h"
#include "addon/elements/ElementViews.h"
#include "addon/elements/Storeys.h"

constexpr double kStoreyLevel = 3.0;
constexpr std::uint16_t kStoreyIndex = 1;

// A started host with a current storey at level 3 (index 1) and one record.
class ElementBuildersTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(host_.Started());
        host_.Project().storeys.Reset(0, {0.0, kStoreyLevel});
        records_ = AllocRecords(1);
        SetStoreyRecord(records_, 0, kStoreyLevel, 5);
        ASSERT_EQ(FindOrCreateStorey(records_, 0), 0);
        ClearRecord(records_, 0);
    }
    void TearDown() override {
        FreeRecordMemo(records_, 0);
        FreeRecords(&records_);
        ClearStoreyCache();
        EXPECT_EQ(host_.NewLiveHandles(), 0);
    }
    // The host's default element of the type gets these bytes at these offsets.
    template <typename T>
    void SetDefault(std::int32_t type, std::size_t offset, T value) {
        HostElementBytes bytes = host_.Project().elements.Defaults(type).record;
        WriteRecordField<std::int32_t>(bytes.data(), 0, type);
        WriteRecordField<T>(bytes.data(), offset, value);
        host_.Project().elements.SetDefaults(type, bytes, HostMemoData{});
    }
    const std::uint8_t* Host() { return GetRecordPtr(records_, 0)->element; }
    template <typename T>
    T Field(std::size_t offset) {
        return ReadRecordField<T>(Host(), offset);
    }
    std::string Text(std::size_t offset) {
        return std::string(reinterpret_cast<const char*>(Host() + offset));
    }
    // The record set to the type with its view area cleared and the view's keep flag set.
    template <typename View>
    View& KeptView(std::int32_t type) {
        SetRecordType(records_, 0, type);
        std::memset(GetRecordPtr(records_, 0)->view, 0, kWorkingViewSize);
        *GetViewKeepFlag(records_, 0) = 1;
        return *reinterpret_cast<View*>(GetRecordPtr(records_, 0)->view);
    }

    ElementsTestHost host_;
    ElemRecords records_ = nullptr;
};

inline const RefLine kLine = {1.0, 2.0, 5.0, 2.0};
