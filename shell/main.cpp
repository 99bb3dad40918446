// qtx1: the task shell of the suite.
#include "shell/shell_main.h"

int main() { return shell::ShellMain(); }
