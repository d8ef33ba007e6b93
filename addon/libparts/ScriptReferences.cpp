// Reading parameter and point references of generated scripts through the element record's
// parameter list and the caller's point lists.
#include "addon/libparts/ScriptReferences.h"

#include <cmath>
#include <limits>

#include "addon/elements/LibPartParams.h"
#include "addon/libparts/ScriptScanner.h"

namespace {

// A name and, directly after it, "[" n "]" (required or optional); element is n - 1, or -1
// without brackets.
bool ReadReference(const char* text, std::uint32_t& cursor, char* name, bool bracketsRequired,
                   std::int32_t& element) {
    element = -1;
    if (!ReadScriptName(text, cursor, name, kScriptNameMax)) return false;
    if (text[cursor] != '[') return !bracketsRequired;
    ++cursor;
    std::int32_t n = 0;
    if (!ReadScriptInt(text, cursor, n) || text[cursor] != ']') return false;
    ++cursor;
    element = n - 1;
    return true;
}

}  // namespace

bool ReadScriptParamNum(const char* text, std::uint32_t& cursor, double& out, ElemRecords records,
                        std::int32_t index) {
    char name[kScriptNameMax + 1];
    std::int32_t element = -1;
    double value = 0.0;
    if (!ReadReference(text, cursor, name, false, element) ||
        !GetLibPartParamNum(records, index, name, element, &value)) {
        return false;
    }
    out = value;
    return true;
}

bool ReadScriptParamInt(const char* text, std::uint32_t& cursor, std::int32_t& out,
                        ElemRecords records, std::int32_t index) {
    char name[kScriptNameMax + 1];
    std::int32_t element = -1;
    double value = 0.0;
    if (!ReadReference(text, cursor, name, true, element) ||
        !GetLibPartParamNum(records, index, name, element, &value)) {
        return false;
    }
    const double whole = std::trunc(value);
    const double low = std::numeric_limits<std::int32_t>::min();
    const double high = std::numeric_limits<std::int32_t>::max();
    out = std::isnan(whole)
              ? 0
              : static_cast<std::int32_t>(whole < low ? low : (whole > high ? high : whole));
    return true;
}

bool ReadScriptParamText(const char* text, std::uint32_t& cursor, char* out, std::int32_t maxLen,
                         ElemRecords records, std::int32_t index) {
    char name[kScriptNameMax + 1];
    std::int32_t element = -1;
    return ReadReference(text, cursor, name, true, element) &&
           GetLibPartParamText(records, index, name, element, out, maxLen);
}

bool ReadScriptValue(const char* text, std::uint32_t& cursor, double& out, PagedArray<double>& xs,
                     PagedArray<double>& ys, ElemRecords records, std::int32_t index) {
    if (!SkipScriptBlanks(text, cursor)) return false;
    double value = 0.0;
    if (text[cursor] != 'P') {
        if (!ReadScriptNumber(text, cursor, value)) return false;
    } else {
        ++cursor;
        const char axis = text[cursor];
        if (axis != 'X' && axis != 'Y') return false;
        ++cursor;
        PagedArray<double>& list = axis == 'X' ? xs : ys;
        std::int32_t n = 0;
        if (!ReadScriptInt(text, cursor, n) || n < 1 || n > list.Count()) return false;
        value = list.GetAt(n - 1);
    }
    if (text[cursor] == '+') {
        ++cursor;
        double added = 0.0;
        if (text[cursor] == '(') {
            ++cursor;
            if (!ReadScriptNumber(text, cursor, added) || text[cursor] != ')') return false;
            ++cursor;
            value += added;
        } else if (text[cursor] == 'V' || text[cursor] == 'v') {
            if (ReadScriptParamNum(text, cursor, added, records, index)) value += added;
        } else {
            if (!ReadScriptNumber(text, cursor, added)) return false;
            value += added;
        }
    }
    out = value;
    return true;
}
