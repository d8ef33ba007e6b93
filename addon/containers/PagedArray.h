// PagedArray<T>: a growable array whose elements live in pages of 256 that never move.
#pragma once

#include <cstdint>
#include <new>
#include <type_traits>

// Elements sit in pages of 256 under at most three directory levels (256, 256 and 64 entries),
// created only when needed, so the array holds at most 0x40000000 elements. Element i lies at
// top[k][j][p][e] with k = (i >> 24) & 63, j = (i >> 16) & 255, p = (i >> 8) & 255, e = i & 255;
// a level that has no directory yet points at the array's own field for the level below, so the
// same four steps work at every size. References to elements stay valid while the array grows.
// Out-of-range accesses and failed growth answer a scratch element, refreshed from the default
// element when has-default is set. A page is raw memory: its elements are value-initialised
// (plain numbers read as zero) and, with has-default set, then take the fill element when the
// count first reaches them, so an array of a few large elements builds only those.
template <typename T>
class PagedArray {
public:
    static constexpr std::int32_t kPageSize = 256;
    static constexpr std::int32_t kMaxElements = 0x40000000;

    PagedArray() = default;
    PagedArray(const PagedArray& other) { *this = other; }
    ~PagedArray() { FreeTree(); }

    // Copies count, elements and has-default (with the fill and default elements when it is set)
    // of another array. The target is cleared first unless it is no larger than the source.
    PagedArray& operator=(const PagedArray& other);

    std::int32_t Count() const { return count_; }
    std::int32_t Capacity() const { return capacity_; }

    bool HasDefault() const { return hasDefault_; }
    void SetHasDefault(bool on) { hasDefault_ = on; }
    bool AutoGrow() const { return autoGrow_; }
    void SetAutoGrow(bool on) { autoGrow_ = on; }
    // The value every element of a new page takes when has-default is set.
    T& FillElement() { return fill_; }
    const T& FillElement() const { return fill_; }
    // The value the scratch element takes before an out-of-range access when has-default is set.
    T& DefaultElement() { return default_; }
    const T& DefaultElement() const { return default_; }

    // The element for 0 <= index < count; otherwise the refreshed scratch element. Never grows.
    T& GetAt(std::int32_t index) {
        if (static_cast<std::uint32_t>(index) < static_cast<std::uint32_t>(count_)) [[likely]] {
            return Element(index);
        }
        return Scratch();
    }
    const T& GetAt(std::int32_t index) const { return const_cast<PagedArray*>(this)->GetAt(index); }

    // The element for 0 <= index < count. With auto-grow set, an index up to 0x40000000 extends
    // the array to index + 1 elements. Anything else, or failed growth, gives the scratch element.
    T& At(std::int32_t index);

    // Stores a copy of the value as the new last element and answers it; the scratch element
    // (value not stored) when the array cannot grow. An append into the page of the last one
    // goes straight to its slot; the page is found (or added) apart.
    T& Append(const T& value) {
        const std::int32_t count = count_;
        const auto place = static_cast<std::uint32_t>(count - appendBase_);
        if (place < static_cast<std::uint32_t>(kPageSize)) [[likely]] {
            T* slot = appendPage_ + place;
            if (count == built_) {
                new (slot) T();
                if (hasDefault_) *slot = fill_;
                built_ = count + 1;
            }
            count_ = count + 1;
            *slot = value;
            return *slot;
        }
        return AppendToNewPage(value);
    }

    // Adds one page when the array is full (count equal to capacity); false otherwise, at the
    // limit, or when memory runs out (the array is then unchanged).
    bool Grow();

    // Removes the last element, copying it to out first when out is given. An empty array
    // answers false and puts a copy of the default element in out.
    bool Pop(T* out);

    // Frees every page and directory; the flags and the three embedded elements are kept.
    void Clear() { FreeTree(); }
    // Empties the array as Clear does but, while the capacity is at most keptCapacity, keeps its
    // pages for the elements appended next, so that an array refilled again and again allocates
    // only when it outgrows its largest fill. A larger array is freed.
    void ClearKeeping(std::int32_t keptCapacity);

    // The number of directory levels in use: 0 for at most one page, up to 3 with the top.
    int DirectoryLevels() const {
        return HasTop() ? 3 : HasSecondLevel() ? 2 : HasFirstLevel() ? 1 : 0;
    }

private:
    bool HasFirstLevel() const { return firstLevel_ != &pageSlot_; }
    bool HasSecondLevel() const { return secondLevel_ != &firstLevel_; }
    bool HasTop() const { return top_ != &secondLevel_; }

    T& Element(std::int32_t index) const {
        return top_[(index >> 24) & 63][(index >> 16) & 255][(index >> 8) & 255][index & 255];
    }
    T& Scratch() {
        if (hasDefault_) scratch_ = default_;
        return scratch_;
    }

    bool AddPage();
    // Append when the element does not go to the remembered page: adds the page when the array
    // is full and remembers the page of the element.
    [[gnu::noinline]] T& AppendToNewPage(const T& value);
    // Builds the elements from built_ up to (not including) end, which lies within capacity.
    void BuildTo(std::int32_t end);
    T* NewPage();
    static void DeletePage(T* page);
    void FreeTree();

    std::int32_t count_ = 0;
    std::int32_t capacity_ = 0;
    // Elements built, from the first on: at least count, at most capacity.
    std::int32_t built_ = 0;
    // The page Append wrote to last and the index of its first element; the page stays while
    // the tree does, so the pair is only forgotten when the tree is freed.
    T* appendPage_ = nullptr;
    std::int32_t appendBase_ = kMaxElements;
    T* pageSlot_ = nullptr;
    T** firstLevel_ = &pageSlot_;
    T*** secondLevel_ = &firstLevel_;
    T**** top_ = &secondLevel_;
    T fill_{};
    T default_{};
    T scratch_{};
    bool hasDefault_ = false;
    bool autoGrow_ = false;
};

template <typename T>
T& PagedArray<T>::At(std::int32_t index) {
    if (index < 0) return Scratch();
    if (index < count_) return Element(index);
    if (!autoGrow_ || index >= kMaxElements) return Scratch();
    while (index >= capacity_) {
        if (!AddPage()) return Scratch();
    }
    BuildTo(index + 1);
    count_ = index + 1;
    return Element(index);
}

template <typename T>
T& PagedArray<T>::AppendToNewPage(const T& value) {
    if (count_ >= capacity_) {
        if (count_ != capacity_ || !AddPage()) return Scratch();
    }
    if (built_ == count_) BuildTo(count_ + 1);
    appendBase_ = count_ & ~(kPageSize - 1);
    appendPage_ = &Element(appendBase_);
    T& slot = Element(count_);
    ++count_;
    slot = value;
    return slot;
}

template <typename T>
bool PagedArray<T>::Grow() {
    if (count_ != capacity_) return false;
    return AddPage();
}

template <typename T>
bool PagedArray<T>::Pop(T* out) {
    if (count_ < 1 || count_ > capacity_) {
        if (out != nullptr) *out = default_;
        return false;
    }
    if (out != nullptr) *out = Element(count_ - 1);
    --count_;
    return true;
}

template <typename T>
PagedArray<T>& PagedArray<T>::operator=(const PagedArray& other) {
    if (this == &other) return *this;
    if (!(other.count_ >= count_ && other.capacity_ >= capacity_)) FreeTree();
    hasDefault_ = other.hasDefault_;
    if (hasDefault_) {
        fill_ = other.fill_;
        default_ = other.default_;
    }
    const bool savedAutoGrow = autoGrow_;
    autoGrow_ = true;
    // The last index first, so that the first copy allocates every page the copy needs.
    for (std::int32_t index = other.count_ - 1; index >= 0; --index) {
        At(index) = other.Element(index);
    }
    autoGrow_ = savedAutoGrow;
    count_ = other.count_;
    return *this;
}

template <typename T>
void PagedArray<T>::BuildTo(std::int32_t end) {
    for (; built_ < end; ++built_) {
        T* slot = new (&Element(built_)) T();
        if (hasDefault_) *slot = fill_;
    }
}

template <typename T>
T* PagedArray<T>::NewPage() {
    return static_cast<T*>(::operator new(sizeof(T) * kPageSize, std::nothrow));
}

// Frees a page's memory; its built elements are destroyed before (FreeTree).
template <typename T>
void PagedArray<T>::DeletePage(T* page) {
    ::operator delete(page);
}

// Adds the page behind the current capacity, whether or not the array is full, creating the
// directories that page needs. Everything allocated for a page that cannot be completed is freed
// and the level pointers stay as they were.
template <typename T>
bool PagedArray<T>::AddPage() {
    if (capacity_ >= kMaxElements) return false;
    const std::int32_t k = (capacity_ >> 24) & 63;
    const std::int32_t j = (capacity_ >> 16) & 255;
    const std::int32_t p = (capacity_ >> 8) & 255;
    T* page = NewPage();
    if (page == nullptr) return false;

    if (pageSlot_ == nullptr) {
        pageSlot_ = page;
    } else if (!HasFirstLevel()) {
        T** first = new (std::nothrow) T* [256] {};
        if (first == nullptr) {
            DeletePage(page);
            return false;
        }
        first[0] = pageSlot_;
        first[p] = page;
        firstLevel_ = first;
    } else if (!HasSecondLevel()) {
        if (j == 0) {
            firstLevel_[p] = page;
        } else {
            T*** second = new (std::nothrow) T** [256] {};
            T** first = new (std::nothrow) T* [256] {};
            if (second == nullptr || first == nullptr) {
                delete[] second;
                delete[] first;
                DeletePage(page);
                return false;
            }
            first[p] = page;
            second[j] = first;
            second[0] = firstLevel_;
            secondLevel_ = second;
        }
    } else if (!HasTop()) {
        if (k == 0) {
            if (p == 0) {
                T** first = new (std::nothrow) T* [256] {};
                if (first == nullptr) {
                    DeletePage(page);
                    return false;
                }
                secondLevel_[j] = first;
            }
            secondLevel_[j][p] = page;
        } else {
            T**** top = new (std::nothrow) T*** [64] {};
            T*** second = new (std::nothrow) T** [256] {};
            T** first = new (std::nothrow) T* [256] {};
            if (top == nullptr || second == nullptr || first == nullptr) {
                delete[] top;
                delete[] second;
                delete[] first;
                DeletePage(page);
                return false;
            }
            first[p] = page;
            second[j] = first;
            top[k] = second;
            top[0] = secondLevel_;
            top_ = top;
        }
    } else {
        T*** second = nullptr;
        T** first = nullptr;
        if (j == 0 && p == 0) {
            second = new (std::nothrow) T** [256] {};
            if (second == nullptr) {
                DeletePage(page);
                return false;
            }
        }
        if (p == 0) {
            first = new (std::nothrow) T* [256] {};
            if (first == nullptr) {
                delete[] second;
                DeletePage(page);
                return false;
            }
        }
        if (second != nullptr) top_[k] = second;
        if (first != nullptr) top_[k][j] = first;
        top_[k][j][p] = page;
    }
    capacity_ += kPageSize;
    return true;
}

template <typename T>
void PagedArray<T>::ClearKeeping(std::int32_t keptCapacity) {
    if (capacity_ > keptCapacity) {
        FreeTree();
        return;
    }
    if constexpr (!std::is_trivially_destructible_v<T>) {
        for (std::int32_t index = 0; index < built_; ++index) Element(index).~T();
    }
    built_ = 0;
    count_ = 0;
}

template <typename T>
void PagedArray<T>::FreeTree() {
    if constexpr (!std::is_trivially_destructible_v<T>) {
        for (std::int32_t index = 0; index < built_; ++index) Element(index).~T();
    }
    built_ = 0;
    auto freeFirst = [](T** first) {
        for (int p = 0; p < 256; ++p) DeletePage(first[p]);
        delete[] first;
    };
    auto freeSecond = [&freeFirst](T*** second) {
        for (int j = 0; j < 256; ++j) {
            if (second[j] != nullptr) freeFirst(second[j]);
        }
        delete[] second;
    };
    if (HasTop()) {
        for (int k = 0; k < 64; ++k) {
            if (top_[k] != nullptr) freeSecond(top_[k]);
        }
        delete[] top_;
    } else if (HasSecondLevel()) {
        freeSecond(secondLevel_);
    } else if (HasFirstLevel()) {
        freeFirst(firstLevel_);
    } else {
        DeletePage(pageSlot_);
    }
    appendPage_ = nullptr;
    appendBase_ = kMaxElements;
    pageSlot_ = nullptr;
    firstLevel_ = &pageSlot_;
    secondLevel_ = &firstLevel_;
    top_ = &secondLevel_;
    count_ = 0;
    capacity_ = 0;
}
