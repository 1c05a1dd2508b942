/*
 * Runs the shared window program with TForm3 as its window.
 */
#include "window/unit3.h"
#include "window/window_program.h"

int main(int argc, char** argv) { return tarnic::runWindowProgram<tarnic::TForm3>(argc, argv, "tarnic", "Tarnic"); }
