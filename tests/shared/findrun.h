#pragma once

// tavrin-find run in the test's own process, as the program runs it: on the
// shipped tables unless told otherwise, drawing PNG and PDF where this build
// can.

#include "cli/findcommand.h"
#include "cli/findpictures.h"

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace tavrin::tests {

struct FindRun {
    int status = 0;
    std::string out;
    std::string err;

    // The last line of the output, without its newline: the count.
    std::string lastLine() const
    {
        const std::string trimmed = out.substr(0, out.size() - (out.ends_with('\n') ? 1 : 0));
        const std::size_t newline = trimmed.rfind('\n');
        return trimmed.substr(newline == std::string::npos ? 0 : newline + 1);
    }
};

// One painter for the whole test program, as tavrin-find has one per run.
inline std::unique_ptr<RasterPictures>& findPicturesStore()
{
    static std::unique_ptr<RasterPictures> pictures;
    return pictures;
}

inline const RasterPictures* findPictures()
{
    std::unique_ptr<RasterPictures>& pictures = findPicturesStore();
    if (!pictures)
        pictures = makeFindPictures();
    return pictures.get();
}

// Drops the painter and the application it may have started. A GoogleTest
// program does so when its tests are over (see droppictures.cpp): the
// application must go before Qt's own statics, made after this store.
inline void dropFindPictures() { findPicturesStore().reset(); }

inline FindRun runFindCaptured(const std::vector<std::string>& args,
                               const std::filesystem::path& dataDir)
{
    std::ostringstream out, err;
    const int status = runFind(args, dataDir, out, err, findPictures());
    return {status, out.str(), err.str()};
}

#ifdef TAVRIN_DATA_DIR
inline FindRun runFindCaptured(const std::vector<std::string>& args)
{
    return runFindCaptured(args, TAVRIN_DATA_DIR);
}
#endif

} // namespace tavrin::tests
