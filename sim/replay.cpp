/*
 * Reads a recording's text into a script, refusing it in words for the player when the header
 * cannot be read, its rules digest differs from this build's, or a line of the script is
 * malformed. Replay::open then builds an untraced ScriptPlayer on that script and plays it
 * straight up to the header's `from` time. It hands the Replay out only if a handheld was made on
 * the way. After that, play moves the handheld's virtual clock on by the front end's steps, and
 * pause, resume and the destructor act on the handheld's sound channels.
 */
#include "sim/replay.h"

#include "game/rules_digest.h"

namespace wuffel::sim {

std::variant<Script, std::string> readRecording(std::string_view text, const std::string& use,
                                                RecordingHeader& header) {
  const auto read = readRecordingHeader(text);
  if (!read) return std::string("This file is not a recording of a game.");
  header = *read;
  // The header's digest must equal this build's exactly; the message names both so the player can
  // tell them apart.
  if (header.rules != rulesDigest())
    return "This game was recorded by another version of the game, with other rules (" + header.rules +
           "), and cannot be " + use + " in this one (" + rulesDigest() + ").";
  auto script = readScript(text);
  if (const auto* error = std::get_if<ScriptError>(&script))
    return "This recording cannot be read: line " + std::to_string(error->line) + ": " + error->message + ".";
  return std::move(std::get<Script>(script));
}

std::variant<std::unique_ptr<Replay>, std::string> Replay::open(std::string_view text, FaceObserver* face,
                                                                SoundPorts sound) {
  RecordingHeader header;
  auto read = readRecording(text, "watched", header);
  if (auto* refusal = std::get_if<std::string>(&read)) return std::move(*refusal);
  auto replay = std::make_unique<Replay>(std::move(std::get<Script>(read)), header.game, header.from, face, sound);
  // Up to the game's start at once: the splash window, the windows, the
  // clock before it.
  replay->ended_ = !replay->player_.playTo(header.from);
  // A null handheld here means no handheld was made while playing to `from`; such a Replay is
  // dropped.
  if (!replay->player_.handheld()) return std::string("This recording has no game in it.");
  return replay;
}

Replay::Replay(Script script, char game, std::int64_t from, FaceObserver* face, SoundPorts sound)
    : script_(std::move(script)), player_(script_, nullptr, {}, face, sound), game_(game), from_(from) {}

Replay::~Replay() {
  // Closing the channels in the body stops the sounds before the player member is destroyed.
  if (player_.handheld()) player_.handheld()->channels.closeAll();
}

bool Replay::play(std::int64_t ms) {
  // A non-positive step plays nothing and only reports the state; an ended replay is never played
  // further.
  if (ended_ || ms <= 0) return !ended_;
  // The target is the handheld's virtual now plus `ms`, so steps add up: three calls of 16 move it
  // 48 ms on.
  ended_ = !player_.playTo(player_.handheld()->now() + ms);
  return !ended_;
}

void Replay::pause() { player_.handheld()->channels.suspendAll(); }
void Replay::resume() { player_.handheld()->channels.resumeAll(); }

}  // namespace wuffel::sim
