// OpenedProducts: the products of the file an open read, noted so that a save can tell them from
// those only a file read again holds.
#pragma once

class IFC_File;

// Replaces the project data's opened products with the GlobalIds of every live object and
// design grid of the file just opened (products and proxies alike), deleted or not, and notes those
// the file marks deleted among the products the project made host elements of, so that no later
// save brings them back; the storeys it marks deleted replace the project data's deleted storeys.
// Nothing without project data.
void NoteOpenedProducts(IFC_File& file);
