// server: the program server of the suite.
#include "server/program_server.h"

int main(int argc, char** argv) { return server::RunProgramServer(argc > 1 ? argv[1] : ""); }
