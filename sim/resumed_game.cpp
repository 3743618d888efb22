#include "sim/resumed_game.h"

#include <utility>

#include "sim/replay.h"
#include "sim/script_player.h"

namespace wuffel::sim {

// Each of the handheld's ports that the run's stand-in takes while the run
// is caught up on, and the program's own after.
class ResumedGame::Ports {
 public:
  Ports(ResumedGame& game, const HandheldPorts& own)
      : windows(game, own.windows, game.windows_),
        errorBox(game, own.errorBox, game.errorBox_),
        shell(game, own.shell, game.shell_),
        beep(game, own.beep, game.beep_),
        messageLoop(game, own.messageLoop, game.messageLoop_),
        questions(game, own.questions, game.questions_),
        store(game, own.store, game.store_) {}

  template <class Port>
  class Switch : public Port {
   public:
    Switch(const ResumedGame& game, Port& own, Port& standIn) : game_(game), own_(own), standIn_(standIn) {}
    // catchingUp_ is read on every call, so each switch follows handOver the moment it clears the
    // flag; nothing is rebound.
    Port& to() const { return game_.catchingUp_ ? standIn_ : own_; }
    Port& own() const { return own_; }
    Port& standIn() const { return standIn_; }

   private:
    const ResumedGame& game_;
    Port& own_;
    Port& standIn_;
  };

  struct Windows : Switch<WindowSystem> {
    using Switch::Switch;
    void show(WindowId id) override { to().show(id); }
    void hide(WindowId id) override { to().hide(id); }
    void bringToFront(WindowId id) override { to().bringToFront(id); }
    WindowPosition position(WindowId id) const override { return to().position(id); }
    void moveTo(WindowId id, WindowPosition p) override { to().moveTo(id, p); }
    int screenWidth() const override { return to().screenWidth(); }
    int screenHeight() const override { return to().screenHeight(); }
    int windowWidth(WindowId id) const override { return to().windowWidth(id); }
    int windowHeight(WindowId id) const override { return to().windowHeight(id); }
    void popupMenu(int x, int y) override { to().popupMenu(x, y); }
  };
  struct Errors : Switch<ErrorBox> {
    using Switch::Switch;
    void showError(const std::string& message) override { to().showError(message); }
  };
  struct Opener : Switch<Shell> {
    using Switch::Switch;
    void open(const std::string& target) override { to().open(target); }
  };
  struct Beeper : Switch<SystemBeep> {
    using Switch::Switch;
    void beep() override { to().beep(); }
  };
  struct Loop : Switch<MessageLoop> {
    using Switch::Switch;
    void quit() override { to().quit(); }
  };
  struct Questions : Switch<QuestionBox> {
    using Switch::Switch;
    void ask(const std::string& question, std::function<void(bool)> answered) override {
      to().ask(question, std::move(answered));
    }
  };
  // What the run read and wrote stays with the run: it reached the store
  // when the run was first played.
  struct Store : Switch<SettingsBackend> {
    using Switch::Switch;
    // Both stores are asked on every call, even when the own store refuses, so each opens the key;
    // the result is true only when both accept it.
    bool useKey(std::string_view path) override {
      const bool ownKey = own().useKey(path);
      return standIn().useKey(path) && ownKey;
    }
    bool ensureKey() override { return to().ensureKey(); }
    StoredValue read(std::string_view name) override { return to().read(name); }
    WriteOutcome updateText(std::string_view name, const WriteDecision& decide) override {
      return to().updateText(name, decide);
    }
  };

  Windows windows;
  Errors errorBox;
  Opener shell;
  Beeper beep;
  Loop messageLoop;
  Questions questions;
  Store store;
};

std::variant<std::unique_ptr<ResumedGame>, std::string> ResumedGame::open(std::string_view text) {
  RecordingHeader header;
  auto read = readRecording(text, "brought back", header);
  if (auto* refusal = std::get_if<std::string>(&read)) return std::move(*refusal);
  Script& script = std::get<Script>(read);
  // The run must play to the end its recording says, as it did when played.
  ScriptPlayer check(script, nullptr);
  // With no limit the check plays every event, or stops where the program exits; expectations
  // after an exit are still read.
  check.playTo();
  const bool exited = check.exited();
  const std::size_t played = check.nextEvent();
  const RunEnd end = check.finish();
  // An expected score and an expected digest must both be present and equal to what the check
  // reached; a recording lacking either is refused.
  if (!check.handheld() || !end.expectations.score || !end.expectations.digest ||
      end.expectations.score != end.score || end.expectations.digest != end.digest)
    return std::string("This game cannot be brought back: its recording does not play to the end it says.");
  // The program's end, when the run chose it (Exit), is not played again.
  Script run{script.setup, {}};
  // `played` is the index after the last event handled; after an exit, i + 1 < played keeps only
  // the events before the one that ended the program, e.g. played 40 keeps indices 0 to 38.
  for (std::size_t i = 0; i < script.events.size() && (!exited || i + 1 < played); ++i) {
    const Command& c = script.events[i];
    // Expectation commands are dropped, so the catch-up player sets none.
    if (!std::holds_alternative<command::ExpectScore>(c) && !std::holds_alternative<command::ExpectDigest>(c))
      run.events.push_back(c);
  }
  return std::make_unique<ResumedGame>(std::move(run), header.played);
}

ResumedGame::ResumedGame(Script script, std::string played)
    : script_(std::move(script)),
      played_(std::move(played)),
      windows_(script_.setup.platform.screenWidth, script_.setup.platform.screenHeight, nullptr) {
  for (const auto& value : script_.setup.store) store_.put(value.name, value.isText, value.text);
  store_.refusesWrites = script_.setup.storeRefusesWrites;
  questions_.waits = script_.setup.questionsWait;
}

ResumedGame::~ResumedGame() = default;

HandheldPorts ResumedGame::ports(const HandheldPorts& own) {
  // A later call replaces the earlier Ports; ports() must have been called before handOver, which
  // reads ports_.
  ports_ = std::make_unique<Ports>(*this, own);
  // Scheduler, time of day, sound and the observers go straight to the program's own, since the
  // catch-up runs on the program's timeline; the other ports go through the switches.
  return HandheldPorts{own.scheduler,  own.timeOfDay,      ports_->windows,     ports_->errorBox, ports_->shell,
                       own.sound,      ports_->store,      ports_->beep,        ports_->messageLoop,
                       ports_->questions, own.timerObserver, own.storeObserver, own.playerEvents};
}

bool ResumedGame::settingsLeftOpen() const {
  bool open = false;
  for (const Command& c : script_.events) {
    // The last settings-menu choice or settings close in the events decides: menu Settings, then
    // close SettingsForm, leaves it false.
    if (const auto* menu = std::get_if<command::Menu>(&c); menu && menu->item == MenuCommand::PM_Settings) open = true;
    if (std::holds_alternative<command::CloseSettingsForm>(c)) open = false;
  }
  return open;
}

std::string ResumedGame::environment() const { return environmentLines(script_.setup); }

void ResumedGame::catchUp(Handheld& handheld, TimelineScheduler& scheduler, TimelineTimeOfDay& clocks,
                          SoundChannels& channels) {
  ScriptPlayer player(script_, Stage{handheld, scheduler, clocks, windows_, questions_, messageLoop_, channels});
  player.playTo();
}

void ResumedGame::handOver(Handheld& handheld) {
  // Cleared first, so every call through the switches from here on reaches the program's own
  // ports.
  catchingUp_ = false;
  // Where the run left them, or in the middle of a screen they would not fit.
  WindowSystem& own = ports_->windows.own();
  for (const WindowId id : {WindowId::SplashForm, WindowId::Form1, WindowId::AboutForm}) {
    if (!windows_.isShown(id)) continue;
    const WindowSize size{own.windowWidth(id), own.windowHeight(id)};
    WindowPosition at = windows_.position(id);
    // A window that would reach past the program's screen is centred instead: left 900 with width
    // 200 on a screen 1024 wide gives 1100 > 1024.
    if (at.left < 0 || at.top < 0 || at.left + size.width > own.screenWidth() ||
        at.top + size.height > own.screenHeight())
      at = centredOnScreen(size, own.screenWidth(), own.screenHeight());
    own.moveTo(id, at);
    own.show(id);
  }
  // The question and the settings the run left open go; the game they held stays paused.
  questions_.answerOpen(false);
  if (settingsLeftOpen()) handheld.closeSettingsForm();
  // Only a running game that is not already paused gets the Pause choice.
  if (handheld.variables().GameRunning && !handheld.paused()) handheld.chooseMenuItem(MenuCommand::PM_Pause);
}

}  // namespace wuffel::sim
