#pragma once
// The plugin editor's dry run: counts what a rule would delete or overwrite,
// changes nothing, and tells the user by message boxes.
#include "plugins/PluginRunner.h"

namespace nx {

enum class PluginKind { None, Registry, Files, TextInFile };  // the editor's type entries

struct PluginTestInput {
  PluginDefinition plugin;  // name, desc, key and values as the fields hold them
  PluginKind kind = PluginKind::None;
  bool overwrite = false;  // the action box shows "Overwrite"
};

// Throws PluginFileError when a found text file cannot be read.
void TestPlugin(SectionHost& host, PluginTools& tools, const WalkControl& control, const PluginTestInput& input);

}  // namespace nx
