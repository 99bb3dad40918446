// folian: the picture-library and print program of the suite. It shows
// nothing of its own, so it joins the machine of the run that started it
// (or, started by hand, works on a machine of the default settings) without
// a presenter: it starts as fast as the programs that run it need.
#include <string>
#include <vector>

#include "folian/folian.h"
#include "pc/machine/machine.h"

int main(int argc, char** argv) {
  pc::ThisMachine();
  folian::FileSteps steps;
  return folian::RunFolian(std::vector<std::string>(argv + 1, argv + argc), steps);
}
