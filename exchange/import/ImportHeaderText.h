// ImportHeaderText: the header block an import writes to the report log.
#pragma once

#include "addon/text/IFCXString.h"
#include "step/file/IFC_File.h"

// Appends the FILE_NAME and FILE_DESCRIPTION values of the file's header: one labelled line
// per value (an unset one empty), a label line and one indented line per element for a list.
void AppendHeaderText(const IFC_File& file, IFCXString& header);
