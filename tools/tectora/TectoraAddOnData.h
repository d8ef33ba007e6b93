// TectoraAddOnData: the add-ons' blocks kept with the host project and elements, read back.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/host/HostState.h"

// The source file name of a "WW" project-data block as the file system's bytes, cut to at most
// kStoredSourceNameLength bytes, never inside a character; empty when the block names none.
std::string StoredSourceName(const std::vector<std::uint8_t>& block);
inline constexpr std::size_t kStoredSourceNameLength = 39;
// Per add-on: the version and size of its project block and, for a "WW" block, its sections.
nlohmann::ordered_json AddOnDataJson(HostState& state);
// Gives every element of the dumped project whose host user data holds an element block its
// "userData": the GlobalId and the instance number.
void AddElementUserData(HostState& state, nlohmann::ordered_json& project);
// The text without its trailing CR and LF characters.
std::string WithoutLineEnd(const std::string& text);
