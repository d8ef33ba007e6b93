// The four handlers that InstallHandlers gives the host: file type, menu, project events, 'IFCI'.
#pragma once

#include <cstdint>

#include "platform/tectora/TectoraApi.h"

// The file-type, menu and project-event handlers begin by recording the floating-point state and
// telling the host whether it is the full application. Until the
// exchange drivers are installed the file-type handler has nothing to exchange and answers
// APIERR_FAILURE; the menu and project-event handlers answer 0, the module command -1.
std::int32_t FileTypeHandler(const tectora::FileTypeParams* params);
std::int32_t MenuCommandHandler(const tectora::MenuParams* params);
std::int32_t ProjectEventHandler(std::int32_t event);
std::int32_t ModuleCommandHandler(const tectora::FileTypeParams* params);
