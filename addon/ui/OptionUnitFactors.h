// OptionUnitFactors: the exchange's unit factors, set from the options before an export.
#pragma once

// IFC length units per metre (1000.0 at load).
extern double LengthUnitFactor;
// IFC area units per square metre (1.0 at load).
extern double AreaUnitFactor;
// IFC volume units per cubic metre (1.0 at load).
extern double VolumeUnitFactor;
// IFC angle units per radian (57.29577951308232 at load).
extern double AngleUnitFactor;
// IFC solid-angle units per steradian (1.0 at load).
extern double SolidAngleUnitFactor;
