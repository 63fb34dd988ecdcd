#!/usr/bin/env bash
# Builds the fuzz targets with clang's libFuzzer and runs each for a while.
#   fuzz.sh [seconds per target, default 20]
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-20}
"$repo/scripts/build.sh" native >/dev/null   # the generated string ids
out=$repo/build/fuzz
mkdir -p "$out"
flags=(-std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -I"$repo" -I"$repo/build/native/generated")
common=("$repo/core/Texts.cpp" "$repo/core/TextUtil.cpp" "$repo/resources/EnglishTexts.cpp")
declare -A targets=(
  [MaskFuzz]="$repo/services/Masks.cpp"
  [FilePatternFuzz]="$repo/services/FolderSearch.cpp $repo/core/FileFind.cpp $repo/core/DateTime.cpp"
  [InternetShortcutFuzz]="$repo/services/InternetShortcut.cpp"
  [OperaSettingsFuzz]="$repo/cleaners/internet/OperaSettings.cpp"
  [LocalStateFuzz]="$repo/cleaners/internet/ProfileLists.cpp"
  [ProfilesIniFuzz]="$repo/cleaners/internet/ProfileLists.cpp"
  [PluginFuzz]="$repo/plugins/PluginFile.cpp $repo/plugins/PluginRules.cpp"
  [TextInFileFuzz]="$repo/plugins/TextInFileEdit.cpp $repo/plugins/PluginRules.cpp"
  [UpdateFilesFuzz]="$repo/settings/logic/UpdateFiles.cpp $repo/core/Sha256.cpp"
  [UpdateAddressFuzz]="$repo/settings/logic/UpdateAddress.cpp"
  [PageTextFuzz]="$repo/services/PageText.cpp $repo/core/Unicode.cpp"
  [Info2Fuzz]="$repo/cleaners/files/RecycleBinIndex.cpp $repo/core/Unicode.cpp"
  [InstallLogFuzz]="$repo/setup/logic/InstallLog.cpp $repo/setup/logic/Uninstallation.cpp $repo/setup/logic/ContentHash.cpp $repo/setup/logic/InstalledFiles.cpp $repo/core/Registry.cpp $repo/core/DateTime.cpp"
  [TextSearchFuzz]="$repo/services/TextSearch.cpp $repo/services/KeywordMatch.cpp $repo/core/Unicode.cpp $repo/tests/fakes/LatinCaseFolding.cpp"
  [DriveRootFuzz]="$repo/cleaners/files/KeywordDriveRoot.cpp $repo/services/DeletionGuard.cpp"
  [SnapshotFuzz]="$repo/cleaners/SnapshotFile.cpp $repo/cleaners/SnapshotComparison.cpp $repo/core/TextCollation.cpp $repo/core/DateTimeFormat.cpp $repo/core/DateTime.cpp"
)
for target in "${!targets[@]}"; do
  clang++ "${flags[@]}" "$repo/tests/fuzz/$target.cpp" ${targets[$target]} "${common[@]}" -o "$out/$target"
  mkdir -p "$out/$target.corpus"
  "$out/$target" -max_total_time="$seconds" -print_final_stats=1 "$out/$target.corpus" 2>&1 | tail -3
done
