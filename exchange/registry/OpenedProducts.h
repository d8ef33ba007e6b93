// OpenedProducts: the products of the file an open read, noted so that a save can tell them from
// those only a file read again holds.
#pragma once

#include "entities/IFC151Handles.gen.h"
#include "exchange/identity/CXMadeProducts.h"

// What the open notes of the products of the file it read, root by root in one walk of the file.
struct CXOpenedProductNotes {
    // Every live object and design grid of the file (products and proxies alike), deleted or
    // not.
    CXMadeProducts opened;
    // The storeys the file marks deleted.
    CXMadeProducts deletedStoreys;
};

// Takes one live root of the file just opened into notes; an object the file marks deleted is
// also added to madeProducts (the products the project made host elements of), so that no later
// save brings it back.
void NoteOpenedRoot(const IFC_Root_Hnd& root, CXOpenedProductNotes& notes,
                    CXMadeProducts& madeProducts);
