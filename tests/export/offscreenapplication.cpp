#include "export/export.h"

#include <gtest/gtest.h>

#include <QGuiApplication>

namespace {

// The pictures need a QGuiApplication; a program makes its own, and so do
// these tests, for their whole run.
class OffscreenApplication : public ::testing::Environment {
public:
    void SetUp() override { m_application = tavrin::makeOffscreenGuiApplication(); }
    void TearDown() override { m_application.reset(); }

private:
    std::unique_ptr<QGuiApplication> m_application;
};

[[maybe_unused]] const ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new OffscreenApplication);

} // namespace
