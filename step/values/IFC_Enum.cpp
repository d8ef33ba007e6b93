// Reading and writing enumeration values against their type's name table.
#include "step/values/IFC_Enum.h"

#include "step/read/IFC_ReadFileBase.h"
#include "step/read/IFC_Record.h"

std::uint32_t IFC_ParseEnumValue(const IFC_Param& param, IFC_ReadFileBase& reader,
                                 const IFC_EnumTable& table) {
    return reader.ParseEnum(&param, table.names, table.count);
}
