#pragma once
// Browser caches that are found through a file they hold: Netscape 6.x/7.x's
// _CACHE_MAP_, Netscape 4.x's fat.db, the folder Opera 6.x's settings name.
// Any folder may hold such a file by chance, so a folder counts as that
// browser's cache only when it looks like one, and only the cache's own files
// are ever removed from it.
#include <string>
#include <string_view>

#include "core/FileFind.h"
#include "services/Sweep.h"

namespace nx {

enum class MarkedCache { Netscape6, Netscape4, Opera6 };

// True when folder (with its "\") holds the cache's index files: _CACHE_MAP_
// with a block file _CACHE_001_ to _CACHE_003_; fat.db with a two-digit hex
// subfolder; Opera's dcache4.url.
bool LooksLikeCache(FileFinder& finder, MarkedCache kind, const std::string& folder);

// Which files below the cache folder (with its "\") are the cache's own:
// Netscape 6.x/7.x's map, block files and hex-named data files, directly in
// the folder or in its one- and two-digit hex subfolders; Netscape 4.x's
// fat.db and the "M" files of its two-digit hex subfolders; Opera 6.x's
// dcache4.url and "opr" files directly in the folder.
OwnFileRule CacheOwnFiles(MarkedCache kind, const std::string& cacheFolder);

}  // namespace nx
