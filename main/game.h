#pragma once

namespace pf {
class Engine;
}

namespace crew {
// The scene table: build index → name and builder.
void registerScenes(pf::Engine& engine);
// Parses the command line, starts the backend, registers the scene table and runs the loop.
int runGame(int argc, char** argv);
}  // namespace crew
