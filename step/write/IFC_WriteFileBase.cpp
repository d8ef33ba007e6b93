// The writing side's base: separators and layout, record openings and the STRING encoder.
#include "step/write/IFC_WriteFileBase.h"

#include <charconv>
#include <cstdio>
#include <cstring>
#include <new>

#include "step/file/IFC_Report.h"
#include "step/file/IFC_TextBuffer.h"
#include "step/read/IFC_CharClass.h"

IFC_WriteFileBase::~IFC_WriteFileBase() {
    if (active_ != 0) {
        ClearState();
    }
}

bool IFC_WriteFileBase::EncodeChar(const char*&) { return false; }

void IFC_WriteFileBase::ClearState() noexcept {
    paramWritten_ = 0;
    spaced_ = 0;
    active_ = 0;
    direct_ = 0;
    realTexts_.reset();
}

void IFC_WriteFileBase::SetDirectOutput(bool direct) noexcept {
    direct_ = direct && HasOutputBlock() ? 1 : 0;
    if (direct_ == 0) {
        realTexts_.reset();
        return;
    }
    if (realTexts_ == nullptr) {
        realTexts_.reset(new (std::nothrow) IFC_RealTextCache());
    } else {
        realTexts_->Reset();
    }
}

void IFC_WriteFileBase::EndWrite() {
    if (active_ != 0) {
        ClearState();
    }
    Release();
}

void IFC_WriteFileBase::WriteInstanceNumberThroughChannel(std::uint32_t instanceNumber) {
    char number[1 + ifc_digits::kUnsigned32Room + 8];
    number[0] = '#';
    *ifc_digits::WriteUnsigned32(number + 1, instanceNumber) = '\0';
    PutString(number);
}

void IFC_WriteFileBase::PutDirectPastShortText(const char* text) {
    const char* rest = text + kShortText;
    AppendOutput(rest, std::strlen(rest));
}

void IFC_WriteFileBase::BeginEntity(std::uint32_t instanceNumber, const char* name) {
    if (instanceNumber != 0) {
        WriteInstanceNumber(instanceNumber);
        Put(spaced_ != 0 ? " = " : "=");
    }
    paramWritten_ = 0;
    Put(name != nullptr ? name : "");
    Put(spaced_ != 0 ? " (" : "(");
    paramWritten_ = 0;
}

void IFC_WriteFileBase::BeginExternalInstance(std::uint32_t instanceNumber) {
    if (instanceNumber != 0) {
        WriteInstanceNumber(instanceNumber);
        Put(spaced_ != 0 ? " = (" : "=(");
    } else {
        Put('(');
    }
    paramWritten_ = 0;
}

void IFC_WriteFileBase::BeginUserDefinedInstance(std::uint32_t instanceNumber) {
    WriteInstanceNumber(instanceNumber);
    Put(spaced_ != 0 ? " = " : "=");
    paramWritten_ = 0;
}

void IFC_WriteFileBase::EndEntity() {
    paramWritten_ = 0;
    Put(");\n", 3);
}

namespace {

// Longest plain string copied while it is checked, and longest written with one reservation
// of room; a longer one goes the long way.
constexpr std::size_t kShortString = 64;
constexpr std::size_t kPlainStringRoom = 4096;

// True for a byte that ends a run of plain characters: the terminator, the apostrophe, the
// backslash and every byte that is not printable. One table lookup per byte.
bool EndsPlainRun(unsigned char c) { return (ifc_char::kClass[c] & ifc_char::kPlainString) == 0; }

// Copies the plain characters of `text` to `to` while it checks them, four at a time, up to
// `limit` of them; answers how many were plain. The byte that ended the run is copied too
// when the run ended before `limit`.
std::size_t CopyPlainRun(const char* text, char* to, std::size_t limit) {
    std::size_t i = 0;
    for (; i + 4 <= limit; i += 4) {
        const auto c0 = static_cast<unsigned char>(text[i]);
        to[i] = static_cast<char>(c0);
        if (EndsPlainRun(c0)) {
            return i;
        }
        const auto c1 = static_cast<unsigned char>(text[i + 1]);
        to[i + 1] = static_cast<char>(c1);
        if (EndsPlainRun(c1)) {
            return i + 1;
        }
        const auto c2 = static_cast<unsigned char>(text[i + 2]);
        to[i + 2] = static_cast<char>(c2);
        if (EndsPlainRun(c2)) {
            return i + 2;
        }
        const auto c3 = static_cast<unsigned char>(text[i + 3]);
        to[i + 3] = static_cast<char>(c3);
        if (EndsPlainRun(c3)) {
            return i + 3;
        }
    }
    for (; i < limit; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        to[i] = static_cast<char>(c);
        if (EndsPlainRun(c)) {
            return i;
        }
    }
    return limit;
}

// The length of the run of plain characters at the start of `text`.
std::size_t PlainRunLength(const char* text) {
    std::size_t i = 0;
    while (!EndsPlainRun(static_cast<unsigned char>(text[i]))) {
        ++i;
    }
    return i;
}

}  // namespace

void IFC_WriteFileBase::WriteQuotedString(const char* text) {
    if (direct_ != 0 && text != nullptr) {
        // A short string of plain characters is copied as it is checked.
        char* room = OutputRoom(2 + 2 + kShortString);
        char* at = SeparatorInto(room);
        *at++ = '\'';
        const std::size_t shortRun = CopyPlainRun(text, at, kShortString);
        if (shortRun < kShortString && text[shortRun] == '\0') {
            at[shortRun] = '\'';
            CommitValue(at + shortRun + 1);
            return;
        }
        // A longer string of plain characters only goes into the output block in one piece.
        const std::size_t length =
            shortRun < kShortString ? shortRun : kShortString + PlainRunLength(text + kShortString);
        if (text[length] == '\0' && length <= kPlainStringRoom) {
            char* at = SeparatorInto(OutputRoom(length + 4));
            *at++ = '\'';
            std::memcpy(at, text, length);
            at += length;
            *at++ = '\'';
            CommitValue(at);
            return;
        }
    }
    WriteSeparator();
    if (text == nullptr) {
        Put('$');
        return;
    }
    Put('\'');
    WriteStringText(text);
    Put('\'');
}

void IFC_WriteFileBase::WriteStringText(const char* text) {
    if (text == nullptr) {
        return;
    }
    const std::size_t plain = PlainRunLength(text);
    if (text[plain] == '\0') {
        Put(text, plain);
        return;
    }
    std::uint32_t hexcodes = 0;
    for (const char* p = text; *p != '\0'; ++p) {
        const auto c = static_cast<unsigned char>(*p);
        if (c == '\'') {
            Put("''", 2);
        } else if (c == '\\') {
            Put("\\\\", 2);
        } else if (ifc_char::Is(c, ifc_char::kPrintable)) {
            Put(static_cast<char>(c));
        } else if (!EncodeChar(p)) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\X\\%02X", static_cast<unsigned>(c));
            Put(escape);
            ++hexcodes;
        }
        if (*p == '\0') {
            break;  // a hook never moves past the terminator, but the walk must not either
        }
    }
    if (hexcodes > 0) {
        IFC_ReportFormat(kSpecialCharactersEscaped.code, kSpecialCharactersEscaped.text, text,
                         hexcodes, hexcodes == 1 ? kOneHexcode : kSeveralHexcodes);
    }
}

void IFC_WriteFileBase::WriteCharS(char c, int page) {
    char escape[16];
    if (page > 0) {
        std::snprintf(escape, sizeof escape, "\\P%c\\", static_cast<char>(64 + page));
        Put(escape);
    }
    Put("\\S\\");
    Put(c);
}

void IFC_WriteFileBase::WriteCharX2(std::uint8_t high, std::uint8_t low) {
    char escape[24];
    std::snprintf(escape, sizeof escape, "\\X2\\%02X%02X\\X0\\", static_cast<unsigned>(high),
                  static_cast<unsigned>(low));
    Put(escape);
}

void IFC_WriteFileBase::WriteCharX4(std::uint8_t o1, std::uint8_t o2, std::uint8_t o3,
                                    std::uint8_t o4) {
    char escape[32];
    std::snprintf(escape, sizeof escape, "\\X4\\%02X%02X%02X%02X\\X0\\", static_cast<unsigned>(o1),
                  static_cast<unsigned>(o2), static_cast<unsigned>(o3), static_cast<unsigned>(o4));
    Put(escape);
}
