/*
 * Writes every setup default under the given HKEY_CURRENT_USER path and returns the open key. One
 * named setting can be left out, and one can be written with the wrong type, the text "1", so that
 * tests can check how settings are read back.
 */
#include "tests/support/SetupDefaults.h"

#include "services/DefaultSettings.h"

namespace nx::test {

std::unique_ptr<RegistryKey> WriteSetupDefaults(Registry& registry, const char* path, std::string_view omit,
                                                std::string_view mistype) {
  auto key = registry.OpenKey(RootKey::CurrentUser, path, true);
  for (const DefaultSetting& value : SetupDefaultSettings()) {
    // The omit check comes before the mistype check, so a name passed as both is left out.
    if (value.name == omit) continue;
    if (value.name == mistype)
      key->WriteString(value.name, "1");
    else if (value.kind == DefaultKind::Text)
      key->WriteString(value.name, value.text);
    else if (value.kind == DefaultKind::Language)
      key->WriteString(value.name, "English");
    else if (value.kind == DefaultKind::Moment)
      WriteDateTime(*key, value.name, ToDateTime({2026, 1, 1, 0, 0, 0, 0}));
    else
      key->WriteInteger(value.name, value.number);
  }
  return key;
}

}  // namespace nx::test
