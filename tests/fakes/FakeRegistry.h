#pragma once
// An in-memory registry with the real one's rules: names without regard to
// case but kept as written, typed values, missing strings reading empty,
// values and subkeys listed in the order Wine lists them (by name), handles
// to deleted keys failing, read-only handles refusing writes, keys the user
// may only read, and HKEY_CURRENT_USER seen again under HKEY_USERS.
#include <limits>
#include <map>

#include "core/Registry.h"

namespace nx::test {

class FakeRegistry : public Registry {
public:
  struct Value {
    std::string name{};
    ValueType type = ValueType::Other;
    std::string text{};
    std::int32_t integer = 0;
    std::vector<std::uint8_t> bytes{};
    std::uint32_t typeNumber = 0;  // Other: the registry's number; a multi-string's parts are in text
  };
  struct Key {
    std::map<std::string, Value> values;             // by upper-cased name
    std::map<std::string, std::string> subkeyNames;  // upper-cased -> as written
    bool deleted = false;
    bool readOnly = false;  // opens for reading only
    size_t valuesFailAt = std::numeric_limits<size_t>::max();
  };

  std::unique_ptr<RegistryKey> OpenKey(RootKey root, std::string_view path, bool create) override;
  std::unique_ptr<RegistryKey> OpenKeyForReading(RootKey root, std::string_view path) override;
  std::unique_ptr<RegistryKey> OpenKeyForWriting(RootKey root, std::string_view path) override;
  bool DeleteKeyTree(RootKey root, std::string_view path) override;

  // A value of any type but REG_DWORD, which the interface writes itself.
  void WriteStored(RootKey root, std::string_view path, std::string_view name, const StoredValue& stored);
  // Listing the key's values fails at that position, as when the platform
  // cannot hand a value over.
  void BreakValuesAt(RootKey root, std::string_view path, size_t index);
  // The user may read the key but not change it.
  void MakeReadOnly(RootKey root, std::string_view path);

private:
  std::shared_ptr<Key> Find(RootKey root, std::string_view path, bool create);
  std::unique_ptr<RegistryKey> Open(RootKey root, std::string_view path, bool create, bool writing);

  std::map<std::pair<RootKey, std::string>, std::shared_ptr<Key>> keys_;  // upper-cased trimmed paths
};

}  // namespace nx::test
