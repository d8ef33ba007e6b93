// IFCXString: a CXString that appends the add-on's message texts from its own string lists.
#pragma once

#include <cstdint>

#include "addon/text/CXString.h"

// Adds no data to CXString. Each message method appends to the string and answers the string,
// so calls chain. A text that cannot be had (add-on not initialised, list or row missing) is
// replaced by the warning text of the loaders in OwnResources.h.
class IFCXString : public CXString {
public:
    using CXString::CXString;
    IFCXString() = default;
    IFCXString(const IFCXString&) = default;
    IFCXString& operator=(const IFCXString&) = default;
    ~IFCXString() override;

    IFCXString& Append(const char* text);
    IFCXString& Append(const CXString& other);
    // String n of list 133 (general texts).
    IFCXString& AppendText(std::int16_t n);
    // String n of list 135 (information texts).
    IFCXString& AppendInfo(std::int16_t n);
    // "Error:   " (list 133, string 2), then string n of list 131.
    IFCXString& AppendError(std::int16_t n);
    // "Warning: " (list 133, string 3), then string n of list 132.
    IFCXString& AppendWarning(std::int16_t n);
    // String n of the fixed list 143.
    IFCXString& AppendFixText(std::int16_t n);
    // The text of "TEXT" resource id; id 0 empties the string instead. A missing or malformed
    // resource leaves the string unchanged.
    IFCXString& AppendTextResource(std::uint16_t id);
};
