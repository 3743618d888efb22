/*
 * Plays a Script's events on a handheld in virtual time. A player given an output or none builds
 * its own VirtualHandheld when it meets `start`, with its own store, optional trace, face and
 * sound, and a recorder when a finished callback is given. A player given a Stage drives that
 * stage's handheld instead. playTo walks the events in order, turning `at` and `wait` into
 * scheduler runs that fire the handheld's timers and handing every other command to its execute
 * overload; it stops at a time limit, at the events' end or when the program ends. finish then
 * reports the expectations read and, with a stage, the final score and state digest.
 */
#include "sim/script_player.h"

#include <algorithm>
#include <ostream>
#include <string>
#include <type_traits>

#include "frontend/game_state.h"
#include "sim/dump.h"

namespace wuffel::sim {

namespace {

// Where an untraced run's trace goes.
std::ostream& nowhere() {
  // A stream with no buffer fails every write, so anything traced here is dropped.
  static std::ostream stream(nullptr);
  return stream;
}

}  // namespace

std::string environmentLines(const Setup& setup) {
  const PlatformSetup& p = setup.platform;
  // The screen line is always written; the others only for what the setup sets, sound lengths in
  // channel order.
  std::string lines = "screen " + std::to_string(p.screenWidth) + " " + std::to_string(p.screenHeight) + "\n";
  if (!p.soundDir.empty()) lines += "sound-dir " + p.soundDir + "\n";
  for (const auto& file : p.soundMissing) lines += "sound-missing " + file + "\n";
  for (int c = 0; c < kChannelCount; ++c) {
    const auto id = static_cast<ChannelId>(c);
    const auto length = p.soundLengths.find(inCapitals(fileNameOf(channelFileName(id))));
    if (length != p.soundLengths.end())
      lines += "sound-length " + std::string(channelName(id)) + " " + std::to_string(length->second) + "\n";
  }
  if (setup.storeRefusesWrites) lines += "store-refuses-writes\n";
  return lines;
}

ScriptPlayer::ScriptPlayer(const Script& script, std::ostream* out, GameRecorder::Finished recorded,
                           FaceObserver* face, SoundPorts sound)
    : script_(script),
      tracing_(out != nullptr),
      trace_(out ? *out : nowhere(), [this] { return handheld_ ? handheld_->now() : 0; }),
      face_(face),
      sound_(sound),
      recorded_(std::move(recorded)) {}

ScriptPlayer::ScriptPlayer(const Script& script, Stage stage)
    : script_(script),
      tracing_(false),
      trace_(nowhere(), [this] { return now(); }),
      face_(nullptr),
      stage_(stage) {}

std::optional<std::int64_t> ScriptPlayer::timeAskedBy(const Command& c) const {
  // An `at` already past asks for now, never earlier: at 300 when now is 500 asks 500.
  if (const auto* at = std::get_if<command::At>(&c)) return std::max(now(), at->time);
  if (const auto* wait = std::get_if<command::Wait>(&c)) return now() + wait->ms;
  return std::nullopt;
}

bool ScriptPlayer::playTo(std::optional<std::int64_t> until) {
  while (next_ < script_.events.size() && !exited_) {
    const Command& c = script_.events[next_];
    // Before `start` there is no stage, but the parser puts `start` first. movingTo_ is kept
    // across calls, so a step cut short by `until` goes on to the same target next time.
    if (stage_ && !movingTo_) movingTo_ = timeAskedBy(c);
    if (movingTo_) {
      // When the limit comes first, time runs to the limit and the event stays next: with at 1000
      // pending, until 600 and now 400, time runs to 600 and true comes back.
      if (until && *until < *movingTo_) {
        if (*until > now()) advanceTo(*until);
        return true;
      }
      advanceTo(*movingTo_);
      movingTo_.reset();
    } else {
      std::visit([&](const auto& command) { execute(command); }, c);
    }
    ++next_;
    // A quit asked of the stage's message loop ends the program after the event that asked for it.
    if (stage_ && stage_->messageLoop.quits > 0) endProgram();
  }
  // A run that ended its program (Exit from the menu) still says how its
  // recording must end.
  for (std::size_t i = next_; exited_ && i < script_.events.size(); ++i) {
    if (const auto* score = std::get_if<command::ExpectScore>(&script_.events[i])) execute(*score);
    if (const auto* digest = std::get_if<command::ExpectDigest>(&script_.events[i])) execute(*digest);
  }
  // False means the events ran out or the program ended; only a stop at `until` returns true.
  return false;
}

RunEnd ScriptPlayer::finish() {
  // A game the script leaves running ends with it.
  if (recorder_ && !finished_) recorder_->programEnded();
  finished_ = true;
  RunEnd end;
  end.expectations = expectations_;
  // Without a stage no handheld was made, and score and digest keep RunEnd's defaults.
  if (stage_) {
    end.score = h().variables().Score;
    end.digest = gameStateDigest(h());
  }
  return end;
}

void ScriptPlayer::execute(const command::Start&) {
  // A stage given is set up already.
  if (stage_) {
    // The given stage's handheld is set up, so only the main window is activated and the handheld
    // started.
    stage_->windows.activate(WindowId::Form1);
    return h().start();
  }
  const Setup& setup = script_.setup;
  for (const auto& value : setup.store) store_.put(value.name, value.isText, value.text);
  store_.refusesWrites = setup.storeRefusesWrites;
  const Listeners listeners =
      tracing_ ? Listeners{&trace_, &writer_, &writer_, &writer_, &writer_, &writer_} : Listeners{};
  handheld_ = std::make_unique<VirtualHandheld>(setup.platform, store_, listeners, sound_);
  stage_.emplace(handheld_->stage());
  if (face_) h().observeFace(face_);
  handheld_->questions.waits = setup.questionsWait;
  // A recorder is made only when a finished callback was given, and it watches the handheld's
  // inputs.
  if (recorded_) {
    recorder_.emplace(h(), handheld_->scheduler,
                      GameRecorder::Origin{std::string(kRunnerRelease), std::string(kRunnerPlayedAt),
                                           handheld_->timeOfDay, environmentLines(setup)},
                      recorded_);
    h().observeInputs(&*recorder_);
  }
  // Start-up activates the main window before its activation handler
  // brings the splash window to the front.
  stage_->windows.activate(WindowId::Form1);
  h().start();
}

void ScriptPlayer::execute(const command::Press& press) {
  // A click on an inactive window activates it.
  if (!stage_->windows.isActive(WindowId::Form1)) activateMainWindow();
  h().mousePress(press.x, press.y, press.button);
}
void ScriptPlayer::execute(const command::Move& move) { h().mouseMove(move.x, move.y, move.held); }
void ScriptPlayer::execute(const command::Release& release) {
  h().mouseRelease(release.x, release.y, release.button);
}
// Keys go to the window that has the keyboard; the splash window and the
// about dialog do nothing with them.
void ScriptPlayer::execute(const command::KeyDown& key) {
  if (stage_->windows.isActive(WindowId::Form1)) h().keyDown(key.key);
}
void ScriptPlayer::execute(const command::KeyUp& key) {
  if (stage_->windows.isActive(WindowId::Form1)) h().keyUp(key.key);
}
void ScriptPlayer::execute(const command::Menu& menu) { h().chooseMenuItem(menu.item); }
void ScriptPlayer::execute(const command::Splash& splash) {
  switch (splash.item) {
    case command::SplashItem::Puls_Play: return h().splashPlay();
    case command::SplashItem::La_Email: return h().splashEmail();
    case command::SplashItem::La_Http: return h().splashHttp();
  }
}
// Only AboutForm and Form1 reach here from the parser, so any other Close is Form1's, and closing
// it ends the program.
void ScriptPlayer::execute(const command::Close& close) {
  if (close.window == WindowId::AboutForm) return h().closeAboutForm();
  endProgram();
}
void ScriptPlayer::execute(const command::CloseSettingsForm&) { h().closeSettingsForm(); }
void ScriptPlayer::execute(const command::Activate&) { activateMainWindow(); }
void ScriptPlayer::execute(const command::Deactivate&) {
  stage_->windows.deactivate(WindowId::Form1);
  h().deactivateMainWindow();
}
void ScriptPlayer::execute(const command::Dump&) {
  // Only a traced player dumps, and tracing is never on for a given stage, so handheld_ and store_
  // are its own.
  if (tracing_) writeDump(trace_, *handheld_, store_);
}
void ScriptPlayer::execute(const command::Answer& answer) {
  if (!stage_->questions.answerOpen(answer.yes)) stage_->questions.answer = answer.yes;
}
void ScriptPlayer::execute(const command::Control& c) {
  c.down ? h().controlDown(c.control, c.source) : h().controlUp(c.control, c.source);
}
void ScriptPlayer::execute(const command::Setting& setting) { h().changeSetting(setting.setting, setting.value); }
void ScriptPlayer::execute(const command::SkipTicks& skip) { stage_->scheduler.skipTo(skip.timerIndex, skip.next); }
void ScriptPlayer::execute(const command::ExpectScore& expect) { expectations_.score = expect.score; }
void ScriptPlayer::execute(const command::ExpectDigest& expect) { expectations_.digest = expect.digest; }
void ScriptPlayer::execute(const command::Clocks& clocks) {
  stage_->timeOfDay.setNow(clocks.utc, clocks.local);
  // The recorder is told as well, so its recording carries the clocks' new setting.
  if (recorder_) recorder_->clocksSet(clocks.utc, clocks.local);
}

void ScriptPlayer::activateMainWindow() {
  stage_->windows.activate(WindowId::Form1);
  h().activateMainWindow();
}

void ScriptPlayer::advanceTo(std::int64_t time) {
  // Each timer the scheduler fires up to `time` is written to the trace, when tracing, before the
  // handheld handles it.
  stage_->scheduler.runUntil(time, [this](int index) {
    if (tracing_) PlatformWords(&trace_).tick(index);
    h().timerFired(index);
  });
}

// The message loop has ended: the main window is destroyed with its channels.
void ScriptPlayer::endProgram() {
  // The recorder hears of the end first; then the channels close, the exit reaches the trace when
  // tracing, and exited_ stops playTo's loop.
  if (recorder_) recorder_->programEnded();
  stage_->channels.closeAll();
  PlatformWords(tracing_ ? &trace_ : nullptr).exit();
  exited_ = true;
}

}  // namespace wuffel::sim
