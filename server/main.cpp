// server: the program server of the suite. Started on its own it makes the
// run's machine and shows it in a window (--headless: without one).
#include "pc/host/power_on.h"
#include "server/program_server.h"

int main(int argc, char** argv) {
  pc::display::PowerOn(argc, argv);
  return server::RunProgramServer(argc > 1 ? argv[1] : "");
}
