// The instance store of an exchange file together with the instance being built or created.
#pragma once

#include <cstdint>

#include "step/store/IFC_InstanceFile.h"

// The store that an exchange file holds. The current instance is the record being built by the
// reader or made by a creator; attribute readers take it as the referring instance of the
// back-references they register. It is cleared after a read.
class xIF : public IFC_InstanceFile {
public:
    xIF(const char* swapPath, std::uint32_t low, std::uint32_t high)
        : IFC_InstanceFile(swapPath, low, high) {}

    IFC_Instance* CurrentInstance() const noexcept { return currentInstance_; }
    void SetCurrentInstance(IFC_Instance* instance) noexcept { currentInstance_ = instance; }

private:
    IFC_Instance* currentInstance_ = nullptr;
};
