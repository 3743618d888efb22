#pragma once

#include "frontend/timeline_clocks.h"
#include "game/handheld.h"
#include "sim/stand_ins.h"

namespace wuffel::sim {

// What a script plays on: a handheld and the parts of its platform that a
// script moves or asks. The runner's is a handheld of its own on virtual
// time; a program bringing back a game cut off plays the game's run on its
// own handheld, with stand-ins for what the player must not see again.
struct Stage {
  Handheld& handheld;
  TimelineScheduler& scheduler;
  TimelineTimeOfDay& timeOfDay;
  StandInWindows& windows;  // which window has the keyboard
  StandInQuestionBox& questions;
  StandInMessageLoop& messageLoop;
  SoundChannels& channels;
};

}  // namespace wuffel::sim
