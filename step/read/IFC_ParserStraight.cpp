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

// True when a name at `start` may be read by the walk: as IsStraightKeywordStart answers for a
// name that is a run of upper-case letters, digits and "_" followed by "(", the only names the
// walk takes (a lower-case letter, a line break or the block's end behind an "I" ends the run
// before any "(").
inline bool IsWalkNameStart(const std::uint8_t* start) noexcept {
    const StartKind kind = kStartKind[*start];
    return kind == StartKind::Word || (kind == StartKind::WordI && start[1] != 'S');
}

// Lists and typed parameters open at once on the straight path; deeper records go token by token.
constexpr int kMaxStraightDepth = 32;

// Takes memory from the free space of the parser's current pool block by bumping a cursor kept
// in a register; the pool keeps what it took only when the whole record has been read.
class BlockCursor {
public:
    BlockCursor(std::byte* free, std::byte* end) noexcept
        : free_(free),
          end_(end),
          paramLimit_(reinterpret_cast<std::uintptr_t>(end) - sizeof(IFC_Param)) {}

    std::byte* Free() const noexcept { return free_; }
    // A parameter with its kind, no "!" and a cleared value; null when the space is used up.
    // The other fields are left to the walk, which writes only what a reader of the kind reads:
    // `next` when the parameter is linked or its list closes, `typeName` of a typed parameter.
    IFC_Param* NewParam(IFC_ParamKind kind) noexcept {
        // One comparison with the last place a parameter fits (a block is larger than one).
        if (reinterpret_cast<std::uintptr_t>(free_) > paramLimit_) {
            return nullptr;
        }
        // Kind, flag and padding in one word, and the value word, copied in: the copy begins
        // the parameter's life without running its initialisers.
        const std::uint64_t head[2] = {static_cast<std::uint32_t>(kind), 0};
        if (free_ == nullptr) {
            __builtin_unreachable();  // the cursor points into a pool block
        }
        std::memcpy(free_, head, sizeof head);
        auto* param = std::launder(reinterpret_cast<IFC_Param*>(free_));
        free_ += sizeof(IFC_Param);
        return param;
    }
    // True when `bytes` more bytes fit.
    bool HasRoom(std::size_t bytes) const noexcept {
        return static_cast<std::size_t>(end_ - free_) >= bytes;
    }
    // A record made in room that HasRoom has answered for.
    template <typename Record>
    Record* Place() noexcept {
        static_assert(sizeof(Record) % 8 == 0);
        auto* record = new (free_) Record;
        free_ += sizeof(Record);
        return record;
    }
    // Reads the name of upper-case letters, digits and "_" at `p` into the block, with a
    // terminating zero, at `text`; answers the byte behind it, or null when the space is used up.
    const std::uint8_t* CopyName(const std::uint8_t* p, const char*& text) noexcept {
        auto* copy = reinterpret_cast<char*>(free_);
        const std::uint8_t* end = CopyUpperName(p, copy, reinterpret_cast<const char*>(end_));
        if (end == nullptr) {
            return nullptr;
        }
        const auto length = static_cast<std::size_t>(end - p);
        copy[length] = '\0';
        free_ += (length + 8) & ~std::size_t{7};
        text = copy;
        return end;
    }
    // Copies the bytes from `begin` to `end` in the block, with a terminating zero, in pieces of
    // sixteen bytes: the copy keeps its room rounded up to eight bytes, the last piece may write
    // up to eight bytes behind that room (inside the free space, which must hold them), and the
    // block's padding makes the bytes behind a text readable. Null when the space is used up.
    const char* CopyText(const std::uint8_t* begin, const std::uint8_t* end) noexcept {
        const auto length = static_cast<std::size_t>(end - begin);
        const std::size_t room = (length + 8) & ~std::size_t{7};
        if (static_cast<std::size_t>(end_ - free_) < room + 8) {
            return nullptr;
        }
        auto* copy = reinterpret_cast<char*>(free_);
        for (std::size_t at = 0; at < length; at += 16) {
            std::memcpy(copy + at, begin + at, 16);
        }
        copy[length] = '\0';
        free_ += room;
        return copy;
    }

private:
    std::byte* free_;
    std::byte* end_;
    std::uintptr_t paramLimit_;  // the last place where a parameter fits
};

}  // namespace

IFC_Record* IFC_Parser::TakeStraightRecord(int depth) {
    const std::uint8_t* p = StraightRecordKeyword();
    if (p == nullptr || depth + kMaxStraightDepth >= kMaxNesting) {
        return nullptr;
    }
    // Spaces between "=" and the keyword, as some writers put them, are skipped as reading the
    // record token by token skips them.
    while (*p == ' ') {
        ++p;
    }
    if (!IsWalkNameStart(p)) {
        return nullptr;
    }
    const IFC_BlockPool::Space space = pool_.CurrentSpace();
    BlockCursor cursor(space.free, space.end);
    if (!cursor.HasRoom(sizeof(IFC_Record) + sizeof(IFC_SimpleRecord))) {
        return nullptr;
    }
    auto* record = cursor.Place<IFC_Record>();
    auto* simple = cursor.Place<IFC_SimpleRecord>();
    const std::uint8_t* q = cursor.CopyName(p, simple->keyword);
    if (q == nullptr || *q != '(') {
        return nullptr;
    }
    record->instanceNumber = Token().instanceNumber;
    record->first = simple;
    simple->keywordLength = static_cast<std::uint32_t>(q - p);
    ValueTrail values = TokenValues();

    // `link` is where the next parameter of the innermost open list goes; each open list or
    // typed parameter keeps where its enclosing list goes on after it closes.
    IFC_Param** link = &simple->parameters;
    IFC_Param** outerLinks[kMaxStraightDepth];
    bool isTyped[kMaxStraightDepth];
    int open = 0;
    bool inTyped = false;  // the innermost open parameter is typed: it holds one parameter
    p = q + 1;
    if (*p != ')') {
        for (;;) {
            // `p` is at the first byte of a parameter.
            IFC_Param* param = nullptr;
            switch (kElementStart[*p]) {
                case ElementStart::Hash: {
                    // A run of references "#a,#b,..." in a list is read by one loop; a typed
                    // parameter holds one.
                    constexpr char kRunGoesOn[2] = {',', '#'};
                    std::uint16_t goOn = 0;
                    if (!inTyped) {
                        std::memcpy(&goOn, kRunGoesOn, sizeof goOn);
                    }
                    for (;;) {
                        std::uint64_t number = 0;
                        const unsigned count = ReadLeadingDigits(p + 1, number);
                        if (number == 0 ||
                            (param = cursor.NewParam(IFC_ParamKind::Reference)) == nullptr) {
                            return nullptr;
                        }
                        param->value.instanceNumber = static_cast<std::uint32_t>(number);
                        p += 1 + count;
                        std::uint16_t behind;
                        std::memcpy(&behind, p, sizeof behind);
                        if (behind != goOn) {
                            break;
                        }
                        *link = param;
                        link = &param->next;
                        ++p;
                    }
                    values.instanceNumber = param->value.instanceNumber;
                    break;
                }
                case ElementStart::Number: {
                    // A run of numbers "1.,2.,3." in a list is read by one loop; a typed
                    // parameter holds one.
                    for (;;) {
                        PlainNumber number;
                        const std::uint8_t* end = ScanCommonNumber(p, number);
                        if (end == nullptr) {
                            bool hasDigits = false;
                            end = ScanPlainNumber(p, number, hasDigits);
                            if (end == nullptr) {
                                return nullptr;
                            }
                        }
                        if (number.isReal) {
                            if ((param = cursor.NewParam(IFC_ParamKind::Real)) == nullptr) {
                                return nullptr;
                            }
                            param->value.real = number.real;
                            values.real = number.real;
                        } else {
                            if ((param = cursor.NewParam(IFC_ParamKind::Integer)) == nullptr) {
                                return nullptr;
                            }
                            param->value.integer = number.integer;
                            values.integer = number.integer;
                        }
                        p = end;
                        if (*p != ',' || inTyped || kElementStart[p[1]] != ElementStart::Number) {
                            break;
                        }
                        *link = param;
                        link = &param->next;
                        ++p;
                    }
                    break;
                }
                case ElementStart::Dollar:
                case ElementStart::Star:
                    param =
                        cursor.NewParam(*p == '$' ? IFC_ParamKind::Unset : IFC_ParamKind::Omitted);
                    if (param == nullptr) {
                        return nullptr;
                    }
                    ++p;
                    break;
                case ElementStart::Quote: {
                    // A string of plain characters closed by a single apostrophe.
                    const std::uint8_t* end = SkipPlainString(p + 1);
                    if (*end != '\'' ||
                        (param = cursor.NewParam(IFC_ParamKind::String)) == nullptr ||
                        (param->value.text = cursor.CopyText(p + 1, end)) == nullptr) {
                        return nullptr;
                    }
                    p = end + 1;
                    break;
                }
                case ElementStart::Dot: {
                    const char* text = nullptr;
                    const std::uint8_t* end = cursor.CopyName(p + 1, text);
                    if (end == nullptr || *end != '.' || end == p + 1 ||
                        (param = cursor.NewParam(IFC_ParamKind::Enumeration)) == nullptr) {
                        return nullptr;
                    }
                    param->value.text = text;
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
                        return nullptr;
                    }
                    if (typed) {
                        if (!IsWalkNameStart(p)) {
                            return nullptr;
                        }
                        const char* typeName = nullptr;
                        const std::uint8_t* end = cursor.CopyName(p, typeName);
                        if (end == nullptr || *end != '(' ||
                            (param = cursor.NewParam(IFC_ParamKind::Typed)) == nullptr) {
                            return nullptr;
                        }
                        param->typeName = typeName;
                        inner = end + 1;
                    } else if ((param = cursor.NewParam(IFC_ParamKind::List)) == nullptr) {
                        return nullptr;
                    }
                    *link = param;
                    outerLinks[open] = &param->next;
                    isTyped[open] = typed;
                    inTyped = typed;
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
                    return nullptr;
            }
            if (param != nullptr) {
                *link = param;
                link = &param->next;
            }
            // `p` is behind a parameter: a comma goes on with the list, a parenthesis closes it.
            if (*p == ',' && !inTyped) {
                ++p;
                continue;
            }
            while (*p == ')') {
                if (open == 0) {
                    break;
                }
                --open;
                *link = nullptr;
                link = outerLinks[open];
                inTyped = open != 0 && isTyped[open - 1];
                ++p;
            }
            if (*p == ')') {
                *link = nullptr;
                break;
            }
            if (*p != ',' || inTyped) {
                return nullptr;
            }
            ++p;
        }
    }
    pool_.TakeUpTo(cursor.Free());
    // The ";", line feed and next instance name behind the record, where the block holds them.
    // The ";", line break (a line feed, or a carriage return and a line feed) and next instance
    // name behind the record, where the block holds them.
    const std::uint8_t* hash = nullptr;
    if (p[1] == ';') {
        if (p[2] == '\n' && p[3] == '#') {
            hash = p + 3;
        } else if (p[2] == '\r' && p[3] == '\n' && p[4] == '#') {
            hash = p + 4;
        }
    }
    const std::uint8_t* equal = nullptr;
    std::uint64_t nextNumber = 0;
    if (hash != nullptr) {
        const unsigned count = ReadLeadingDigits(hash + 1, nextNumber);
        if (nextNumber != 0 && hash[1 + count] == '=') {
            equal = hash + 1 + count;
        }
    }
    EndStraightRecord(p, values, equal != nullptr ? hash : nullptr, equal,
                      static_cast<std::uint32_t>(nextNumber));
    return record;
}
