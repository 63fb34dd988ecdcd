#include "win32/Win32WebStatus.h"

#include "win32/InternetRequest.h"

namespace nx {

std::string Win32WebStatus::StatusCode(std::string_view url) {
  // A redirect is the answer itself: only 302 of them counts.
  const InternetRequest sent =
      SendGetRequest("InetURL:/1.0", url, INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_AUTO_REDIRECT);
  if (!sent) return {};
  const DWORD status = ResponseStatus(sent.request.handle);
  return status ? std::to_string(status) : std::string();
}

}  // namespace nx
