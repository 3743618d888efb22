/*
 * Drives the scheduler from Qt with one precise single-shot timer, armed for the earliest due
 * tick. On waking it fires every tick due by the elapsed time, then rearms.
 */
#include "app/qt_timeline.h"

#include <algorithm>

namespace wuffel {

QtTimeline::QtTimeline(int timerCount, std::function<void(int)> fire)
    : scheduler_(timeline_, timerCount, kMostCatchUpMs, [this](std::optional<std::int64_t> due) { arm(due); }),
      fire_(std::move(fire)) {
  clock_.start();
  wake_.setSingleShot(true);
  wake_.setTimerType(Qt::PreciseTimer);
  QObject::connect(&wake_, &QTimer::timeout, [this] {
    scheduler_.woke();
    runUntil(elapsed());
    scheduler_.rearm();
  });
}

void QtTimeline::beginCatchUp() {
  catchingUp_ = true;
  scheduler_.setMostCatchUp(std::nullopt);
}

void QtTimeline::endCatchUp() {
  // Read while the scheduler still holds the catch-up's time: with the scheduler at 90 000 ms and
  // the clock at 200 ms, ahead_ is 89 800.
  ahead_ = scheduler_.now() - clock_.elapsed();
  catchingUp_ = false;
  scheduler_.setMostCatchUp(kMostCatchUpMs);
  scheduler_.woke();
  scheduler_.rearm();
}

void QtTimeline::runUntil(std::int64_t time) { scheduler_.runUntil(time, fire_); }

void QtTimeline::arm(std::optional<std::int64_t> due) {
  if (!due) return wake_.stop();
  // A past-due tick fires at once, and the one-day cap keeps the int in range: due 5000 at 4990
  // waits 10 ms.
  wake_.start(static_cast<int>(std::clamp<std::int64_t>(*due - elapsed(), 0, 24LL * 60 * 60 * 1000)));
}

}  // namespace wuffel
