// veldor: the picture scaler of the suite, started by hand.
#include <string>
#include <vector>

#include "pc/host/power_on.h"
#include "scaler/scaler.h"

int main(int argc, char** argv) {
  pc::display::PowerOn(argc, argv);
  return scaler::RunScaler(std::vector<std::string>(argv + 1, argv + argc));
}
