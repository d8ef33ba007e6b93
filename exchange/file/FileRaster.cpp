// FileRaster: the raster a file writes its points and directions on.
#include "exchange/file/FileRaster.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "addon/ui/OptionUnitFactors.h"
#include "exchange/file/FilePrecision.h"
#include "exchange/file/ImportFile.h"

namespace {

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

TouchRaster TouchRasterOf(const FileDecimals& decimals, double lengthFactor,
                          double directionResolution) {
    TouchRaster raster;
    const double factor = lengthFactor > 0.0 ? lengthFactor : 1.0;
    const int pointDecimals = std::min(decimals.point, FileDecimals::kNoneRounded - 1);
    const double step = std::pow(10.0, -pointDecimals) / factor;
    raster.length = std::clamp(std::sqrt(2.0) * step, kHostTouchLength, kCoarsestTouchStep);
    const double directionStep = decimals.coarsestRoundedDirection < FileDecimals::kNoneRounded
                                     ? std::pow(10.0, -decimals.coarsestRoundedDirection)
                                     : 0.0;
    raster.angle = std::max(directionStep, directionResolution);
    return raster;
}

TouchRaster MeasureTouchRaster(IFC_File& file, double lengthFactor, double directionResolution) {
    return TouchRasterOf(MeasureFileDecimals(file), lengthFactor, directionResolution);
}

TouchRaster NoteHeldFileRaster() {
    MeasuredRaster& measured = Measured();
    FI2File* file = GetImportFile();
    if (file == nullptr) return measured.raster;
    measured.file = file;
    measured.path = file->Names().path != nullptr ? file->Names().path : "";
    measured.resolution = file->Resolution();
    const std::optional<FileDecimals>& read = file->ReadDecimals();
    const double directionResolution = file->Resolution().direction;
    measured.raster = read.has_value()
                          ? TouchRasterOf(*read, LengthUnitFactor, directionResolution)
                          : MeasureTouchRaster(*file, LengthUnitFactor, directionResolution);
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
