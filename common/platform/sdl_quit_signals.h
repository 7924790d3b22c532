#pragma once
// SIGTERM and SIGINT taken as the window's close button, in place of SDL's own handlers: SDL only
// sees its signals when the program next asks it for events, which a sleeping window would do
// only for a polling tick. Here a signal also makes a descriptor readable, which the window's
// sleep watches, so that it closes at once.

namespace zod::platform {

class QuitSignals {
 public:
  // Takes SIGTERM and SIGINT where they are still at their defaults (a signal the program's
  // starter chose to ignore stays ignored). One at a time in a process: a second one takes none.
  QuitSignals();
  // Gives the signals back their defaults.
  ~QuitSignals();
  QuitSignals(const QuitSignals&) = delete;
  QuitSignals& operator=(const QuitSignals&) = delete;

  // Whether one of the signals came since this was made.
  bool came() const;
  // Readable once one came, for a sleep to watch; -1 when there is none.
  int wakeDescriptor() const { return readEnd_; }

 private:
  bool taken_ = false;
  int readEnd_ = -1;
  int writeEnd_ = -1;
};

}  // namespace zod::platform
