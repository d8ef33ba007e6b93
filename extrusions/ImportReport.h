// ImportReport: the report line of an IFC element of which the import could make nothing.
#pragma once

#include <cstdint>

// "Not imported: #N ENTITY, no element could be made of its shape", a whole line of the report.
void ReportNoElementMade(std::uint32_t instanceNumber, const char* entityName);
