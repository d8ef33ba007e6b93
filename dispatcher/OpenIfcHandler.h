// OpenIfcHandler: Plinth's file-type handler, which hands an opened IFC file to its schema's
// add-on.
#pragma once

#include <cstdint>

#include "platform/tectora/TectoraApi.h"

// For method 1 (open): finds the add-on serving the file's schema (SniffIfcSchema) and calls its
// module command 'IFCI' version 1 through the host with the host's record unchanged, answering
// exactly what that call answers (APIERR_MISSINGFUNC when the host offers no such call). Every
// other method, a null record, a file whose schema no add-on serves and anything thrown answer
// -1. Shows and reports nothing.
std::int32_t OnOpenIfcFile(const tectora::FileTypeParams* params);
