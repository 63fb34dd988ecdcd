/*
 * Splits an http or https address into scheme, host and port and compares the results, so the
 * update check can limit where its requests go. OriginOf refuses blanks, control characters, DEL,
 * backslashes and "@". It accepts only hosts made of lower-case letters, digits, "-" and ".", or a
 * bracketed hexadecimal IPv6 form. IsTrustedUpdateBase and SameOrigin both rest on OriginOf.
 */
#include "settings/logic/UpdateAddress.h"

#include <algorithm>

namespace nx {
namespace {

// Only ASCII A to Z are lowered. Other bytes stay as they are, so a non-ASCII host byte later
// fails IsNameCharacter.
std::string Lower(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
  return lower;
}

bool IsNameCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

// Hex digits only in lower case, which Lower has already ensured; the dot allows an embedded IPv4
// tail.
bool IsIpv6Character(char c) {
  return (c >= 'a' && c <= 'f') || (c >= '0' && c <= '9') || c == ':' || c == '.';
}

bool IsValidHost(std::string_view host) {
  // The bracketed form needs at least one ":" inside, so "[]" and "[1]" are refused.
  if (host.size() >= 2 && host.front() == '[' && host.back() == ']') {
    const std::string_view inner = host.substr(1, host.size() - 2);
    return inner.find(':') != std::string_view::npos && std::all_of(inner.begin(), inner.end(), IsIpv6Character);
  }
  return !host.empty() && std::all_of(host.begin(), host.end(), IsNameCharacter);
}

std::optional<int> PortOf(std::string_view digits) {
  // At most five digits, so the int cannot overflow before the range test; "080" gives 80, while
  // "" and "0" are refused.
  if (digits.empty() || digits.size() > 5) return std::nullopt;
  int port = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    port = port * 10 + (c - '0');
  }
  if (port < 1 || port > 65535) return std::nullopt;
  return port;
}

}  // namespace

std::optional<WebOrigin> OriginOf(std::string_view url) {
  for (char c : url)
    if (static_cast<unsigned char>(c) <= ' ' || c == '\x7f' || c == '\\') return std::nullopt;
  // The scheme is everything before the first "://", lowered, so "HTTPS" is accepted as "https".
  const size_t colon = url.find("://");
  if (colon == std::string_view::npos) return std::nullopt;
  WebOrigin origin{Lower(url.substr(0, colon)), "", 0};
  if (origin.scheme == "http")
    origin.port = 80;
  else if (origin.scheme == "https")
    origin.port = 443;
  else
    return std::nullopt;
  const std::string_view rest = url.substr(colon + 3);
  const std::string authority = Lower(rest.substr(0, rest.find_first_of("/?#")));
  if (authority.find('@') != std::string::npos) return std::nullopt;
  const size_t bracket = authority.rfind(']');
  // The port colon is searched from the last "]" onward, so IPv6 colons are not read as a port: in
  // "[::1]:8080" the "]" is at 4, the colon at 5, and the host is "[::1]".
  const size_t portColon = authority.find(':', bracket == std::string::npos ? 0 : bracket);
  origin.host = authority.substr(0, portColon);
  if (!IsValidHost(origin.host)) return std::nullopt;
  // An explicit port replaces the scheme's default, and an empty one after ":" is refused.
  if (portColon != std::string::npos) {
    const std::optional<int> port = PortOf(std::string_view(authority).substr(portColon + 1));
    if (!port) return std::nullopt;
    origin.port = *port;
  }
  return origin;
}

bool IsTrustedUpdateBase(std::string_view url) {
  const std::optional<WebOrigin> origin = OriginOf(url);
  if (!origin) return false;
  return origin->scheme == "https" || origin->host == "127.0.0.1" || origin->host == "localhost" ||
         origin->host == "[::1]";
}

bool SameOrigin(std::string_view a, std::string_view b) {
  const std::optional<WebOrigin> first = OriginOf(a), second = OriginOf(b);
  return first && second && *first == *second;
}

}  // namespace nx
