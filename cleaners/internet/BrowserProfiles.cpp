#include "cleaners/internet/BrowserProfiles.h"

#include <array>

#include "cleaners/internet/ProfileLists.h"

namespace nx {
namespace {

constexpr std::array kBrowsers{
    Browser{"Chrome", Str::BrowserChrome, BrowserFamily::Chromium, false, "Google\\Chrome\\User Data", false},
    Browser{"Edge", Str::BrowserEdge, BrowserFamily::Chromium, false, "Microsoft\\Edge\\User Data", false},
    Browser{"Brave", Str::BrowserBrave, BrowserFamily::Chromium, false, "BraveSoftware\\Brave-Browser\\User Data",
            false},
    Browser{"Vivaldi", Str::BrowserVivaldi, BrowserFamily::Chromium, false, "Vivaldi\\User Data", false},
    Browser{"Opera", Str::BrowserOpera, BrowserFamily::Chromium, true, "Opera Software\\Opera Stable", true},
    Browser{"Firefox", Str::BrowserFirefox, BrowserFamily::Firefox, true, "Mozilla\\Firefox", false},
};

// Local State and profiles.ini are a few kilobytes; more is not theirs.
constexpr size_t kListLimit = 4 << 20;

void LabelAll(std::vector<BrowserProfile>& found, size_t first) {
  const size_t count = found.size() - first;
  for (size_t i = first; i < found.size(); ++i) {
    BrowserProfile& p = found[i];
    p.label = Text(p.browser->name);
    if (count > 1) p.label += " (" + p.profile + ")";
  }
}

void AddChromium(FileSystem& files, const UserFolders& folders, const Browser& browser,
                 std::vector<BrowserProfile>& found) {
  const std::string base =
      (browser.roaming ? folders.appData : folders.localAppData) + "\\" + std::string(browser.folder);
  const std::string local = folders.localAppData + "\\" + std::string(browser.folder);
  if (folders.appData.empty() || folders.localAppData.empty() || !files.DirectoryExists(base)) return;
  if (browser.singleProfile) {
    found.push_back(
        {&browser, std::string(browser.folder.substr(browser.folder.rfind('\\') + 1)), base + "\\", local + "\\", {}});
    return;
  }
  std::vector<std::string> names;
  if (std::optional<std::string> state = files.ReadFile(base + "\\Local State", kListLimit))
    names = ChromiumProfileFolders(*state);
  if (names.empty()) names.push_back("Default");
  for (const std::string& name : names)
    if (files.DirectoryExists(base + "\\" + name))
      found.push_back({&browser, name, base + "\\" + name + "\\", local + "\\" + name + "\\", {}});
}

void AddFirefox(FileSystem& files, const UserFolders& folders, const Browser& browser,
                std::vector<BrowserProfile>& found) {
  if (folders.appData.empty() || folders.localAppData.empty()) return;
  const std::string roaming = folders.appData + "\\" + std::string(browser.folder) + "\\";
  const std::string local = folders.localAppData + "\\" + std::string(browser.folder) + "\\";
  std::optional<std::string> ini = files.ReadFile(roaming + "profiles.ini", kListLimit);
  if (!ini) return;
  for (const FirefoxProfile& p : FirefoxProfiles(*ini)) {
    const std::string folder = (p.relative ? roaming + p.path : p.path) + "\\";
    if (!files.DirectoryExists(folder)) continue;
    const size_t slash = p.path.rfind('\\');
    const std::string name = slash == std::string::npos ? p.path : p.path.substr(slash + 1);
    // A profile kept elsewhere holds its cache itself.
    found.push_back({&browser, name, folder, p.relative ? local + p.path + "\\" : folder, {}});
  }
}

}  // namespace

std::span<const Browser> KnownBrowsers() {
  return kBrowsers;
}

std::vector<BrowserProfile> FindBrowserProfiles(FileSystem& files, const UserFolders& folders) {
  std::vector<BrowserProfile> found;
  for (const Browser& browser : kBrowsers) {
    const size_t first = found.size();
    if (browser.family == BrowserFamily::Chromium)
      AddChromium(files, folders, browser, found);
    else
      AddFirefox(files, folders, browser, found);
    LabelAll(found, first);
  }
  return found;
}

std::vector<std::string> CacheFolders(const BrowserProfile& profile) {
  if (profile.browser->family == BrowserFamily::Firefox) return {profile.cacheFolder + "cache2\\"};
  return {profile.cacheFolder + "Cache\\Cache_Data\\", profile.cacheFolder + "Code Cache\\",
          profile.cacheFolder + "GPUCache\\"};
}

}  // namespace nx
