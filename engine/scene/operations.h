#pragma once
// Named operations: the one table per component class that button bindings, delayed
// calls by method name and the console's `call` all go through.
//
//   const eng::OperationTable& operations() const override {
//     static const eng::OperationTable table{
//         eng::op("Pause", &scriptManager::Pause),
//         eng::op("OpenCarURL", &scriptManager::OpenCarURL)};
//     return table;
//   }

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace eng {

class Component;

/// The argument a binding or the console gives: none, an integer or a string.
using OpArg = std::variant<std::monostate, int, std::string>;

enum class ArgKind { None, Int, String };

struct Operation {
  std::string name;
  ArgKind kind = ArgKind::None;
  std::function<void(Component&, const OpArg&)> call;
};

template <class C>
Operation op(std::string name, void (C::*fn)()) {
  return {std::move(name), ArgKind::None,
          [fn](Component& c, const OpArg&) { (static_cast<C&>(c).*fn)(); }};
}
template <class C>
Operation op(std::string name, void (C::*fn)(int)) {
  return {std::move(name), ArgKind::Int, [fn](Component& c, const OpArg& a) {
            (static_cast<C&>(c).*fn)(std::get<int>(a));
          }};
}
template <class C>
Operation op(std::string name, void (C::*fn)(const std::string&)) {
  return {std::move(name), ArgKind::String, [fn](Component& c, const OpArg& a) {
            (static_cast<C&>(c).*fn)(std::get<std::string>(a));
          }};
}

class OperationTable {
 public:
  OperationTable() = default;
  OperationTable(std::initializer_list<Operation> ops) : ops_(ops) {}

  const Operation* find(std::string_view name) const;
  const std::vector<Operation>& all() const { return ops_; }

 private:
  std::vector<Operation> ops_;
};

/// Runs `name` on `target` with `arg`; returns "" on success, else why it could not run.
std::string invoke(Component& target, std::string_view name, const OpArg& arg);

}  // namespace eng
