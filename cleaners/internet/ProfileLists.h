#pragma once
// The browsers' own lists of their profiles, read from files any program (or
// damage) may have written: whatever the text, the answer is a list of safe
// folder names or relative paths, never one that leads out of its folder.
#include <string>
#include <string_view>
#include <vector>

namespace nx {

// Chromium's "Local State": the folder names ("Default", "Profile 1", ...)
// that the object profile.info_cache names, in the file's order. Empty when
// the text is no such JSON or lists none.
std::vector<std::string> ChromiumProfileFolders(std::string_view localState);

struct FirefoxProfile {
  // Relative: below Firefox's roaming folder, with "\" between folders
  // ("Profiles\abcd.default"); else a whole Windows path.
  std::string path;
  bool relative = true;
};

// The [Profile...] sections of Firefox's "profiles.ini" with a usable Path,
// in the file's order; a relative one holding ".." or a drive is left out.
std::vector<FirefoxProfile> FirefoxProfiles(std::string_view profilesIni);

}  // namespace nx
