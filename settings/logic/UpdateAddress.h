#pragma once
// Which web addresses the update check may talk to.
#include <optional>
#include <string>
#include <string_view>

namespace nx {

// Scheme, host and port of an http or https address, in lower case and with
// the scheme's port filled in.
struct WebOrigin {
  std::string scheme, host;
  int port = 0;
  bool operator==(const WebOrigin&) const = default;
};

// nullopt for anything but a plain http or https address: user names,
// backslashes, blanks, control or non-ASCII characters in the host, and
// hosts other than names, IPv4 numbers and bracketed IPv6 are all refused,
// so that no other reader of the address can see a different host in it.
std::optional<WebOrigin> OriginOf(std::string_view url);
// https anywhere; plain http only to this machine's own loopback names.
bool IsTrustedUpdateBase(std::string_view url);
bool SameOrigin(std::string_view a, std::string_view b);

}  // namespace nx
