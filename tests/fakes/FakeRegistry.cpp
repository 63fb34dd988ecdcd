/*
 * Keeps an in-memory registry in keys_, which maps each root and upper-cased path to a shared Key.
 * Find resolves the HKEY_USERS view of the user to HKEY_CURRENT_USER and, when asked, creates
 * missing parents. Open wraps the Key in a FakeKey handle that shares it, so handles stay valid
 * after DeleteKeyTree. Once a Key is marked deleted, its handles read nothing and refuse writes.
 * Values are stored under upper-cased names but keep the name they were first written with.
 * WriteStored, BreakValuesAt and MakeReadOnly create the key they name if it is missing.
 */
#include "tests/fakes/FakeRegistry.h"

#include "core/TextUtil.h"

namespace nx::test {
namespace {

using Value = FakeRegistry::Value;

// The name Wine gives its one user's hive under HKEY_USERS.
constexpr std::string_view kUserSid = "S-1-5-21-0-0-0-1000";

// HKEY_USERS\<the user>\path is HKEY_CURRENT_USER\path.
std::pair<RootKey, std::string_view> Resolve(RootKey root, std::string_view trimmed) {
  // Only the prefix is upper-cased, so "s-1-5-21-0-0-0-1000\Software" under Users resolves to
  // CurrentUser's "Software". The bare SID resolves to CurrentUser's root. "S-1-5-21-0-0-0-10001"
  // stays under Users, because the character after the SID is not a backslash.
  if (root != RootKey::Users || UpperAscii(trimmed.substr(0, kUserSid.size())) != kUserSid) return {root, trimmed};
  if (trimmed.size() == kUserSid.size()) return {RootKey::CurrentUser, {}};
  if (trimmed[kUserSid.size()] != '\\') return {root, trimmed};
  return {RootKey::CurrentUser, trimmed.substr(kUserSid.size() + 1)};
}

class FakeKey : public RegistryKey {
public:
  // The shared pointer keeps the Key alive after DeleteKeyTree erases it from the map, so this
  // handle still sees its deleted flag.
  FakeKey(std::shared_ptr<FakeRegistry::Key> key, bool writable) : key_(std::move(key)), writable_(writable) {}

  bool ValueExists(std::string_view name) override { return Find(name) != nullptr; }

  std::optional<ValueType> TypeOf(std::string_view name) override {
    const Value* value = Find(name);
    return value ? std::optional<ValueType>(value->type) : std::nullopt;
  }

  std::optional<std::string> ReadString(std::string_view name) override {
    // This check is needed because otherwise Find would return null and the missing-value branch
    // would give "" for a deleted key.
    if (key_->deleted) return std::nullopt;
    const Value* value = Find(name);
    if (!value) return std::string();
    if (value->type == ValueType::Text || value->type == ValueType::ExpandableText) return value->text;
    return std::nullopt;
  }

  std::optional<std::int32_t> ReadInteger(std::string_view name) override {
    const Value* value = Find(name);
    return value && value->type == ValueType::Integer ? std::optional<std::int32_t>(value->integer) : std::nullopt;
  }

  std::optional<std::vector<std::uint8_t>> ReadBinary(std::string_view name) override {
    const Value* value = Find(name);
    return value && value->type == ValueType::Binary ? std::optional(value->bytes) : std::nullopt;
  }

  // Reading a value back returns its type number plus text or bytes. An integer comes back as four
  // little-endian bytes: 0x01020304 gives 04 03 02 01, and -1 gives FF FF FF FF.
  std::optional<StoredValue> ReadStored(std::string_view name) override {
    const Value* value = Find(name);
    if (!value) return std::nullopt;
    switch (value->type) {
      case ValueType::Text:
        return StoredValue{.type = kRegText, .text = value->text};
      case ValueType::ExpandableText:
        return StoredValue{.type = kRegExpandableText, .text = value->text};
      case ValueType::Integer: {
        const auto bits = static_cast<std::uint32_t>(value->integer);
        return StoredValue{.type = kRegInteger,
                           .bytes = {static_cast<std::uint8_t>(bits), static_cast<std::uint8_t>(bits >> 8),
                                     static_cast<std::uint8_t>(bits >> 16), static_cast<std::uint8_t>(bits >> 24)}};
      }
      case ValueType::Binary:
        return StoredValue{.type = kRegBinary, .bytes = value->bytes};
      case ValueType::Other:
        // For a type outside the known ones, both the text and the bytes are handed back, under
        // the type number they were stored with.
        return StoredValue{.type = value->typeNumber, .text = value->text, .bytes = value->bytes};
    }
    // Reached only for a type value outside the enumerators listed above.
    return std::nullopt;
  }

  bool WriteString(std::string_view name, std::string_view text) override {
    return Set(name, {.type = ValueType::Text, .text = std::string(text)});
  }
  bool WriteExpandableString(std::string_view name, std::string_view text) override {
    return Set(name, {.type = ValueType::ExpandableText, .text = std::string(text)});
  }
  bool WriteInteger(std::string_view name, std::int32_t integer) override {
    return Set(name, {.type = ValueType::Integer, .integer = integer});
  }
  bool WriteBinary(std::string_view name, const std::vector<std::uint8_t>& bytes) override {
    return Set(name, {.type = ValueType::Binary, .bytes = bytes});
  }

  bool DeleteValue(std::string_view name) override {
    if (!writable_ || key_->deleted) return false;
    // Returns true only when a value of that name existed and was erased.
    return key_->values.erase(UpperAscii(name)) > 0;
  }

  std::vector<RegistryValue> Values() override {
    std::vector<RegistryValue> values;
    if (key_->deleted) return values;
    for (const auto& [upper, value] : key_->values) {
      // With valuesFailAt set to 2, only the first two values in upper-cased name order are
      // listed.
      if (values.size() == key_->valuesFailAt) break;
      values.push_back({value.name, value.type, value.text, value.integer});
    }
    return values;
  }

  std::vector<std::string> SubkeyNames() override {
    std::vector<std::string> names;
    if (key_->deleted) return names;
    // Sorted by the upper-cased name, but each name comes back as it was first written.
    for (const auto& [upper, name] : key_->subkeyNames) names.push_back(name);
    return names;
  }

private:
  const Value* Find(std::string_view name) const {
    if (key_->deleted) return nullptr;
    // Looking up the upper-cased name makes "Path" and "PATH" the same value.
    auto it = key_->values.find(UpperAscii(name));
    return it == key_->values.end() ? nullptr : &it->second;
  }

  // An existing value keeps the name it was written with first.
  bool Set(std::string_view name, Value value) {
    // If "Path" is written first and "PATH" later, the value keeps the name "Path" and takes the
    // new type and contents.
    if (!writable_ || key_->deleted) return false;
    auto [it, added] = key_->values.try_emplace(UpperAscii(name));
    value.name = added ? std::string(name) : it->second.name;
    it->second = std::move(value);
    return true;
  }

  std::shared_ptr<FakeRegistry::Key> key_;
  bool writable_;
};

}  // namespace

std::shared_ptr<FakeRegistry::Key> FakeRegistry::Find(RootKey root, std::string_view path, bool create) {
  auto [resolved, view] = Resolve(root, TrimKeyPath(path));
  root = resolved;
  std::string trimmed(view);
  std::string upper = UpperAscii(trimmed);
  // Every lookup, even a read, creates the root's entry. The Users root gets the user's SID as a
  // subkey, so listing HKEY_USERS shows the user.
  auto [rootEntry, rootAdded] = keys_.try_emplace({root, ""}, std::make_shared<Key>());
  auto rootKey = rootEntry->second;
  if (rootAdded && root == RootKey::Users) rootKey->subkeyNames.emplace(kUserSid, kUserSid);
  auto it = keys_.find({root, upper});
  // An empty path finds the root's own entry here.
  if (it != keys_.end()) return it->second;
  if (!create) return nullptr;
  // Creating a key creates its parents, as the real registry does.
  std::shared_ptr<Key> parent = rootKey;
  size_t start = 0;
  // "Software\Foo\Bar" creates SOFTWARE, SOFTWARE\FOO and SOFTWARE\FOO\BAR in turn. Each one is
  // entered in its parent's subkey names with the segment as written. A key that already exists
  // keeps its first spelling.
  for (;;) {
    size_t slash = upper.find('\\', start);
    size_t end = slash == std::string::npos ? upper.size() : slash;
    auto [entry, added] = keys_.try_emplace({root, upper.substr(0, end)});
    if (added) {
      entry->second = std::make_shared<Key>();
      parent->subkeyNames.emplace(upper.substr(start, end - start), trimmed.substr(start, end - start));
    }
    if (slash == std::string::npos) return entry->second;
    parent = entry->second;
    start = slash + 1;
  }
}

// A key the user may only read does not open for writing.
std::unique_ptr<RegistryKey> FakeRegistry::Open(RootKey root, std::string_view path, bool create, bool writing) {
  auto key = Find(root, path, create);
  // A read-only key refuses only handles meant for writing.
  if (!key || (writing && key->readOnly)) return nullptr;
  return std::make_unique<FakeKey>(key, writing);
}

std::unique_ptr<RegistryKey> FakeRegistry::OpenKey(RootKey root, std::string_view path, bool create) {
  if (create) return Open(root, path, true, true);
  auto key = Open(root, path, false, true);
  // Without create, the key opens writable when it can. Otherwise it falls back to reading, so a
  // read-only key still opens.
  return key ? std::move(key) : Open(root, path, false, false);
}

std::unique_ptr<RegistryKey> FakeRegistry::OpenKeyForReading(RootKey root, std::string_view path) {
  return Open(root, path, false, false);
}

std::unique_ptr<RegistryKey> FakeRegistry::OpenKeyForWriting(RootKey root, std::string_view path) {
  return Open(root, path, false, true);
}

bool FakeRegistry::DeleteKeyTree(RootKey root, std::string_view path) {
  auto [resolved, trimmed] = Resolve(root, TrimKeyPath(path));
  root = resolved;
  std::string upper = UpperAscii(trimmed);
  // An empty path, meaning the root, or an unknown key is refused.
  if (upper.empty() || !keys_.count({root, upper})) return false;
  auto erase = [this](auto it) {
    // The flag is set before the entry is erased, so every open handle to the key sees it as
    // deleted.
    it->second->deleted = true;
    return keys_.erase(it);
  };
  erase(keys_.find({root, upper}));
  // The map sorts "A\..." keys right after "A", and the trailing backslash keeps "AB" from
  // counting as below "A".
  const std::string below = upper + "\\";
  for (auto it = keys_.lower_bound({root, below});
       it != keys_.end() && it->first.first == root && it->first.second.starts_with(below);)
    it = erase(it);
  size_t slash = upper.rfind('\\');
  std::string parent = slash == std::string::npos ? "" : upper.substr(0, slash);
  // With no slash, npos + 1 wraps to 0, so the whole name is dropped from the root's list of
  // subkeys.
  keys_.at({root, parent})->subkeyNames.erase(upper.substr(slash + 1));
  return true;
}

void FakeRegistry::WriteStored(RootKey root, std::string_view path, std::string_view name, const StoredValue& stored) {
  // Creates the key if needed. Text, expandable text and binary map to their own types; any other
  // type number is kept as Other.
  Key& key = *Find(root, path, true);
  auto [it, added] = key.values.try_emplace(UpperAscii(name));
  Value value{.name = added ? std::string(name) : it->second.name, .text = stored.text, .bytes = stored.bytes};
  if (stored.type == kRegText) value.type = ValueType::Text;
  else if (stored.type == kRegExpandableText) value.type = ValueType::ExpandableText;
  else if (stored.type == kRegBinary) value.type = ValueType::Binary;
  else value.typeNumber = stored.type;
  it->second = std::move(value);
}

void FakeRegistry::BreakValuesAt(RootKey root, std::string_view path, size_t index) {
  // Creates the key if needed, so a test can break a key before writing to it.
  Find(root, path, true)->valuesFailAt = index;
}

void FakeRegistry::MakeReadOnly(RootKey root, std::string_view path) {
  // Only handles opened for writing from now on are refused; a handle opened earlier keeps its
  // write access.
  Find(root, path, true)->readOnly = true;
}

}  // namespace nx::test
