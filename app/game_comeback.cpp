/*
 * Finds a cut-off game to resume and replays it unseen and unheard. gameToBringBack takes the
 * cut-off recording and opens it only when the player's resume setting is on. bringBack then
 * silences sound, recordings and the announcer, replays the game, hands it over, undoes each
 * silencing, and sets the clocks to the real time.
 */
#include "app/game_comeback.h"

#include <cstdio>
#include <utility>

#include "store/player_settings_store.h"

namespace wuffel {

std::optional<GameComeback> gameToBringBack(SettingsBackend& store) {
  // The recording is taken before the setting is checked, so it is used up even when resuming is
  // off.
  const auto cutOff = GameRecordings::takeCutOffGame();
  if (!cutOff || !PlayerSettingsStore(store).load().resumeGame()) return std::nullopt;
  auto opened = sim::ResumedGame::open(*cutOff);
  // open() gives either a refusal message or the opened game.
  if (auto* refusal = std::get_if<std::string>(&opened)) {
    std::fprintf(stderr, "wuffel-tennis: the game cut off does not come back: %s\n", refusal->c_str());
    return std::nullopt;
  }
  auto& game = std::get<std::unique_ptr<sim::ResumedGame>>(opened);
  GameRecordings::ResumedRun run{game->played(), game->environment(), *cutOff};
  return GameComeback{std::move(game), std::move(run)};
}

void bringBack(sim::ResumedGame& game, Handheld& handheld, QtTimeline& timeline, TimelineTimeOfDay& clocks,
               AppSound& sound, GameRecordings& recordings, Announcer& announcer, PlayerEventsHub& events) {
  TimelineScheduler& scheduler = timeline.scheduler();
  timeline.beginCatchUp();
  sound.hush(true);
  recordings.setCatchingUp(true);
  const bool wasSilent = announcer.silent();
  announcer.setSilent(true);
  // The settings the run opened were closed then, or are closed at the hand-over.
  auto openSettings = std::exchange(events.onSettingsRequested, nullptr);
  game.catchUp(handheld, scheduler, clocks, sound.channels());
  events.onSettingsRequested = std::move(openSettings);
  recordings.setCatchingUp(false);
  game.handOver(handheld);
  timeline.endCatchUp();
  sound.hush(false);
  announcer.setSilent(wasSilent);
  // The clock shows the time of day again; the recording says so.
  const TimelineTimeOfDay real = TimelineTimeOfDay::fromSystemClock(scheduler);
  // Both times wrap at a day: with a day of 86,400,000 ms, a zero point of 86,000,000 plus
  // 1,000,000 elapsed gives 600,000, ten minutes past midnight.
  const std::int64_t utc = (real.utcAtZero() + scheduler.now()) % kMillisecondsPerDay;
  const std::int64_t local = (real.localAtZero() + scheduler.now()) % kMillisecondsPerDay;
  clocks.setNow(utc, local);
  recordings.clocksSet(utc, local);
}

}  // namespace wuffel
