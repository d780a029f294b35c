#pragma once
// A shape object: a rectangle or a rounded rectangle with a border, an opaque fill and a hatch
// pattern laid over the fill. Like the other lightweight objects it is painted by its form.
#include "ui/model/scene.h"

#include <cstdint>

namespace ui {

enum class ShapeKind { Rectangle, RoundedRectangle };

// Fill styles: 0 solid, 1 none (transparent), 2 horizontal lines, 3 vertical lines,
// 4 upward diagonal lines, 5 downward diagonal lines. Other values draw no hatch.
namespace fill {
constexpr std::int16_t Solid = 0, Transparent = 1, Horizontal = 2, Vertical = 3, Upward = 4,
                       Downward = 5;
}

struct ShapeStyle {
    ShapeKind kind = ShapeKind::Rectangle;
    Colour back = RGB(255, 255, 255); // the opaque fill under the hatch
    bool opaque = true;
    Colour border = RGB(0, 0, 0);
    int borderWidth = 1; // pixels; 0 draws no border
    Colour hatch = RGB(0, 0, 0);
    std::int16_t fillStyle = fill::Transparent;
};

class Shape : public SceneObject {
public:
    Shape(Scene& scene, TwipRect rect, ShapeStyle style);

    const ShapeStyle& style() const { return style_; }
    std::int16_t fillStyle() const { return style_.fillStyle; }
    void setFillStyle(std::int16_t v);
    double left() const { return rect_.left; }
    double top() const { return rect_.top; }
    double width() const { return rect_.width; }
    double height() const { return rect_.height; }
    int borderWidth() const { return style_.borderWidth; }
    TwipRect bounds() const override;

private:
    TwipRect rect_;
    ShapeStyle style_;
};

} // namespace ui
