#include "cleaners/internet/CacheWalk.h"

#include <map>

#include "cleaners/internet/CacheSection.h"

namespace nx {
namespace {

// The marker files each browser switched on is found by: its name, and the
// drives searched for it.
struct Marker {
  std::string_view switchName;
  std::string_view name;
  bool scanDrives;  // else the Netscape 6.x/7.x drive
};

constexpr Marker kMarkers[] = {
    {"NS6xCache", "_CACHE_MAP_", false}, {"NS4xCache", "fat.db", true}, {"OP6xCache", "Opera6.ini", true}};

class CacheDriveScan : public DriveScan {
public:
  CacheDriveScan(SectionHost& host, InternetSectionTools& tools) : tools_(tools) {
    for (const Marker& marker : kMarkers) {
      if (!BrowserSwitchOn(tools.registry, marker.switchName)) continue;
      std::vector<std::string>& found = found_[std::string(marker.name)];
      visitors_.push_back(
          {.roots = marker.scanDrives ? ScanDriveRoots(host.Settings()) : std::vector{tools.netscape6Drive},
           .collects = true,
           .pattern = std::string(marker.name),
           .onFile = [&found](const std::string& folder, const FindEntry& file) {
             found.push_back(folder + file.name);
           }});
    }
  }

  // The scan begins with the Internet Explorer entries, after the walk.
  void Begin(SectionHost&) override {}
  std::vector<TreeVisitor> Visitors() override { return visitors_; }
  FileFinder& Finder() override { return tools_.files.finder; }
  void Finish(SectionHost& host) override {
    CacheScan(host, tools_, [this](const std::vector<std::string>&, std::string_view name) {
      return found_[std::string(name)];
    });
  }

private:
  InternetSectionTools& tools_;
  std::map<std::string, std::vector<std::string>> found_;
  std::vector<TreeVisitor> visitors_;
};

}  // namespace

std::unique_ptr<DriveScan> CacheDriveScanOf(SectionHost& host, InternetSectionTools& tools) {
  return std::make_unique<CacheDriveScan>(host, tools);
}

}  // namespace nx
