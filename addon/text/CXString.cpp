// CXString: block growth, copies, appends, number formatting and printf-style formatting.
#include "addon/text/CXString.h"

#include <algorithm>
#include <charconv>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <limits>
#include <new>

#include "addon/text/FixedFifteen.h"
#include "platform/vxroot/ch03Manager.h"

namespace {

constexpr std::int32_t kMinimumBlock = 32;
constexpr std::int32_t kFormatBlock = 1024;
constexpr std::int64_t kNoCapacity = -1;

std::int32_t NormaliseGrowth(std::int32_t growth) {
    if (growth < 32 || growth > 65536) return CXString::kDefaultGrowth;
    return (growth + 7) / 8 * 8;
}

// The rounded request, or kNoCapacity when it does not fit a 32-bit capacity.
std::int64_t RoundRequest(std::int64_t n, std::int32_t growth) {
    if (n == 0) return 0;
    if (n < kMinimumBlock) n = kMinimumBlock;
    if (n % growth != 0) n = (n / growth + 1) * growth;
    if (n > std::numeric_limits<std::int32_t>::max()) return kNoCapacity;
    return n;
}

char* NewBlock(std::int64_t size) {
    if (size <= 0) return nullptr;
    return new (std::nothrow) char[static_cast<std::size_t>(size)];
}

std::int32_t ClampedLength(const char* text) {
    const std::size_t length = std::strlen(text);
    const std::size_t limit = std::numeric_limits<std::int32_t>::max() - 1;
    return static_cast<std::int32_t>(length < limit ? length : limit);
}

}  // namespace

CXString::CXString() = default;

CXString::CXString(std::int32_t capacity, std::int32_t growth) : growth_(NormaliseGrowth(growth)) {
    const std::int64_t size = RoundRequest(capacity, growth_);
    text_ = NewBlock(size);
    if (text_ == nullptr) return;
    text_[0] = '\0';
    capacity_ = static_cast<std::int32_t>(size);
}

CXString::CXString(const char* text) {
    if (text == nullptr) return;
    const std::int32_t length = ClampedLength(text);
    const std::int64_t size =
        RoundRequest(std::max<std::int64_t>(kMinimumBlock, length + 1LL), growth_);
    text_ = NewBlock(size);
    if (text_ == nullptr) return;
    std::memcpy(text_, text, static_cast<std::size_t>(length));
    text_[length] = '\0';
    length_ = length;
    capacity_ = static_cast<std::int32_t>(size);
}

CXString::CXString(const CXString& other) : growth_(NormaliseGrowth(other.growth_)) {
    const std::int32_t length = other.text_ != nullptr ? other.length_ : 0;
    const std::int64_t size =
        RoundRequest(std::max<std::int64_t>(kMinimumBlock, length + 1LL), growth_);
    text_ = NewBlock(size);
    if (text_ == nullptr) return;
    if (length > 0) std::memcpy(text_, other.text_, static_cast<std::size_t>(length));
    text_[length] = '\0';
    length_ = length;
    capacity_ = static_cast<std::int32_t>(size);
}

CXString& CXString::operator=(const CXString& other) { return Assign(other); }

CXString& CXString::operator=(const char* text) { return Assign(text); }

CXString::~CXString() { delete[] text_; }

std::int32_t CXString::RoundCapacity(std::int32_t n) const {
    const std::int64_t size = RoundRequest(n, growth_);
    return size == kNoCapacity ? -1 : static_cast<std::int32_t>(size);
}

bool CXString::Reserve(std::int32_t n) {
    const std::int32_t size = RoundCapacity(n);
    if (size < 0) return false;
    if (size <= capacity_) return true;
    char* block = NewBlock(size);
    if (block == nullptr) return false;
    if (text_ != nullptr) {
        std::memcpy(block, text_, std::strlen(text_) + 1);
    } else {
        block[0] = '\0';
    }
    delete[] text_;
    text_ = block;
    capacity_ = size;
    return true;
}

void CXString::SetGrowth(std::int32_t growth) { growth_ = NormaliseGrowth(growth); }

bool CXString::ClearAndReserve(std::int32_t n) {
    Clear();
    return Reserve(n);
}

void CXString::Reset(std::int32_t capacity, std::int32_t growth) {
    SetGrowth(growth);
    ClearAndReserve(capacity);
}

void CXString::Free() {
    delete[] text_;
    text_ = nullptr;
    capacity_ = 0;
    length_ = 0;
}

void CXString::Clear() {
    if (text_ != nullptr) text_[0] = '\0';
    length_ = 0;
}

CXString& CXString::Assign(const char* text) {
    if (text == nullptr) {
        Clear();
        return *this;
    }
    // The text may be this string's own; the reserve then keeps the block, as the block already
    // holds it with its terminator.
    const bool own = text_ != nullptr && text >= text_ && text < text_ + capacity_;
    const std::ptrdiff_t offset = own ? text - text_ : 0;
    length_ = ClampedLength(text);
    if (!Reserve(length_ + 1)) return *this;
    const char* source = own ? text_ + offset : text;
    std::memmove(text_, source, static_cast<std::size_t>(length_) + 1);
    return *this;
}

CXString& CXString::Assign(const CXString& other) {
    if (&other == this) return *this;
    return Assign(other.CStr());
}

void CXString::Recount() { length_ = text_ != nullptr ? ClampedLength(text_) : 0; }

void CXString::AppendChars(const char* text, std::int32_t count) {
    // A block that holds its length with room to spare holds exactly that text (an assignment
    // that could not grow the block leaves the length at or above the capacity): the appended
    // characters, which hold no terminator, then simply add to it. A block whose capacity is a
    // multiple of the growth keeps its size whenever the text fits it.
    const bool counted = text_ != nullptr ? length_ < capacity_ : length_ == 0;
    const std::int64_t needed = static_cast<std::int64_t>(length_) + count + 1;
    if (counted && needed <= capacity_ && capacity_ % growth_ == 0) {
        std::memmove(text_ + length_, text, static_cast<std::size_t>(count));
        length_ += count;
        text_[length_] = '\0';
        return;
    }
    const bool own = text_ != nullptr && text >= text_ && text < text_ + capacity_;
    const std::ptrdiff_t offset = own ? text - text_ : 0;
    if (needed <= std::numeric_limits<std::int32_t>::max() &&
        Reserve(static_cast<std::int32_t>(needed))) {
        const char* source = own ? text_ + offset : text;
        std::memmove(text_ + length_, source, static_cast<std::size_t>(count));
        text_[length_ + count] = '\0';
        if (counted) {
            length_ += count;
            return;
        }
    }
    Recount();
}

CXString& CXString::Append(const char* text) {
    if (text == nullptr || text[0] == '\0') return *this;
    AppendChars(text, ClampedLength(text));
    return *this;
}

CXString& CXString::Append(const CXString& other) {
    if (other.text_ == nullptr || other.length_ <= 0) return *this;
    AppendChars(other.text_, other.length_);
    return *this;
}

CXString& CXString::AppendN(const char* text, std::int32_t n) {
    if (text == nullptr || text[0] == '\0' || n < 1) return *this;
    AppendChars(text, static_cast<std::int32_t>(strnlen(text, static_cast<std::size_t>(n))));
    return *this;
}

// Numbers are formatted without the C library's printf: the library-part scripts of a large
// import format millions of them. The text is the same as "%d" and "%0.15f" give.
CXString& CXString::AppendInt(int value) {
    char buffer[16];
    const std::to_chars_result end = std::to_chars(buffer, buffer + sizeof buffer, value);
    AppendChars(buffer, static_cast<std::int32_t>(end.ptr - buffer));
    return *this;
}

CXString& CXString::AppendDouble(double value) {
    char buffer[kFixedFifteenRoom];
    AppendChars(buffer, static_cast<std::int32_t>(WriteFixedFifteen(value, buffer) - buffer));
    return *this;
}

CXString& CXString::Format(const char* format, ...) {
    ClearAndReserve(kFormatBlock);
    if (format == nullptr || text_ == nullptr) return *this;
    std::va_list args;
    va_start(args, format);
    std::va_list again;
    va_copy(again, args);
    const int written = std::vsnprintf(text_, static_cast<std::size_t>(capacity_), format, args);
    va_end(args);
    // A longer text grows the block; when that fails the text stays cut at the block's end.
    if (written >= capacity_ && written < std::numeric_limits<std::int32_t>::max() &&
        Reserve(written + 1)) {
        std::vsnprintf(text_, static_cast<std::size_t>(capacity_), format, again);
    }
    va_end(again);
    if (written < 0) text_[0] = '\0';
    Recount();
    return *this;
}

bool CXString::IsEqual(const CXString& other) const {
    if (length_ != other.length_) return false;
    if (text_ == nullptr && other.text_ == nullptr) return true;
    if (text_ == nullptr || other.text_ == nullptr) return false;
    return ch03Manager::Compare(text_, -1, other.text_, -1, ch03Manager::kIgnoreCase, 0) == 0;
}
