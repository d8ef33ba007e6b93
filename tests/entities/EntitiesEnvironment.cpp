// Installs the entity layer before the entity tests and frees the type registry after them.
#include <gtest/gtest.h>

#include "EntitiesTestSupport.h"

namespace {

class EntitiesEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        IFC_InstallIfc151Entities();
        IFC_InstanceTypeRegistry::Build();
    }
    void TearDown() override { IFC_InstanceTypeRegistry::Free(); }
};

const ::testing::Environment* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new EntitiesEnvironment);

}  // namespace
