// The host element that stands for the IFC site, chosen by the options' site mode.
#pragma once

#include <cstdint>

// Site mode 2: the first mesh that passes the host's element filter; mode 3: the first object
// whose library part is named "IFC_SITE" or begins with "IFC200SI" or "IFC151SI" (the part the
// import made of a site's B-rep; letter case ignored). True with the element's type and index;
// false in any other mode or when none qualifies.
bool FindSiteObject(std::int32_t* type, std::int32_t* index);
