// ringbots: the windowed game where a display exists; headless modes for the
// console, the autoplay bot and the monkey test.

#include "app/options.h"
#include "app/runner.h"

int main(int argc, char** argv) {
  int exit_code = 0;
  auto options = app::parse_options(argc, argv, exit_code);
  if (!options) return exit_code;
  return app::run(*options);
}
