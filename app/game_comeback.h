// A game cut off by the program's last end comes back at its next start,
// for players who have it so: its run is caught up on unseen and unheard,
// and the game waits, paused, where it was cut off.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/app_sound.h"
#include "app/game_recordings.h"
#include "app/player_events_hub.h"
#include "app/qt_timeline.h"
#include "frontend/announcer.h"
#include "sim/resumed_game.h"

namespace wuffel {

struct GameComeback {
  std::unique_ptr<sim::ResumedGame> game;
  GameRecordings::ResumedRun run;
};

// The game to bring back: the one cut off last, when `store`'s player has
// `resume-game` on and its recording still plays to its end. A cut-off game
// is taken once, whether it comes back or not.
std::optional<GameComeback> gameToBringBack(SettingsBackend& store);

// Plays the run of the game up to its cut-off on `handheld`, built on the
// game's ports, and hands it over; the clocks are then set to the real time.
void bringBack(sim::ResumedGame& game, Handheld& handheld, QtTimeline& timeline, TimelineTimeOfDay& clocks,
               AppSound& sound, GameRecordings& recordings, Announcer& announcer, PlayerEventsHub& events);

}  // namespace wuffel
