#pragma once
// The registry as the OS-free code sees it. Key paths and value names are
// compared without regard to case; a path may begin and end with "\".
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/DateTime.h"

namespace nx {

enum class RootKey { ClassesRoot, CurrentUser, LocalMachine, Users, CurrentConfig, DynData };

// "HKEY_CLASSES_ROOT" ... "HKEY_DYN_DATA"; empty for anything else.
std::string RootKeyName(RootKey root);
// Only the exact name, case included.
std::optional<RootKey> RootKeyFromName(std::string_view name);

// Text is REG_SZ, ExpandableText REG_EXPAND_SZ, Integer a 4-byte REG_DWORD;
// everything else, a DWORD of another size included, is Binary or Other.
enum class ValueType { Text, ExpandableText, Integer, Binary, Other };

// The registry's own type numbers, which a backup file names.
inline constexpr std::uint32_t kRegText = 1, kRegExpandableText = 2, kRegBinary = 3, kRegInteger = 4,
                               kRegMultiText = 7;

// A value as the registry holds it, of any type, so that a backup can give
// back its type too: the three text types as text (a multi-string's parts
// each ending in a NUL), everything else as its bytes.
struct StoredValue {
  std::uint32_t type = kRegBinary;
  std::string text{};
  std::vector<std::uint8_t> bytes{};

  bool operator==(const StoredValue&) const = default;
};

// The number of a 4-byte REG_DWORD; nullopt for anything else.
std::optional<std::int32_t> StoredInteger(const StoredValue& value);

struct RegistryValue {
  std::string name;  // empty for the unnamed value
  ValueType type = ValueType::Other;
  std::string text;          // Text and ExpandableText
  std::int32_t integer = 0;  // Integer
};

class RegistryKey {
public:
  virtual ~RegistryKey() = default;
  virtual bool ValueExists(std::string_view name) = 0;
  virtual std::optional<ValueType> TypeOf(std::string_view name) = 0;
  // A missing value reads as the empty text; one of another type than the
  // two text types as nullopt.
  virtual std::optional<std::string> ReadString(std::string_view name) = 0;
  // nullopt when missing or of another type.
  virtual std::optional<std::int32_t> ReadInteger(std::string_view name) = 0;
  virtual std::optional<std::vector<std::uint8_t>> ReadBinary(std::string_view name) = 0;
  // nullopt when missing.
  virtual std::optional<StoredValue> ReadStored(std::string_view name) = 0;
  // Plain text (REG_SZ), whatever the value's type was.
  virtual bool WriteString(std::string_view name, std::string_view value) = 0;
  // REG_EXPAND_SZ, for text that names places through %variables%.
  virtual bool WriteExpandableString(std::string_view name, std::string_view value) = 0;
  virtual bool WriteInteger(std::string_view name, std::int32_t value) = 0;
  virtual bool WriteBinary(std::string_view name, const std::vector<std::uint8_t>& data) = 0;
  virtual bool DeleteValue(std::string_view name) = 0;
  // Both in the registry's own order. A failure part of the way ends the
  // list there.
  virtual std::vector<RegistryValue> Values() = 0;
  virtual std::vector<std::string> SubkeyNames() = 0;
};

class Registry {
public:
  virtual ~Registry() = default;
  // nullptr when the key does not exist (and create is false) or cannot be
  // opened. Without create, a key the user may only read opens for reading.
  virtual std::unique_ptr<RegistryKey> OpenKey(RootKey root, std::string_view path, bool create) = 0;
  virtual std::unique_ptr<RegistryKey> OpenKeyForReading(RootKey root, std::string_view path) = 0;
  // Only with the right to change it; nullptr for a key the user may only read.
  virtual std::unique_ptr<RegistryKey> OpenKeyForWriting(RootKey root, std::string_view path) = 0;
  // The key with its subkeys and values; a root key itself is never deleted.
  virtual bool DeleteKeyTree(RootKey root, std::string_view path) = 0;
};

// Whether a registry path text (root name, key path, perhaps " ---> " and
// more) lies among the system's service and control settings:
// HKEY_LOCAL_MACHINE\SYSTEM, and HKEY_CURRENT_CONFIG, which shows a part of
// it. Windows may not start when one of them changes, so no clean-up offers
// them.
bool IsSystemRegistryPlace(std::string_view pathText);

// The path without the "\" at either end, as the platform takes it.
std::string_view TrimKeyPath(std::string_view path);

// Booleans are 32-bit integers: 0 is false, anything else true.
std::optional<bool> ReadBool(RegistryKey& key, std::string_view name);
bool WriteBool(RegistryKey& key, std::string_view name, bool value);
// A date-time is an 8-byte binary value; any other size or a value that is no
// date reads as nullopt.
std::optional<DateTime> ReadDateTime(RegistryKey& key, std::string_view name);
bool WriteDateTime(RegistryKey& key, std::string_view name, DateTime value);

}  // namespace nx
