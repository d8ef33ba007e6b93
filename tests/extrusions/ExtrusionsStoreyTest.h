// Test fixture: the storey of extrusions.ifc read in millimetres on a started host, its
// instances dispatched one by one into an empty element registry.
#pragma once

#include <gtest/gtest.h>

#include "addon/ui/OptionUnitFactors.h"
#include "exchange/import/ImportDispatcher.h"
#include "exchange/registry/CXElementRegistry.h"
#include "platform/host/HostProject.h"
#include "tests/addon/elements/LibPartTestSupport.h"
#include "tests/geometry/GeometryTestSupport.h"

class ExtrusionsStoreyTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(model_.Started());
        LengthUnitFactor = 1000.0;
        ClearElementRegistry();
    }
    void TearDown() override {
        ClearElementRegistry();
        LengthUnitFactor = 1.0;
    }
    void Dispatch(std::uint32_t number) {
        CXImportContext context{};
        DispatchImportObject(model_.Get<IFC_Obj_Hnd>(number), context);
    }
    const HostElementStore& Elements() {
        return model_.Host().State().Part<HostProject>().elements;
    }

    FixtureModel model_{"extrusions.ifc", "extrusions"};
    LibPartFolder folder_;
};
