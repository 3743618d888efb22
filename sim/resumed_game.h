// A game cut off when its program ended, brought back on the program's own
// handheld at the next start. The program's run that led to it is played
// again from its recording, on virtual time and to the millisecond, with
// stand-ins in front of the windows, boxes, shell, beep and store, so that
// the player sees, hears and loses nothing of it; the program's own ports
// then take over, with the game paused where it was cut off. Its recording
// goes on from there: the same game, proved to its end as any other.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

#include "game/handheld.h"
#include "sim/script.h"
#include "sim/stand_ins.h"
#include "store/memory_settings.h"

namespace wuffel::sim {

class ResumedGame {
 public:
  // The recording's run, checked to play to its recorded end with its game
  // still running there; or why it cannot come back, in words for the player.
  static std::variant<std::unique_ptr<ResumedGame>, std::string> open(std::string_view text);

  ResumedGame(Script script, std::string played);
  ~ResumedGame();
  ResumedGame(const ResumedGame&) = delete;
  ResumedGame& operator=(const ResumedGame&) = delete;

  // The ports to build the program's handheld on: `own`, with the run's
  // stand-ins in front of them until the game is handed over. The store
  // holds what the run began with.
  HandheldPorts ports(const HandheldPorts& own);
  // The clocks as the run had them at its start.
  std::int64_t utcAtZero() const { return script_.setup.platform.utcAtZero; }
  std::int64_t localAtZero() const { return script_.setup.platform.localAtZero; }
  // What the recording says of the platform it was played on: its screen.
  std::string environment() const;
  // When the run started, in UTC, as the recording's header says.
  const std::string& played() const { return played_; }

  // Plays the run, from its start, on `handheld` (built on ports()) and the
  // program's timeline and clocks, up to the moment the game was cut off;
  // the handheld's start comes with it.
  void catchUp(Handheld& handheld, TimelineScheduler& scheduler, TimelineTimeOfDay& clocks, SoundChannels& channels);
  // The program's own ports take over: the windows the run left shown are
  // shown, a question it left open is answered no, the settings it left
  // open are closed (the program shows none of the run's), and the game is
  // paused.
  void handOver(Handheld& handheld);
  bool catchingUp() const { return catchingUp_; }

 private:
  class Ports;
  bool settingsLeftOpen() const;

  Script script_;
  std::string played_;
  MemorySettings store_;
  StandInWindows windows_;
  StandInErrorBox errorBox_{nullptr};
  StandInShell shell_{nullptr};
  StandInBeep beep_{nullptr};
  StandInMessageLoop messageLoop_;
  StandInQuestionBox questions_{nullptr};
  std::unique_ptr<Ports> ports_;
  bool catchingUp_ = true;
};

}  // namespace wuffel::sim
