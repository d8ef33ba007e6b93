// The parser's straight path: a record of the common form read whole from the block into its tree.
#include <array>
#include <new>

#include "step/read/IFC_Parser.h"
#include "step/read/StraightScan.h"

namespace {

using namespace ifc_straight;

// How the first byte of a parameter is read on the straight path; Other for every parameter
// that goes token by token.
enum class ElementStart : std::uint8_t {
    Other,
    Hash,
    Number,
    Dollar,
    Star,
    Quote,
    Dot,
    Open,
    Word
};

constexpr std::array<ElementStart, 256> kElementStart = [] {
    std::array<ElementStart, 256> table{};
    table['#'] = ElementStart::Hash;
    for (int c = '0'; c <= '9'; ++c) {
        table[c] = ElementStart::Number;
    }
    table['+'] = table['-'] = ElementStart::Number;
    table['$'] = ElementStart::Dollar;
    table['*'] = ElementStart::Star;
    table['\''] = ElementStart::Quote;
    table['.'] = ElementStart::Dot;
    table['('] = ElementStart::Open;
    for (int c = 'A'; c <= 'Z'; ++c) {
        table[c] = table[c + 32] = ElementStart::Word;
    }
    table['_'] = ElementStart::Word;
    return table;
}();

// Lists and typed parameters open at once on the straight path; deeper records go token by token.
constexpr int kMaxStraightDepth = 32;

std::string_view ViewOf(const std::uint8_t* begin, const std::uint8_t* end) noexcept {
    return {reinterpret_cast<const char*>(begin), static_cast<std::size_t>(end - begin)};
}

}  // namespace

bool IFC_Parser::TakeStraightRecord(IFC_Record& record, int depth) {
    const std::uint8_t* p = StraightRecordKeyword();
    if (p == nullptr || depth + kMaxStraightDepth >= kMaxNesting || !IsStraightKeywordStart(p)) {
        return false;
    }
    bool lower = false;
    const std::uint8_t* q = SkipName(p, lower);
    if (lower || *q != '(') {
        return false;
    }
    IFC_SimpleRecord* simple = NewSimpleRecord(ViewOf(p, q), 0);
    ValueTrail values = TokenValues();
    const auto newParam = [this](IFC_ParamKind kind) {
        auto* param = new (pool_.Alloc(sizeof(IFC_Param))) IFC_Param{};
        param->kind = kind;
        return param;
    };

    // `link` is where the next parameter of the innermost open list goes; each open list or
    // typed parameter keeps where its enclosing list goes on after it closes.
    IFC_Param** link = &simple->parameters;
    IFC_Param** outerLinks[kMaxStraightDepth];
    bool isTyped[kMaxStraightDepth];
    int open = 0;
    p = q + 1;
    if (*p != ')') {
        for (;;) {
            // `p` is at the first byte of a parameter.
            IFC_Param* param = nullptr;
            switch (kElementStart[*p]) {
                case ElementStart::Hash: {
                    std::uint64_t number = 0;
                    const unsigned count = ReadLeadingDigits(p + 1, number);
                    if (number == 0) {
                        return false;
                    }
                    param = newParam(IFC_ParamKind::Reference);
                    param->value.instanceNumber = static_cast<std::uint32_t>(number);
                    values.instanceNumber = static_cast<std::uint32_t>(number);
                    p += 1 + count;
                    break;
                }
                case ElementStart::Number: {
                    PlainNumber number;
                    bool hasDigits = false;
                    const std::uint8_t* end = ScanPlainNumber(p, number, hasDigits);
                    if (end == nullptr) {
                        return false;
                    }
                    if (number.isReal) {
                        param = newParam(IFC_ParamKind::Real);
                        param->value.real = number.real;
                        values.real = number.real;
                    } else {
                        param = newParam(IFC_ParamKind::Integer);
                        param->value.integer = number.integer;
                        values.integer = number.integer;
                    }
                    p = end;
                    break;
                }
                case ElementStart::Dollar:
                    param = newParam(IFC_ParamKind::Unset);
                    ++p;
                    break;
                case ElementStart::Star:
                    param = newParam(IFC_ParamKind::Omitted);
                    ++p;
                    break;
                case ElementStart::Quote: {
                    // A string of plain characters closed by a single apostrophe.
                    const std::uint8_t* end = SkipPlainString(p + 1);
                    if (*end != '\'') {
                        return false;
                    }
                    param = newParam(IFC_ParamKind::String);
                    param->value.text = pool_.StrDup(ViewOf(p + 1, end));
                    p = end + 1;
                    break;
                }
                case ElementStart::Dot: {
                    const std::uint8_t* end = SkipName(p + 1, lower);
                    if (*end != '.' || end == p + 1 || lower) {
                        return false;
                    }
                    param = newParam(IFC_ParamKind::Enumeration);
                    param->value.text = pool_.StrDup(ViewOf(p + 1, end));
                    p = end + 1;
                    break;
                }
                case ElementStart::Open:
                case ElementStart::Word: {
                    // A list, or a typed parameter whose "(" follows its name right away: its
                    // parameters follow, and the enclosing list goes on behind its ")".
                    const bool typed = *p != '(';
                    const std::uint8_t* inner = p + 1;
                    if (open == kMaxStraightDepth) {
                        return false;
                    }
                    if (typed) {
                        if (!IsStraightKeywordStart(p)) {
                            return false;
                        }
                        const std::uint8_t* end = SkipName(p, lower);
                        if (lower || *end != '(') {
                            return false;
                        }
                        param = newParam(IFC_ParamKind::Typed);
                        param->typeName = pool_.StrDup(ViewOf(p, end));
                        inner = end + 1;
                    } else {
                        param = newParam(IFC_ParamKind::List);
                    }
                    *link = param;
                    outerLinks[open] = &param->next;
                    isTyped[open] = typed;
                    ++open;
                    link = &param->value.first;
                    p = inner;
                    if (typed || *p != ')') {
                        continue;
                    }
                    // "()": an empty list, closed below.
                    param = nullptr;
                    break;
                }
                case ElementStart::Other:
                    return false;
            }
            if (param != nullptr) {
                *link = param;
                link = &param->next;
            }
            // `p` is behind a parameter: a comma goes on with the list, a parenthesis closes it.
            while (*p == ')') {
                if (open == 0) {
                    break;
                }
                --open;
                link = outerLinks[open];
                ++p;
            }
            if (*p == ')') {
                break;
            }
            if (*p != ',' || (open != 0 && isTyped[open - 1])) {
                return false;
            }
            ++p;
        }
    }
    record.first = simple;
    EndStraightRecord(p, values);
    return true;
}
