// FilePrecision: the resolution of a file's coordinates and directions, and the rule that tells
// a host value from the file's.
#include "exchange/file/FilePrecision.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numeric>
#include <vector>

#include "addon/ui/OptionUnitFactors.h"
#include "entities/IFC151Handles.gen.h"
#include "exchange/file/ImportFile.h"
#include "step/store/IFC_InstanceList.h"
#include "step/values/IFC_AggrIter.h"

namespace {

constexpr int kMostDecimals = 15;
// Fewer decimals than these, or more, give no resolution: the values are taken as exact.
constexpr int kFewestCounted = 4;
constexpr int kMostCounted = 12;

// The least common denominator of values over which each is a whole number; 0, no
// denominator, when either has none.
std::uint64_t CommonDenominator(std::uint64_t a, std::uint64_t b) {
    return a == 0 || b == 0 ? 0 : std::lcm(a, b);
}

// The least denominator over which a value written with `decimals` (at most kMostCounted) is a
// whole number: 16 for 0.0625, 10 for 2.5, 1 for 3. It divides 10^decimals.
std::uint64_t DenominatorOf(double value, int decimals) {
    std::uint64_t scale = 1;
    for (int k = 0; k < decimals; ++k) scale *= 10;
    const double fraction = std::fabs(value) - std::floor(std::fabs(value));
    const auto numerator =
        static_cast<std::uint64_t>(std::llround(fraction * static_cast<double>(scale)));
    return scale / std::gcd(numerator, scale);
}

// What one walk over a list of reals finds: the most decimals of its values, the least
// denominator over which each is a whole number (0 when one is written with more than
// kMostCounted decimals), and the squared length of the vector they make, which is complete
// when no value is unset.
struct ListDecimals {
    int most = 0;
    std::uint64_t denominator = 1;
    double squares = 0.0;
    bool complete = true;
};

// Calls visit(value) for every set coordinate of every point of the model.
template <typename Visit>
void ForEachPointCoordinate(IFC_File& file, Visit&& visit) {
    const IFC_ReorderSuspension keepOrder(file);
    for (IFC_Instance* i = file.LeastRecent(); i != nullptr; i = IFC_File::Newer(*i)) {
        if (!IFC_Hnd(i).IsKindOf(IFC_CartesianPoint_Hnd::kEntityCode)) continue;
        for (IFC_IList<IFC_Real> it(IFC_CartesianPoint_Hnd(i).GetCoordinates()); it.HasCurrent();
             it.Next()) {
            IFC_Real real;
            it.Current(real);
            if (real.IsSet()) visit(real.value);
        }
    }
}

// How far a value written with `decimals` may lie from the value it was rounded from: half a
// unit of its last decimal, and the round-off of reading it back.
double WrittenRounding(double value, int decimals) {
    return 0.5 * std::pow(10.0, -decimals) * (1.0 + kComputedRoundOff) +
           4.0 * std::numeric_limits<double>::epsilon() * std::max(1.0, std::fabs(value));
}

// Whether the value lies within `rounding` of a whole number of steps of 1/denominator.
bool LiesOnRaster(double value, std::uint64_t denominator, double rounding) {
    const double scaled = std::fabs(value) * static_cast<double>(denominator);
    return std::fabs(scaled - std::round(scaled)) <= rounding * static_cast<double>(denominator);
}

// The least denominator over which the value lies within `rounding` of a whole number; 0 when
// it is above `most`.
std::uint64_t LeastDenominatorWithin(double value, double rounding, std::uint64_t most) {
    for (std::uint64_t denominator = 1; denominator <= most; ++denominator) {
        if (LiesOnRaster(value, denominator, rounding)) return denominator;
    }
    return 0;
}

// Whether the value lies on the raster of 1/denominator but for the round-off of reading it.
bool LiesOnRasterExactly(double value, std::uint64_t denominator) {
    return LiesOnRaster(value, denominator, WrittenRounding(value, kMostDecimals + 1));
}

// The coarsest raster the point coordinates lie on within the rounding of the file's last
// decimal (`decimals`, at most kMostCounted): 768 for feet on sixty-fourths of an inch written
// with nine decimals, whose digits end every such step short by a fraction of that decimal.
// Only rasters of fewer than 10^(decimals / 2) steps a unit count: two values within the
// rounding of one fraction of so few steps lie on no other such fraction, so the raster found
// is the only one its size. And only one that kConfirmingValues distinct coordinates need the
// rounding to lie on: a lone value lies near some such fraction by chance of its digits. 0
// where none is.
std::uint64_t RoundedPointDenominator(IFC_File& file, int decimals) {
    const auto most = static_cast<std::uint64_t>(std::sqrt(std::pow(10.0, decimals)));
    std::uint64_t denominator = 1;
    ForEachPointCoordinate(file, [&](double value) {
        if (denominator == 0) return;
        const double rounding = WrittenRounding(value, decimals);
        if (LiesOnRaster(value, denominator, rounding)) return;
        const std::uint64_t own = LeastDenominatorWithin(value, rounding, most);
        denominator = own == 0 ? 0 : std::lcm(denominator, own);
        if (denominator > most) denominator = 0;
    });
    if (denominator == 0) return 0;
    constexpr std::size_t kConfirmingValues = 3;
    std::vector<double> confirming;
    ForEachPointCoordinate(file, [&](double value) {
        if (confirming.size() >= kConfirmingValues || LiesOnRasterExactly(value, denominator)) {
            return;
        }
        const double magnitude = std::fabs(value);
        if (std::find(confirming.begin(), confirming.end(), magnitude) == confirming.end()) {
            confirming.push_back(magnitude);
        }
    });
    return confirming.size() >= kConfirmingValues ? denominator : 0;
}

ListDecimals DecimalsOf(const xL<IFC_Real>& values) {
    ListDecimals list;
    for (IFC_IList<IFC_Real> it(values); it.HasCurrent(); it.Next()) {
        IFC_Real real;
        it.Current(real);
        if (!real.IsSet()) {
            list.complete = false;
            continue;
        }
        const int decimals = WrittenDecimals(real.value);
        list.most = std::max(list.most, decimals);
        list.denominator = CommonDenominator(
            list.denominator, decimals > kMostCounted ? 0 : DenominatorOf(real.value, decimals));
        list.squares += real.value * real.value;
    }
    return list;
}

// How far the ratios of a direction meant as a unit vector miss unit length; 0 for another.
double MissedUnitLength(const ListDecimals& ratios) {
    if (!ratios.complete) return 0.0;
    const double missed = std::fabs(std::sqrt(ratios.squares) - 1.0);
    return missed < kMeantAsUnitLength ? missed : 0.0;
}

void AddDirection(const ListDecimals& ratios, FileDecimals& decimals) {
    decimals.direction = std::max(decimals.direction, ratios.most);
    const int rounded = std::min(ratios.most, kMostDecimals);
    if (rounded >= kFewestCounted)
        decimals.coarsestRoundedDirection = std::min(decimals.coarsestRoundedDirection, rounded);
    decimals.missedUnitLength = std::max(decimals.missedUnitLength, MissedUnitLength(ratios));
}

double ResolutionOf(int decimals) {
    return decimals < kFewestCounted || decimals > kMostCounted ? 0.0 : std::pow(10.0, -decimals);
}

}  // namespace

int WrittenDecimals(double value) {
    if (!std::isfinite(value)) return kMostDecimals + 1;
    double power = 1.0;  // exact up to 1e22
    for (int decimals = 0; decimals <= kMostDecimals; ++decimals, power *= 10.0) {
        // The text's digits come back but for the rounding of the conversion and the scaling,
        // each half a unit in the last place.
        const double scaled = std::fabs(value) * power;
        const double rounding =
            2.0 * std::numeric_limits<double>::epsilon() * std::max(1.0, scaled);
        if (std::fabs(scaled - std::round(scaled)) <= rounding) return decimals;
    }
    return kMostDecimals + 1;
}

FileDecimals MeasureFileDecimals(IFC_File& file) {
    FileDecimals decimals;
    const IFC_ReorderSuspension keepOrder(file);
    for (IFC_Instance* i = file.LeastRecent(); i != nullptr; i = IFC_File::Newer(*i)) {
        const IFC_Hnd handle(i);
        if (handle.IsKindOf(IFC_CartesianPoint_Hnd::kEntityCode)) {
            const ListDecimals coordinates = DecimalsOf(IFC_CartesianPoint_Hnd(i).GetCoordinates());
            decimals.point = std::max(decimals.point, coordinates.most);
            decimals.pointDenominator =
                CommonDenominator(decimals.pointDenominator, coordinates.denominator);
        } else if (handle.IsKindOf(IFC_Direction_Hnd::kEntityCode)) {
            AddDirection(DecimalsOf(IFC_Direction_Hnd(i).GetDirectionRatios()), decimals);
        }
    }
    // A raster of few steps a unit, written with many decimals, ends every step short of a
    // whole number of decimals: its digits alone give a raster of the last decimal. Points of
    // fewer than kFewestCounted decimals are taken as exact.
    const double denominator = static_cast<double>(decimals.pointDenominator);
    const bool coarseEnough = denominator * denominator < std::pow(10.0, decimals.point);
    if (decimals.pointDenominator > 1 && decimals.point >= kFewestCounted && !coarseEnough) {
        const std::uint64_t rounded = RoundedPointDenominator(file, decimals.point);
        if (rounded != 0 && rounded < decimals.pointDenominator) {
            decimals.pointDenominator = rounded;
        }
    }
    return decimals;
}

FileResolution ResolutionOf(const FileDecimals& decimals) {
    return {ResolutionOf(decimals.point),
            std::max(ResolutionOf(decimals.direction), decimals.missedUnitLength)};
}

double PointStepOf(const FileDecimals& decimals) {
    return decimals.pointDenominator == 0 ? 0.0
                                          : 1.0 / static_cast<double>(decimals.pointDenominator);
}

double PointRoundingOf(const FileDecimals& decimals) { return 0.5 * ResolutionOf(decimals.point); }

double CurrentPointRounding() {
    const FI2File* file = GetImportFile();
    if (file == nullptr || !file->ReadDecimals().has_value()) return 0.0;
    return PointRoundingOf(*file->ReadDecimals());
}

double CurrentPointStep() {
    const FI2File* file = GetImportFile();
    if (file == nullptr || !file->ReadDecimals().has_value()) return 0.0;
    const double step = PointStepOf(*file->ReadDecimals());
    const double factor = LengthUnitFactor > 0.0 ? LengthUnitFactor : 1.0;
    return step / factor > kCoarsestPointStep ? 0.0 : step;
}

FileResolution CurrentFileResolution() {
    const FI2File* file = GetImportFile();
    return file != nullptr ? file->Resolution() : FileResolution{};
}
