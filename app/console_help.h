#pragma once
// What the console's `help` and `objects` answer: the commands, one line each, and
// the active scene's named objects, one line each.

#include <string>
#include <vector>

namespace eng {
class Scene;
}

namespace app {

struct CommandHelp {
  const char* usage;  ///< "press OBJ"; its first word is the command
  const char* what;
};

/// Every console command, in the order `help` lists them.
const std::vector<CommandHelp>& console_commands();

/// `help`'s lines: usage, then what the command does.
std::vector<std::string> help_lines();

/// `objects`' lines, one per named object in creation order:
///   R_punch: Button, shown, key J, press scriptManager.OnRightPunch, release scriptManager.OnRightPunchUp
/// The kind is the object's widget class, else its components' classes joined by
/// '+', else "object"; shown means active in the hierarchy, as `shown OBJ` answers.
std::vector<std::string> object_lines(const eng::Scene& scene);

}  // namespace app
