// The four handlers that InstallHandlers gives the host: file type, menu, project events, 'IFCI'.
#pragma once

#include <cstdint>

#include "platform/tectora/TectoraApi.h"

// The file-type, menu and project-event handlers begin by recording the floating-point state and
// telling the host whether it is the full application. Every handler catches every exception:
// it shows the alert "Unidentified failure!", brings the exchange state to rest and answers
// APIERR_FAILURE (the file-type handler), 0 (menu, project events) or -1 (the module command).

// Method 1 imports the file and answers 0 (also when the import failed); methods 4 and 5 (the
// saves) are not served and answer APIERR_FAILURE; any other method answers 0. A file name or
// path that does not fit the handler's buffers is refused like a failure.
std::int32_t FileTypeHandler(const tectora::FileTypeParams* params);
std::int32_t MenuCommandHandler(const tectora::MenuParams* params);
// Events 1, 2, 32 and 64 bring the exchange state to rest; the answer is always 0.
std::int32_t ProjectEventHandler(std::int32_t event);
// 'IFCI': imports the file handed over inside the host operation "Reading IFC 1.5.1 File";
// always answers -1.
std::int32_t ModuleCommandHandler(const tectora::FileTypeParams* params);
// Releases the held IFC file, writes default project data to the host, clears the storey cache
// and frees the in-memory project data.
void ResetExchangeState();
