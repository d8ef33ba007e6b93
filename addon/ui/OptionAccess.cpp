// OptionAccess: the one options record of the add-on and the switches read from it.
#include <new>

#include "addon/ui/CXOptions.h"
#include "addon/ui/OptionUnitFactors.h"

namespace {

CXOptions* gOptions = nullptr;

constexpr double kDegreesPerRadian = 57.29577951308232;

}  // namespace

CXOptions* GetOptions() {
    if (gOptions == nullptr) {
        gOptions = new (std::nothrow) CXOptions();
        if (gOptions != nullptr) gOptions->Read(nullptr);
    }
    return gOptions;
}

void FreeOptions() {
    delete gOptions;
    gOptions = nullptr;
}

std::int32_t GetOptionSiteMode() {
    const CXOptions* options = GetOptions();
    return options != nullptr ? options->siteMode : 1;
}

std::int32_t GetOptionFilterMode() {
    const CXOptions* options = GetOptions();
    return options != nullptr ? options->filterMode : 1;
}

bool GetOptionDoorWindowBrep() {
    const CXOptions* options = GetOptions();
    return options != nullptr && options->doorWindowBrep != 0;
}

bool GetOptionObjectBrep() {
    const CXOptions* options = GetOptions();
    return options != nullptr && options->objectBrep != 0;
}

bool GetOptionAreaVolume() {
    const CXOptions* options = GetOptions();
    return options != nullptr && options->areaVolume != 0;
}

bool GetOptionExtendedProperties() {
    const CXOptions* options = GetOptions();
    return options != nullptr && options->extendedProperties != 0;
}

bool GetOptionShowBeforeSave() {
    const CXOptions* options = GetOptions();
    return options != nullptr && options->showBeforeSave != 0;
}

bool GetOptionKeepGlobalIds() {
    const CXOptions* options = GetOptions();
    return options != nullptr && options->keepGlobalIds != 0;
}

void SetOptionKeepGlobalIds(bool keep) {
    CXOptions* options = GetOptions();
    if (options != nullptr) options->keepGlobalIds = keep ? 1 : 0;
}

bool PrepareOptionsForExport(bool noDialog) {
    CXOptions* options = GetOptions();
    if (options == nullptr) return false;
    options->filterMode = 1;
    options->keepGlobalIds = 1;
    if (noDialog) {
        options->doorWindowBrep = 1;
        options->objectBrep = 1;
    }
    return true;
}

void ApplyOptionUnitFactors() {
    const CXOptions* options = GetOptions();
    if (options == nullptr) return;
    if (options->lengthUnit == 1) LengthUnitFactor = 1.0;
    if (options->lengthUnit == 2) LengthUnitFactor = 1000.0;
    if (options->areaUnit == 1) AreaUnitFactor = 1.0;
    if (options->volumeUnit == 1) VolumeUnitFactor = 1.0;
    if (options->angleUnit == 1) AngleUnitFactor = kDegreesPerRadian;
    if (options->angleUnit == 2) AngleUnitFactor = 1.0;
}
