// Test helper: an initialised add-on whose host keeps one add-on block in memory.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>

#include "../addon/host/RuntimeTestHost.h"
#include "exchange/projectdata/CXProjectData.h"
#include "platform/vxroot/bmManager.h"

// An initialised add-on whose host keeps one add-on block in memory; the project data are freed
// at both ends.
class ProjectDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        Stored().reset();
        WriteAnswer() = 0;
        host_.Set<tectora::kSlotAddonDataRead>(&ReadBlock)
            .Set<tectora::kSlotAddonDataWrite>(&WriteBlock)
            .Initialised(true);
        FreeProjectData();
        liveBefore_ = bmManager::LiveHandleCount();
    }
    void TearDown() override {
        FreeProjectData();
        EXPECT_EQ(bmManager::LiveHandleCount(), liveBefore_);
    }

    // The block the host keeps, none at the start.
    static std::optional<std::string>& Stored() {
        static std::optional<std::string> stored;
        return stored;
    }
    // What the host answers to a write (0 stores the block).
    static std::int32_t& WriteAnswer() {
        static std::int32_t answer = 0;
        return answer;
    }

private:
    static std::int32_t ReadBlock(std::uint32_t, std::uint32_t* version, std::uint32_t* size,
                                  void* data) {
        if (!Stored()) return static_cast<std::int32_t>(0x81060020u);
        *version = 1;
        *size = static_cast<std::uint32_t>(Stored()->size());
        if (data != nullptr) std::memcpy(data, Stored()->data(), Stored()->size());
        return 0;
    }
    static std::int32_t WriteBlock(std::uint32_t, std::int32_t version, std::int32_t size,
                                   const void* data) {
        if (WriteAnswer() != 0) return WriteAnswer();
        EXPECT_EQ(version, 1);
        Stored() = std::string(static_cast<const char*>(data), static_cast<std::size_t>(size));
        return 0;
    }

    RuntimeTestHost host_;
    std::int64_t liveBefore_ = 0;
};
