// Placeholder until the controller code lands.
#include "engine/anim/animator.h"

namespace eng {
int Animator::hash(std::string_view full_path) {
  std::uint32_t h = 2166136261u;  // FNV-1a
  for (unsigned char c : full_path) h = (h ^ c) * 16777619u;
  return static_cast<int>(h);
}
void Animator::set_asset(std::shared_ptr<const ControllerAsset> asset) { asset_ = std::move(asset); }
void Animator::set_bool(std::string_view, bool) {}
void Animator::set_trigger(std::string_view) {}
void Animator::reset_trigger(std::string_view) {}
void Animator::set_float(std::string_view, float) {}
bool Animator::get_bool(std::string_view) const { return false; }
float Animator::get_float(std::string_view) const { return 0.0f; }
bool Animator::has_param(std::string_view) const { return false; }
std::optional<ParamKind> Animator::param_kind(std::string_view) const { return std::nullopt; }
std::string Animator::current_state_name() const { return {}; }
float Animator::normalized_time() const { return 0.0f; }
void Animator::advance(float) {}
void Animator::on_create() {}
}  // namespace eng
