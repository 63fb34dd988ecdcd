#pragma once
// Asking a web server for an address.
#include <string>
#include <string_view>

namespace nx {

class WebStatus {
public:
  virtual ~WebStatus() = default;
  // The HTTP status code the server answers, as text ("200"); empty when no
  // answer came. Redirects are not followed.
  virtual std::string StatusCode(std::string_view url) = 0;
};

}  // namespace nx
