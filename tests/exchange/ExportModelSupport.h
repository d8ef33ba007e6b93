// Test helper: an exchange file that an export builds into, numbered GlobalIds and its DATA text.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "exchange/FI2File.h"
#include "platform/vxroot/SystemSources.h"
#include "tests/schema/ExchangeTestSupport.h"

// GUID n of a test has Data1 = n and every other byte 0: its GlobalId is "0000" and the base-85
// digit of n, then fifteen zeros ("00001000000000000000" for the first).
class ExportModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        InstallExchange();
        guidCount_ = 0;
        SystemSources::SetGuidSource([this]() -> std::optional<SystemSources::Guid> {
            const std::uint32_t n = ++guidCount_;
            SystemSources::Guid guid{};
            guid[0] = static_cast<std::uint8_t>(n);
            guid[1] = static_cast<std::uint8_t>(n >> 8);
            return guid;
        });
    }
    void TearDown() override { SystemSources::Reset(); }

    // The DATA records of the model as the file writer puts them out.
    std::string Data() {
        MessageCapture capture;
        return DataSection(WriteModel(file_, false));
    }

    FI2File file_{nullptr, 0, 0};
    std::uint32_t guidCount_ = 0;
};
