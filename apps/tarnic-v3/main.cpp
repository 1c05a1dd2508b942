/*
 * Runs the shared window program with V3Form as its window.
 */
#include "window/v3_form.h"
#include "window/window_program.h"

int main(int argc, char** argv) {
  return tarnic::runWindowProgram<tarnic::V3Form>(argc, argv, "tarnic-v3", "Tarnic V3");
}
