// ProxyImport: an IfcProxy made into a host mesh or a placed library-part object of its B-rep.
#pragma once

#include <cstdint>

#include "addon/elements/CXElemRecord.h"
#include "exchange/import/CXImportContext.h"

// The import's translator of IfcProxy. The proxy gets a UserData of the object type and its
// instance number whether or not an element is made; a prepared element is created with the
// proxy's GlobalId and registered with it. A proxy with a placement and a shape of which no
// element could be made is reported ("Not imported: #N IFCPROXY, ..."); a refusal of the host
// leaves the proxy unregistered, without a message.
void ImportProxy(CXImportContext& context, const IFC_Proxy_Hnd& proxy);

// Prepares record i from the proxy's B-rep: a mesh when its parameter sets make it one and the
// host can hold the solid as a mesh, else an object that places the library part its
// parameters name, when that part already stands where the B-rep is, or a part generated from
// the B-rep ("IFCPROXY_ARBITRARY", "PR"). The element is then given its layer and placed by the
// proxy's placement. False, with warning 49, for a proxy without placement or shape, and false
// for a B-rep that is not valid, a record that cannot be set up, a part that cannot be made or
// an element that cannot be given its layer or placed.
bool CreateProxyElement(const IFC_Proxy_Hnd& proxy, ElemRecords records, std::int32_t i);
