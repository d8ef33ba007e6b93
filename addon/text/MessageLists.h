// MessageLists: the ids of the add-on's string lists and the rows the shell itself asks for.
#pragma once

#include <cstdint>

constexpr std::int16_t kErrorList = 131;
constexpr std::int16_t kWarningList = 132;
constexpr std::int16_t kGeneralList = 133;
constexpr std::int16_t kInfoList = 135;
constexpr std::int16_t kFixedList = 143;
constexpr std::uint16_t kBuildTextResource = 1000;

// Rows of the general list 133.
constexpr std::int16_t kLineEndText = 1;
constexpr std::int16_t kErrorLeadText = 2;
constexpr std::int16_t kWarningLeadText = 3;

// Rows of the error list 131 that the entries use.
constexpr std::int16_t kAllocationFailedError = 27;
constexpr std::int16_t kFreeFailedError = 50;
