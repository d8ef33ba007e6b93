// TypePsets: the simple door and window type property sets, read from and written to IFC.
#pragma once

#include <cstdint>

#include "entities/IFC151Handles.gen.h"

class IFC_File;

// The size of the caller's "TypeDescriptor" buffer with its terminator; a longer text is cut to
// kTypeDescriptorSize - 1 characters.
constexpr std::int32_t kTypeDescriptorSize = 256;

// The properties of every "Pset_DoorType" set among the door's type definitions, sets in list
// order, a later value overwriting an earlier one. Each output may be null, and its property is
// then not looked for; a missing property leaves its output unchanged. Lengths are taken as
// written (0 when not an IfcPositiveLengthMeasure); a flag is true only for the descriptive text
// "TRUE", letter case ignored.
void ReadDoorTypePset(const IFC_Door_Hnd& door, char* typeDescriptor, double* frameWidth,
                      double* frameDepth, bool* hingeAtStart, bool* swingToInterior,
                      bool* refSide);
// The same over the "Pset_WindowType" sets of the window.
void ReadWindowTypePset(const IFC_Window_Hnd& window, char* typeDescriptor, double* frameWidth,
                        double* frameDepth, double* sashWidth, double* sashDepth);

// Writes a new "Pset_DoorType" set (TypeDescriptor, HingeAtStart, SwingToInterior,
// ParameterTakesPrecedence "FALSE", ArbitraryShapeRepresentation "TRUE") in a new type
// definition of its own and appends that to the list. The frame sizes and RefSide that the door
// export hands over are not written.
void WriteDoorTypePset(IFC_File& file, const IFC_OwnerHistory_Hnd& ownerHistory,
                       xL<xPT>& typeDefinitions, const char* typeDescriptor, double frameWidth,
                       double frameDepth, bool hingeAtStart, bool swingToInterior, bool refSide);
// Writes a new "Pset_WindowType" set (TypeDescriptor, the four lengths in file units as given,
// OperatingType) in a new type definition of its own and appends that to the list.
void WriteWindowTypePset(IFC_File& file, const IFC_OwnerHistory_Hnd& ownerHistory,
                         xL<xPT>& typeDefinitions, const char* typeDescriptor, double frameWidth,
                         double frameDepth, double sashWidth, double sashDepth,
                         std::int32_t operatingType);

// When the property is named `name` (letter case ignored): replaces a length, plane angle, area
// or positive length value by one of the same measure holding `value` (a value of another kind
// stays) and answers true. False, nothing changed, for another name.
bool SetSimplePropertyValue(const IFC_SimpleProperty_Hnd& property, const char* name,
                            double value);
