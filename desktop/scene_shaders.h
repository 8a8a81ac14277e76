#pragma once
// The scene's GLSL: the lit surfaces (one program per pattern, PATTERN defined before
// the fragment source), depth-only and object-id passes, the backdrop and the glow of
// particles. Each pass's source lives here so the passes read as drawing code.

namespace desk::scene_shaders {

extern const char* const kLitVertex;
/// Needs "#version 300 es" and "#define PATTERN n" put before it.
extern const char* const kLitFragment;
extern const char* const kDepthVertex;
extern const char* const kDepthFragment;
extern const char* const kIdFragment;
extern const char* const kBackdropVertex;
extern const char* const kBackdropFragment;
extern const char* const kGlowVertex;
extern const char* const kGlowFragment;

}  // namespace desk::scene_shaders
