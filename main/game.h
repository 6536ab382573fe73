#pragma once

namespace crew {
// Parses the command line, starts the backend, registers the scene table and runs the loop.
int runGame(int argc, char** argv);
}
