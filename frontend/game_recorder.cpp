/*
 * Turns one run's observer callbacks into a replayable script per game, through the flags
 * started_, running_, endedAt_ and ended_. Two buffers hold the text: startLines_ gets the
 * non-default settings and the best scores read at the start, and events_ gets "at" markers,
 * inputs, clock sets and skipped ticks. eventHandled only notes when a game ends. finish writes
 * the recording later, called from eventArriving once the timeline has moved past that
 * millisecond, or from programEnded. finish joins a header, the setup lines, the events and the
 * expected results into a Recording and passes it to the callback.
 */
#include "frontend/game_recorder.h"

#include <utility>

#include "frontend/game_state.h"
#include "frontend/input_words.h"
#include "frontend/recording_file.h"
#include "game/rules_digest.h"
#include "store/hiscore_store.h"

namespace wuffel {

namespace {

// "HH:MM:SS.mmm"
std::string timeOfDayText(std::int64_t ms) {
  char text[16];
  // Works for times of day below 24 hours, which fill the buffer with 12 characters and a
  // terminator; 3723004 gives "01:02:03.004".
  std::snprintf(text, sizeof text, "%02d:%02d:%02d.%03d", static_cast<int>(ms / 3600000),
                static_cast<int>(ms / 60000 % 60), static_cast<int>(ms / 1000 % 60), static_cast<int>(ms % 1000));
  return text;
}

std::int32_t bestOf(const GameVariables& vars) {
  // The game mode picks which stored best score this game competes against.
  return vars.GameMode == GameModeValue::GameB ? vars.HiScoreB : vars.HiScoreA;
}

}  // namespace

GameRecorder::GameRecorder(const Handheld& handheld, TimelineScheduler& timeline, Origin origin, Finished finished)
    : handheld_(handheld), timeline_(timeline), origin_(std::move(origin)), finished_(std::move(finished)) {
  timeline.setSkipListener([this](int timerIndex, std::int64_t nextDue) { ticksSkipped(timerIndex, nextDue); });
}

// The moment of what comes next, when it is a new one.
void GameRecorder::timeLine() {
  // Several events in one millisecond share a single "at" line.
  if (timeline_.now() == lastAt_) return;
  lastAt_ = timeline_.now();
  events_ += "at " + std::to_string(lastAt_) + "\n";
}

// A stall made a timer skip the ticks it missed; a replay skips them too.
void GameRecorder::ticksSkipped(int timerIndex, std::int64_t nextDue) {
  if (!started_ || ended_) return;
  timeLine();
  events_ += "skip-ticks " + std::string(kTimers[static_cast<std::size_t>(timerIndex)].name) + " " +
             std::to_string(nextDue) + "\n";
}

void GameRecorder::inputArrived(const Input& input) {
  if (ended_) return;
  // Start opens the recording and sets lastAt_ to now, so "start" and anything else in its
  // millisecond need no "at" line; only settings that differ from their defaults are written.
  if (std::holds_alternative<input::Start>(input)) {
    started_ = true;
    lastAt_ = timeline_.now();
    for (const auto& info : kSettings) {
      const int value = handheld_.settings().value(info.id);
      if (value != info.defaultValue)
        startLines_ += "setting " + std::string(info.name) + " " + settingText(info.id, value) + "\n";
    }
    events_ += "start\n";
    return;
  }
  // Inputs before Start are not recorded.
  if (!started_) return;
  timeLine();
  events_ += scriptLineOf(input) + "\n";
}

void GameRecorder::eventHandled() {
  if (!started_ || ended_) return;
  const auto& vars = handheld_.variables();
  // The best scores are written once, at the first handled event after Start.
  if (!bestScoresRead_) {
    bestScoresRead_ = true;
    // The best scores as the start read them.
    startLines_ += "store " + std::string(kHiScoreAReadName) + " text " + std::to_string(vars.HiScoreA) + "\n";
    startLines_ += "store " + std::string(kHiScoreBReadName) + " text " + std::to_string(vars.HiScoreB) + "\n";
  }
  // A false-to-true change of GameRunning marks the game's start and the best score it must beat.
  if (vars.GameRunning && !running_) {
    gameStartedAt_ = timeline_.now();
    bestAtStart_ = bestOf(vars);
  }
  // The end is only noted here; finish waits until every event of this millisecond has been
  // recorded.
  if (running_ && !vars.GameRunning) endedAt_ = timeline_.now();
  running_ = vars.GameRunning;
}

void GameRecorder::eventArriving() {
  // Strictly later, so the end's own millisecond is complete before the recording is written.
  if (endedAt_ && timeline_.now() > *endedAt_) finish();
}

void GameRecorder::programEnded() {
  // Finishes only a game that has ended unwritten or is still running; cutOff_ is set only in the
  // second case, with the end placed at now.
  if (started_ && !ended_ && (endedAt_ || running_)) {
    cutOff_ = !endedAt_;
    if (!endedAt_) endedAt_ = timeline_.now();
    finish();
  }
  ended_ = true;
}

void GameRecorder::clocksSet(std::int64_t utc, std::int64_t local) {
  if (!started_ || ended_) return;
  timeLine();
  events_ += "clocks " + timeOfDayText(utc) + " " + timeOfDayText(local) + "\n";
}

std::string GameRecorder::setupLines() const {
  std::string s = "utc " + timeOfDayText(origin_.clocks.utcAtZero()) + "\n";
  s += "local " + timeOfDayText(origin_.clocks.localAtZero()) + "\n";
  s += "questions wait\n";
  // The best scores of slower or assisted play, as the store held them.
  std::string aidedBests;
  for (const auto& [name, value] : handheld_.aidedBestsRead())
    aidedBests += "store " + name + " text " + std::to_string(value) + "\n";
  // Order: clocks, question mode, environment, settings and best scores, then the aided bests.
  return s + origin_.environment + startLines_ + aidedBests;
}

void GameRecorder::finish() {
  // Clearing endedAt_ keeps eventArriving from finishing the same game twice.
  const std::int64_t end = *std::exchange(endedAt_, std::nullopt);
  if (end != lastAt_) {
    lastAt_ = end;
    events_ += "at " + std::to_string(end) + "\n";
  }
  const auto& vars = handheld_.variables();
  // A new best means the best rose since the start and equals this game's score: best 500 at
  // start, score 620 and best 620 gives true.
  const bool newBest = bestOf(vars) > bestAtStart_ && bestOf(vars) == vars.Score;
  Recording r{vars.GameMode, vars.Score, gameStartedAt_,
              (origin_.clocks.localAtZero() + gameStartedAt_) % kMillisecondsPerDay, newBest, {}, cutOff_};
  r.text = std::string(kRecordingFirstLine) + "\n";
  r.text += "# release " + origin_.release + "\n";
  r.text += "# rules " + rulesDigest() + "\n";
  r.text += std::string("# game ") + r.letter() + "\n";
  r.text += "# played " + origin_.playedAtUtc + "\n";
  r.text += "# from " + std::to_string(gameStartedAt_) + "\n";
  r.text += setupLines() + events_;
  r.text += "expect score " + std::to_string(vars.Score) + "\n";
  // The expect lines give a replay its final score and state digest to check against.
  r.text += "expect digest " + gameStateDigest(handheld_) + "\n";
  finished_(r);
}

}  // namespace wuffel
