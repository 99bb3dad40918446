// qtx1: the task shell of the suite.
#include "pc/host/power_on.h"
#include "shell/shell_main.h"

int main(int argc, char** argv) {
  pc::display::PowerOn(argc, argv);
  return shell::ShellMain();
}
