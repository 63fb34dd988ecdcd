#pragma once
// Today's browsers of the current user and their profiles: the Chromium
// family (each profile that "Local State" lists) and Firefox (each profile
// of "profiles.ini"), with the places of their caches and databases.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/FileSystem.h"
#include "core/Texts.h"

namespace nx {

enum class BrowserFamily { Chromium, Firefox };

struct Browser {
  std::string_view id;  // in setting names: "Chrome", "Edge", ...
  Str name;
  BrowserFamily family;
  bool roaming;  // its profiles below the roaming application data
  std::string_view folder;
  bool singleProfile;  // the folder is the profile itself (Opera)
};

std::span<const Browser> KnownBrowsers();

// The user's application-data folders, without a closing "\".
struct UserFolders {
  std::string localAppData, appData;
};

struct BrowserProfile {
  const Browser* browser = nullptr;
  std::string profile;      // "Default", "Profile 1", a Firefox folder name
  std::string folder;       // the profile's databases, ending in "\"
  std::string cacheFolder;  // its cache's base, ending in "\"
  // "Google Chrome (Profile 1)"; just the browser's name for its only profile.
  std::string label;
};

// Every profile found, browser by browser in the table's order. A Chromium
// browser whose "Local State" is missing or lists nothing has "Default" when
// that folder exists.
std::vector<BrowserProfile> FindBrowserProfiles(FileSystem& files, const UserFolders& folders);

// The folders below a profile's cache base that hold only its cache.
std::vector<std::string> CacheFolders(const BrowserProfile& profile);

}  // namespace nx
