#include "win32/Win32Registry.h"

#include <windows.h>

#include <algorithm>
#include <cstring>

#include "win32/WideText.h"

namespace nx {
namespace {

HKEY RootHandle(RootKey root) {
  switch (root) {
    case RootKey::ClassesRoot:
      return HKEY_CLASSES_ROOT;
    case RootKey::CurrentUser:
      return HKEY_CURRENT_USER;
    case RootKey::LocalMachine:
      return HKEY_LOCAL_MACHINE;
    case RootKey::Users:
      return HKEY_USERS;
    case RootKey::CurrentConfig:
      return HKEY_CURRENT_CONFIG;
    case RootKey::DynData:
      return HKEY_DYN_DATA;
  }
  return HKEY_CURRENT_USER;
}

ValueType TypeFrom(DWORD type, DWORD size) {
  switch (type) {
    case REG_SZ:
      return ValueType::Text;
    case REG_EXPAND_SZ:
      return ValueType::ExpandableText;
    case REG_DWORD:
      return size == sizeof(DWORD) ? ValueType::Integer : ValueType::Other;
    case REG_BINARY:
      return ValueType::Binary;
    default:
      return ValueType::Other;
  }
}

// Text data need not end in a NUL, and may hold one before its end.
std::string TextFrom(const BYTE* data, DWORD size) {
  std::wstring_view text(reinterpret_cast<const wchar_t*>(data), size / sizeof(wchar_t));
  return Narrow(text.substr(0, text.find(L'\0')));
}

// Each part with its NUL; the empty part that ends the list, and anything
// after it, is no part.
std::string MultiTextFrom(const BYTE* data, DWORD size) {
  std::wstring_view text(reinterpret_cast<const wchar_t*>(data), size / sizeof(wchar_t));
  std::string parts;
  while (!text.empty() && text.front() != L'\0') {
    const size_t end = text.find(L'\0');
    parts += Narrow(text.substr(0, end)) + '\0';
    text.remove_prefix(end == std::wstring_view::npos ? text.size() : end + 1);
  }
  return parts;
}

constexpr DWORD kLongestName = 16384;  // the registry's limit for value names, with the NUL

class Win32Key : public RegistryKey {
public:
  explicit Win32Key(HKEY key) : key_(key) {}
  ~Win32Key() override { RegCloseKey(key_); }
  Win32Key(const Win32Key&) = delete;
  Win32Key& operator=(const Win32Key&) = delete;

  bool ValueExists(std::string_view name) override {
    return RegQueryValueExW(key_, Widen(name).c_str(), nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
  }

  std::optional<ValueType> TypeOf(std::string_view name) override {
    DWORD type = 0, size = 0;
    if (RegQueryValueExW(key_, Widen(name).c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS)
      return std::nullopt;
    return TypeFrom(type, size);
  }

  std::optional<std::string> ReadString(std::string_view name) override {
    DWORD type = 0;
    std::vector<BYTE> data;
    LONG result = Query(name, type, data);
    if (result == ERROR_FILE_NOT_FOUND) return std::string();
    if (result != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ)) return std::nullopt;
    return TextFrom(data.data(), static_cast<DWORD>(data.size()));
  }

  std::optional<std::int32_t> ReadInteger(std::string_view name) override {
    DWORD type = 0;
    std::vector<BYTE> data;
    if (Query(name, type, data) != ERROR_SUCCESS || type != REG_DWORD || data.size() != sizeof(DWORD))
      return std::nullopt;
    std::int32_t value;
    memcpy(&value, data.data(), sizeof value);
    return value;
  }

  std::optional<std::vector<std::uint8_t>> ReadBinary(std::string_view name) override {
    DWORD type = 0;
    std::vector<BYTE> data;
    if (Query(name, type, data) != ERROR_SUCCESS || type != REG_BINARY) return std::nullopt;
    return std::vector<std::uint8_t>(data.begin(), data.end());
  }

  std::optional<StoredValue> ReadStored(std::string_view name) override {
    DWORD type = 0;
    std::vector<BYTE> data;
    if (Query(name, type, data) != ERROR_SUCCESS) return std::nullopt;
    StoredValue stored{.type = type};
    if (type == REG_SZ || type == REG_EXPAND_SZ)
      stored.text = TextFrom(data.data(), static_cast<DWORD>(data.size()));
    else if (type == REG_MULTI_SZ)
      stored.text = MultiTextFrom(data.data(), static_cast<DWORD>(data.size()));
    else
      stored.bytes.assign(data.begin(), data.end());
    return stored;
  }

  bool WriteString(std::string_view name, std::string_view value) override {
    std::wstring wide = Widen(value);
    return Set(name, REG_SZ, wide.c_str(), (wide.size() + 1) * sizeof(wchar_t));
  }

  bool WriteExpandableString(std::string_view name, std::string_view value) override {
    std::wstring wide = Widen(value);
    return Set(name, REG_EXPAND_SZ, wide.c_str(), (wide.size() + 1) * sizeof(wchar_t));
  }

  bool WriteInteger(std::string_view name, std::int32_t value) override {
    return Set(name, REG_DWORD, &value, sizeof value);
  }

  bool WriteBinary(std::string_view name, const std::vector<std::uint8_t>& data) override {
    return Set(name, REG_BINARY, data.data(), data.size());
  }

  bool DeleteValue(std::string_view name) override {
    return RegDeleteValueW(key_, Widen(name).c_str()) == ERROR_SUCCESS;
  }

  // One call per value, name and data together, as many as the key reported.
  std::vector<RegistryValue> Values() override {
    std::vector<RegistryValue> values;
    const Counts& counts = Count();
    std::vector<wchar_t> name(counts.longestValueName + 1);
    std::vector<BYTE> data(counts.largestData + sizeof(wchar_t));
    values.reserve(counts.values);
    for (DWORD index = 0, retries = 0; index < counts.values;) {
      DWORD nameLength = static_cast<DWORD>(name.size()), size = static_cast<DWORD>(data.size()), type = 0;
      LONG result = RegEnumValueW(key_, index, name.data(), &nameLength, nullptr, &type, data.data(), &size);
      if (result == ERROR_MORE_DATA && ++retries < 4) {  // it grew since the count
        name.resize(kLongestName);
        data.resize(std::max<size_t>(data.size() * 2, size + sizeof(wchar_t)));
        continue;
      }
      if (result != ERROR_SUCCESS) break;
      RegistryValue& value = values.emplace_back();
      value.name = Narrow(std::wstring_view(name.data(), nameLength));
      value.type = TypeFrom(type, size);
      if (value.type == ValueType::Text || value.type == ValueType::ExpandableText)
        value.text = TextFrom(data.data(), size);
      else if (value.type == ValueType::Integer)
        memcpy(&value.integer, data.data(), sizeof value.integer);
      ++index;
      retries = 0;
    }
    return values;
  }

  std::vector<std::string> SubkeyNames() override {
    std::vector<std::string> names;
    const DWORD count = Count().subkeys;
    names.reserve(count);
    wchar_t name[256];  // key names are at most 255 characters
    for (DWORD index = 0; index < count; ++index) {
      DWORD length = 256;
      if (RegEnumKeyExW(key_, index, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
      names.push_back(Narrow(std::wstring_view(name, length)));
    }
    return names;
  }

private:
  // One question for both listings: a walk asks it of every key.
  struct Counts {
    DWORD subkeys = 0, values = 0, longestValueName = 0, largestData = 0;
  };
  const Counts& Count() {
    if (!counts_) {
      counts_.emplace();
      if (RegQueryInfoKeyW(key_, nullptr, nullptr, nullptr, &counts_->subkeys, nullptr, nullptr, &counts_->values,
                           &counts_->longestValueName, &counts_->largestData, nullptr, nullptr) != ERROR_SUCCESS)
        *counts_ = {};
    }
    return *counts_;
  }

  LONG Query(std::string_view name, DWORD& type, std::vector<BYTE>& data) {
    std::wstring wideName = Widen(name);
    for (;;) {  // the value may grow between the two calls
      DWORD size = 0;
      LONG result = RegQueryValueExW(key_, wideName.c_str(), nullptr, &type, nullptr, &size);
      if (result != ERROR_SUCCESS) return result;
      data.resize(size);
      result = RegQueryValueExW(key_, wideName.c_str(), nullptr, &type, data.data(), &size);
      if (result == ERROR_MORE_DATA) continue;
      data.resize(size);
      return result;
    }
  }

  bool Set(std::string_view name, DWORD type, const void* data, size_t size) {
    return RegSetValueExW(key_, Widen(name).c_str(), 0, type, static_cast<const BYTE*>(data),
                          static_cast<DWORD>(size)) == ERROR_SUCCESS;
  }

  HKEY key_;
  std::optional<Counts> counts_;
};

std::unique_ptr<RegistryKey> OpenWith(RootKey root, std::string_view path, REGSAM access) {
  HKEY key = nullptr;
  if (RegOpenKeyExW(RootHandle(root), Widen(TrimKeyPath(path)).c_str(), 0, access, &key) != ERROR_SUCCESS)
    return nullptr;
  return std::make_unique<Win32Key>(key);
}

}  // namespace

std::unique_ptr<RegistryKey> Win32Registry::OpenKey(RootKey root, std::string_view path, bool create) {
  if (!create) {
    auto key = OpenKeyForWriting(root, path);
    return key ? std::move(key) : OpenKeyForReading(root, path);  // a key we may only read is still worth reading
  }
  HKEY key = nullptr;
  if (RegCreateKeyExW(RootHandle(root), Widen(TrimKeyPath(path)).c_str(), 0, nullptr, 0, KEY_READ | KEY_WRITE, nullptr,
                      &key, nullptr) != ERROR_SUCCESS)
    return nullptr;
  return std::make_unique<Win32Key>(key);
}

std::unique_ptr<RegistryKey> Win32Registry::OpenKeyForReading(RootKey root, std::string_view path) {
  return OpenWith(root, path, KEY_READ);
}

std::unique_ptr<RegistryKey> Win32Registry::OpenKeyForWriting(RootKey root, std::string_view path) {
  return OpenWith(root, path, KEY_READ | KEY_WRITE);
}

bool Win32Registry::DeleteKeyTree(RootKey root, std::string_view path) {
  std::string_view trimmed = TrimKeyPath(path);
  // An empty path would empty the whole root.
  if (trimmed.empty()) return false;
  return RegDeleteTreeW(RootHandle(root), Widen(trimmed).c_str()) == ERROR_SUCCESS;
}

}  // namespace nx
