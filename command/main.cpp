// COMMAND.COM: the suite's command interpreter as a program.
#include "command/command.h"

int main(int argc, char** argv) { return pc::command::CommandMain(argc, argv); }
