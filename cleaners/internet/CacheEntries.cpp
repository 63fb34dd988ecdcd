#include "cleaners/internet/CacheEntries.h"

#include "core/DateTime.h"
#include "core/FormatSize.h"
#include "services/Sweep.h"
#include "core/Texts.h"

namespace nx {

std::string CacheDateText(std::uint64_t ticks, const LocaleFormats& formats) {
  if (ticks == 0) return {};
  CivilTime civil = CivilFromFileTicks(ticks);
  if (!IsValidCivil(civil)) return {};
  return FormatShortDate(ToDateTime(civil), formats);
}

int DeleteCheckedCacheEntries(SectionHost& host, UrlCache& cache, std::uint64_t& deletedSize) {
  deletedSize = 0;
  const ResultRows rows = host.Rows();
  std::vector<size_t> removed;
  int failures = 0;
  for (size_t i = 0; i < rows.size(); ++i) {
    if (rows[i].checked && rows[i].data.empty()) {
      deletedSize += StoredTotal(ColumnText(rows[i], 1));
      const std::string& url = ColumnText(rows[i], 3);
      host.SetStatus(1, url);
      if (!cache.Delete(url)) ++failures;
      removed.push_back(i);
    }
    host.ProcessMessages();
  }
  if (std::optional<SectionCode> code = host.CurrentSection()) {
    RemoveRows(*code, removed, host.Results());
    host.ShowSection(*code);
  }
  return failures;
}

namespace {

void StartDeleting(SectionHost& host, const CacheDeleteTexts& texts) {
  if (host.Settings().LoggDeleted) host.WriteLog(FormatText(Text(Str::DeletingStarted), {texts.noun}));
  const std::string status = FormatText(Text(Str::DeletingNounPleaseWait), {texts.noun});
  host.SetStatus(0, texts.status.empty() ? status : status + " " + texts.status);
}

void LowerTotal(std::string& total, std::uint64_t deleted) {
  const std::uint64_t stored = StoredTotal(total);
  total = std::to_string(stored > deleted ? stored - deleted : 0);
}

}  // namespace

bool RunCacheDelete(SectionHost& host, UrlCache& cache, const CacheDeleteTexts& texts, std::string& total,
                    const AfterCacheEntries& afterEntries) {
  const std::string& noun = texts.noun;
  if (host.ShowMsg(Text(Str::DeleteCaption),
                   Text(Str::DeleteQuestion) + texts.items + Text(Str::QuestionEnd) + texts.questionEnd,
                   Text(Str::DialogYes), Text(Str::DialogNo), true, true) != 1)
    return false;
  StartDeleting(host, texts);
  const bool log = host.Settings().LoggDeleted;
  std::uint64_t deleted = 0;
  const int failures = DeleteCheckedCacheEntries(host, cache, deleted);
  if (log) {
    host.WriteLog(FormatText(Text(Str::DeletingFinished), {noun}));
    host.WriteLog(FormatText(Text(Str::LogDeletedSize), {FormatSize(static_cast<std::int64_t>(deleted))}));
  }
  LowerTotal(total, deleted);
  const std::vector<std::string> left = afterEntries();
  const size_t stayed = static_cast<size_t>(failures) + left.size();
  std::string notice = stayed > 0 ? std::to_string(stayed) + FormatText(Text(Str::CouldNotBeRemoved), {texts.items})
                                  : FormatText(Text(Str::DeletedSuccessfully), {texts.items});
  if (!left.empty()) notice += "\r\n\r\n" + LeftItemsText(left);
  host.ShowNotice(notice);
  return true;
}

void DeleteCacheEntriesUnasked(SectionHost& host, UrlCache& cache, const CacheDeleteTexts& texts, std::string& total,
                               const AfterCacheEntries& afterEntries) {
  StartDeleting(host, texts);
  std::uint64_t deleted = 0;
  DeleteCheckedCacheEntries(host, cache, deleted);
  const std::vector<std::string> left = afterEntries();
  if (host.Settings().LoggDeleted) host.WriteLog(FormatText(Text(Str::DeletingFinished), {texts.noun}));
  // Never reported as done: the unattended scan writes this to its log.
  if (!left.empty()) host.ShowNotice(LeftItemsText(left));
  LowerTotal(total, deleted);
}

}  // namespace nx
