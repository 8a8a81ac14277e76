// The browser page carries its fonts cut down to web/fonts/shown_characters.txt: every
// character the game can put on screen must be in that list, or the page would draw
// a box where the desktop draws a letter.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "app/monkey.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/widgets.h"
#include "tests/support/file_text.h"
#include "tests/support/fixture.h"

namespace {

namespace fs = std::filesystem;

// Code points of UTF-8 text; a broken sequence gives U+FFFD, which no list holds.
std::set<char32_t> code_points(const std::string& text) {
  std::set<char32_t> out;
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    const int length = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (length == 0 || i + static_cast<std::size_t>(length) > text.size()) {
      out.insert(0xFFFD);
      ++i;
      continue;
    }
    char32_t point = length == 1 ? c : c & (0x7F >> length);
    for (int k = 1; k < length; ++k) point = (point << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    out.insert(point);
    i += static_cast<std::size_t>(length);
  }
  return out;
}

const std::set<char32_t>& shown_characters() {
  static const std::set<char32_t> list =
      code_points(test::bytes_of(fs::path(RINGBOTS_TEST_SOURCE_DIR) / "web" / "fonts" / "shown_characters.txt"));
  return list;
}

std::string missing(const std::string& text) {
  std::string out;
  for (char32_t c : code_points(text))
    if (c >= 0x20 && !shown_characters().count(c)) out += " U+" + std::to_string(static_cast<unsigned>(c));
  return out;
}

// The contents of the string literals of C++ source, comments skipped.
std::string literals(const std::string& code) {
  std::string out;
  for (std::size_t i = 0; i < code.size(); ++i) {
    if (code.compare(i, 2, "//") == 0) {
      i = code.find('\n', i);
      if (i == std::string::npos) break;
    } else if (code.compare(i, 2, "/*") == 0) {
      i = code.find("*/", i + 2);
      if (i == std::string::npos) break;
      ++i;
    } else if (code[i] == '\'') {
      for (++i; i < code.size() && code[i] != '\''; ++i)
        if (code[i] == '\\') ++i;
    } else if (code[i] == '"') {
      for (++i; i < code.size() && code[i] != '"'; ++i) {
        if (code[i] == '\\') ++i;
        else out += code[i];
      }
      out += '\n';
    }
  }
  return out;
}

TEST(ShownCharacters, TheListReadsAsText) {
  EXPECT_TRUE(shown_characters().count(U'A') && shown_characters().count(U'$') && shown_characters().count(U'…'));
  EXPECT_EQ(missing("ROUND 1 · 120$"), "");
  EXPECT_EQ(missing("\xE2\x98\x85"), " U+9733") << "a star is not in the list";
}

TEST(ShownCharacters, EveryLiteralOfTheGameIsInTheList) {
  for (const char* folder : {"engine", "game", "desktop", "app"})
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(RINGBOTS_TEST_SOURCE_DIR) / folder)) {
      const std::string ext = entry.path().extension().string();
      if (ext != ".cpp" && ext != ".h") continue;
      EXPECT_EQ(missing(literals(test::bytes_of(entry.path()))), "") << entry.path();
    }
}

// Texts made as the game runs (prices, names, cards) over every scene, by the monkey.
TEST(ShownCharacters, EveryTextOnEveryScreenIsInTheList) {
  game::reset_program_state();
  auto engine = test::game_engine();
  std::set<std::string> seen;
  for (int scene = 0; scene < engine->scene_count(); ++scene) {
    engine->load_now(scene);
    for (int round = 0; round < 6; ++round) {
      app::run_monkey(*engine, 40, static_cast<std::uint64_t>(scene * 10 + round + 1));
      for (const auto& object : engine->scene()->objects()) {
        if (const auto* t = object->get<eng::Text>()) seen.insert(t->text);
        if (const auto* b = object->get<eng::Button>()) seen.insert(b->label + b->key_hint);
      }
    }
  }
  for (const std::string& text : seen) EXPECT_EQ(missing(text), "") << text;
  EXPECT_GT(seen.size(), 50u) << "the screens' texts were reached";
}

}  // namespace
