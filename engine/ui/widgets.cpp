// Placeholder until the widget code lands.
#include "engine/ui/widgets.h"

namespace eng {
Rect Widget::rect() const { return {}; }
void Button::bind_press(Component& t, std::string op, OpArg arg) { on_press.push_back({&t, std::move(op), std::move(arg)}); }
void Button::bind_release(Component& t, std::string op, OpArg arg) { on_release.push_back({&t, std::move(op), std::move(arg)}); }
void Button::press() {}
void Button::release() {}
float Slider::fraction() const { return 0.0f; }
Button* hit_test(const Scene&, glm::vec2) { return nullptr; }
}  // namespace eng
