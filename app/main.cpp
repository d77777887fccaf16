// The client executable. Until the front end exists it starts the engine layer and says so.
#include <CLI/CLI.hpp>

#include <iostream>

int main(int argc, char** argv) {
    CLI::App app{"quorlith: the game client"};
    bool headless = false;
    app.add_flag("--headless", headless, "run without a window");
    CLI11_PARSE(app, argc, argv);

    std::cout << "quorlith: the window front end is not built yet; the engine layer, its tests "
                 "and the local server are what runs today.\n";
    return 0;
}
