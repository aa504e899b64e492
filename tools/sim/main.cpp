/*
 * Hands the arguments and standard streams to sim_main and exits with its code.
 */
#include <iostream>

#include "sim_cli.h"

int main(int argc, char** argv) { return solvane::sim_main(argc, argv, std::cout, std::cerr); }
