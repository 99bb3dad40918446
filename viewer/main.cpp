// taverlin: the solutions-archive viewer, program 3 of the server.
#include <string>
#include <vector>

#include "pc/host/power_on.h"
#include "pc/video/program_screen.h"
#include "viewer/viewer_main.h"

int main(int argc, char** argv) {
  pc::display::PowerOn(argc, argv);
  viewer::Viewer v(pc::ThisEga(), pc::ThisGraph());
  return viewer::ViewerMain(v, std::vector<std::string>(argv + 1, argv + argc));
}
