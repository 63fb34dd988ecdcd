#include "services/FolderSearch.h"

#include <memory>
#include <stdexcept>

#include "core/TextUtil.h"

namespace nx {
namespace {

struct Filters {
  std::uint32_t files;
  std::uint32_t folders;
};

constexpr Filters kSearchFilters{kAttrReadOnly | kAttrHidden | kAttrArchive, kAttrDirectory};
constexpr Filters kCollectFilters{kAttrReadOnly | kAttrSystem | kAttrArchive, kAttrDirectory | kAttrHidden};

std::string FolderOf(std::string_view path) {
  size_t cut = path.find_last_of("\\:");
  std::string folder(path.substr(0, cut == std::string_view::npos ? 0 : cut + 1));
  if (!folder.empty() && folder.back() != '\\') folder += '\\';
  return folder;
}

bool Enters(const FindEntry& entry) {
  // A link may lead back up the tree or off to another volume: never follow it.
  return (entry.attributes & kAttrDirectory) && !(entry.attributes & kAttrReparsePoint) && !entry.name.empty() &&
         entry.name[0] != '.';
}

std::string ShownFolder(const std::string& folder) {
  bool root = folder.size() >= 2 && folder[folder.size() - 2] == ':';
  return root ? folder : folder.substr(0, folder.size() - 1);
}

bool Continues(char byte) {
  return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// The end of the character at `at`: an ASCII byte, a UTF-8 sequence, or a
// byte that starts none, alike in patterns and names.
size_t CharacterEnd(std::string_view text, size_t at) {
  const bool lead = static_cast<unsigned char>(text[at++]) >= 0xC0;
  while (lead && at < text.size() && Continues(text[at])) ++at;
  return at;
}

bool SameCharacter(std::string_view a, std::string_view b) {
  if (a.size() != 1 || b.size() != 1) return a == b;
  return a[0] == b[0] || ((a[0] ^ b[0]) == 0x20 && (a[0] | 0x20) >= 'a' && (a[0] | 0x20) <= 'z');
}

bool MatchFrom(std::string_view pattern, std::string_view name) {
  // Going back to the last "*" suffices: each "*" only ever needs to take
  // more than it did.
  size_t p = 0, n = 0, starP = std::string_view::npos, starN = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      starP = ++p;
      starN = n;
      continue;
    }
    const size_t nameEnd = CharacterEnd(name, n);
    if (p < pattern.size()) {
      const size_t patternEnd = CharacterEnd(pattern, p);
      if (pattern[p] == '?' || SameCharacter(pattern.substr(p, patternEnd - p), name.substr(n, nameEnd - n))) {
        p = patternEnd;
        n = nameEnd;
        continue;
      }
    }
    if (starP == std::string_view::npos) return false;
    p = starP;
    n = starN = CharacterEnd(name, starN);
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

// What the walk keeps of one visitor.
struct Walker {
  Filters filters;
  bool everyName;
  std::string pattern;
  const TreeVisitor* visitor;
  bool shows;
};

using Mask = std::uint64_t;

// One walk of several visitors. Open folders are kept on a heap stack rather
// than the call stack, since a tree of long paths can be thousands of levels
// deep.
class Walk {
public:
  Walk(FileFinder& finder, const WalkControl& control) : finder_(finder), control_(control) {}

  void Add(const TreeVisitor& visitor) {
    if (walkers_.size() == 64) throw std::length_error("more than 64 walkers in one walk");
    const bool shows = !visitor.collects;
    walkers_.push_back({visitor.collects ? kCollectFilters : kSearchFilters,
                        visitor.pattern == "*.*" || visitor.pattern == "*", visitor.pattern, &visitor, shows});
  }

  void Run(std::string folder, Mask walkers) {
    if (folder.empty() || !walkers) return;  // no folder named: never guess one
    Enter(std::move(folder), walkers);
    while (!open_.empty()) {
      Open& top = open_.back();
      if (top.next == top.folderPass.size()) {
        open_.pop_back();
        continue;
      }
      const FindEntry& entry = top.folderPass[top.next++];
      Mask inside = 0;
      const bool enters = Enters(entry);
      for (size_t w = 0; w < walkers_.size(); ++w) {
        if (!(top.walkers >> w & 1) || !PassesFilter(entry.attributes, walkers_[w].filters.folders)) continue;
        if (walkers_[w].visitor->onFolderEntry) walkers_[w].visitor->onFolderEntry(top.folder);
        if (enters) inside |= Mask{1} << w;
      }
      if (inside) Enter(top.folder + entry.name + "\\", inside);
    }
  }

private:
  // A folder whose files are done; its folder pass is kept, in file-system
  // order, until each subfolder is finished.
  struct Open {
    std::string folder;
    Mask walkers;
    std::vector<FindEntry> folderPass;
    size_t next = 0;
  };

  void Enter(std::string folder, Mask walkers) {
    bool shown = false;
    std::uint32_t filter = 0;
    for (size_t w = 0; w < walkers_.size(); ++w)
      if (walkers >> w & 1) {
        shown = shown || walkers_[w].shows;
        filter |= walkers_[w].filters.files | walkers_[w].filters.folders;
      }
    if (shown && control_.showFolder) control_.showFolder(ShownFolder(folder));
    if (control_.processMessages) control_.processMessages();
    if (control_.stopRequested && control_.stopRequested()) return;
    Open open{std::move(folder), walkers, {}};
    // One listing serves both passes of every walker: each entry meets each
    // walker's filters as the platform's would, and the file actions still
    // all run before any folder is entered.
    FindEntry entry;
    for (auto listing = finder_.FindFirst(open.folder + "*.*", filter); listing->Next(entry);) {
      bool kept = false;
      for (size_t w = 0; w < walkers_.size(); ++w) {
        if (!(walkers >> w & 1)) continue;
        const Walker& walker = walkers_[w];
        if (PassesFilter(entry.attributes, walker.filters.files) && walker.visitor->onFile &&
            (walker.everyName || MatchesFilePattern(walker.pattern, entry.name)))
          walker.visitor->onFile(open.folder, entry);
        // Only what a folder pass acts on is kept.
        kept = kept || (PassesFilter(entry.attributes, walker.filters.folders) &&
                        (walker.visitor->onFolderEntry || Enters(entry)));
      }
      if (kept) open.folderPass.push_back(entry);
    }
    open_.push_back(std::move(open));
  }

  FileFinder& finder_;
  const WalkControl& control_;
  std::vector<Walker> walkers_;
  std::vector<Open> open_;
};

}  // namespace

std::string_view FilePattern(TSearchKind kind) {
  switch (kind) {
    case skShortcuts:
    case skStartMenuShortcuts:
      return "*.lnk";
    case skInternetShortcuts:
      return "*.url";
    default:
      return "*.*";
  }
}

bool HasFolderAction(TSearchKind kind) {
  return kind == skKeyword || kind == skFolderContents;
}

bool MatchesFilePattern(std::string_view pattern, std::string_view name) {
  return pattern == "*.*" || MatchFrom(pattern, name);
}

TreeVisitor SearchVisitor(std::vector<std::string> roots, TSearchKind kind, const SearchActions& actions) {
  TreeVisitor visitor{.roots = std::move(roots), .pattern = std::string(FilePattern(kind))};
  if (actions.onFile) {
    // One record for the whole walk, so that its path keeps its memory from
    // file to file instead of a new allocation for each.
    auto record = std::make_shared<FileRecord>();
    visitor.onFile = [record, onFile = actions.onFile](const std::string& folder, const FindEntry& entry) {
      record->path.assign(folder).append(entry.name);
      record->size = entry.size;
      record->lastWrite = entry.lastWrite;
      record->attributes = entry.attributes;
      onFile(*record);
    };
  }
  if (HasFolderAction(kind)) visitor.onFolderEntry = actions.onFolderEntry;
  return visitor;
}

void WalkTrees(FileFinder& finder, const std::vector<TreeVisitor>& visitors, const WalkControl& control) {
  Walk walk(finder, control);
  struct Root {
    std::string folder;
    Mask walkers;
  };
  std::vector<Root> roots;
  for (size_t w = 0; w < visitors.size(); ++w) {
    walk.Add(visitors[w]);
    // The n-th time a visitor names a root joins the n-th walk of it.
    for (const std::string& path : visitors[w].roots) {
      const std::string root = FolderOf(path), upper = UpperAscii(root);
      size_t at = 0;
      for (; at < roots.size(); ++at)
        if (UpperAscii(roots[at].folder) == upper && !(roots[at].walkers >> w & 1)) break;
      if (at == roots.size()) roots.push_back({root, 0});
      roots[at].walkers |= Mask{1} << w;
    }
  }
  for (const Root& root : roots) {
    // A stopped walk shows no further drive.
    if (control.stopRequested && control.stopRequested()) break;
    walk.Run(root.folder, root.walkers);
  }
}

void SearchFolderTree(FileFinder& finder, std::string_view path, TSearchKind kind, const SearchActions& actions,
                      const WalkControl& control) {
  WalkTrees(finder, {SearchVisitor({std::string(path)}, kind, actions)}, control);
}

void CollectFiles(FileFinder& finder, std::string_view path, std::string_view pattern, std::vector<std::string>& list,
                  const WalkControl& control) {
  TreeVisitor visitor{.roots = {std::string(path)},
                      .collects = true,
                      .pattern = std::string(pattern),
                      .onFile = [&](const std::string& folder, const FindEntry& entry) {
                        list.push_back(folder + entry.name);
                      }};
  WalkTrees(finder, {visitor}, control);
}

}  // namespace nx
