// ProductExtrusion: the factory slot through which the element creators get extrusion models.
#include "exchange/ProductExtrusion.h"

namespace {

ProductExtrusionFactory gFactory = nullptr;

}  // namespace

ProductExtrusionFactory InstallProductExtrusionFactory(ProductExtrusionFactory factory) {
    const ProductExtrusionFactory replaced = gFactory;
    gFactory = factory;
    return replaced;
}

std::unique_ptr<CXProductExtrusion> MakeProductExtrusion(const IFC_ProductShape_Hnd& shape,
                                                         const IFC_LocalPlacement_Hnd& placement,
                                                         double lengthFactor, double angleFactor,
                                                         std::int32_t representationKind) {
    if (gFactory == nullptr) return nullptr;
    return gFactory(shape, placement, lengthFactor, angleFactor, representationKind);
}
