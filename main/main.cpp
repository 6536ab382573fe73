/*
 * Hands the command line to runGame and exits with its result.
 */
#include "main/game.h"

int main(int argc, char** argv) { return crew::runGame(argc, argv); }
