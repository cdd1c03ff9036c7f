/*
 * Passes the arguments after the program name to RunCommand and returns its result.
 */
#include "tools/levels/Commands.h"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    return Tools::Levels::RunCommand(args, std::cin, std::cout, std::cerr);
}
