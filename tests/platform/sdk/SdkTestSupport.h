#pragma once
// Every sdk test starts from fresh services and drains completions the way a frame does.

#include <gtest/gtest.h>

#include "platform/core/MainThread.h"
#include "platform/sdk/Sdk.h"

namespace sdk_test {

class SdkTest : public ::testing::Test {
protected:
    void SetUp() override { engine::sdk::resetServices(); }
    void TearDown() override {
        drain();
        engine::sdk::resetServices();
    }
    /// Runs the posted completions, as the frame loop does at its inbound step.
    static void drain() { engine::MainThread::drain(); }
    static engine::sdk::Services& sdk() { return engine::sdk::services(); }
};

}  // namespace sdk_test
