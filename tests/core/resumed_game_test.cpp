/*
 * Tests bringing back a game that was cut off. ResumedGame::open checks a recording and returns
 * either the game or a refusal message. NextStart builds a fresh virtual program with its own
 * settings store and recorder, and its comeBack replays the cut-off recording into that program
 * through catchUp, then hands the handheld over to the program's own ports. The tests check where
 * the game comes back, that the run leaves no trace in the new program, and that the game then
 * recorded from its start verifies.
 */
#include "sim/resumed_game.h"

#include <gtest/gtest.h>

#include <sstream>

#include "bot_player.h"
#include "frontend/game_state.h"
#include "sim/runner.h"
#include "sim/verify.h"

namespace wuffel {
namespace {

// Only the status is returned; the verifier's output is written to out when one is given.
int verifyStatus(const std::string& text, std::string* out = nullptr) {
  std::ostringstream said, errors;
  const int status = sim::verifyRecording(text, said, errors, "the recording");
  if (out) *out = said.str();
  return status;
}

// Finds the last line that starts with prefix and returns the rest of it. For "…\nat 500\nat
// 900\n" and "at " it returns "900". A match on the very first line is missed, since a newline
// must precede it. With no final newline, the length wraps to a huge value and substr stops at the
// end.
std::string lineAfter(const std::string& text, const std::string& prefix) {
  const auto at = text.rfind("\n" + prefix);
  if (at == std::string::npos) return {};
  return text.substr(at + 1 + prefix.size(), text.find('\n', at + 1) - at - 1 - prefix.size());
}

// A good game cut off after a minute by the window's close.
const Recording& cutOffGame() {
  // Built once and shared: 60000 milliseconds of play, after which the bot's game is cut off.
  static const Recording game = [] {
    testing::BotGame bot(10 * 3600000 + 14, 9);
    bot.play(60000);
    return bot.recordings.at(0);
  }();
  return game;
}

// The next start of the program, on stand-ins for its ports: a store of
// its own, whose best score is what the cut-off game began with.
struct NextStart {
  explicit NextStart(sim::ResumedGame& game)
      : resumed(game),
        program(setup(), store, {}, {}, [&game](const HandheldPorts& own) { return game.ports(own); }) {
    program.timeOfDay.setUtcAtZero(game.utcAtZero());
    program.timeOfDay.setLocalAtZero(game.localAtZero());
    // Emplaced after the clocks are taken from the resumed game, so the recorder's origin carries
    // them. The callback captures this, so a NextStart must stay where it was built.
    recorder.emplace(program.handheld, program.scheduler,
                     GameRecorder::Origin{"test", game.played(), program.timeOfDay, game.environment()},
                     [this](const Recording& r) { recordings.push_back(r); });
    program.handheld.observeInputs(&*recorder);
  }
  static sim::PlatformSetup setup() {
    sim::PlatformSetup s;
    s.screenWidth = 1280;
    s.screenHeight = 800;
    return s;
  }
  void comeBack() {
    // catchUp replays the recording into the program. The time and digest are taken before
    // handOver, so they show the state at the cut-off.
    resumed.catchUp(program.handheld, program.scheduler, program.timeOfDay, program.channels);
    caughtUpAt = program.now();
    digestAtCutOff = gameStateDigest(program.handheld);
    resumed.handOver(program.handheld);
  }

  sim::ResumedGame& resumed;
  MemorySettings store;
  sim::VirtualHandheld program;
  std::optional<GameRecorder> recorder;
  std::vector<Recording> recordings;
  std::int64_t caughtUpAt = 0;
  std::string digestAtCutOff;
};

TEST(ResumedGame, ComesBackPausedWhereItWasCutOffAndGoesOnToAProvedEnd) {
  const Recording& cut = cutOffGame();
  ASSERT_TRUE(cut.cutOff);
  ASSERT_GT(cut.score, 10);
  auto opened = sim::ResumedGame::open(cut.text);
  ASSERT_TRUE(std::holds_alternative<std::unique_ptr<sim::ResumedGame>>(opened)) << std::get<std::string>(opened);
  auto& game = *std::get<std::unique_ptr<sim::ResumedGame>>(opened);
  NextStart next(game);
  // A stored best of 7 is below the cut-off score, which is over 10, so the finished game must
  // count as a new best.
  next.store.put("HiscoreA", true, "7");
  next.comeBack();

  const Handheld& h = next.program.handheld;
  // Must match the last "expect digest " line of the cut-off recording.
  EXPECT_EQ(next.digestAtCutOff, lineAfter(cut.text, "expect digest ")) << "the same game to the millisecond";
  // Must match the time of the last "at " line.
  EXPECT_EQ(next.caughtUpAt, std::stoll(lineAfter(cut.text, "at ")));
  EXPECT_TRUE(h.paused());
  EXPECT_EQ(h.variables().Score, cut.score);
  // Nothing of the run reached the program's own ports.
  EXPECT_TRUE(next.program.windows.isShown(WindowId::Form1));
  EXPECT_FALSE(next.program.windows.isShown(WindowId::SplashForm));
  ASSERT_EQ(next.program.windows.moves.size(), 1u) << "only the handheld's window comes back";
  EXPECT_EQ(next.program.windows.moves[0].window, WindowId::Form1);
  EXPECT_TRUE(next.program.windows.onScreen(WindowId::Form1)) << "on this screen, smaller than the run's";
  // The store holds only the value put above.
  EXPECT_EQ(next.store.values().size(), 1u) << "the run's writes stay with the run";

  // The clocks are set to the real time, and the player goes on: a click
  // resumes, and every ball then goes by to the game over.
  next.program.timeOfDay.setNow(15 * 3600000, 16 * 3600000);
  // The program's clocks and the recorder are both told, so the recording gets the clocks line
  // checked below: 15 and 16 hours in milliseconds.
  next.recorder->clocksSet(15 * 3600000, 16 * 3600000);
  const auto& face = elementInfo(ElementId::Im_Base);
  // A point five pixels inside the corner of the Im_Base element.
  next.program.handheld.mousePress(face.left + 5, face.top + 5, MouseButton::Left);
  next.program.handheld.mouseRelease(face.left + 5, face.top + 5, MouseButton::Left);
  EXPECT_FALSE(h.paused());
  // Two minutes of play after the catch-up must reach the game over.
  next.program.advanceTo(next.caughtUpAt + 120000);
  ASSERT_FALSE(h.variables().GameRunning);
  // The recording is delivered once the program ends.
  next.recorder->programEnded();

  ASSERT_EQ(next.recordings.size(), 1u) << "the run's game is recorded once, whole";
  const Recording& whole = next.recordings[0];
  EXPECT_FALSE(whole.cutOff);
  EXPECT_TRUE(whole.newBest);
  // The recorded game starts where the cut-off one started, not at the resumption.
  EXPECT_EQ(whole.startedAt, cut.startedAt);
  EXPECT_NE(whole.text.find("clocks 15:00:00.000 16:00:00.000\n"), std::string::npos);
  std::string said;
  EXPECT_EQ(verifyStatus(whole.text, &said), 0) << said;
  EXPECT_EQ(said, "verified A " + std::to_string(cut.score) + "\n");
  // The score is stored as its decimal text.
  EXPECT_EQ(next.store.read("HiscoreA").text, std::to_string(cut.score)) << "the best score reaches the store";
}

// Closed again while it waits, the game comes back again, the moment it came
// back the first time and the clocks set then played again with it.
TEST(ResumedGame, AGameBroughtBackAndCutOffAgainComesBackAgain) {
  auto first = sim::ResumedGame::open(cutOffGame().text);
  NextStart once(*std::get<std::unique_ptr<sim::ResumedGame>>(first));
  once.comeBack();
  once.program.timeOfDay.setNow(15 * 3600000, 16 * 3600000);
  once.recorder->clocksSet(15 * 3600000, 16 * 3600000);
  // Five seconds while the game is still paused, then the program ends, so the game is cut off
  // again.
  once.program.advanceTo(once.caughtUpAt + 5000);
  once.recorder->programEnded();
  ASSERT_EQ(once.recordings.size(), 1u);
  ASSERT_TRUE(once.recordings[0].cutOff);

  auto second = sim::ResumedGame::open(once.recordings[0].text);
  ASSERT_TRUE(std::holds_alternative<std::unique_ptr<sim::ResumedGame>>(second)) << std::get<std::string>(second);
  NextStart twice(*std::get<std::unique_ptr<sim::ResumedGame>>(second));
  twice.comeBack();
  // The paused game does not change during those five seconds.
  EXPECT_EQ(twice.digestAtCutOff, once.digestAtCutOff);
  EXPECT_EQ(twice.caughtUpAt, once.caughtUpAt + 5000);
  EXPECT_TRUE(twice.program.handheld.paused());
  // The clocks set at 15 hours are replayed with the game, and the five seconds are added.
  EXPECT_EQ(twice.program.timeOfDay.utcMillisecondsSinceMidnight(), 15 * 3600000 + 5000);
}

// Cut off while the settings held it, the game comes back held by the
// player alone: settings opened and closed again leave it waiting.
TEST(ResumedGame, SettingsLeftOpenAreClosedAndTheGameWaitsForThePlayer) {
  testing::BotGame bot(10 * 3600000 + 14, 9);
  bot.play(20000);
  std::string text = bot.recordings.at(0).text;
  const std::string cutAt = "at " + lineAfter(text, "at ") + "\n";
  // The recording up to its last "at " line, then the settings menu and a later time. This assumes
  // the bot's last time was before 25000.
  std::istringstream script(text.substr(0, text.rfind(cutAt)) + cutAt + "menu PM_Settings\nat 25000\n");
  std::ostringstream trace, errors;
  std::vector<Recording> held;
  sim::runScript(script, trace, errors, "the run", [&](const Recording& r) { held.push_back(r); });
  ASSERT_EQ(held.size(), 1u);

  auto opened = sim::ResumedGame::open(held[0].text);
  NextStart next(*std::get<std::unique_ptr<sim::ResumedGame>>(opened));
  next.comeBack();
  Handheld& h = next.program.handheld;
  EXPECT_TRUE(h.paused());
  h.chooseMenuItem(MenuCommand::PM_Settings);
  h.closeSettingsForm();
  // Closing settings does not end the pause the game came back with.
  EXPECT_TRUE(h.paused()) << "the player's own pause, which only the player ends";
}

TEST(ResumedGame, AGameCutOffByExitComesBackBeforeTheExit) {
  testing::BotGame bot(10 * 3600000 + 14, 9);
  bot.play(20000);
  std::string text = bot.recordings.at(0).text;
  // The same run ended by Exit from the menu at the moment it was cut off.
  const std::string cutAt = "at " + lineAfter(text, "at ") + "\n";
  const auto end = text.rfind(cutAt);
  ASSERT_NE(end, std::string::npos);
  // The recording up to its last "at " line, ended there by Exit from the menu.
  std::istringstream script(text.substr(0, end) + cutAt + "menu PM_10Exit\n");
  std::ostringstream trace, errors;
  std::vector<Recording> exited;
  sim::runScript(script, trace, errors, "the run", [&](const Recording& r) { exited.push_back(r); });
  ASSERT_EQ(exited.size(), 1u);
  ASSERT_TRUE(exited[0].cutOff);

  auto opened = sim::ResumedGame::open(exited[0].text);
  ASSERT_TRUE(std::holds_alternative<std::unique_ptr<sim::ResumedGame>>(opened));
  NextStart next(*std::get<std::unique_ptr<sim::ResumedGame>>(opened));
  next.comeBack();
  EXPECT_EQ(next.digestAtCutOff, lineAfter(text, "expect digest ")) << "the state before the exit, not after";
  EXPECT_TRUE(next.program.handheld.variables().GameRunning);
  // The replayed Exit must not quit the new program's message loop.
  EXPECT_EQ(next.program.messageLoop.quits, 0);
}

TEST(ResumedGame, ARecordingThatDoesNotPlayToItsEndIsNotBroughtBack) {
  const std::string& text = cutOffGame().text;
  const auto refusal = [](const std::string& changed) {
    auto opened = sim::ResumedGame::open(changed);
    // Empty when the recording was accepted.
    return std::holds_alternative<std::string>(opened) ? std::get<std::string>(opened) : std::string();
  };
  std::string tampered = text;
  // Swaps the first "keydown 17" for another key, 10 characters for 10, so the replay diverges.
  tampered.replace(tampered.find("keydown 17"), 10, "keydown 38");
  EXPECT_EQ(refusal(tampered), "This game cannot be brought back: its recording does not play to the end it says.");
  EXPECT_EQ(refusal("start\n"), "This file is not a recording of a game.");
  // A recording cut before its "expect score" line gets the same refusal as one that diverges.
  EXPECT_EQ(refusal(text.substr(0, text.find("expect score"))),
            "This game cannot be brought back: its recording does not play to the end it says.");
}

}  // namespace
}  // namespace wuffel
