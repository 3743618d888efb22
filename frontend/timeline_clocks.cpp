/*
 * Converts clock readings into times of day as they stood at the timeline's 0; TimelineTimeOfDay
 * adds now() to these. setNow re-bases both clocks when they are set. fromSystemClock reads the
 * system clock once.
 */
#include "frontend/timeline_clocks.h"

#include <chrono>
#include <ctime>

namespace wuffel {

namespace {
// Whole days back, so that the time before the timeline's 0 stays positive.
std::int64_t sinceMidnightAtZero(std::int64_t sinceMidnightNow, std::int64_t timelineNow) {
  // With 1000 ms since midnight now and the timeline at 5000, the remainder is -4000, and adding
  // one day makes it positive.
  const std::int64_t atZero = (sinceMidnightNow - timelineNow) % kMillisecondsPerDay;
  return atZero < 0 ? atZero + kMillisecondsPerDay : atZero;
}
}  // namespace

void TimelineTimeOfDay::setNow(std::int64_t utc, std::int64_t local) {
  utcAtZero_ = sinceMidnightAtZero(utc, timeline_.now());
  localAtZero_ = sinceMidnightAtZero(local, timeline_.now());
}

TimelineTimeOfDay TimelineTimeOfDay::fromSystemClock(const TimelineScheduler& timeline) {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const std::int64_t epochMs = duration_cast<milliseconds>(now.time_since_epoch()).count();
  const std::time_t seconds = system_clock::to_time_t(now);
  std::tm local{};
  // localtime_r gives the local hour, minute and second.
  localtime_r(&seconds, &local);
  const std::int64_t localMs =
      ((local.tm_hour * 60LL + local.tm_min) * 60 + local.tm_sec) * 1000 + (epochMs % 1000 + 1000) % 1000;
  return TimelineTimeOfDay(timeline, sinceMidnightAtZero(epochMs % kMillisecondsPerDay, timeline.now()),
                           sinceMidnightAtZero(localMs, timeline.now()));
}

}  // namespace wuffel
