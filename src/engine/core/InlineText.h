#pragma once
// Text formatted on the stack, for a name that is built, handed on as a
// string_view and forgotten (an analytics event named after a skin): the
// frame that builds it allocates nothing. Text longer than the buffer is
// formatted on the heap instead, so nothing is ever cut short.
#include <fmt/format.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

namespace engine {

template <size_t N = 128>
class InlineText {
 public:
  template <class... Args>
  explicit InlineText(fmt::format_string<Args...> f, Args&&... args) {
    const auto r = fmt::format_to_n(buffer_, N, f, args...);
    if (r.size <= N) size_ = r.size;
    else long_ = fmt::format(f, std::forward<Args>(args)...);
  }
  InlineText(const InlineText&) = delete;
  InlineText& operator=(const InlineText&) = delete;

  std::string_view View() const { return long_.empty() ? std::string_view(buffer_, size_) : std::string_view(long_); }
  operator std::string_view() const { return View(); }

 private:
  char buffer_[N];
  size_t size_ = 0;
  std::string long_;
};

}  // namespace engine
