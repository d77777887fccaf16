// The client executable: parses the command line and runs the client.
#include <string>
#include <vector>

#include "ClientOptions.h"
#include "ClientRun.h"
#include "platform/core/Heap.h"
#include "platform/sdk/Sdk.h"

int main(int argc, char** argv) {
    engine::heap::configure();
    ClientOptions options;
    if (const auto exitCode = parseClientOptions(argc, argv, options)) return *exitCode;
    // A restart re-executes the program with the same arguments.
    engine::sdk::services().device.setCommandLine(std::vector<std::string>(argv, argv + argc));
    return runClient(options);
}
