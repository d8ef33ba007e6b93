// FI2File: the exchange file that the drivers hold, an IFC_File on the host's file channel.
#pragma once

#include "step/file/IFC_File.h"

class FI2File : public IFC_File {
public:
    using IFC_File::IFC_File;
};
