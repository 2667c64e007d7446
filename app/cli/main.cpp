#include "cli/findcommand.h"
#include "data/datadir.h"

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    return tavrin::runFindOnStandardStreams(args,
                                            tavrin::dataDirectory(tavrin::programDirectory()));
}
