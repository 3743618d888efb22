// An output that can be hushed: while hushed, no voice starts, as when a run
// is played again unheard; everything else passes on.
#pragma once

#include "sound/audio_output.h"

namespace wuffel {

class HushedOutput : public AudioOutput {
 public:
  explicit HushedOutput(AudioOutput& output) : output_(output) {}
  void hush(bool hushed) { hushed_ = hushed; }

  int sampleRate() const override { return output_.sampleRate(); }
  int channelCount() const override { return output_.channelCount(); }
  void start(int voice, SoundPtr sound, std::int64_t fromFrame) override {
    if (!hushed_) output_.start(voice, std::move(sound), fromFrame);
  }
  void stop(int voice) override { output_.stop(voice); }
  void prepare(SoundPtr sound) override { output_.prepare(std::move(sound)); }
  void setGain(double gain) override { output_.setGain(gain); }
  void setSpeed(int percent) override { output_.setSpeed(percent); }
  bool shutDown(Deadline deadline) override { return output_.shutDown(deadline); }

 private:
  AudioOutput& output_;
  bool hushed_ = false;
};

}  // namespace wuffel
