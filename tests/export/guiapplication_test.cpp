#include "export/export.h"

#include <gtest/gtest.h>

#include <QGuiApplication>

#include <stdexcept>

namespace tavrin {
namespace {

// No picture makes an application behind the program's back: without one it
// is refused, and the program's own offscreen one needs no display.
TEST(GuiApplication, PicturesNeedTheOneTheProgramMakes)
{
    ASSERT_EQ(QCoreApplication::instance(), nullptr);
    EXPECT_THROW(chordBoxPng(ChordBoxInput{}), std::logic_error);
    EXPECT_EQ(QCoreApplication::instance(), nullptr);

    const std::unique_ptr<QGuiApplication> application = makeOffscreenGuiApplication();
    EXPECT_EQ(QGuiApplication::platformName(), "offscreen");
    EXPECT_TRUE(chordBoxPng(ChordBoxInput{}).starts_with("\x89PNG"));
}

} // namespace
} // namespace tavrin
