// The program's one timeline on the steady clock, as the runner and the page
// keep theirs: milliseconds from the program's start, every tick at the
// millisecond it was due, and before each input every tick due by its
// moment. One single-shot timer wakes the program when the earliest tick is
// due; nothing wakes it while no timer runs.
#pragma once

#include <QElapsedTimer>
#include <QTimer>

#include <functional>

#include "game/inputs.h"
#include "platform/timeline.h"
#include "sound/channel.h"

namespace wuffel {

class QtTimeline : public InputObserver {
 public:
  // `fire` runs a timer's tick, by the timer's index.
  QtTimeline(int timerCount, std::function<void(int timerIndex)> fire);

  TimelineScheduler& scheduler() { return scheduler_; }
  // Milliseconds since the timeline started: on the clock, or where a
  // catch-up has moved the timeline.
  std::int64_t elapsed() const { return catchingUp_ ? scheduler_.now() : clock_.elapsed() + ahead_; }

  // A recorded run is played again on the timeline: it moves only as the
  // run's script moves it, and every tick due fires, as it did the first
  // time. Then the clock takes it on from where the run left it.
  void beginCatchUp();
  void endCatchUp();

  void beforeInput() override { runUntil(elapsed()); }
  void inputArrived(const Input&) override {}
  void eventHandled() override { scheduler_.rearm(); }

 private:
  void runUntil(std::int64_t time);
  void arm(std::optional<std::int64_t> due);

  QElapsedTimer clock_;
  bool catchingUp_ = false;
  std::int64_t ahead_ = 0;  // how far a catch-up has moved the timeline past the clock
  Timeline timeline_;
  TimelineScheduler scheduler_;
  std::function<void(int)> fire_;
  QTimer wake_;
};

// The sound channels' clock: the timeline's, so that a sound started in a
// run caught up on is where it would have been.
class QtTimelineClock : public MediaClock {
 public:
  explicit QtTimelineClock(const QtTimeline& timeline) : timeline_(timeline) {}
  std::int64_t nowMs() const override { return timeline_.elapsed(); }

 private:
  const QtTimeline& timeline_;
};

}  // namespace wuffel
