// Installs the entity layer for the entity tests and makes stand-alone instances of one leaf.
#pragma once

#include <cstdint>

#include "entities/IFC151Entities.h"
#include "step/store/IFC_Instance.h"
#include "step/store/IFC_InstanceTypeRegistry.h"

// An instance of leaf `leaf` outside any store (no owner, so locators never reorder or swap),
// its records default-constructed; deleting it releases the records and frees the block.
class TestInstance {
public:
    explicit TestInstance(std::uint32_t leaf)
        : record_(IFC_InstanceTypeRegistry::ForLeaf(leaf), 1, nullptr, 0) {
        record_.InitAllPartials();
    }
    explicit TestInstance(const IFC_InstanceType* type) : record_(type, 1, nullptr, 0) {
        record_.InitAllPartials();
    }
    ~TestInstance() { record_.Delete(); }
    TestInstance(const TestInstance&) = delete;
    TestInstance& operator=(const TestInstance&) = delete;

    IFC_Instance& Record() { return record_; }
    template <class Partial>
    Partial& Get(std::uint32_t entity) {
        return *static_cast<Partial*>(record_.GetPartial(entity));
    }

private:
    IFC_Instance record_;
};
