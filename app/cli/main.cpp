/*
 * Runs the find command on the arguments after the program name and returns its result as the exit
 * status.
 */
#include "cli/findcommand.h"
#include "cli/findpictures.h"

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    const auto pictures = tavrin::makeFindPictures();
    return tavrin::runFindOnStandardStreams(args, tavrin::dataDirectory(tavrin::programDirectory()),
                                            pictures.get());
}
