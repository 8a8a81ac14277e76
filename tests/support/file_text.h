#pragma once
// A whole file as text, and how often a part turns up in a text: what the tests of
// saves, logs, recordings and sources read.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace test {

/// Every byte of the file at `path`; empty when there is none.
inline std::string bytes_of(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

/// How many times `part` starts in `text`, overlaps included.
inline int occurrences(const std::string& text, const std::string& part) {
  int n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

}  // namespace test
