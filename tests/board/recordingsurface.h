#pragma once

#include "board/fretboard.h"
#include "board/surface.h"
#include "board/svgsurface.h"
#include "shared/voicingof.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace tavrin {

using tests::voicingOf;

// Remembers every drawing call with its arguments, so tests can check the
// shapes, their order, coordinates and colours instead of pixels.
class RecordingSurface : public DrawingSurface {
public:
    enum class Op {
        SetScale,
        Clear,
        FillStyleSolid,
        LineWidth,
        FillColor,
        Line,
        Rectangle,
        Circle,
        Repaint,
        FillStyleNone,
        Text
    };

    struct Call {
        Op op;
        std::vector<float> args; // coordinates, radius or scale, in call order
        Rgb color{};             // outline, line or fill colour
        int width = 0;           // line width in pixels
        Rgb fill{};              // a shape's interior: the fill colour in force
        bool filled = false;     // whether the interior is filled at all
        std::string text{};      // a text's characters
        TextAlign align = TextAlign::Left;
    };

    void setScale(float left, float top, float width, float height) override
    {
        record({Op::SetScale, {left, top, width, height}});
    }
    void clear() override
    {
        record({Op::Clear, {}});
        m_shapes.clear();
    }
    void setFillStyleSolid() override
    {
        m_filled = true;
        record({Op::FillStyleSolid, {}});
    }
    void setFillStyleNone() override
    {
        m_filled = false;
        record({Op::FillStyleNone, {}});
    }
    void setLineWidth(int pixels) override
    {
        m_width = pixels;
        record({Op::LineWidth, {}, {}, pixels});
    }
    void setFillColor(Rgb color) override
    {
        m_fill = color;
        record({Op::FillColor, {}, color});
    }
    void line(float x1, float y1, float x2, float y2, Rgb color) override
    {
        shape({Op::Line, {x1, y1, x2, y2}, color, m_width, m_fill, false});
    }
    void rectangle(float x1, float y1, float x2, float y2, Rgb color) override
    {
        shape({Op::Rectangle, {x1, y1, x2, y2}, color, m_width, m_fill, m_filled});
    }
    void circle(float centerX, float centerY, float radius, Rgb outline) override
    {
        shape({Op::Circle, {centerX, centerY, radius}, outline, m_width, m_fill, m_filled});
    }
    void text(float x, float y, float size, std::string_view text, Rgb color,
              TextAlign align) override
    {
        shape({Op::Text, {x, y, size}, color, 0, {}, false, std::string(text), align});
    }
    void repaint() override { record({Op::Repaint, {}}); }

    // Every call since the surface was made.
    const std::vector<Call>& calls() const { return m_calls; }
    // The shapes that are on the surface now: those drawn since the last clear.
    const std::vector<Call>& shapes() const { return m_shapes; }

    // The texts on the surface now, in the order drawn.
    std::vector<std::string> texts() const
    {
        std::vector<std::string> found;
        for (const Call& c : m_shapes)
            if (c.op == Op::Text)
                found.push_back(c.text);
        return found;
    }

    std::vector<Call> shapesOf(Op op, Rgb color) const
    {
        std::vector<Call> found;
        std::copy_if(m_shapes.begin(), m_shapes.end(), std::back_inserter(found),
                     [&](const Call& c) { return c.op == op && c.color == color; });
        return found;
    }

private:
    void record(const Call& call) { m_calls.push_back(call); }
    void shape(const Call& call)
    {
        record(call);
        m_shapes.push_back(call);
    }

    std::vector<Call> m_calls;
    std::vector<Call> m_shapes;
    int m_width = 1;
    Rgb m_fill{};
    bool m_filled = false;
};

inline std::ostream& operator<<(std::ostream& out, Rgb color)
{
    return out << "rgb(" << int{color.red} << ", " << int{color.green} << ", " << int{color.blue}
               << ")";
}

// The board of the window's picture, computed once.
inline const FretGeometry& board()
{
    static const FretGeometry geometry =
        computeGeometry(BoardPictureWidth, BoardPictureHeight, GuitarStringCount);
    return geometry;
}

} // namespace tavrin
