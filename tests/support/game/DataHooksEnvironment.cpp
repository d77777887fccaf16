// Every game test program runs with the data hooks filled as the client's start-up lists fill
// them, so the game data reaches the shell, the connection and the items as in the client.

#include <gtest/gtest.h>

#include "connection/ConnectionStartup.h"
#include "items/ItemsStartup.h"
#include "shell/ShellStartup.h"

namespace {

class DataHooksEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        registerShellDataHooks();
        registerConnectionDataHooks();
        registerItemsDataHooks();
    }
};

const ::testing::Environment* const registered =
    ::testing::AddGlobalTestEnvironment(new DataHooksEnvironment);

}  // namespace
