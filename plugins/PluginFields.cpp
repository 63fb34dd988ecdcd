/*
 * Translates between the editor's fields and a plugin definition. Codes map to positions in
 * kKindCodes and kActionCodes, and positions map to enum values one above them. An unknown code
 * thus gives -1 and then None, and None gives -1 and then an empty code.
 */
#include "plugins/PluginFields.h"

#include <array>
#include <string_view>

namespace nx {
namespace {

constexpr std::array<std::string_view, 3> kKindCodes{"REG", "FILES", "TEXTINFILE"};
constexpr std::array<std::string_view, 2> kActionCodes{"REW", "DEL"};

// The position of code among codes; -1 when it is none of them.
template <size_t N>
int CodeIndex(const std::array<std::string_view, N>& codes, std::string_view code) {
  for (size_t i = 0; i < N; ++i)
    if (codes[i] == code) return static_cast<int>(i);
  return -1;
}

template <size_t N>
std::string CodeAt(const std::array<std::string_view, N>& codes, int index) {
  return index >= 0 && index < static_cast<int>(N) ? std::string(codes[static_cast<size_t>(index)]) : std::string();
}

}  // namespace

int KindIndex(PluginKind kind) {
  // Registry, the first entry, is at position 0, so each enum value is one above its position.
  return static_cast<int>(kind) - 1;
}

PluginKind KindAt(int index) {
  return index >= 0 && index < 3 ? static_cast<PluginKind>(index + 1) : PluginKind::None;
}

int ActionIndex(PluginAction action) {
  return static_cast<int>(action) - 1;
}

PluginAction ActionAt(int index) {
  return index >= 0 && index < 2 ? static_cast<PluginAction>(index + 1) : PluginAction::None;
}

PluginFields FieldsFromDefinition(const PluginDefinition& plugin) {
  return {plugin.name,
          plugin.desc,
          plugin.key,
          plugin.values,
          KindAt(CodeIndex(kKindCodes, plugin.type)),
          ActionAt(CodeIndex(kActionCodes, plugin.action))};
}

PluginDefinition DefinitionFromFields(const PluginFields& fields) {
  // Delete has value 2, position 1 and code "DEL". The action code comes before the type code, in
  // PluginDefinition's member order.
  return {fields.name,
          fields.desc,
          fields.key,
          fields.values,
          CodeAt(kActionCodes, ActionIndex(fields.action)),
          CodeAt(kKindCodes, KindIndex(fields.kind))};
}

PluginTestInput TestInputFromFields(const PluginFields& fields) {
  // The flag is true only for Overwrite.
  return {DefinitionFromFields(fields), fields.kind, fields.action == PluginAction::Overwrite};
}

bool ActionFixed(PluginKind kind) {
  return kind == PluginKind::Files;
}

// Each type names what its key field holds: a registry key, a folder or a file name.
std::optional<Str> KeyLabel(PluginKind kind) {
  switch (kind) {
    case PluginKind::Registry:
      return Str::PluginEditorRegistryKey;
    case PluginKind::Files:
      return Str::PluginEditorFolder;
    case PluginKind::TextInFile:
      return Str::PluginEditorFilename;
    case PluginKind::None:
      break;
  }
  return std::nullopt;
}

}  // namespace nx
