#include "cli/findcommand.h"
#include "data/datadir.h"

#include <iostream>

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    return tavrin::runFind(args, tavrin::dataDirectory(tavrin::programDirectory()), std::cout,
                           std::cerr);
}
