// TectoraArgs: taking options that carry a value out of the command line.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Hands the value of every "OPTION VALUE" whose option is one of names to take, in order, and
// removes both words from args. False with a message in error, args unchanged, when such an
// option is the last word ("option OPTION needs <what>") or when take answers false (take
// writes the message).
bool TakeValueOptions(std::vector<std::string>& args, const std::vector<std::string_view>& names,
                      std::string_view what,
                      const std::function<bool(const std::string& option, const std::string& value,
                                               std::string& error)>& take,
                      std::string& error);
