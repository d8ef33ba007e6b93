// WallMessages: the report-log messages of the wall translators, by their row in the lists.
#pragma once

#include <cstdint>

// Rows of the error list 131.
// "Creation of Wall element failed !"
constexpr std::int16_t kWallCreationError = 24;
// "Allocation failed, probably memory full !"
constexpr std::int16_t kWallAllocationError = 27;
// "Representation trouble, unknown wall representation !"
constexpr std::int16_t kUnknownWallItemError = 36;
// "Representation trouble, no wall representation is given !"
constexpr std::int16_t kNoWallItemError = 37;
// "Superfluous Door #%d at Wall #%d !"
constexpr std::int16_t kSuperfluousOpeningError = 45;

// Rows of the warning list 132.
// "Thickness trouble: Wall Profile Thickness = %f MateriaLayer Thickness = %f !"
constexpr std::int16_t kThicknessTroubleWarning = 30;
// "Revolved Wall - The normal vector of the Extrusion area is not horizontal !"
constexpr std::int16_t kRevolvedNormalWarning = 31;
// "Revolved Wall - Profile is reaches or exceeds the axis of revolution !"
constexpr std::int16_t kProfileOnAxisWarning = 32;
// "Unknown Wall direction !"
constexpr std::int16_t kUnknownWallDirectionWarning = 33;
// "Wall with zero length !"
constexpr std::int16_t kZeroLengthWallWarning = 34;
// "Wall Profile does not have horizontal edge !"
constexpr std::int16_t kNoHorizontalEdgeWarning = 39;
// "Wall profile trouble, it is not a rectangle profile !"
constexpr std::int16_t kNotRectangleProfileWarning = 40;
// "ManifoldSolidBrep Wall Representation is not implemented !"
constexpr std::int16_t kManifoldBrepItemWarning = 41;
// "SweptAreaSolid Wall Representation is not implemented !"
constexpr std::int16_t kSweptAreaItemWarning = 42;

// The two plain diagnostics of the revolved wall reader, written without a list prefix.
constexpr const char* kRotationAxisNotVerticalText =
    "Error: Axis of Rotation is not in global Z direction.\n";
constexpr const char* kNotVerticalWallText = "Error: Not Vertical Wall\n";

// Writes warning n of list 132 with its two "%f" formatted from first and second.
void ReportWallWarningReals(std::int16_t n, double first, double second);
// Writes error n of list 131 with its "%d" formatted from first (and second, when it has two).
void ReportWallErrorNumbers(std::int16_t n, std::uint32_t first, std::uint32_t second = 0);
// Writes error n of list 131 as it stands.
void ReportWallError(std::int16_t n);
// Writes a fixed text to the report log as it stands.
void ReportWallText(const char* text);
