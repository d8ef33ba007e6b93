// Reading and writing enumeration values against their type's name table.
#include "step/values/IFC_Enum.h"

#include "step/read/IFC_ReadFileBase.h"
#include "step/read/IFC_Record.h"
#include "step/write/IFC_WriteFileBase.h"

std::uint32_t IFC_ParseEnumValue(const IFC_Param& param, IFC_ReadFileBase& reader,
                                 const IFC_EnumTable& table) {
    return reader.ParseEnum(&param, table.names, table.count);
}

void IFC_WriteEnumValue(IFC_WriteFileBase& writer, std::uint32_t ordinal,
                        const IFC_EnumTable& table) {
    writer.WriteSeparator();
    // An ordinal beyond the table is never produced by the reader; it is written as unset
    // rather than read outside the table.
    if (ordinal == 0 || ordinal > table.count) {
        writer.Put('$');
        return;
    }
    writer.Put('.');
    writer.Put(table.names[ordinal - 1]);
    writer.Put('.');
}
