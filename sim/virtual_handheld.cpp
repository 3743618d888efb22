#include "sim/virtual_handheld.h"

namespace wuffel::sim {

namespace {
HandheldPorts inFrontOf(const HandheldPorts& ports, const VirtualHandheld::PortsInFront& inFront) {
  return inFront ? inFront(ports) : ports;
}
}  // namespace

VirtualHandheld::VirtualHandheld(const PlatformSetup& setup, SettingsBackend& store, Listeners listeners,
                                 SoundPorts sound, const PortsInFront& inFront)
    : scheduler(static_cast<int>(kTimers.size()), setup.mostCatchUpMs),
      timeOfDay(scheduler, setup.utcAtZero, setup.localAtZero),
      mediaClock(scheduler),
      windows(setup.screenWidth, setup.screenHeight, listeners.log),
      errorBox(listeners.log),
      shell(listeners.log),
      beep(listeners.log),
      questions(listeners.log),
      soundFiles(setup, output),
      channels(mediaClock, sound.files ? *sound.files : soundFiles, sound.output ? *sound.output : output, listeners.sound),
      handheld(inFrontOf(HandheldPorts{scheduler, timeOfDay, windows, errorBox, shell, channels, store, beep,
                                       messageLoop, questions, listeners.timers, listeners.store, listeners.player},
                         inFront)) {
  // A face observer is attached only when the listeners name one.
  if (listeners.face) handheld.observeFace(listeners.face);
}

void VirtualHandheld::advanceTo(std::int64_t time, const std::function<void(int)>& tick) {
  scheduler.advanceTo(time, tick ? tick : [this](int index) { handheld.timerFired(index); });
}

}  // namespace wuffel::sim
