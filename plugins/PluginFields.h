#pragma once
// The plugin editor's fields and how they map to a plugin file's lines: the
// type and action boxes hold entries, the file holds codes.
#include <optional>
#include <string>

#include "core/Texts.h"
#include "plugins/PluginTest.h"

namespace nx {

enum class PluginAction { None, Overwrite, Delete };  // the action box's entries

struct PluginFields {
  std::string name, desc, key, values = "ALL";
  PluginKind kind = PluginKind::Registry;
  PluginAction action = PluginAction::Overwrite;
};

// A code the editor does not know loads as no entry.
PluginFields FieldsFromDefinition(const PluginDefinition& plugin);
// No entry saves as an empty line.
PluginDefinition DefinitionFromFields(const PluginFields& fields);
PluginTestInput TestInputFromFields(const PluginFields& fields);

// The type rules: file plugins always delete, so their action is fixed.
bool ActionFixed(PluginKind kind);
// The key field's label for a type; nullopt (no type) keeps the label as it is.
std::optional<Str> KeyLabel(PluginKind kind);

// The type box's entries in order (Registry, Files, TextInFile) and the
// action box's (Overwrite, Delete), by their positions; -1 for none.
int KindIndex(PluginKind kind);
PluginKind KindAt(int index);
int ActionIndex(PluginAction action);
PluginAction ActionAt(int index);

}  // namespace nx
