// kbedit: the knowledge-base editor of the suite.
#include "kbedit/kbedit_main.h"
#include "pc/host/power_on.h"

int main(int argc, char** argv) {
  pc::display::PowerOn(argc, argv);
  return kbedit::KbEditMain();
}
