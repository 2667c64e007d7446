/*
 * Registers a GoogleTest environment whose TearDown drops the shared find painter once every test
 * has run.
 */
#include "shared/findrun.h"

#include <gtest/gtest.h>

namespace {

class DropFindPictures : public ::testing::Environment {
public:
    void TearDown() override { tavrin::tests::dropFindPictures(); }
};

[[maybe_unused]] const ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new DropFindPictures);

} // namespace
