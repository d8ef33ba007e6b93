// PsetReader: reads a tree of IFC property sets into a door or window property-set object by
// the rows of its table.
#pragma once

#include "entities/IFC151Handles.gen.h"
#include "openings/Pset_OpeningCommon.h"

// Reads the members of the set as the top level of the table: simple properties against the
// top-level group, nested property sets by ReadNestedPset; other members are passed over, and so
// are null and deleted ones. Answers true.
bool ReadPsetProperties(const xP& set, Pset_OpeningCommon& object, const PsetTableRow* table,
                        double lengthFactor, double angleFactor);

// Reads the first occurrence set of the list that refers to the type definition (a null or
// deleted reference matches only a null or deleted type definition) as a top level; false when
// none refers to it.
bool ReadOccurrencePset(const xL<xOP>& occurrenceSets, const xPT& typeDefinition,
                        Pset_OpeningCommon& object, const PsetTableRow* table, double lengthFactor,
                        double angleFactor);

// Reads a nested set whose Descriptor names the group its simple properties are matched in (a
// name the table does not know falls back to the top-level group). Sets nested deeper than nine
// levels below the top level are ignored, and a set is read at most once per walk. Answers true.
bool ReadNestedPset(const xP& set, Pset_OpeningCommon& object, const PsetTableRow* table,
                    double lengthFactor, double angleFactor);

// Stores the property's value in the field of the first row of the group (null: the top-level
// group) whose IFC name equals the property's Descriptor, converting lengths and angles by the
// row's unit, and records the row in ReadRows. A value that does not fit the row's kind is not
// stored nor recorded. False when no row matches or the value is unset or of an unread kind.
bool ReadPsetProperty(const IFC_SimpleProperty_Hnd& property, Pset_OpeningCommon& object,
                      const PsetTableRow* table, const char* groupName, double lengthFactor,
                      double angleFactor);
