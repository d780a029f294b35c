#include "ui/model/shape.h"

namespace ui {

Shape::Shape(Scene& scene, TwipRect rect, ShapeStyle style)
    : SceneObject(scene), rect_(rect), style_(style) {}

void Shape::setFillStyle(std::int16_t v) {
    if (v != style_.fillStyle)
        change([&] { style_.fillStyle = v; });
}

TwipRect Shape::bounds() const {
    // A wide border is drawn centred on the edge, so half of it lies outside the box.
    const double out = (style_.borderWidth / 2 + 1) * kTwipsPerPixel;
    return {rect_.left - out, rect_.top - out, rect_.width + 2 * out, rect_.height + 2 * out};
}

} // namespace ui
