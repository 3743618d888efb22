// The window program itself, played briefly on an X server of its own: the
// splash window, "- PLAY -", a game of Game A with a few keys, the command
// menu, Esc. It must end by itself with status 0 and, in a sanitized build,
// with no sanitizer report.
#include <gtest/gtest.h>

#include <sstream>

#include "face/elements.h"
#include "frontend/recording_file.h"
#include "sim/runner.h"
#include "sim/verify.h"
#include "platform/windows.h"
#include "program_on_x.h"

namespace wuffel {
namespace {

using namespace testing;

TEST(WindowProgram, PlaysAGameOpensTheMenuAndEndsWithEscCleanly) {
  for (const char* tool : {"Xvfb", "xdotool", "timeout"})
    if (!installed(tool)) GTEST_SKIP() << tool << " is not installed (see tools/debian-packages)";

  XSession session("window-program");
  ASSERT_TRUE(session.started()) << "Xvfb did not start:\n" << session.serverLog();
  const fs::path work = session.work();
  const fs::path log = work / "program.log";
  Child program({WUFFEL_PROGRAM}, WUFFEL_SOURCE_DIR, log);

  const std::string handheld = playFromSplash();
  ASSERT_FALSE(handheld.empty()) << readFile(log);
  const Geometry h = geometryOf(handheld);
  auto centreOf = [&h](ElementId id) {
    const ElementInfo& e = elementInfo(id);
    return std::pair{h.x + e.left + e.width / 2, h.y + e.top + e.height / 2};
  };

  const auto [gameX, gameY] = centreOf(ElementId::Puls_GameA);
  clickAt(gameX, gameY);
  xdotool("key --delay 150 Up Control_L Down Control_L Down Control_L Up Control_L");

  const auto [faceX, faceY] = centreOf(ElementId::Im_BaseTop);
  clickAt(faceX, faceY, 3);
  EXPECT_TRUE(eventually([&] { return countShown(program.pid()) == 2; })) << "no command menu";
  xdotool("key Escape");
  EXPECT_TRUE(eventually([&] { return countShown(program.pid()) == 1; })) << "the menu stayed open";
  xdotool("key Escape");

  ASSERT_TRUE(program.waitForExit()) << "still running after Esc\n" << readFile(log);
  const std::string output = readFile(log);
  bool reported = false;
  for (const char* report : {"AddressSanitizer", "LeakSanitizer", "runtime error:"})
    reported = reported || output.find(report) != std::string::npos;
  const bool exitedWithZero = WIFEXITED(program.status()) && WEXITSTATUS(program.status()) == 0;
  EXPECT_TRUE(exitedWithZero && !reported) << "status " << program.status() << "\n" << output;
}

// A game cut off by the window's close at the last run comes back, paused,
// without the splash window; cut off again, it is kept again, with the
// moment it came back in its recording.
TEST(WindowProgram, AGameCutOffComesBackPausedAtTheNextStart) {
  for (const char* tool : {"Xvfb", "xdotool", "timeout"})
    if (!installed(tool)) GTEST_SKIP() << tool << " is not installed (see tools/debian-packages)";
  XSession session("cut-off-game");
  ASSERT_TRUE(session.started()) << "Xvfb did not start:\n" << session.serverLog();
  const fs::path work = session.work();
  const fs::path games = work / "home/.local/share/wuffel-tennis/games";
  fs::create_directories(games);
  fs::create_directories(work / "home/.config/Quillon");
  std::ofstream(work / "home/.config/Quillon/WuffelTennis.conf") << "[Settings]\nresume-game=1\n";
  std::istringstream run(
      "screen 1024 768\nsetting resume-game 1\nstart\nat 500\nsplash Puls_Play\nat 1000\npress 569 56 left\n"
      "at 1100\nrelease 569 56 left\nat 4000\nkeydown 17\nat 4050\nkeyup 17\nat 6000\n");
  std::ostringstream trace, errors;
  std::string cutOff;
  sim::runScript(run, trace, errors, "the run", [&](const Recording& r) { cutOff = r.text; });
  ASSERT_FALSE(cutOff.empty()) << errors.str();
  std::ofstream(games / kCutOffRecordingFileName) << cutOff;

  const fs::path log = work / "program.log";
  Child program({WUFFEL_PROGRAM}, WUFFEL_SOURCE_DIR, log);
  const std::string handheld = shownWindow(std::string(kApplicationTitle) + " (paused)");
  ASSERT_FALSE(handheld.empty()) << readFile(log);
  EXPECT_EQ(countShown(program.pid()), 1) << "the splash window stays away";
  EXPECT_FALSE(fs::exists(games / kCutOffRecordingFileName)) << "taken, to come back once";
  xdotool("key Escape");
  ASSERT_TRUE(program.waitForExit()) << readFile(log);

  const std::string again = readFile(games / kCutOffRecordingFileName);
  // The program that finishes the game names its own release.
  const auto upToTheCutOff = [](const std::string& text) {
    const auto from = text.find("# rules");
    return text.substr(from, text.find("at 6000\n") - from);
  };
  EXPECT_EQ(upToTheCutOff(again), upToTheCutOff(cutOff)) << "the same run up to the cut-off";
  EXPECT_NE(again.find("at 6000\nmenu PM_Pause\nclocks "), std::string::npos) << again;
  std::ostringstream said, refused;
  EXPECT_EQ(sim::verifyRecording(again, said, refused, "the game"), 0) << said.str() << refused.str();
}

}  // namespace
}  // namespace wuffel
