// DoorWindowExport: the doors and windows of a wall written as openings with their fillings.
#pragma once

#include "entities/IFC151Handles.gen.h"
#include "walls/CXDoor.h"
#include "walls/CXWindow.h"

class CXExportBuilder;

bool ExportDoor(CXDoor& door, CXExportBuilder& builder, const IFC_Wall_Hnd& wall,
                xL<IFC_Obj_Hnd>& elements, double wallRadius);
bool ExportWindow(CXWindow& window, CXExportBuilder& builder, const IFC_Wall_Hnd& wall,
                  xL<IFC_Obj_Hnd>& elements, double wallRadius);
