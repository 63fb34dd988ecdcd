/*
 * Looks up rows by index, reads column texts with a fallback for missing columns, and parses
 * integers strictly for the result list.
 */
#include "sections/ResultRows.h"

#include <utility>

#include <charconv>

namespace nx {

const ResultRow& RowAt(const ResultRows& rows, RowIndex index) {
  // at() throws std::out_of_range for a row or child index that does not exist.
  const ResultRow& row = rows.at(index.row);
  return index.child ? row.children.at(*index.child) : row;
}

ResultRow& RowAt(ResultRows& rows, RowIndex index) {
  // The const overload does the lookup; the cast only restores the caller's own mutability.
  return const_cast<ResultRow&>(RowAt(std::as_const(rows), index));
}

const std::string& ColumnText(const ResultRow& row, std::size_t column) {
  // Static, so the returned reference stays valid.
  static const std::string kEmpty;
  if (column == 0) return row.caption;
  return column <= row.columns.size() ? row.columns[column - 1] : kEmpty;
}

std::optional<std::int64_t> ParseInteger(std::string_view text) {
  std::int64_t value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Rejects empty text, leading signs other than "-", trailing characters ("12a") and values
  // outside 64 bits.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace nx
