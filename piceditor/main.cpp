// zelvora: the picture editor and slide-show builder.
#include <string>
#include <vector>

#include "pc/host/power_on.h"
#include "pc/video/program_screen.h"
#include "piceditor/editor_main.h"

// The display is powered on first, because the editor is built on the adapter and graph; the
// program name is dropped from the arguments.
int main(int argc, char** argv) {
  pc::display::PowerOn(argc, argv);
  piceditor::Editor e(pc::ThisEga(), pc::ThisGraph());
  return piceditor::EditorMain(e, std::vector<std::string>(argv + 1, argv + argc));
}
