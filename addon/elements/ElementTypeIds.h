// Host element type ids and the add-on's own element kinds; all code compares types through these.
#pragma once

#include <cstdint>

// Host element types (1 to 27).
constexpr std::int32_t WallTypeId() { return 1; }
constexpr std::int32_t ColumnTypeId() { return 2; }
constexpr std::int32_t BeamTypeId() { return 3; }
constexpr std::int32_t WindowTypeId() { return 4; }
constexpr std::int32_t DoorTypeId() { return 5; }
constexpr std::int32_t ObjectTypeId() { return 6; }
constexpr std::int32_t LampTypeId() { return 7; }
constexpr std::int32_t SlabTypeId() { return 8; }
constexpr std::int32_t RoofTypeId() { return 9; }
constexpr std::int32_t MeshTypeId() { return 10; }
constexpr std::int32_t ZoneTypeId() { return 17; }
constexpr std::int32_t LineTypeId() { return 19; }
constexpr std::int32_t ArcTypeId() { return 21; }
constexpr std::int32_t CircleTypeId() { return 22; }
// The last host type that the element registry walks.
constexpr std::int32_t LastElemTypeId() { return 27; }

// Kinds the add-on uses in instance user data and in the element registry.
constexpr std::int32_t BuildingKindId() { return 42; }
constexpr std::int32_t DesignGridKindId() { return 44; }
constexpr std::int32_t WallOpeningKindId() { return 45; }
constexpr std::int32_t FloorKindId() { return 46; }
constexpr std::int32_t LayerKindId() { return 47; }
constexpr std::int32_t OpeningTypeId() { return 48; }
constexpr std::int32_t RoofSlabKindId() { return 49; }
constexpr std::int32_t SiteKindId() { return 50; }
// A record of this type holds a storey level and name (FindOrCreateStorey).
constexpr std::int32_t StoreyTypeId() { return 51; }
constexpr std::int32_t ProjectKindId() { return 52; }
constexpr std::int32_t WallKindId() { return 53; }
constexpr std::int32_t WallFillingKindId() { return 54; }
