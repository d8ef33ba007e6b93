// FilePrecision: the resolution of a file's coordinates and directions, and the tolerances of
// the values read from it.
#include "exchange/FilePrecision.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "addon/ui/OptionUnitFactors.h"
#include "entities/IFC151Handles.gen.h"
#include "exchange/ImportFile.h"
#include "step/store/IFC_InstanceList.h"

namespace {

constexpr int kMostDecimals = 15;
// Fewer decimals than these, or more, give no resolution: the values are taken as exact.
constexpr int kFewestCounted = 4;
constexpr int kMostCounted = 12;
// What converting a value between units leaves, relative to its size.
constexpr double kConversionRounding = 1e-9;
constexpr double kSmallest = 1e-12;

// The most decimals any value of the list is written with.
int MostDecimals(const xL<IFC_Real>& values, int most) {
    for (std::uint32_t k = 0; k < values.Count(); ++k) {
        IFC_Real real;
        values.GetAt(real, static_cast<std::int32_t>(k));
        if (real.IsSet()) most = std::max(most, WrittenDecimals(real.value));
    }
    return most;
}

double ResolutionOf(int decimals) {
    return decimals < kFewestCounted || decimals > kMostCounted ? 0.0 : std::pow(10.0, -decimals);
}

}  // namespace

int WrittenDecimals(double value) {
    if (!std::isfinite(value)) return kMostDecimals + 1;
    double scaled = std::fabs(value);
    for (int decimals = 0; decimals <= kMostDecimals; ++decimals, scaled *= 10.0) {
        // The text's digits come back but for the rounding of the conversion and the scaling.
        const double rounding = 64.0 * std::numeric_limits<double>::epsilon() * std::max(1.0, scaled);
        if (std::fabs(scaled - std::round(scaled)) <= rounding) return decimals;
    }
    return kMostDecimals + 1;
}

FileResolution MeasureFileResolution(IFC_File& file) {
    int point = 0;
    int direction = 0;
    const IFC_ReorderSuspension keepOrder(file);
    for (IFC_Instance* i = file.LeastRecent(); i != nullptr; i = IFC_File::Newer(*i)) {
        const IFC_Hnd handle(i);
        if (handle.IsKindOf(IFC_CartesianPoint_Hnd::kEntityCode)) {
            point = MostDecimals(IFC_CartesianPoint_Hnd(i).GetCoordinates(), point);
        } else if (handle.IsKindOf(IFC_Direction_Hnd::kEntityCode)) {
            direction = MostDecimals(IFC_Direction_Hnd(i).GetDirectionRatios(), direction);
        }
    }
    return {ResolutionOf(point), ResolutionOf(direction)};
}

FileResolution CurrentFileResolution() {
    const FI2File* file = GetImportFile();
    return file != nullptr ? file->Resolution() : FileResolution{};
}

double LengthTolerance(double size) {
    const double factor = LengthUnitFactor > 0.0 ? LengthUnitFactor : 1.0;
    return std::max({CurrentFileResolution().length / factor,
                     kConversionRounding * std::fabs(size), kSmallest});
}

double DirectionTolerance() { return std::max(CurrentFileResolution().direction, kSmallest); }

double PlacedPointTolerance(double reach) {
    return LengthTolerance(reach) + DirectionTolerance() * std::fabs(reach);
}
