"""The entity-access tables the schema does not state: handle class names, the typed accessors
each entity offers, the entities that get creators, the inverse getters and the inverse rules."""

# Handle classes whose names are not IFC_ + the entity name without Ifc + _Hnd.
IRREGULAR_HANDLE_CLASSES = {
    "Ifc2DCompositeCurve": "IFC_CompoCurve2D_Hnd",
    "IfcBuilding": "IFC_Bldg_Hnd",
    "IfcBuildingStorey": "IFC_BldgStorey_Hnd",
    "IfcCompositeCurve": "IFC_CompoCurve_Hnd",
    "IfcCompositeCurveSegment": "IFC_CompoCurveSegment_Hnd",
    "IfcCostElement": "IFC_CostElem_Hnd",
    "IfcDerivedUnitElement": "IFC_DerivedUnitElem_Hnd",
    "IfcElement": "IFC_Elem_Hnd",
    "IfcGeometricRepresentationItem": "IFC_GeometricRepItem_Hnd",
    "IfcMaterial": "IFC_Mat_Hnd",
    "IfcMaterialLayer": "IFC_MatLayer_Hnd",
    "IfcObject": "IFC_Obj_Hnd",
    "IfcOccurrencePropertySet": "xOP",
    "IfcProjectMaterialRegistry": "IFC_ProjectMatRegistry_Hnd",
    "IfcPropertySet": "xP",
    "IfcPropertyTypeDef": "xPT",
    "IfcRelConnectsElements": "IFC_RelConnectsElems_Hnd",
    "IfcRelVoidsElement": "IFC_RelVoidsElem_Hnd",
    "IfcShapeRepresentation": "IFC_ShapeRep_Hnd",
}


def handle_class(entity):
    """The handle class of a model entity."""
    return IRREGULAR_HANDLE_CLASSES.get(entity.name, f"IFC_{entity.short_name}_Hnd")


# Typed accessors by declaring entity: (attributes with a getter, attributes with a setter).
ACCESSORS = {
    "IfcActorRole": ("Name Description", ""),
    "IfcAddress": ("AddressLines Town PostalCode Country TelephoneNumbers ElectronicMailAddresses", ""),
    "IfcArbitraryProfileDef": ("CurveForSurface", ""),
    "IfcAttDrivenClippedExtrudedSolid": ("ClippingHalfSpaces", ""),
    "IfcAttDrivenClippedRevolvedSolid": ("ClippingHalfSpaces", ""),
    "IfcAttDrivenExtrudedSegment": ("Position ProfileDef", "Position ProfileDef"),
    "IfcAttDrivenExtrudedSolid": ("Segments", ""),
    "IfcAttDrivenMorphedExtrudedSegment": ("EndProfileDef", ""),
    "IfcAttDrivenProfileDef": ("Position", ""),
    "IfcAttDrivenRevolvedSegment": ("Position StartAngle ProfileDef", ""),
    "IfcAttDrivenRevolvedSolid": ("Segments", ""),
    "IfcAttDrivenTaperedExtrudedSegment": ("TaperingFactor", ""),
    "IfcAuditTrail": ("CreationDate DeletionDate CreatingUser DeletingUser CreatingApplication DeletingApplication", ""),
    "IfcAxis1Placement": ("Axis", ""),
    "IfcAxis2Placement2D": ("RefDirection", ""),
    "IfcAxis2Placement3D": ("Axis RefDirection", ""),
    "IfcBoundingBox": ("Corner XDim YDim ZDim", "XDim YDim ZDim"),
    "IfcBoxedHalfSpace": ("Enclosure", ""),
    "IfcBuildingElement": ("HasMaterial", ""),
    "IfcBuildingStorey": ("GenericType Elevation calcTotalHeight calcTotalArea calcTotalVolume", "Elevation calcTotalHeight calcTotalArea calcTotalVolume"),
    "IfcCartesianPoint": ("Coordinates", ""),
    "IfcCircle": ("Radius", ""),
    "IfcCircleProfileDef": ("Radius", ""),
    "IfcClassification": ("Source Description Edition", ""),
    "IfcClassificationList": ("Classifications", "Classifications"),
    "IfcCompositeCurve": ("Segments SelfIntersect", ""),
    "IfcCompositeCurveSegment": ("Transition SameSense ParentCurve", ""),
    "IfcConic": ("Position", ""),
    "IfcConnectedFaceSet": ("CfsFaces", ""),
    "IfcConstraintRelIntersection": ("RefPointAt", ""),
    "IfcConversionBasedUnit": ("Name ConversionFactor", ""),
    "IfcCovering": ("LayerInformation", ""),
    "IfcCurveBoundedPlane": ("BasisSurface OuterBoundary", ""),
    "IfcDerivedUnit": ("Elements UnitType", ""),
    "IfcDesignGrid": ("GridPurpose LocalPlacement", "GridPurpose LocalPlacement"),
    "IfcDimensionalExponents": ("", "LengthExponent MassExponent TimeExponent ElectricCurrentExponent ThermodynamicTemperatureExponent AmountOfSubstanceExponent LuminousIntensityExponent"),
    "IfcDirection": ("DirectionRatios", ""),
    "IfcElementarySurface": ("Position", ""),
    "IfcExtrudedAreaSolid": ("ExtrudedDirection Depth", "Depth"),
    "IfcFace": ("Bounds", ""),
    "IfcFaceBound": ("Bound Orientation", ""),
    "IfcFloor": ("GenericType LayerInformation calcFloorArea calcFloorVolume", "GenericType LayerInformation calcFloorArea calcFloorVolume"),
    "IfcGridAxis": ("PartOfGridLevel AxisTag AxisCurve SameSense", "AxisTag AxisCurve SameSense"),
    "IfcGridIntersection": ("AlignedWithAxes IntersectionPoint", "IntersectionPoint"),
    "IfcGridLevel": ("PartOfDesignGrid GridLevelHeight GridLevelName", "GridLevelHeight GridLevelName"),
    "IfcGroup": ("GroupPurpose", ""),
    "IfcHalfSpaceSolid": ("BaseSurface AgreementFlag", ""),
    "IfcLine": ("Pnt Dir", ""),
    "IfcLocalPlacement": ("PlacementRelTo RelativePlacement", "PlacementRelTo RelativePlacement"),
    "IfcManifoldSolidBrep": ("Outer", ""),
    "IfcMaterial": ("MaterialName", ""),
    "IfcMaterialLayer": ("Material OffsetFromMLSBase LayerThickness DefaultPriority", ""),
    "IfcMaterialLayerSet": ("LayerSetName HasMaterialLayers", ""),
    "IfcMaterialLayerSetUsage": ("ForLayerSet MlsOffsetFromBaseline MlsSenseLtoR", ""),
    "IfcMeasureWithUnit": ("ValueComponent UnitComponent", ""),
    "IfcNamedUnit": ("Dimensions UnitType", ""),
    "IfcObject": ("OwnerHistory TypeDefinitions OccurrenceProperties ExtendedProperties", "OwnerHistory TypeDefinitions OccurrenceProperties ExtendedProperties"),
    "IfcObjectReference": ("ObjectReference", ""),
    "IfcOccurrencePropertySet": ("TypeReference", ""),
    "IfcOpeningElement": ("", "GenericType"),
    "IfcOrganization": ("Name Adresses Roles Description", ""),
    "IfcOwnerHistory": ("OwningActor OwningApplication ApplicationId OwnerDescriptor AuditTrail", ""),
    "IfcPerson": ("FamilyName Addresses Roles", ""),
    "IfcPersonAndOrganization": ("ThePerson TheOrganization Roles", ""),
    "IfcPlacement": ("Location", "Location"),
    "IfcPolyline": ("Points", ""),
    "IfcPolyLoop": ("Polygon", ""),
    "IfcProduct": ("LocalPlacement ProductShape ProductCost Classification", "LocalPlacement ProductShape ProductCost Classification"),
    "IfcProductShape": ("ProjectId ShapeRepresentations Descriptor", "ShapeRepresentations"),
    "IfcProject": ("UnitsInContext ProjectTeam ProjectApps Classification AbsolutePlacement ProjectMaterials", "ProjectTeam ProjectApps ProjectMaterials"),
    "IfcProjectAppRegistry": ("RegisteredApps", "RegisteredApps"),
    "IfcProjectMaterialRegistry": ("RegisteredMaterials", "RegisteredMaterials"),
    "IfcProjectTeamRegistry": ("RegisteredActors", "RegisteredActors"),
    "IfcPropertySet": ("Descriptor HasProperties", "HasProperties"),
    "IfcPropertyTypeDef": ("TypeDefName TypedClass SharedProperties", ""),
    "IfcProxy": ("LocalPlacement ProductShape", "LocalPlacement ProductShape"),
    "IfcRectangleProfileDef": ("XDim YDim", "XDim YDim"),
    "IfcReferencePoint": ("ReferencePoint", ""),
    "IfcRegisteredApplication": ("ApplicationIdentifier ApplicationFullName", ""),
    "IfcRelConnectsElements": ("ConnectionGeometry RelatingElement RelatedElement", ""),
    "IfcRelConnectsPathElements": ("RelatingConnectionType RelatedConnectionType", ""),
    "IfcRelContains": ("RelatingObject RelatedObjects RelationshipType ContainedOrReferenced", "RelatedObjects"),
    "IfcRelFillsElement": ("RelatingOpeningElement RelatedBuildingElement", ""),
    "IfcRelSeparatesSpaces": ("RelatedSpaceBoundaries", "RelatedSpaceBoundaries"),
    "IfcRelVoidsElement": ("RelatedOpeningElement", ""),
    "IfcRevolvedAreaSolid": ("Axis Angle", ""),
    "IfcRoofSlab": ("GenericType LayerInformation", "GenericType LayerInformation calcRoofSlabArea calcRoofSlabVolume"),
    "IfcRoot": ("ProjectId", ""),
    "IfcShapeAspect": ("ProjectId ShapeRepresentations Descriptor PartOfProductShape", ""),
    "IfcShapeRepresentation": ("Items ContextOfItems RepresentationType UsageDescriptor", "RepresentationType"),
    "IfcSimpleProperty": ("Descriptor ValueComponent", "ValueComponent"),
    "IfcSite": ("RefLatitude RefLongitude RefElevation", "RefElevation"),
    "IfcSiUnit": ("Prefix Name", ""),
    "IfcSpace": ("BoundedBy calcTotalPerimeter calcTotalArea calcTotalVolume calcAverageHeight", "BoundedBy calcTotalPerimeter calcTotalArea calcTotalVolume calcAverageHeight"),
    "IfcSweptAreaSolid": ("SweptArea", ""),
    "IfcTable": ("Name Rows", "Rows"),
    "IfcTableRow": ("RowCells IsHeading", ""),
    "IfcTrapeziumProfileDef": ("BottomXDim TopXDim YDim TopXOffset", ""),
    "IfcTrimmedCurve": ("BasisCurve Trim1 Trim2 SenseAgreement MasterRepresentation", ""),
    "IfcUnitAssignment": ("Units", ""),
    "IfcVector": ("Orientation Magnitude", ""),
    "IfcWall": ("GenericType LayerInformation", "GenericType LayerInformation"),
}

# Instantiable entities whose instances only come from reading a file: they get no creator.
READ_ONLY_ENTITIES = """
IfcAttDrivenMorphedRevolvedSegment IfcAttDrivenTaperedRevolvedSegment IfcBooleanResult
IfcBoxedHalfSpace IfcBuiltIn IfcCalendarDate IfcConnectedFaceSet IfcConstrainedPlacement
IfcContextDependentUnit IfcConversionBasedUnit IfcCoordinatedUniversalTimeOffset IfcCost
IfcCostElement IfcCostModifier IfcCostSchedule IfcCsgSolid IfcDateAndTime IfcDerivedUnit
IfcDerivedUnitElement IfcDiscreteElement IfcDistributionElement IfcElectricalAppliance IfcEllipse
IfcExtrudedAreaSolid IfcFacetedBrepWithVoids IfcGroup IfcLocalTime IfcMeasureWithUnit
IfcNamedUnit IfcObjectReference IfcPointConnectionGeometry IfcPropertyWithUnit IfcReferenceCurve
IfcReferencePoint IfcReferenceSurface IfcRelAdjacencyReq IfcRelAssemblesElements
IfcRelAssemblesSpaces IfcRelConnectsElements IfcRelCostsProducts IfcRelCoversBldgElements
IfcRelGroups IfcRelNests IfcRelNestsCostElements IfcRelNestsProcesses IfcRelProcessesProducts
IfcRelSequence IfcRelServicesBuildings IfcRelUsesResource IfcResource IfcRevolvedAreaSolid
IfcShapeAspect IfcSpaceProgram IfcSpaceProgramGroup IfcSystem IfcWorkSchedule IfcWorkTask
IfcZone
""".split()

# Inverse rows whose referrers a handle can collect; the row of UsingCurves answers a bag.
INVERSE_GETTERS = [6, 7, 8, 9, 13, 14, 15, 18, 19, 22, 25, 26, 28, 34, 46, 47]
BAG_INVERSE_GETTERS = [9]

# Evaluators of derived values that some handle classes declare besides their accessors.
EXTRA_MEMBERS = {
    name: ["    // HasMaterial of the element: the ForLayerSet of its LayerInformation, stored in"
           " `out`\n    // as a set select (holding no instance when either link is missing).\n"
           f"    static void EvalHasMaterial(xIF* file, IFC_MaterialSelect& out, "
           f"const {cls}& element);\n"]
    for name, cls in (("IfcCovering", "IFC_Covering_Hnd"), ("IfcFloor", "IFC_Floor_Hnd"),
                      ("IfcRoofSlab", "IFC_RoofSlab_Hnd"), ("IfcWall", "IFC_Wall_Hnd"))
}

# Totals the tables are built for.
EXPECTED_GETTERS, EXPECTED_SETTERS, EXPECTED_ACCESS_ENTITIES = 217, 71, 102
EXPECTED_CREATORS, EXPECTED_MOVING_SETTERS = 100, 8
