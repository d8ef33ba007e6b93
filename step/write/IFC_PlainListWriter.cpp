// Lists of references, REALs and integers written into the output block with a cursor of their own.
#include "step/write/IFC_PlainListWriter.h"

#include <cstddef>
#include <cstdint>

#include "step/values/IFC_AggrElements.h"
#include "step/write/DigitText.h"
#include "step/write/IFC_WriteFileBase.h"
#include "step/write/RealText.h"

namespace {

// Room reserved at a time, and the most one element takes with its separator.
constexpr std::size_t kPieceRoom = 4096;
constexpr std::size_t kElementRoom = 2 + kRealQuickRoom;

// The cursor of one list: elements are stored from `at`, and a new piece is reserved when fewer
// than kElementRoom bytes (and one for the closing parenthesis) are left.
class ListCursor {
public:
    explicit ListCursor(IFC_WriteFileBase& writer)
        : writer_(writer), separator_(writer.IsSpaced() ? 2u : 1u) {
        Reserve();
    }

    // Where the next element goes, its separator stored before it.
    char* Next() {
        if (at_ > last_) {
            writer_.CommitDirect(at_);
            Reserve();
        }
        at_[0] = ',';
        at_[1] = ' ';
        at_ += pending_;
        pending_ = separator_;
        return at_;
    }
    void Advance(char* end) noexcept { at_ = end; }

    // Hands one element to the writer's own value path (its separator is already stored).
    template <class WriteOne>
    void WriteThroughWriter(WriteOne writeOne) {
        writer_.CommitDirect(at_);
        writer_.SetParamWritten(false);
        writeOne();
        Reserve();
    }

    // Stores the opening parenthesis, or "$" for an unset list, after the list's separator.
    bool Open(bool set) {
        at_ = writer_.SeparatorInto(at_);
        *at_++ = set ? '(' : '$';
        return set;
    }
    void Close() {
        *at_++ = ')';
        writer_.CommitValue(at_);
    }
    void Finish() { writer_.CommitValue(at_); }

private:
    void Reserve() {
        at_ = writer_.DirectRoom(kPieceRoom);
        last_ = at_ + (kPieceRoom - kElementRoom - 1);
    }

    IFC_WriteFileBase& writer_;
    char* at_ = nullptr;
    char* last_ = nullptr;
    std::size_t separator_;
    std::size_t pending_ = 0;  // no separator before the first element
};

char* WriteInteger(char* at, std::int32_t value) {
    if (value == IFC_Int::kUnset) {
        *at = '$';
        return at + 1;
    }
    *at = '-';
    at += value < 0 ? 1 : 0;
    const std::uint32_t magnitude =
        value < 0 ? 0u - static_cast<std::uint32_t>(value) : static_cast<std::uint32_t>(value);
    return ifc_digits::WriteUnsigned32(at, magnitude);
}

}  // namespace

void IFC_WriteReferenceListDirect(IFC_WriteFileBase& writer, const IFC_AnyAggr& aggregate) {
    ListCursor cursor(writer);
    if (!cursor.Open(aggregate.IsSet())) {
        cursor.Finish();
        return;
    }
    for (const IFC_AggrNode* node = aggregate.First(); node != nullptr; node = node->next_) {
        const IFC_Hnd& reference = IFC_RefElements::ValueOf(*node);
        char* at = cursor.Next();
        if (reference.IsLive()) {
            *at = '#';
            cursor.Advance(ifc_digits::WriteUnsigned32(at + 1, reference.Instance()->number_));
        } else {
            *at = '$';
            cursor.Advance(at + 1);
        }
    }
    cursor.Close();
}

void IFC_WriteRealListDirect(IFC_WriteFileBase& writer, const IFC_AnyAggr& aggregate) {
    ListCursor cursor(writer);
    if (!cursor.Open(aggregate.IsSet())) {
        cursor.Finish();
        return;
    }
    for (const IFC_AggrNode* node = aggregate.First(); node != nullptr; node = node->next_) {
        const double value = IFC_RealElements::ValueOf(*node).value;
        char* at = cursor.Next();
        const std::size_t length = value != IFC_Real::kUnset ? writer.FormatRealInRoom(value, at) : 0;
        if (length != 0) {
            cursor.Advance(at + length);
        } else {
            cursor.Advance(at);
            cursor.WriteThroughWriter([&] { IFC_Real::Write(writer, value); });
        }
    }
    cursor.Close();
}

void IFC_WriteIntegerListDirect(IFC_WriteFileBase& writer, const IFC_AnyAggr& aggregate) {
    ListCursor cursor(writer);
    if (!cursor.Open(aggregate.IsSet())) {
        cursor.Finish();
        return;
    }
    for (const IFC_AggrNode* node = aggregate.First(); node != nullptr; node = node->next_) {
        char* at = cursor.Next();
        cursor.Advance(WriteInteger(at, IFC_IntElements::ValueOf(*node).value));
    }
    cursor.Close();
}
