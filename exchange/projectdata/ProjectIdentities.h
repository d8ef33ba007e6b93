// ProjectIdentities: the GlobalIds of project, site, building and storeys kept across exports.
#pragma once

#include <cstdint>
#include <vector>

#include "entities/IFC151Handles.gen.h"
#include "exchange/identity/GlobalIdKey.h"

class CXString;
struct CXSiteFrame;
struct CXSpatialFrame;

// An identity taken from an instance has its ProjectId and the OwnerDescriptor of its
// OwnerHistory; one made for a null or deleted handle a new GlobalId and that GlobalId's GUID
// text. Identities are compared by GlobalId (ASCII case ignored).

// The project (site, building) identity is taken from the handle while none is stored; a stored
// one stays, whatever the handle. The project operation makes the project data when missing,
// the others do nothing without it. A site or building whose GlobalId is the stored one also
// leaves its frame in the world (and a site its reference point) in the project data; another
// building leaves its frame among the other buildings' frames.
void UpdateProjectIdentity(const IFC_Project_Hnd& project);
void UpdateSiteIdentity(const IFC_Site_Hnd& site);
void UpdateBuildingIdentity(const IFC_Bldg_Hnd& building);
// Appends the storey's identity (with the instance's Elevation in metres) unless a stored storey has its
// GlobalId and its elevation by the same-value rule.
void UpdateStoreyIdentity(const IFC_BldgStorey_Hnd& storey);
// The same at an elevation given in metres: an imported storey is recorded at the level of the
// host storey it became, which differs from its Elevation after an override. The
// storey's instance number is noted with its identity.
void UpdateStoreyIdentity(const IFC_BldgStorey_Hnd& storey, double elevation);
// The GlobalId of the storey an open recorded under that instance number (the number the name
// of the host storey it became holds); unset when none was, or without project data.
IFC_String FindOpenedStoreyGlobalId(std::uint32_t number);
// The instance number an open recorded the storey of that GlobalId (its first 20 characters)
// under; 0 when none.
std::uint32_t FindOpenedStoreyNumber(const IFC_String& globalId);
// Notes the live building as the one the storey, made the host storey of that level (metres),
// stands in; nothing without project data.
void NoteStoreyBuilding(const IFC_BldgStorey_Hnd& storey, double level,
                        const IFC_Bldg_Hnd& building);
// The GlobalId of the building whose storeys alone the host storey of that level (metres, by the
// same-value rule) was made of; empty when a storey of the first stored building, or none, was
// noted there.
CXString FindStoreyBuildingId(double level);
// The GlobalId keys of the storeys noted as made the host storey of that level (metres, by the
// same-value rule) where two or more were; empty otherwise.
std::vector<CXGlobalIdKey> FindSharedLevelStoreys(double level);

// The stored GlobalId; one is made and stored while none is. Unset when the project data (for
// the project: memory) is missing.
IFC_String GetProjectGlobalId();
IFC_String GetSiteGlobalId();
IFC_String GetBuildingGlobalId();
// The GlobalId of the first stored storey at the elevation (metres, same-value rule) that no storey of the
// running export has taken yet; without one, a new storey identity at that elevation. Each
// stored GlobalId goes to one storey per export. Unset without project data.
IFC_String GetStoreyGlobalId(double elevation);
// The kept frame of the site (building) whose GlobalId is the stored one; null while none is kept
// for that GlobalId or without project data.
const CXSiteFrame* FindKeptSiteFrame();
const CXSpatialFrame* FindKeptBuildingFrame();
// The kept frame of the building of that GlobalId, the first or another; null without one.
const CXSpatialFrame* FindKeptBuildingFrame(const CXString& globalId);
// Starts an export's hand-out of storey GlobalIds afresh.
void ResetStoreyGlobalIdHandOut();

// True when every stored GlobalId is the ProjectId of an instance of its kind (IfcProject,
// IfcSite, IfcBuilding, IfcBuildingStorey) in the current IFC file; storeys match by GlobalId
// alone. False without project data or without a current file.
bool StoredIdentitiesMatchImportFile();
