// The size and the checking time of recordings: a game played well by the
// tests' bot for 10 and for 60 minutes, its recording's bytes raw, deflated
// and as the URL-safe text of a link, and the time --verify takes to play
// the 60-minute game again and the time a start takes to bring it back when
// it was cut off (medians of 7). `recording_bench DIR` also writes the
// 10-minute game's recording into DIR, to watch it.
#include <QByteArray>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <vector>

#include "sim/resumed_game.h"
#include "sim/verify.h"
#include "tests/core/bot_player.h"

namespace {

wuffel::Recording played(std::int64_t minutes) {
  wuffel::testing::BotGame bot(10 * 3600000 + 14, 9);
  bot.play(minutes * 60000);
  return bot.recordings.at(0);
}

void sizes(const char* what, const wuffel::Recording& r) {
  const QByteArray raw = QByteArray::fromStdString(r.text);
  // qCompress puts a 4-byte length before zlib's stream; a link carries the stream.
  const QByteArray deflated = qCompress(raw, 9).mid(4);
  const QByteArray link = deflated.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
  std::printf("%s: score %d, %lld bytes raw, %lld deflated, %lld in a link\n", what, r.score,
              static_cast<long long>(raw.size()), static_cast<long long>(deflated.size()),
              static_cast<long long>(link.size()));
}

// Runs `task` 7 times and prints the median, fastest and slowest times.
template <class Task>
void timed(const char* what, Task task) {
  std::vector<double> ms;
  for (int run = 0; run < 7; ++run) {
    const auto start = std::chrono::steady_clock::now();
    task(run);
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  std::sort(ms.begin(), ms.end());
  std::printf("%s in %.1f ms (median of 7; fastest %.1f, slowest %.1f)\n", what, ms[3], ms[0], ms[6]);
}

// The game brought back at a start: its recording checked, then its run
// caught up on by the program's handheld.
void bringBack(const std::string& text) {
  auto opened = wuffel::sim::ResumedGame::open(text);
  auto& game = *std::get<std::unique_ptr<wuffel::sim::ResumedGame>>(opened);
  wuffel::MemorySettings store;
  wuffel::sim::VirtualHandheld program({}, store, {}, {},
                                       [&game](const wuffel::HandheldPorts& own) { return game.ports(own); });
  game.catchUp(program.handheld, program.scheduler, program.timeOfDay, program.channels);
  game.handOver(program.handheld);
}

}  // namespace

int main(int argc, char** argv) {
  const wuffel::Recording tenMinutes = played(10);
  sizes("10-minute game", tenMinutes);
  if (argc > 1) {
    const std::string path = std::string(argv[1]) + "/ten-minutes.wuffel";
    std::ofstream(path, std::ios::binary) << tenMinutes.text;
    std::printf("written to %s\n", path.c_str());
  }
  const wuffel::Recording hour = played(60);
  sizes("60-minute game", hour);
  timed("60-minute game: verified", [&hour](int run) {
    std::ostringstream out, errors;
    wuffel::sim::verifyRecording(hour.text, out, errors, "the game");
    if (run == 0) std::printf("60-minute game: %s", out.str().c_str());
  });
  std::printf("60-minute game: %s at its end\n", hour.cutOff ? "cut off" : "over");
  timed("60-minute game: brought back at a start", [&hour](int) { bringBack(hour.text); });
}
