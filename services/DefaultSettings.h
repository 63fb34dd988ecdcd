#pragma once
// The defaults a new installation starts with. The setup program writes each
// one the settings key lacks; the main program takes the same values when its
// settings cannot be read.
#include <cstdint>
#include <span>
#include <string_view>

#include "core/DateTime.h"
#include "core/Registry.h"

namespace nx {

enum class DefaultKind { Text, Flag, Number, Language, Moment };

struct DefaultSetting {
  const char* name;
  DefaultKind kind;
  const char* text = "";    // Text
  std::int32_t number = 0;  // Flag (0 or 1) and Number
};

std::span<const DefaultSetting> SetupDefaultSettings();

// The default of a Flag or Number entry; 0 for a name the table lacks.
std::int32_t DefaultNumber(std::string_view name);
std::string_view DefaultText(std::string_view name);

// Writes every default the key lacks: flags as integers, the Language entry as
// language, the Moment entry as the 8-byte date-time now. A value that exists
// is never touched. False when a write failed.
bool WriteMissingDefaults(RegistryKey& key, std::string_view language, DateTime now);

}  // namespace nx
