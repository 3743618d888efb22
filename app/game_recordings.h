// Where the window program keeps the recordings of its games: one file a
// game in the games folder, the last 50 of them, and the recordings of the
// games that set the best scores. Each is written when its game ends, whole
// or not at all; a folder that cannot be written is said once, on standard
// error, and the files there stay as they were.
#pragma once

#include <QString>

#include <optional>
#include <string>

#include "frontend/game_recorder.h"

namespace wuffel {

class WindowSystem;

class GameRecordings {
 public:
  static constexpr int kKeptGames = 50;

  // A run that brings back a game cut off goes on with that run's recording.
  struct ResumedRun {
    std::string played;       // when that run started, in UTC
    std::string environment;  // its platform's setup lines
    std::string cutOffText;   // the recording of the game cut off
  };
  GameRecordings(Handheld& handheld, TimelineScheduler& timeline, const TimelineTimeOfDay& clocks,
                 const WindowSystem& windows, const std::optional<ResumedRun>& resumed = std::nullopt);
  ~GameRecordings();
  GameRecordings(const GameRecordings&) = delete;
  GameRecordings& operator=(const GameRecordings&) = delete;

  // $XDG_DATA_HOME/wuffel-tennis/games, or ~/.local/share/wuffel-tennis/games.
  static QString folder();
  // Writes a finished game's recording into `dir`; false when it could not.
  static bool keep(const QString& dir, const Recording& recording, const QString& fileName, bool replace = false);
  // The file of the game that set the best score of Game `letter`.
  static QString bestGamePath(char letter);
  // The file of the game last cut off by the program's end.
  static QString cutOffGamePath();

  // The last game played: this run's, else the newest one kept; and the
  // name its file was given. None when no game was ever kept.
  struct Kept {
    std::string text;
    QString name;
  };
  std::optional<Kept> lastGame() const;

  // The recording of the game last cut off by the program's end, taken out
  // of the folder so that it comes back once; none when there is none.
  static std::optional<std::string> takeCutOffGame();
  // While the run before a game brought back is played again, the games it
  // ends were kept when first played, and are not kept again.
  void setCatchingUp(bool catchingUp) { catchingUp_ = catchingUp; }
  // The clocks were set to read these times of day now.
  void clocksSet(std::int64_t utc, std::int64_t local) { recorder_->clocksSet(utc, local); }

 private:
  void finished(const Recording& recording);

  const Handheld& handheld_;
  const TimelineScheduler& timeline_;
  std::optional<Kept> last_;
  // The file of the game cut off that this run brought back: its whole
  // recording takes that file's place.
  std::optional<QString> resumedFile_;
  bool catchingUp_ = false;
  std::optional<GameRecorder> recorder_;
  bool refusalSaid_ = false;
};

}  // namespace wuffel
