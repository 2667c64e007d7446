#include "cli/findcommand.h"

#include <filesystem>
#include <iostream>

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    std::error_code error;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    return tavrin::runFind(args, error ? std::filesystem::current_path() : exe.parent_path(),
                           std::cout, std::cerr);
}
