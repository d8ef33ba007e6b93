// OwnModuleDialogTest: the base of the dialog tests, set up so that the test program, which holds
// Lintel's resources, stands for the add-on's own module.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "RuntimeTestHost.h"
#include "addon/host/OwnResourceScope.h"
#include "platform/vitrine/VitrineControl.h"
#include "platform/vxroot/rsManager.h"

class OwnModuleDialogTest : public ::testing::Test {
protected:
    // An initialised add-on whose own resources are the test program's, no module current and
    // no dialog recorded.
    void SetUp() override {
        host_.Initialised(true);
        rsManager::OpenModule(nullptr);
        SetAddOnModule(nullptr);
        SetOwnResourceModuleId(0);
        rsManager::SetCurrentModule(rsManager::kNoModule);
        Vitrine::ResetDialogs();
    }
    void TearDown() override {
        Vitrine::SetResourceSource(nullptr);
        Vitrine::ResetDialogs();
        rsManager::CloseModule(0);
    }
    // Loads the action script that the next dialogs play.
    static void Play(const char* script) {
        std::string error;
        ASSERT_TRUE(Vitrine::LoadScriptText(script, &error)) << error;
    }

    RuntimeTestHost host_;
};
