// Exchange-file text of a parsed parameter, for parameters kept verbatim (internal to entities/).
#pragma once

#include <string>

struct IFC_Param;

// Appends the parameter as it reads in an exchange file, in the compact layout: strings with
// apostrophes and backslashes doubled and other bytes outside 32 to 126 as "\X\hh", reals in
// REAL form, binaries in hexadecimal, lists and typed parameters with their elements.
void AppendStepParamText(const IFC_Param& param, std::string& text);
