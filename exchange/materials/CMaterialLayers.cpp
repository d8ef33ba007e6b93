// CMaterialLayers: layer sets read from IFC, normalised into one stack and matched with host composites and fills.
#include "exchange/materials/CMaterialLayers.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "addon/elements/Attributes.h"
#include "addon/text/CXReportLog.h"
#include "addon/text/IFCXString.h"
#include "addon/ui/OptionUnitFactors.h"
#include "geometry/SameValue.h"
#include "step/values/IFC_AggrIter.h"
#include "step/values/IFC_Primitives.h"
#include "step/values/Tolerances.h"

namespace {

constexpr std::int32_t kMaxUnnamedNumber = 99;
// Warnings of list 132 and texts of list 133.
constexpr std::int16_t kTooManyLayersWarning = 47;
constexpr std::int16_t kDifferentCompositeWarning = 48;
constexpr std::int16_t kLayerLimitWarning = 52;
constexpr std::int16_t kThinLayerWarning = 53;
constexpr std::int16_t kUnnamedLayerWarning = 54;
constexpr std::int16_t kEmptyFillText = 39;

// Reports the warning: its text from the resources, which holds the printf format of the
// arguments given; a warning without arguments holds no format and is reported as it stands.
template <typename... Args>
void Warn(std::int16_t warning, Args... args) {
    IFCXString text;
    text.AppendWarning(warning);
    if constexpr (sizeof...(Args) == 0) {
        gReportLog.Append(text.CStr());
    } else {
        gReportLog.Printf(text.CStr(), args...);
    }
}

double Top(const CLayer& layer) { return layer.offset + layer.thickness; }

// The smallest layer face below hi that lies within the tolerance of lo (near) or above lo by
// more than it (!near); hi when there is none.
double NextBoundary(const CMaterialLayers& set, double lo, double hi, bool near) {
    double found = hi;
    for (std::int16_t k = 0; k < set.count; ++k) {
        for (const double face : {set.layers[k].offset, Top(set.layers[k])}) {
            if (face >= hi) continue;
            const bool isNear = std::fabs(face - lo) <= kLengthTolerance;
            const bool isAbove = face - lo > kLengthTolerance;
            if ((near ? isNear : isAbove) && face < found) found = face;
        }
    }
    return found;
}

// The layer of highest priority that spans [a, b], the later one among equals; null when none.
const CLayer* CoveringLayer(const CMaterialLayers& set, double a, double b) {
    const CLayer* cover = nullptr;
    for (std::int16_t k = 0; k < set.count; ++k) {
        const CLayer& layer = set.layers[k];
        if (layer.offset - kIdentityTolerance > a) continue;
        if (b > Top(layer) + kIdentityTolerance) continue;
        if (cover == nullptr || layer.priority >= cover->priority) cover = &layer;
    }
    return cover;
}

bool IsSameComposite(const CMaterialLayers& read, const CMaterialLayers& host) {
    if (std::fabs(read.GetTotalThickness() - host.GetTotalThickness()) >= kLengthTolerance) {
        return false;
    }
    if (read.count != host.count || !read.name.IsEqual(host.name)) return false;
    for (std::int16_t k = 0; k < read.count; ++k) {
        if (!read.layers[k].IsEqual(host.layers[k])) return false;
    }
    return true;
}

}  // namespace

bool CLayer::IsEqual(const CLayer& other) const {
    return name.Length() > 0 && other.name.Length() > 0 && name.IsEqual(other.name) &&
           std::fabs(offset - other.offset) <= kLengthTolerance &&
           std::fabs(thickness - other.thickness) <= kLengthTolerance;
}

CMaterialLayers& CMaterialLayers::operator=(const CMaterialLayers& other) {
    if (this == &other) return *this;
    composite = other.composite;
    name = other.name;
    count = other.count;
    for (std::int16_t k = 0; k < count; ++k) layers[k] = other.layers[k];
    return *this;
}

CMaterialLayers::CMaterialLayers(const IFC_MaterialLayerSet_Hnd& layerSet) {
    const IFC_String setName = layerSet.GetLayerSetName();
    if (setName.IsSet()) name = CXString(setName.Text());
    const CXString readName = name;
    if (name.Length() == 0) ChooseUnusedName();
    const xL<IFC_MatLayer_Hnd> materialLayers = layerSet.GetHasMaterialLayers();
    if (materialLayers.Count() > kMaxMaterialLayers) {
        Warn(kTooManyLayersWarning, static_cast<int>(materialLayers.Count()));
    }
    ReadLayers(materialLayers);
    Normalize();
    composite = 1;
    if (count == 1) {
        const CLayer& only = layers[0];
        if (only.name.Length() > 0 && FindCompositeOrFill(only.name.CStr()) >= 0) name = only.name;
        if (FindCompositeOrFill(name.CStr()) == 0) FindOrCreateFill(name.CStr());
        return;
    }
    MatchHostComposite(readName);
}

void CMaterialLayers::ReadLayers(const xL<IFC_MatLayer_Hnd>& materialLayers) {
    for (IFC_IList<IFC_MatLayer_Hnd> it(materialLayers);
         it.HasCurrent() && count < kMaxMaterialLayers; it.Next()) {
        IFC_MatLayer_Hnd read;
        it.Current(read);
        CLayer& layer = layers[count++];
        layer = CLayer();
        const IFC_String materialName = read.GetMaterial().GetMaterialName();
        if (materialName.IsSet()) layer.name = CXString(materialName.Text());
        layer.hostIndex = FindCompositeOrFill(layer.name.CStr());
        layer.offset = read.GetOffsetFromMLSBase() / LengthUnitFactor;
        layer.thickness = read.GetLayerThickness() / LengthUnitFactor;
        layer.priority = static_cast<std::int16_t>(read.GetDefaultPriority() & 0xFFFF);
    }
}

void CMaterialLayers::ChooseUnusedName() {
    for (std::int32_t n = 1; n <= kMaxUnnamedNumber; ++n) {
        CXString candidate;
        candidate.Format("NoName%d", static_cast<int>(n));
        if (FindCompositeOrFill(candidate.CStr()) == 0) {
            name = candidate;
            return;
        }
    }
}

// The host composite named as the file named the set: made when there is none (or one of a
// single skin), kept when it has the same layers, else kept with a warning.
void CMaterialLayers::MatchHostComposite(const CXString& setName) {
    CMaterialLayers host;
    host.name = setName;
    if (!host.LoadComposite() || host.count == 1) {
        CreateComposite();
        return;
    }
    if (!IsSameComposite(*this, host)) Warn(kDifferentCompositeWarning, setName.CStr());
}

bool CMaterialLayers::LoadComposite() {
    composite = 0;
    count = 0;
    char fillName[kAttributeNameSize];
    std::int16_t skins = 0;
    char compositeName[kAttributeNameSize] = {};
    std::snprintf(compositeName, sizeof compositeName, "%s", name.CStr());
    if (compositeName[0] == '\0' || !GetCompositeInfo(0, compositeName, &skins, nullptr)) {
        return false;
    }
    double offset = 0.0;
    const std::int16_t loaded = std::min(skins, kMaxMaterialLayers);
    for (std::int16_t k = 0; k < loaded; ++k) {
        std::int16_t fill = 0;
        double thickness = 0.0;
        fillName[0] = '\0';
        if (!GetCompositeSkin(0, compositeName, k, &fill, fillName, &thickness)) continue;
        CLayer& layer = layers[count++];
        layer = CLayer();
        layer.name = CXString(fillName);
        layer.hostIndex = fill;
        layer.offset = offset;
        layer.thickness = thickness;
        offset += thickness;
    }
    composite = skins > 1 ? 1 : 0;
    return skins > 0;
}

double CMaterialLayers::GetTotalThickness() const {
    double bottom = 0.0;
    double top = 0.0;
    for (std::int16_t k = 0; k < count; ++k) {
        bottom = std::min(bottom, layers[k].offset);
        top = std::max(top, Top(layers[k]));
    }
    return top - bottom;
}

bool CMaterialLayers::Normalize() {
    if (count == 0) return false;
    double lo = layers[0].offset;
    double hi = Top(layers[0]);
    for (std::int16_t k = 1; k < count; ++k) {
        lo = std::min(lo, layers[k].offset);
        hi = std::max(hi, Top(layers[k]));
    }
    // The faces are read from the set's base, the result is stacked from 0: a face of the set
    // lies at base + the height in the result.
    const double base = lo;
    CMaterialLayers result;
    result.name = name;
    for (std::int32_t step = 0; step < 3 * count; ++step) {
        const double a = NextBoundary(*this, lo, hi, true);
        const double b = NextBoundary(*this, lo, hi, false);
        if (const CLayer* cover = CoveringLayer(*this, a, b)) {
            if (result.count > 0) {
                const double gap = (a - base) - Top(result.layers[result.count - 1]);
                if (gap > kLengthTolerance) result.AppendLayer("Empty", cover->hostIndex, gap);
            }
            result.AppendLayer(cover->name.CStr(), cover->hostIndex, std::fabs(b - a));
        } else {
            IFCXString emptyFill;
            emptyFill.AppendText(kEmptyFillText);
            result.AppendLayer(emptyFill.CStr(), FindCompositeOrFill(emptyFill.CStr()),
                               std::fabs(b - a));
        }
        lo = b;
        if (b >= hi) break;
    }
    *this = result;
    return true;
}

bool CMaterialLayers::AppendLayer(const char* layerName, std::int16_t index,
                                  double layerThickness) {
    const bool named = layerName != nullptr && layerName[0] != '\0';
    if (count < kMaxMaterialLayers && named && layerThickness > kLengthTolerance) {
        PushLayer(layerName, index, layerThickness);
        return true;
    }
    if (count >= kMaxMaterialLayers) {
        Warn(kLayerLimitWarning, static_cast<int>(kMaxMaterialLayers));
    } else if (layerThickness > kLengthTolerance) {
        Warn(kUnnamedLayerWarning);
    } else {
        Warn(kThinLayerWarning, kLengthTolerance);
    }
    return false;
}

void CMaterialLayers::PushLayer(const char* layerName, std::int16_t index, double layerThickness) {
    CLayer& layer = layers[count];
    layer = CLayer();
    layer.name = CXString(layerName);
    layer.hostIndex = index;
    layer.offset = count == 0 ? 0.0 : Top(layers[count - 1]);
    layer.thickness = layerThickness;
    ++count;
}

bool CMaterialLayers::CreateComposite() {
    if (count < 2) return false;
    std::int16_t fills[kMaxMaterialLayers];
    double thicknesses[kMaxMaterialLayers];
    for (std::int16_t k = 0; k < count; ++k) {
        if (layers[k].hostIndex == 0) layers[k].hostIndex = FindOrCreateFill(layers[k].name.CStr());
        fills[k] = layers[k].hostIndex;
        thicknesses[k] = layers[k].thickness;
    }
    return ::CreateComposite(name.CStr(), count, fills, thicknesses);
}

double LayerSetThickness(const IFC_MaterialLayerSet_Hnd& layerSet) {
    double bottom = 0.0;
    double top = 0.0;
    if (!layerSet.IsLive()) return 0.0;
    const auto known = [](double value) {
        return value != IFC_Real::kUnset && std::isfinite(value);
    };
    for (IFC_IList<IFC_MatLayer_Hnd> it(layerSet.GetHasMaterialLayers()); it.HasCurrent();
         it.Next()) {
        IFC_MatLayer_Hnd layer;
        it.Current(layer);
        if (!layer.IsLive()) continue;
        const double offset = layer.GetOffsetFromMLSBase();
        const double thickness = layer.GetLayerThickness();
        if (!known(offset) || !known(thickness)) continue;
        bottom = std::min(bottom, offset / LengthUnitFactor);
        top = std::max(top, offset / LengthUnitFactor + thickness / LengthUnitFactor);
    }
    return top - bottom;
}

bool LayersLieOnRaster(const IFC_MaterialLayerSet_Hnd& layerSet, double step, double rounding) {
    if (!layerSet.IsLive() || !(step > 0.0)) return false;
    bool any = false;
    for (IFC_IList<IFC_MatLayer_Hnd> it(layerSet.GetHasMaterialLayers()); it.HasCurrent();
         it.Next()) {
        IFC_MatLayer_Hnd layer;
        it.Current(layer);
        if (!layer.IsLive()) return false;
        const double thickness = layer.GetLayerThickness();
        if (thickness == IFC_Real::kUnset || !std::isfinite(thickness)) return false;
        const double onRaster = std::round(thickness / step) * step;
        if (std::fabs(thickness - onRaster) > rounding + SameValueTolerance(thickness)) {
            return false;
        }
        any = true;
    }
    return any;
}

void ReadMaterialLayerUsage(const IFC_MaterialLayerSetUsage_Hnd& usage, double* totalThickness,
                            std::int32_t* sense, double* offsetFromBaseline,
                            std::int16_t* hostIndex) {
    const CMaterialLayers set(usage.GetForLayerSet());
    if (totalThickness != nullptr) *totalThickness = set.GetTotalThickness();
    if (sense != nullptr) {
        const std::uint32_t read = usage.GetMlsSenseLtoR();
        *sense = read == IFC_Bool::kUnset ? -1 : static_cast<std::int32_t>(read);
    }
    if (offsetFromBaseline != nullptr) *offsetFromBaseline = usage.GetMlsOffsetFromBaseline();
    if (hostIndex != nullptr) *hostIndex = FindCompositeOrFill(set.name.CStr());
}
