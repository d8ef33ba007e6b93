// ProductExtrusion: the factory slot through which the element creators get extrusion models.
#include "exchange/shapes/ProductExtrusion.h"

namespace {

ProductExtrusionFactory gFactory = nullptr;
HostExtrusionFactory gHostFactory = nullptr;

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

HostExtrusionFactory InstallHostExtrusionFactory(HostExtrusionFactory factory) {
    const HostExtrusionFactory replaced = gHostFactory;
    gHostFactory = factory;
    return replaced;
}

std::unique_ptr<CXProductExtrusion> MakeHostExtrusion(ElemRecords records, std::int32_t i,
                                                      double lengthFactor, double angleFactor,
                                                      const P3Vector& origin, const P3Vector& axis,
                                                      const P3Vector& refDirection) {
    if (gHostFactory == nullptr) return nullptr;
    return gHostFactory(records, i, lengthFactor, angleFactor, origin, axis, refDirection);
}
