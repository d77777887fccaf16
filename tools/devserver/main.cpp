// The local game server for development and tests.
#include <CLI/CLI.hpp>

#include <iostream>

int main(int argc, char** argv) {
    CLI::App app{"quorlith-devserver: the local game server"};
    CLI11_PARSE(app, argc, argv);
    std::cout << "quorlith-devserver: the protocol is not built yet.\n";
    return 0;
}
