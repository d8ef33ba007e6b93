// The sharing rules of select values: one pointer to a share-counted cell, null when unset.
#pragma once

#include <cstdint>
#include <new>

// Holds one share of a `Cell` (a struct with public kind_ and shareCount_ fields whose copy
// constructor copies kind and payload and sets the share count to 0, and whose destructor
// releases what the payload owns). The share count is the number of holders beyond the first.
// Copying shares the cell; a copy of a cell that already has 255 extra holders gets a private
// cell instead, and stays unset when that cell cannot be allocated.
template <class Cell>
class IFC_CellHolder {
public:
    static constexpr std::uint8_t kMaxShares = 255;

    IFC_CellHolder() noexcept = default;
    IFC_CellHolder(const IFC_CellHolder& other) : cell_(Share(other.cell_)) {}
    IFC_CellHolder(IFC_CellHolder&& other) noexcept : cell_(other.cell_) { other.cell_ = nullptr; }
    ~IFC_CellHolder() { Release(); }

    // Assigning a holder to itself, or a value that holds the same cell, changes nothing.
    IFC_CellHolder& operator=(const IFC_CellHolder& other) {
        if (other.cell_ != cell_) {
            Cell* shared = Share(other.cell_);
            Release();
            cell_ = shared;
        }
        return *this;
    }
    IFC_CellHolder& operator=(IFC_CellHolder&& other) noexcept {
        if (&other != this) {
            Release();
            cell_ = other.cell_;
            other.cell_ = nullptr;
        }
        return *this;
    }

    // Gives up this holder's share: the count drops by one, or the cell (with what it owns) is
    // freed when this was the last holder. Unset afterwards.
    void Release() noexcept {
        if (cell_ == nullptr) {
            return;
        }
        if (cell_->shareCount_ > 0) {
            --cell_->shareCount_;
        } else {
            delete cell_;
        }
        cell_ = nullptr;
    }

    bool IsSet() const noexcept { return cell_ != nullptr; }
    const Cell* GetCell() const noexcept { return cell_; }
    // The kind of the held cell; only meaningful when set.
    std::uint8_t Kind() const noexcept { return cell_ != nullptr ? cell_->kind_ : 0; }
    std::uint8_t ShareCount() const noexcept { return cell_ != nullptr ? cell_->shareCount_ : 0; }

protected:
    // Makes `cell` (a new cell with share count 0) this holder's value, releasing the old one.
    void Adopt(Cell* cell) noexcept {
        Release();
        cell_ = cell;
    }
    Cell* MutableCell() noexcept { return cell_; }

    static Cell* Share(Cell* cell) {
        if (cell == nullptr) {
            return nullptr;
        }
        if (cell->shareCount_ < kMaxShares) {
            ++cell->shareCount_;
            return cell;
        }
        return new (std::nothrow) Cell(*cell);
    }

private:
    Cell* cell_ = nullptr;
};
