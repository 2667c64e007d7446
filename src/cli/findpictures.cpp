#include "cli/findpictures.h"

#include "export/export.h"

#include <QGuiApplication>

namespace tavrin {

namespace {

// Pictures on the offscreen platform, which needs no display: tavrin-find
// runs in a plain terminal, over ssh and in CI alike. The application lives
// as long as this object, so the font libraries release what they hold.
class OffscreenPictures : public RasterPictures {
public:
    std::string boardPng(const Voicing* voicing, const BoardStyle& style) const override
    {
        return started().boardPng(voicing, style);
    }
    std::string boardPdf(const Voicing* voicing, const BoardStyle& style) const override
    {
        return started().boardPdf(voicing, style);
    }
    std::string chordBoxPng(const ChordBoxInput& input) const override
    {
        return started().chordBoxPng(input);
    }
    std::string chordBoxPdf(const ChordBoxInput& input) const override
    {
        return started().chordBoxPdf(input);
    }
    std::string sheetPdf(const SheetInput& input) const override
    {
        return started().sheetPdf(input);
    }

private:
    const QtPictures& started() const
    {
        if (!m_application && !QGuiApplication::instance())
            m_application = makeOffscreenGuiApplication();
        return m_pictures;
    }

    mutable std::unique_ptr<QGuiApplication> m_application;
    QtPictures m_pictures;
};

} // namespace

std::unique_ptr<RasterPictures> makeFindPictures() { return std::make_unique<OffscreenPictures>(); }

} // namespace tavrin
