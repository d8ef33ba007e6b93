// Installs the exchange tables before the schema tests and frees the type registry after them.
#include <gtest/gtest.h>

#include "entities/IFC151Exchange.h"
#include "step/store/IFC_InstanceTypeRegistry.h"

namespace {

class ExchangeEnvironment : public ::testing::Environment {
public:
    void SetUp() override { IFC_InstallIfc151Exchange(); }
    void TearDown() override { IFC_InstanceTypeRegistry::Free(); }
};

const ::testing::Environment* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new ExchangeEnvironment);

}  // namespace
