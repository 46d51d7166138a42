// Methods callable by name: a component class lists them once in a table,
// and SendMessage, Invoke and tween completions look them up there.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

namespace ps {

class Component;

using MethodArg = std::variant<std::monostate, int, float, std::string>;
using MethodFn = std::function<void(Component&, const MethodArg&)>;

namespace detail {
template <class M>
struct MemberOf;
template <class C, class R>
struct MemberOf<R (C::*)()> {
  using Class = C;
};
template <class C, class R, class A>
struct MemberOf<R (C::*)(A)> {
  using Class = C;
  using Arg = std::remove_cvref_t<A>;
};
}  // namespace detail

// Binds a member function with no argument, or with one int, float or
// string argument. A call whose argument has the wrong type passes a default.
template <auto M>
MethodFn Bind() {
  using Info = detail::MemberOf<decltype(M)>;
  using C = typename Info::Class;
  if constexpr (requires { typename Info::Arg; }) {
    using A = typename Info::Arg;
    return [](Component& c, const MethodArg& arg) {
      const A* a = std::get_if<A>(&arg);
      (static_cast<C&>(c).*M)(a ? *a : A{});
    };
  } else {
    return [](Component& c, const MethodArg&) { (static_cast<C&>(c).*M)(); };
  }
}

class MethodTable {
 public:
  MethodTable(std::initializer_list<std::pair<const std::string, MethodFn>> entries)
      : entries_(entries) {}
  const MethodFn* Find(std::string_view name) const {
    auto it = entries_.find(std::string(name));
    return it == entries_.end() ? nullptr : &it->second;
  }

 private:
  std::unordered_map<std::string, MethodFn> entries_;
};

}  // namespace ps
