// folian: the picture-library and print program of the suite.
#include <string>
#include <vector>

#include "folian/folian.h"
#include "pc/host/power_on.h"

int main(int argc, char** argv) {
  pc::display::PowerOn(argc, argv);
  folian::FileSteps steps;
  return folian::RunFolian(std::vector<std::string>(argv + 1, argv + argc), steps);
}
