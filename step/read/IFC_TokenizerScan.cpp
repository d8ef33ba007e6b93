// The token scanners of the ISO 10303-21 tokenizer: names, strings, binaries, numbers, texts.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

#include "step/file/IFC_Report.h"
#include "step/read/CharText.h"
#include "step/read/IFC_CharClass.h"
#include "step/read/IFC_Tokenizer.h"

using ifc_char::Is;

namespace {

// Composes a message from a format with one %s that names characters.
template <typename... Chars>
void ReportChars(IFC_Tokenizer& tokenizer, const IFC_MessageDef& message, bool atToken,
                 Chars... chars) {
    IFC_TextBuffer shown;
    (ifc_read::AppendCharText(shown, chars), ...);
    IFC_TextBuffer text;
    text.AppendFormat(message.text, shown.Text(false));
    if (atToken) {
        tokenizer.ReportAtToken(message.code, text.Text(true));
    } else {
        tokenizer.ReportAtPosition(message.code, text.Text(true));
    }
}

}  // namespace

void IFC_Tokenizer::SetTokenText() { token_.text = text_.View(); }

bool IFC_Tokenizer::ScanKeyword() {
    text_.Text(true);
    const int c = GetChar(false);
    if (c == '!') {
        SkipBlanks();
        token_.userDefined = 1;
    } else {
        PushBack(c);
    }
    TakeRun(text_, ifc_char::kWord, true);
    const int terminator = GetChar(false);
    PushBack(terminator);
    if (text_.View().empty()) {
        ReportChars(*this, kUnknownToken, true, terminator);
        return false;
    }
    token_.kind = IFC_TokenKind::Keyword;
    SetTokenText();
    return true;
}

bool IFC_Tokenizer::ScanWord(int first) {
    // A name that cannot be a keyword of the table: its first character is already read.
    text_.Text(true);
    text_.AppendChar(static_cast<char>(first));
    TakeRun(text_, ifc_char::kWord, true);
    PushBack(GetChar(false));
    token_.kind = IFC_TokenKind::Keyword;
    SetTokenText();
    return true;
}

bool IFC_Tokenizer::ReadDigits(std::uint64_t& value) {
    // Saturates far above 32 bits, so that an overlong number stays recognisably too large.
    constexpr std::uint64_t kCap = 1ull << 40;
    bool any = false;
    value = 0;
    for (;;) {
        while (pushCount_ > 0) {
            const int c = pushBack_[pushCount_ - 1];
            if (!Is(c, ifc_char::kDigit)) {
                return any;
            }
            --pushCount_;
            value = std::min(value * 10 + static_cast<unsigned>(c - '0'), kCap);
            any = true;
        }
        if (cur_ == end_ && !Refill()) {
            return any;
        }
        const std::uint8_t* p = cur_;
        while (p < end_ && *p >= '0' && *p <= '9') {
            value = std::min(value * 10 + static_cast<unsigned>(*p - '0'), kCap);
            ++p;
        }
        any = any || p > cur_;
        cur_ = p;
        if (p < end_) {
            // Line breaks and SUB never end the digits: like GetChar, they are read across.
            if (!IsSkippedByte(*p)) {
                return any;
            }
            ++cur_;
            if (*p == '\n') {
                NewLine();
            }
        }
    }
}

bool IFC_Tokenizer::ScanString() {
    text_.Text(true);
    alphabet_ = 1;
    encoding_ = 0;
    lossy_ = 0;
    for (;;) {
        const std::uint32_t before = text_.Length();
        TakeRun(text_, ifc_char::kPlainString, false);
        if (encoding_ != 0) {
            encoded_.Append(text_.View().substr(before));
        }
        const int c = GetChar(true);
        if (!Is(c, ifc_char::kString)) {
            PushBack(c);
            break;
        }
        if (c == '\'') {
            const int next = GetChar(true);
            if (next == '\'') {
                text_.AppendChar('\'');
                Encoded('\'', '\'');
                continue;
            }
            PushBack(next);
            PushBack(c);
            break;
        }
        if (c == '\\') {
            BeginEncoded();
            ScanEscape();
            continue;
        }
        if (c < 128) {
            text_.AppendChar(static_cast<char>(c));  // behind a line break that was dropped
            Encoded(c);
            continue;
        }
        ReportChars(*this, kInvalidCharacterBlank, false, c);
        text_.AppendChar(' ');
        Encoded(' ');
    }
    const int closing = GetChar(false);
    if (closing != '\'') {
        ReportChars(*this, kUnclosedString, false, closing);
        PushBack(closing);
        return false;
    }
    token_.kind = IFC_TokenKind::String;
    SetTokenText();
    token_.kept = lossy_ != 0 ? encoded_.View() : std::string_view();
    return true;
}

void IFC_Tokenizer::BeginEncoded() {
    if (encoding_ != 0) {
        return;
    }
    encoding_ = 1;
    encoded_.Text(true);
    for (const char c : text_.View()) {
        encoded_.AppendChar(c);
        if (c == '\'') {
            encoded_.AppendChar(c);
        }
    }
}

void IFC_Tokenizer::ScanEscape() {
    const int a = GetChar(true);
    const int b = GetChar(true);
    const int c = GetChar(true);
    const int upperA = a < 0 ? a : kUpperTable[a];
    if (a == '\\') {
        Encoded('\\', a);
        text_.AppendChar('\\');
        PushBack(c);
        PushBack(b);
        return;
    }
    if (upperA == 'S' && b == '\\') {
        Encoded('\\', a, b, c);
        if (!Is(c, ifc_char::kPrintable)) {
            ReportChars(*this, kInvalidCharacterAfterS, false, c);
        } else if (!DecodeCharS(text_, c, alphabet_)) {
            ReportChars(*this, kIso8859CharacterBlank, false, c);
            text_.AppendChar(' ');
            NoteLoss();
        }
        return;
    }
    if (upperA == 'X' && b == '\\') {
        const int d = GetChar(true);
        const int high = ifc_char::HexValue(c);
        const int low = ifc_char::HexValue(d);
        if (high >= 0 && low >= 0 && (high | low) != 0) {
            Encoded('\\', a, b, c, d);
            text_.AppendChar(static_cast<char>(high * 16 + low));
        } else if (high == 0 && low == 0) {
            // A zero byte would end the text there: it is a blank, as a zero \X2\ character is.
            Encoded('\\', a, b, c, d);
            ReportChars(*this, kIso8859CharacterBlank, false, c, d);
            text_.AppendChar(' ');
            NoteLoss();
        } else {
            Encoded('\\', a, b);
            ReportChars(*this, kInvalidHexByte, false, c, d);
            PushBack(d);
            PushBack(c);
        }
        return;
    }
    if (upperA == 'P' && c == '\\') {
        Encoded('\\', a, b, c);
        const int letter = b < 0 ? b : kUpperTable[b];
        if (letter >= 'A' && letter <= 'I') {
            alphabet_ = letter - 'A' + 1;
        } else {
            ReportChars(*this, kInvalidAlphabet, false, b);
        }
        return;
    }
    if (upperA == 'X' && (b == '2' || b == '4') && c == '\\') {
        Encoded('\\', a, b, c);
        ScanOctetGroups(b == '2' ? 4 : 8);
        return;
    }
    if ((upperA == 'N' || upperA == 'F') && b == '\\') {
        Encoded('\\', a, b);
        PushBack(c);
        return;
    }
    Encoded('\\');  // only the backslash is taken: the three characters are read again
    ReportChars(*this, kInvalidLongControl, false, a, b, c);
    text_.AppendChar('\\');
    PushBack(c);
    PushBack(b);
    PushBack(a);
}

void IFC_Tokenizer::ScanOctetGroups(int groupSize) {
    const bool twoOctets = groupSize == 4;
    int taken = 0;
    for (;;) {
        int group[8];
        for (int i = 0; i < 4; ++i) {
            group[i] = GetChar(true);
        }
        const int x = group[1] < 0 ? group[1] : kUpperTable[group[1]];
        if (group[0] == '\\' && x == 'X' && group[2] == '0' && group[3] == '\\') {
            Encoded(group[0], group[1], group[2], group[3]);
            break;
        }
        for (int i = 4; i < groupSize; ++i) {
            group[i] = GetChar(true);
        }
        bool allHex = true;
        for (int i = 0; i < groupSize; ++i) {
            allHex = allHex && ifc_char::HexValue(group[i]) >= 0;
        }
        IFC_TextBuffer shown;
        for (int i = 0; i < groupSize; ++i) {
            ifc_read::AppendCharText(shown, group[i]);
        }
        if (!allHex) {
            IFC_TextBuffer message;
            const IFC_MessageDef& def = twoOctets ? kInvalidTwoOctetGroup : kInvalidFourOctetGroup;
            message.AppendFormat(def.text, shown.Text(false));
            ReportAtPosition(def.code, message.Text(true));
            for (int i = groupSize - 1; i >= 0; --i) {
                PushBack(group[i]);
            }
            break;
        }
        std::uint8_t octets[4];
        for (int i = 0; i < groupSize / 2; ++i) {
            octets[i] = static_cast<std::uint8_t>(ifc_char::HexValue(group[2 * i]) * 16 +
                                                  ifc_char::HexValue(group[2 * i + 1]));
        }
        for (int i = 0; i < groupSize; ++i) {
            Encoded(group[i]);
        }
        inexactChar_ = false;
        const bool decoded = twoOctets
                                 ? DecodeCharX2(text_, octets[0], octets[1])
                                 : DecodeCharX4(text_, octets[0], octets[1], octets[2], octets[3]);
        if (!decoded) {
            IFC_TextBuffer message;
            const IFC_MessageDef& def =
                twoOctets ? kTwoOctetCharacterBlank : kFourOctetCharacterBlank;
            message.AppendFormat(def.text, shown.Text(false));
            ReportAtPosition(def.code, message.Text(true));
            text_.AppendChar(' ');
            NoteLoss();
        } else if (inexactChar_) {
            IFC_TextBuffer message;
            message.AppendFormat(kTwoOctetCharacterNear.text, shown.Text(false));
            ReportAtPosition(kTwoOctetCharacterNear.code, message.Text(true));
            NoteLoss();
        }
        ++taken;
    }
    if (taken == 0) {
        const IFC_MessageDef& def = twoOctets ? kMissingTwoOctetDigits : kMissingFourOctetDigits;
        ReportAtPosition(def.code, def.text);
    }
}

bool IFC_Tokenizer::ScanBinary() {
    IFC_TextBuffer& digits = number_;
    digits.Text(true);
    int c;
    for (;;) {
        TakeRun(number_, ifc_char::kHex, true);
        c = GetChar(false);
        if (c != '\\') {
            break;
        }
        const int first = GetChar(false);
        const int second = GetChar(false);
        if ((first == 'N' || first == 'F') && second == '\\') {
            continue;
        }
        ReportChars(*this, kInvalidShortControl, false, first, second);
        PushBack(second);
        PushBack(first);
    }
    if (c != '"') {
        ReportChars(*this, kUnclosedBinary, false, c);
        PushBack(c);
        return false;
    }
    const std::string_view run = digits.View();
    if (run.empty() || run[0] < '0' || run[0] > '3') {
        ReportChars(*this, kBadBinaryStart, true, run.empty() ? '"' : run[0]);
        return false;
    }
    const int unused = run[0] - '0';
    if (unused != 0 && run.size() == 1) {
        ReportChars(*this, kMissingBinaryValue, true, run[0]);
        return false;
    }
    text_.Text(true);
    int skip = unused;
    for (std::size_t i = 1; i < run.size(); ++i) {
        const int value = ifc_char::HexValue(static_cast<unsigned char>(run[i]));
        for (int bit = 3; bit >= 0; --bit) {
            if (skip > 0) {
                --skip;
                continue;
            }
            text_.AppendChar(((value >> bit) & 1) != 0 ? '1' : '0');
        }
    }
    token_.kind = IFC_TokenKind::Binary;
    SetTokenText();
    return true;
}

bool IFC_Tokenizer::ScanInstanceName() {
    std::uint64_t number = 0;
    ReadDigits(number);
    PushBack(GetChar(false));
    // No digits, only zeros, or a number beyond 32 bits names no instance.
    if (number == 0 || number > 0xFFFFFFFFull) {
        ReportAtToken(kBadInstanceNumber.code, kBadInstanceNumber.text);
        return false;
    }
    token_.kind = IFC_TokenKind::InstanceName;
    token_.instanceNumber = static_cast<std::uint32_t>(number);
    return true;
}

bool IFC_Tokenizer::ScanEnumeration() {
    text_.Text(true);
    TakeRun(text_, ifc_char::kWord, true);
    const int c = GetChar(false);
    if (c != '.') {
        ReportChars(*this, kUnclosedEnumeration, false, c);
        PushBack(c);
        return false;
    }
    if (text_.View().empty()) {
        ReportAtToken(kEmptyEnumeration.code, kEmptyEnumeration.text);
        return false;
    }
    token_.kind = IFC_TokenKind::Enumeration;
    SetTokenText();
    return true;
}

bool IFC_Tokenizer::ScanNumberInBuffer(int first) {
    // The common number lies whole in the buffer in a plain form: digits, optionally a full stop,
    // digits and an exponent. It is converted in place; every other form (a line break inside,
    // the end of the buffer, a malformed exponent, a value out of range) goes the general way,
    // which then starts from the same place.
    const std::uint8_t* start = first == '+' ? cur_ : cur_ - 1;
    const std::uint8_t* p = cur_;
    const auto isDigit = [](std::uint8_t b) { return b >= '0' && b <= '9'; };
    const std::uint8_t* digits = p;
    if (first >= '0' && first <= '9') {
        digits = p - 1;
    }
    while (p < end_ && isDigit(*p)) {
        ++p;
    }
    if (p == digits || p == end_) {
        return false;
    }
    bool real = false;
    if (*p == '.') {
        real = true;
        ++p;
        while (p < end_ && isDigit(*p)) {
            ++p;
        }
        if (p < end_ && (*p == 'E' || *p == 'e')) {
            ++p;
            if (p < end_ && (*p == '+' || *p == '-')) {
                ++p;
            }
            if (p == end_ || !isDigit(*p)) {
                return false;
            }
            while (p < end_ && isDigit(*p)) {
                ++p;
            }
        }
    } else if (*p == 'E' || *p == 'e') {
        return false;
    }
    if (p == end_ || IsSkippedByte(*p)) {
        return false;
    }
    const char* begin = reinterpret_cast<const char*>(start);
    const char* stop = reinterpret_cast<const char*>(p);
    if (real) {
        double value = 0.0;
        const auto result = std::from_chars(begin, stop, value);
        if (result.ec != std::errc() || result.ptr != stop || !std::isfinite(value)) {
            return false;
        }
        token_.kind = IFC_TokenKind::Real;
        token_.real = value;
    } else {
        std::int32_t value = 0;
        const auto result = std::from_chars(begin, stop, value);
        if (result.ec != std::errc() || result.ptr != stop) {
            return false;
        }
        token_.kind = IFC_TokenKind::Integer;
        token_.integer = value;
    }
    cur_ = p;
    PushBack(GetChar(false));
    return true;
}

bool IFC_Tokenizer::ScanNumber(int first) {
    if (firstFromBuffer_ != 0 && pushCount_ == 0 && ScanNumberInBuffer(first)) {
        return true;
    }
    number_.Text(true);
    bool negative = false;
    if (first == '-' || first == '+') {
        negative = first == '-';
    } else {
        PushBack(first);
    }
    if (negative) {
        number_.AppendChar('-');
    }
    TakeRun(number_, ifc_char::kDigit, false);
    const int c = GetChar(false);
    if (number_.Length() == (negative ? 1u : 0u)) {
        PushBack(c);
        ReportAtPosition(kBadNumber.code, kBadNumber.text);
        return false;
    }
    if (c == '.') {
        return ScanReal(negative);
    }
    if (c == 'E') {
        ReportAtPosition(kMissingFullStop.code, kMissingFullStop.text);
        PushBack(c);
        return ScanReal(negative);
    }
    PushBack(c);
    const std::string_view digits = number_.View();
    std::int32_t value = 0;
    const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (result.ec != std::errc()) {
        // An integer beyond 32 bits is refused rather than truncated: it reads as an unset value,
        // so that the values behind it keep their places.
        ReportAtPosition(kBadNumber.code, kBadNumber.text);
        token_.kind = IFC_TokenKind::Dollar;
        return true;
    }
    token_.kind = IFC_TokenKind::Integer;
    token_.integer = value;
    return true;
}

bool IFC_Tokenizer::ScanReal(bool negative) {
    number_.AppendChar('.');
    TakeRun(number_, ifc_char::kDigit, false);
    int c = GetChar(false);
    if (c == 'E') {
        number_.AppendChar('e');
        c = GetChar(false);
        if (c == '+' || c == '-') {
            number_.AppendChar(static_cast<char>(c));
            c = GetChar(false);
        }
        if (!Is(c, ifc_char::kDigit)) {
            ReportAtPosition(kInvalidExponent.code, kInvalidExponent.text);
            return false;
        }
        number_.AppendChar(static_cast<char>(c));
        TakeRun(number_, ifc_char::kDigit, false);
        c = GetChar(false);
    }
    PushBack(c);
    const std::string_view text = number_.View();
    double value = 0.0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec == std::errc::result_out_of_range) {
        // Too small for a double: the value is the zero of its sign.
        const bool tiny = text.find("e-") != std::string_view::npos;
        if (!tiny) {
            // Too large for a double: an unset value that keeps the place of the values behind.
            ReportAtPosition(kBadNumber.code, kBadNumber.text);
            token_.kind = IFC_TokenKind::Dollar;
            return true;
        }
        value = negative ? -0.0 : 0.0;
    } else if (result.ec != std::errc() || !std::isfinite(value)) {
        ReportAtPosition(kBadNumber.code, kBadNumber.text);
        token_.kind = IFC_TokenKind::Dollar;
        return true;
    }
    token_.kind = IFC_TokenKind::Real;
    token_.real = value;
    return true;
}

const char* IFC_Tokenizer::Describe(IFC_TokenKind kind) noexcept {
    switch (kind) {
        case IFC_TokenKind::OpenParen:
            return "<(> at the beginning of the list, the typed parameter or the simple record";
        case IFC_TokenKind::CloseParen:
            return "<)> at the end of the list, the typed parameter or the simple record";
        case IFC_TokenKind::Semicolon:
            return "a semicolon";
        case IFC_TokenKind::Dollar:
            return "<$>";
        case IFC_TokenKind::Star:
            return "<*>";
        case IFC_TokenKind::Comma:
            return "<,>";
        case IFC_TokenKind::Equal:
            return "<=>";
        case IFC_TokenKind::Slash:
            return "</>";
        case IFC_TokenKind::String:
            return "a text string";
        case IFC_TokenKind::Binary:
            return "a binary value";
        case IFC_TokenKind::InstanceName:
            return "an instance number";
        case IFC_TokenKind::Enumeration:
            return "an enumeration";
        case IFC_TokenKind::Integer:
            return "an integer value";
        case IFC_TokenKind::Real:
            return "a real value";
        case IFC_TokenKind::Keyword:
            return "a keyword";
        case IFC_TokenKind::IsoStart:
            return "the keyword <ISO-10303-21;>";
        case IFC_TokenKind::IsoEnd:
            return "the keyword <END-ISO-10303-21;>";
        case IFC_TokenKind::Scope:
            return "the keyword <&SCOPE>";
        case IFC_TokenKind::EndScope:
            return "the keyword <ENDSCOPE>";
        case IFC_TokenKind::Header:
            return "the keyword <HEADER;>";
        case IFC_TokenKind::Data:
            return "the keyword <DATA;>";
        case IFC_TokenKind::EndSec:
            return "the keyword <ENDSEC;>";
        case IFC_TokenKind::Invalid:
        case IFC_TokenKind::EndOfFile:
            break;
    }
    return "";
}

const char* IFC_Tokenizer::TokenText() {
    IFC_TextBuffer& d = description_;
    d.Text(true);
    switch (token_.kind) {
        case IFC_TokenKind::Invalid:
            d.Append("Invalid");
            break;
        case IFC_TokenKind::EndOfFile:
            d.Append("EOF");
            break;
        case IFC_TokenKind::OpenParen:
            d.Append("start of list");
            break;
        case IFC_TokenKind::CloseParen:
            d.Append("end of list");
            break;
        case IFC_TokenKind::Semicolon:
            d.Append("semicolon");
            break;
        case IFC_TokenKind::Dollar:
            d.Append("optional <$>");
            break;
        case IFC_TokenKind::Star:
            d.Append("omitted <*>");
            break;
        case IFC_TokenKind::Comma:
            d.Append("comma");
            break;
        case IFC_TokenKind::Equal:
            d.Append("equal sign");
            break;
        case IFC_TokenKind::Slash:
            d.Append("Slash");
            break;
        case IFC_TokenKind::String:
            d.Append("text string <");
            d.Append(token_.text);
            d.AppendChar('>');
            break;
        case IFC_TokenKind::Binary:
            d.Append("binary value \"");
            d.Append(token_.text);
            d.AppendChar('"');
            break;
        case IFC_TokenKind::InstanceName:
            d.AppendFormat("instance name #%u", token_.instanceNumber);
            break;
        case IFC_TokenKind::Enumeration:
            d.Append("enumeration .");
            d.Append(token_.text);
            d.AppendChar('.');
            break;
        case IFC_TokenKind::Integer:
            d.AppendFormat("integer value %d", token_.integer);
            break;
        case IFC_TokenKind::Real:
            d.AppendFormat("real value %.16g", token_.real);
            break;
        case IFC_TokenKind::Keyword:
            d.Append(token_.userDefined != 0 ? "user defined keyword <" : "keyword <");
            d.Append(token_.text);
            d.AppendChar('>');
            break;
        case IFC_TokenKind::IsoStart:
            d.Append("ISO-10303-21;");
            break;
        case IFC_TokenKind::IsoEnd:
            d.Append("END-ISO-10303-21;");
            break;
        case IFC_TokenKind::Scope:
            d.Append("&SCOPE");
            break;
        case IFC_TokenKind::EndScope:
            d.Append("ENDSCOPE");
            break;
        case IFC_TokenKind::Header:
            d.Append("HEADER;");
            break;
        case IFC_TokenKind::Data:
            d.Append("DATA;");
            break;
        case IFC_TokenKind::EndSec:
            d.Append("ENDSEC;");
            break;
    }
    return d.Text(true);
}
