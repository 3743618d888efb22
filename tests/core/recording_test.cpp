/*
 * Checks the recording format that a game run writes, by playing games through the script runner
 * and the bot, then handing the recorded text to the verifier. Most tests share one half-hour bot
 * game, built once by playedGame, and derive altered copies of its text with replaced and nthLine.
 * The statuses these tests expect from verifyRecording are 0 when a replay reaches the recorded
 * end, 1 when it diverges, and 2 when the text is refused before any replay.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "bot_player.h"
#include "frontend/recording_file.h"
#include "sim/runner.h"
#include "sim/verify.h"

namespace wuffel {
namespace {

// What one verifier run wrote to each of its two streams, with its exit status.
struct Verified {
  int status;
  std::string out;
  std::string errors;
};

Verified verify(const std::string& text) {
  std::ostringstream out, errors;
  // The last argument is the name the verifier uses for the text in its messages.
  const int status = sim::verifyRecording(text, out, errors, "the recording");
  return {status, out.str(), errors.str()};
}

// Runs a script and collects every recording the run produces, in the order the callback sees
// them; the trace and errors are dropped.
std::vector<Recording> recordingsOf(const std::string& script) {
  std::vector<Recording> recorded;
  std::istringstream in(script);
  std::ostringstream trace, errors;
  sim::runScript(in, trace, errors, "the script", [&](const Recording& r) { recorded.push_back(r); });
  return recorded;
}

std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// A real game, played well to its game over.
const Recording& playedGame() {
  // Built once, on first use, and shared by every test that reads it. The first argument is 10
  // hours and 14 milliseconds, which is why the recording holds "utc 10:00:00.014". at(0) throws
  // if the bot finished no game.
  static const Recording game = [] {
    testing::BotGame bot(10 * 3600000 + 14, 9);
    // 30 * 60000 is 1,800,000 milliseconds of play.
    bot.play(30 * 60000);
    return bot.recordings.at(0);
  }();
  return game;
}

TEST(Recording, EveryGameOfTheGoldenScenariosPlaysAgainToItsEnd) {
  int games = 0;
  // The path is relative, so the tests must run from the directory that holds web/tests. Each
  // scenario file is run as a script, and every game it records must verify.
  for (const auto& entry : std::filesystem::directory_iterator("web/tests/scenarios")) {
    for (const Recording& r : recordingsOf(readFile(entry.path()))) {
      ++games;
      const auto v = verify(r.text);
      EXPECT_EQ(v.status, 0) << entry.path() << "\n" << v.out << v.errors << r.text;
      // The verifier's whole output is one line: the game letter and the score the recording ends
      // with.
      EXPECT_EQ(v.out, "verified A " + std::to_string(r.score) + "\n");
    }
  }
  // Guards against an empty or missing scenario folder passing with no games checked.
  EXPECT_GE(games, 3);
}

TEST(Recording, AGamePlayedWellVerifiesWithItsScoreAndARecordingOfItsRecordingIsTheSame) {
  const Recording& game = playedGame();
  ASSERT_GT(game.score, 20);
  EXPECT_EQ(verify(game.text).out, "verified A " + std::to_string(game.score) + "\n");
  const auto again = recordingsOf(game.text);
  ASSERT_EQ(again.size(), 1u);
  // The runner names itself where the game's program was named, and its own day.
  const auto played = [](const std::string& text) {
    // The runner writes its own "# release" and "# played" header lines, so both are removed
    // before comparing.
    return std::regex_replace(text, std::regex("# (release|played) .*\n"), "");
  };
  EXPECT_EQ(played(again[0].text), played(game.text));
}

// A machine that stalls now and then skips the ticks it missed; the
// recording says where, and plays again exactly.
TEST(Recording, AGameOnAClockThatStallsVerifiesWithTheTicksItSkipped) {
  // The same start as playedGame, with a third argument added.
  testing::BotGame bot(10 * 3600000 + 14, 9, 20000);
  bot.play(5 * 60000);
  ASSERT_EQ(bot.recordings.size(), 1u);
  const std::string& text = bot.recordings[0].text;
  // At least one skip line must name the TimerGioco timer.
  EXPECT_NE(text.find("\nskip-ticks TimerGioco "), std::string::npos);
  EXPECT_EQ(verify(text).out, "verified A " + std::to_string(bot.recordings[0].score) + "\n");
  std::string without;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    if (line.rfind("skip-ticks", 0) != 0) without += line + "\n";
  EXPECT_EQ(verify(without).status, 1) << "without the skips, the replay plays the ticks the stalls missed";
}

std::string replaced(std::string text, const std::string& from, const std::string& to) {
  const auto at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  // When from is missing, the test fails here and the text comes back unchanged. A tampered case
  // built this way then replays as the original.
  return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// The n-th line starting with `prefix`, with its line end.
std::string nthLine(const std::string& text, const std::string& prefix, int n) {
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    if (line.rfind(prefix, 0) == 0 && n-- == 0) return line + "\n";
  return {};
}

// A game cut off by Exit from the menu ends with that choice; its recording
// still says, and proves, where the game stood.
TEST(Recording, AGameEndedByExitFromTheMenuVerifies) {
  const auto games = recordingsOf(
      "start\nat 500\nsplash Puls_Play\nat 1000\npress 569 56 left\nat 1100\nrelease 569 56 left\n"
      "at 4000\nmenu PM_10Exit\n");
  ASSERT_EQ(games.size(), 1u);
  EXPECT_TRUE(games[0].cutOff);
  // A game cut off this way still ends with its expected score, 0 here.
  EXPECT_NE(games[0].text.find("menu PM_10Exit\nexpect score 0\n"), std::string::npos) << games[0].text;
  const auto v = verify(games[0].text);
  EXPECT_EQ(v.out, "verified A 0\n") << v.errors;
}

// Clocks set during a game change the draws that follow, so a recording
// keeps where they were set; without it, the game plays otherwise.
TEST(Recording, ClocksSetDuringAGameArePartOfItsRecording) {
  const std::string& text = playedGame().text;
  // The 31st "at " line, so the clocks line goes in after it.
  const std::string time = nthLine(text, "at ", 30);
  const std::string set = replaced(text, time, time + "clocks 17:45:12.345 18:45:12.345\n");
  const auto recorded = recordingsOf(set);
  ASSERT_EQ(recorded.size(), 1u);
  EXPECT_NE(recorded[0].text.find(time + "clocks 17:45:12.345 18:45:12.345\n"), std::string::npos)
      << "the runner keeps the line as the program wrote it";
  EXPECT_EQ(verify(recorded[0].text).status, 0);
  // The unreplayed script carries the clocks line where the original recording has none, so the
  // replay draws different balls.
  EXPECT_EQ(verify(set).status, 1) << "the balls drawn after the clocks were set are others";
}

TEST(Recording, ATamperedRecordingNeverVerifies) {
  const std::string& text = playedGame().text;
  // The sixth line starting "keydown 17"; the assertion makes sure the game had that many.
  const std::string swing = nthLine(text, "keydown 17", 5);
  ASSERT_FALSE(swing.empty());
  const std::string time = nthLine(text, "at ", 40);
  const std::vector<std::pair<std::string, std::string>> tampered{
      {"a swing removed", replaced(text, swing, "")},
      {"a swing added", replaced(text, time, time + "keydown 17\nkeyup 17\n")},
      {"the start moved", replaced(text, "at 600\nrelease", "at 700\nrelease")},
      {"another UTC time", replaced(text, "utc 10:00:00.014", "utc 10:00:00.015")},
      {"another score expected", replaced(text, "expect score ", "expect score 1")},
  };
  for (const auto& [what, changed] : tampered) {
    const auto v = verify(changed);
    EXPECT_EQ(v.status, 1) << what << ": " << v.out << v.errors;
    // Every divergence is reported on the output, beginning with "diverged: ".
    EXPECT_EQ(v.out.rfind("diverged: ", 0), 0u) << what << ": " << v.out;
  }
  // A different rules hash is refused outright with status 2, not replayed, and the error names
  // the hash it found.
  const auto otherRules = verify(std::regex_replace(text, std::regex("# rules [0-9a-f]+"), "# rules 0123456789abcdef"));
  EXPECT_EQ(otherRules.status, 2);
  EXPECT_NE(otherRules.errors.find("0123456789abcdef"), std::string::npos) << otherRules.errors;
}

TEST(Recording, WhatIsNotARecordingIsRefusedAsSuch) {
  EXPECT_EQ(verify("start\nat 1000\n").status, 2);
  EXPECT_EQ(verify("").status, 2);
  // The "# rules" line of a real recording, with its line end, so these texts pass the header
  // check.
  const std::string header = nthLine(playedGame().text, "# rules", 0);
  const auto noEnd = verify("# wuffel-recording 1\n" + header + "start\n");
  EXPECT_EQ(noEnd.status, 2);
  EXPECT_NE(noEnd.errors.find("expect"), std::string::npos);
  const auto malformed = verify("# wuffel-recording 1\n" + header + "start\nexpect score many\n");
  EXPECT_EQ(malformed.status, 2);
  EXPECT_NE(malformed.errors.find("line 4: expected: expect score N"), std::string::npos) << malformed.errors;
}

TEST(RecordingFile, TheHeaderNamesTheGameAndTheFileItsStart) {
  const auto header =
      readRecordingHeader("# wuffel-recording 1\n# release 1.00a\n# rules 00ff\n# game B\n# played X\n# from 1250\nstart\n");
  ASSERT_TRUE(header);
  EXPECT_EQ(header->from, 1250);
  // A "# from" value that is not a number makes the whole header unreadable.
  EXPECT_FALSE(readRecordingHeader("# wuffel-recording 1\n# rules 00ff\n# from soon\n"));
  EXPECT_EQ(header->game, 'B');
  EXPECT_EQ(header->rules, "00ff");
  EXPECT_EQ(header->release, "1.00a");
  EXPECT_FALSE(readRecordingHeader("# wuffel-recording 2\n# rules 00ff\n"));
  // A game letter C is refused.
  EXPECT_FALSE(readRecordingHeader("# wuffel-recording 1\n# game C\n# rules 00ff\n"));
  // The time of day is given in milliseconds since midnight; 9:41:07.999 becomes 094107, dropping
  // the milliseconds.
  EXPECT_EQ(recordingFileName(2026, 12, 10, (9 * 3600 + 41 * 60 + 7) * 1000LL + 999, 'A'), "20261210-094107-A.wuffel");
  EXPECT_EQ(numberedFileName("20261210-094107-A.wuffel", 2), "20261210-094107-A-2.wuffel");
  EXPECT_EQ(bestRecordingFileName('B'), "best-B.wuffel");
}

}  // namespace
}  // namespace wuffel
