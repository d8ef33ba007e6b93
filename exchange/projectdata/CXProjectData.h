// CXProjectData: what the add-on keeps with the host project: team, source file, identities.
#pragma once

#include <cstdint>
#include <vector>

#include "addon/containers/PagedArray.h"
#include "addon/host/HostMemory.h"
#include "addon/io/FileNames.h"
#include "addon/text/CXString.h"
#include "exchange/identity/CXElementDigests.h"
#include "exchange/identity/CXRecordDigests.h"
#include "exchange/identity/CXElementStoreys.h"
#include "exchange/identity/CXMadeProducts.h"
#include "exchange/identity/CXOpenedLeaves.h"
#include "exchange/identity/CXSkippedPlace.h"
#include "geometry/P3Vector.h"

// The identity of one exchanged spatial object. The second text (the OwnerDescriptor of the
// instance it was taken from, or the GUID form of a GlobalId made for it) stays in memory; the
// stored block and every lookup use the GlobalId alone.
struct CXObjectData {
    virtual ~CXObjectData() = default;

    CXString globalId;
    CXString secondText;
};

// A storey's identity and its Elevation in metres (the level of the host storey it stands for),
// whatever the unit of the file it came from or went to. While an export runs, a stored
// storey gives its GlobalId to one exported storey only (handedOut). openedNumber is the
// instance number the storey had in the file an open took it from, which the name of the host
// storey it became holds; 0 for a storey a save recorded or the stored block gave.
struct CXBuildingStoreyData : CXObjectData {
    double elevation = 0.0;
    bool handedOut = false;
    std::uint32_t openedNumber = 0;
};

// The building a storey of the file last opened stood in (its GlobalId), by the storey's
// GlobalId and the level (metres) of the host storey it became.
struct CXStoreyBuilding {
    CXString storeyId;
    double level = 0.0;
    CXString buildingId;
};

// Where the file last opened placed a site or building: its frame in the world (metres), kept for
// the object of that GlobalId (none while globalId is empty), so that a site or building written
// anew stands where the file had it.
struct CXSpatialFrame {
    CXString globalId;
    P3Vector origin;
    P3Vector axis = P3Vector::ZAxis;
    P3Vector refDirection = P3Vector::XAxis;
};

// A site's frame and its reference point: latitude and longitude in degrees, minutes and seconds,
// elevation in metres, each only where the file gave it.
struct CXSiteFrame : CXSpatialFrame {
    bool hasLatitude = false;
    bool hasLongitude = false;
    bool hasElevation = false;
    std::int32_t latitude[3] = {};
    std::int32_t longitude[3] = {};
    double elevation = 0.0;
};

// One object per loaded add-on, made on first need. Only the first identity of the project,
// site and building lists is used; the storey list holds one identity per storey.
struct CXProjectData {
    // The project team: a 32-bit count and that many 1272-byte actor records (ActorList.h);
    // null until made.
    Handle actors = nullptr;
    // The IFC file last imported or saved, and the two further words of its FileNames record.
    CXString sourceName;
    CXString sourcePath;
    std::uint16_t sourceKind = 0;
    std::uint32_t sourceExtra = 0;
    PagedArray<CXObjectData> projects;
    PagedArray<CXObjectData> sites;
    PagedArray<CXObjectData> buildings;
    PagedArray<CXBuildingStoreyData> storeys;
    // The products made into host elements since the project took its file.
    CXMadeProducts madeProducts;
    // The products of the file last opened into the project, made into host elements or not; kept
    // with the project, so a later session knows them too (empty for a block stored before they
    // were kept).
    CXMadeProducts openedProducts;
    // The storeys the file last opened marks deleted: no host storey stands for one of them, at
    // its level or under its name, so a save into another file that still has it live marks it
    // deleted there. Kept with the project, beside the leaves' frames.
    CXMadeProducts deletedStoreys;
    // The digests of the host elements as the file they were last exchanged with holds them.
    CXElementDigests digests;
    // The digests of the products of the file last opened or saved, as that file holds them:
    // what a reload of another file compares that file's products with.
    CXRecordDigests recordDigests;
    // The frames of the first site and building of the file last opened, and of its other
    // buildings.
    CXSiteFrame siteFrame;
    CXSpatialFrame buildingFrame;
    PagedArray<CXSpatialFrame> otherBuildingFrames;
    PagedArray<CXStoreyBuilding> storeyBuildings;
    // The storeys of the file last opened that its products stood in, where two storeys share a
    // level.
    CXElementStoreys elementStoreys;
    // The frames of the leaves of the doors and windows of the file last opened, as the open
    // read them; kept with the project, so that a project opened again decides as the one the
    // open made did.
    CXOpenedLeaves openedLeaves;
    // The records the read of the file last opened could not read and dropped, by instance
    // number and line, and the numbers it gives more than once; kept with the project, so that a
    // save that writes a project opened again anew names them as well.
    std::vector<CXSkippedPlace> skippedAtOpen;
};

// The object, made empty when missing; null when it cannot be made.
CXProjectData* GetProjectData();
// The object, or null while none exists; nothing is made.
CXProjectData* FindProjectData();
// The actors handle (null when none was made); makes the object when missing.
Handle GetActorsHandle();
// Disposes the actors handle; nothing without the object.
void DisposeActorsHandle();
// Deletes the object with its handle, texts and lists.
void FreeProjectData();

// Makes the object when missing and, when it has no actors handle yet, gives it the team: one
// default actor when skipRead is set, otherwise the actors of the block stored with the project
// (none when the block holds no readable actors section). False when the object or handle
// cannot be made, or when skipRead is clear and no block is stored.
bool LoadProjectData(bool skipRead);
// Discards the object and builds a new one from the stored block: its actors and the source
// file and identities of the sections that follow them, up to the first that is malformed.
// False, with no object, when no block is stored.
bool ReloadProjectData();
// Takes over the record as the source file (SetSourceFile), gives the object the default actor
// when it has no actors handle, and stores the block of the project data with the project.
// False when the team is empty, memory runs out, the block's size does not come out as computed
// or the host refuses the block.
bool SaveProjectData(const FileNames* names);

// Takes over name, path and the two words of the record; nothing for a null record.
void SetSourceFile(const FileNames* names);
// Points the record's name and path at the object's own texts and fills the two words; null
// texts and zeros without the object. False for a null record.
bool GetSourceFile(FileNames* names);
