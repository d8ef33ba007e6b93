// The instance record's data block: allocation, use, partial walks, swap halves and deletion.
#include "step/store/IFC_Instance.h"

#include <cstring>
#include <new>

#include "step/file/IFC_Messages.h"
#include "step/schema/IFC_SchemaTables.h"
#include "step/store/IFC_InstanceList.h"
#include "step/store/IFC_InstanceTables.h"
#include "step/store/IFC_UserData.h"
#include "step/store/IFC_ValidationContext.h"
#include "step/values/IFC_SwapIO.h"

namespace {

constexpr std::uint32_t kSwapOffsetWord = 4;

std::uint32_t BlockSizeOf(const IFC_InstanceType* type) noexcept {
    return type != nullptr ? type->blockSize_ : IFC_InstanceType::kHeaderSize;
}

// Blocks of a record in a store come from the store's block pool; those of a record outside any
// store from the global allocator.
std::uint8_t* NewDataBlock(const IFC_InstanceType* type, IFC_InstanceList* owner) {
    const std::uint32_t size = BlockSizeOf(type);
    auto* block = owner != nullptr ? owner->DataBlocks().Allocate(size)
                                   : static_cast<std::uint8_t*>(::operator new(size));
    std::memset(block, 0, IFC_InstanceType::kHeaderSize);
    return block;
}

void FreeDataBlock(std::uint8_t* block, const IFC_InstanceType* type,
                   IFC_InstanceList* owner) noexcept {
    if (owner != nullptr) {
        owner->DataBlocks().Free(block, BlockSizeOf(type));
    } else {
        ::operator delete(block);
    }
}

std::uint32_t ReadWord(const std::uint8_t* block, std::uint32_t offset) noexcept {
    std::uint32_t word = 0;
    std::memcpy(&word, block + offset, sizeof word);
    return word;
}

void WriteWord(std::uint8_t* block, std::uint32_t offset, std::uint32_t word) noexcept {
    std::memcpy(block + offset, &word, sizeof word);
}

}  // namespace

IFC_Instance::IFC_Instance(const IFC_InstanceType* type, std::uint32_t number,
                           IFC_InstanceList* owner, std::uint8_t flags)
    : owner_(owner),
      type_(type),
      number_(number),
      flags_(flags),
      // A placeholder holds no partials; it gets its block when the record read for its number
      // takes it over, so placeholders that are never read own no memory beside the record.
      data_((flags & kPlaceholder) != 0 ? nullptr : NewDataBlock(type, owner)) {}

void IFC_Instance::Touch() {
    if (owner_ == nullptr) {
        return;
    }
    owner_->MoveToRecentEnd(*this);
    if (IsSwappedOut()) {
        owner_->SwapIn(*this);
    }
}

void IFC_Instance::ReplaceDataBlock() {
    std::uint8_t* block = NewDataBlock(type_, owner_);
    if (!IsSwappedOut() && data_ != nullptr) {
        // The type may have changed since the old block was made, so its size is not known.
        if (owner_ != nullptr) {
            owner_->DataBlocks().FreeOfUnknownSize(data_);
        } else {
            ::operator delete(data_);
        }
    }
    flags_ = static_cast<std::uint8_t>(flags_ & ~(kSwappedOut | kSwapValid | kSwapStale));
    data_ = block;
}

void IFC_Instance::InitAllPartials() {
    if (IsSwappedOut() || data_ == nullptr || type_ == nullptr || type_->partialCount_ == 0) {
        return;
    }
    if (IFC_InstanceWalk init = IFC_GetSchemaTables().initAllPartials) {
        init(*this);
    }
}

void IFC_Instance::DestroyPartials() {
    if (IsSwappedOut() || data_ == nullptr || type_ == nullptr || type_->partialCount_ == 0) {
        return;
    }
    const IFC_SchemaTables& tables = IFC_GetSchemaTables();
    if (type_->leaf_ >= 0) {
        if (tables.destroyers != nullptr) {
            if (IFC_PartialDestroyer destroy = tables.destroyers[type_->leaf_]) {
                destroy(*this);
            }
        }
    } else if (tables.destroyAllPartials != nullptr) {
        tables.destroyAllPartials(*this);
    }
}

void IFC_Instance::SwapWritePartials(std::FILE* stream) {
    const IFC_InstanceTables& tables = IFC_GetInstanceTables();
    IFC_SwapOp write =
        type_->leaf_ >= 0 ? tables.swapWriteTable[type_->leaf_] : tables.swapWriteComplex;
    if (write != nullptr) {
        write(*this, stream);
    }
}

void IFC_Instance::SwapOutData() {
    const std::uint32_t offset = ReadWord(data_, kSwapOffsetWord);
    DestroyPartials();
    FreeDataBlock(data_, type_, owner_);
    swapOffset_ = offset;
    flags_ = static_cast<std::uint8_t>(flags_ | kSwappedOut);
}

bool IFC_Instance::SwapInData(std::FILE* stream) {
    const std::uint64_t offset = swapOffset_;
    data_ = NewDataBlock(type_, owner_);
    WriteWord(data_, kSwapOffsetWord, static_cast<std::uint32_t>(offset));
    flags_ = static_cast<std::uint8_t>(flags_ & ~kSwappedOut);

    // An error left on the stream by an earlier operation must not count against this read.
    if (stream != nullptr) {
        std::clearerr(stream);
    }
    bool readerRan = false;
    std::uint32_t footprint = 0;
    bool ok = stream != nullptr && fseeko(stream, static_cast<off_t>(offset), SEEK_SET) == 0 &&
              ifc_swap::ReadU32(stream, footprint);
    if (ok) {
        WriteWord(data_, 0, footprint);
        const IFC_InstanceTables& tables = IFC_GetInstanceTables();
        IFC_SwapOp read =
            type_->leaf_ >= 0 ? tables.swapReadTable[type_->leaf_] : tables.swapReadComplex;
        if (read != nullptr) {
            read(*this, stream);
            readerRan = true;
        }
        ok = read != nullptr && std::ferror(stream) == 0 && std::feof(stream) == 0;
    }
    if (ok) {
        return true;
    }
    if (stream != nullptr) {
        std::clearerr(stream);
    }
    if (owner_ != nullptr) {
        owner_->ReportRestoredWithDefaults(*this);
    }
    if (readerRan) {
        DestroyPartials();
    }
    InitAllPartials();
    WriteWord(data_, 0, 0);
    return false;
}

void IFC_Instance::Delete() {
    if (userData_ != nullptr) {
        IFC_UserData::DestroyAll(*this);
    }
    if (!IsSwappedOut() && data_ != nullptr) {
        DestroyPartials();
        FreeDataBlock(data_, type_, owner_);
        data_ = nullptr;
    }
}

void IFC_Instance::ReportMissingValue(std::uint32_t attribute,
                                      const char* redeclaringEntity) const {
    IFC_ReportInstance(kUnsetRequiredValue.code, number_, attribute, redeclaringEntity,
                       kUnsetRequiredValue.text);
}

void IFC_Instance::ReportEmpty() const {
    IFC_ReportInstance(kEmptyInstance.code, number_, 0, nullptr, kEmptyInstance.text);
}
