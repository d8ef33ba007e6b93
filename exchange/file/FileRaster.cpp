// FileRaster: the raster a file writes its points and directions on.
#include "exchange/file/FileRaster.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "addon/ui/OptionUnitFactors.h"
#include "entities/IFC151Handles.gen.h"
#include "exchange/file/FilePrecision.h"
#include "exchange/file/ImportFile.h"
#include "step/store/IFC_InstanceList.h"

namespace {

constexpr int kMostDecimals = 15;
// Direction ratios of fewer decimals are axes or exact values, not roundings.
constexpr int kFewestRounded = 4;

int MostDecimals(const xL<IFC_Real>& values) {
    int most = 0;
    for (std::uint32_t k = 0; k < values.Count(); ++k) {
        IFC_Real real;
        values.GetAt(real, static_cast<std::int32_t>(k));
        if (real.IsSet())
            most = std::max(most, std::min(WrittenDecimals(real.value), kMostDecimals));
    }
    return most;
}

// The raster of one read of a file, known by the file, its path and the resolution its read
// measured: the values a save adds to the model are the host's, not the file's, and leave it
// as read.
struct MeasuredRaster {
    const void* file = nullptr;
    std::string path;
    FileResolution resolution;
    TouchRaster raster;
};

bool IsSameRead(const MeasuredRaster& measured, const FI2File& file) {
    const char* path = file.Names().path != nullptr ? file.Names().path : "";
    return measured.file == &file && measured.path == path &&
           measured.resolution.length == file.Resolution().length &&
           measured.resolution.direction == file.Resolution().direction;
}

MeasuredRaster& Measured() {
    static MeasuredRaster measured;
    return measured;
}

}  // namespace

TouchRaster MeasureTouchRaster(IFC_File& file, double lengthFactor, double directionResolution) {
    int pointDecimals = 0;
    int coarsestDirection = kMostDecimals + 1;
    const IFC_ReorderSuspension keepOrder(file);
    for (IFC_Instance* i = file.LeastRecent(); i != nullptr; i = IFC_File::Newer(*i)) {
        const IFC_Hnd handle(i);
        if (handle.IsKindOf(IFC_CartesianPoint_Hnd::kEntityCode)) {
            pointDecimals =
                std::max(pointDecimals, MostDecimals(IFC_CartesianPoint_Hnd(i).GetCoordinates()));
        } else if (handle.IsKindOf(IFC_Direction_Hnd::kEntityCode)) {
            const xL<IFC_Real> ratios = IFC_Direction_Hnd(i).GetDirectionRatios();
            const int decimals = MostDecimals(ratios);
            if (decimals >= kFewestRounded)
                coarsestDirection = std::min(coarsestDirection, decimals);
        }
    }
    TouchRaster raster;
    const double factor = lengthFactor > 0.0 ? lengthFactor : 1.0;
    const double step = std::pow(10.0, -pointDecimals) / factor;
    raster.length = std::clamp(std::sqrt(2.0) * step, kHostTouchLength, kCoarsestTouchStep);
    const double directionStep =
        coarsestDirection <= kMostDecimals ? std::pow(10.0, -coarsestDirection) : 0.0;
    raster.angle = std::max(directionStep, directionResolution);
    return raster;
}

TouchRaster NoteHeldFileRaster() {
    MeasuredRaster& measured = Measured();
    FI2File* file = GetImportFile();
    if (file == nullptr) return measured.raster;
    measured.file = file;
    measured.path = file->Names().path != nullptr ? file->Names().path : "";
    measured.resolution = file->Resolution();
    measured.raster = MeasureTouchRaster(*file, LengthUnitFactor, file->Resolution().direction);
    return measured.raster;
}

TouchRaster CurrentTouchRaster() {
    // Kept while no file is held: a save that writes a new file from the host's project, read
    // from the file last held, still touches at that file's raster.
    const MeasuredRaster& measured = Measured();
    FI2File* file = GetImportFile();
    if (file == nullptr) return measured.raster;
    if (IsSameRead(measured, *file)) return measured.raster;
    return NoteHeldFileRaster();
}
