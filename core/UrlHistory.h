#pragma once
// The shell's history of visited web addresses.
namespace nx {

class UrlHistory {
public:
  virtual ~UrlHistory() = default;
  // False only when the history object cannot be had; that it then declines
  // to clear (Wine does) is not a failure of ours.
  virtual bool Clear() = 0;
};

}  // namespace nx
