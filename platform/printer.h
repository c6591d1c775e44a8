// The printer: the system print spooler (`lp -s -o raw`), fed the bytes of one
// job on its standard input, and the hook that decides about a refused job.
#pragma once

#include <signal.h>
#include <sys/types.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace qiv::platform {

/// What the user chose when a device refused an operation.
enum class DeviceErrorChoice { retry, abandon };

/// The dialog shown when a device refuses an operation. Abstract so that the
/// front end implements it and tests script it.
class DeviceErrorHook {
 public:
  virtual ~DeviceErrorHook() = default;
  /// `detail` is the device's own first error line (for the spooler: the first
  /// line lp wrote on its standard error, or why lp could not be run), empty
  /// when it said nothing. Called with no job running.
  virtual DeviceErrorChoice deviceError(std::string_view detail) = 0;
};

/// How the spooler is run. The user's own settings (PRINTER, LPDEST,
/// lpoptions -d, CUPS_SERVER) choose the printer: lp reads them itself from
/// the environment, which is passed on unchanged.
struct SpoolerCommand {
  /// The argument vector; the program, arguments[0], is looked for on PATH.
  std::vector<std::string> arguments = {"lp", "-s", "-o", "raw"};
  /// The longest the spooler may go without taking bytes, and the longest it
  /// may take to end once the job's last byte is sent, in milliseconds. After
  /// that it is killed and the job has failed.
  int deadlineMilliseconds = 30000;
};

/// One print job: one spooler process reading the job's bytes on its standard
/// input. The spooler accepts or refuses the job as a whole. A job that is
/// destroyed before `finish` is cancelled: the spooler is killed before it
/// sees the end of its input, so nothing of the job is printed. The spooler is
/// always reaped; none is ever left behind. While a job lives, Ctrl-C, hang-up
/// and termination signals are held back: one that comes meanwhile takes
/// effect when the job has been printed or cancelled whole, never half-way.
class PrintJob {
 public:
  /// Starts the spooler; `failed()` tells whether that worked.
  explicit PrintJob(const SpoolerCommand& command);
  ~PrintJob();
  PrintJob(const PrintJob&) = delete;
  PrintJob& operator=(const PrintJob&) = delete;

  /// Sends `bytes` unchanged. False once the job has failed (the spooler
  /// could not be started, stopped reading, ended, or passed the deadline).
  bool write(std::string_view bytes);
  /// Ends the input and waits for the spooler. True only when every byte was
  /// taken and the spooler ended with status 0.
  bool finish();
  bool failed() const { return failed_; }
  /// Why the job failed: the spooler's first error line, else a description.
  const std::string& errorLine() const { return errorLine_; }

 private:
  void fail(std::string why);
  void drainErrors();
  bool spoolerEnded();
  bool waitForExit(int deadlineMilliseconds);
  void killAndReap();
  void closeInput();

  sigset_t heldFrom_;  // the signal mask before the job held its signals
  int deadline_;
  std::string program_;
  pid_t pid_ = -1;
  int input_ = -1;   // our end of the spooler's standard input
  int unread_ = -1;  // the spooler's end of it, kept to count what it left
  int errors_ = -1;  // our end of the spooler's standard error
  int exitStatus_ = -1;
  bool failed_ = false;
  std::string errorText_;  // the start of what the spooler wrote on stderr
  std::string errorLine_;
};

/// The printer device. Not copyable: it holds the hook.
class Printer {
 public:
  enum class Outcome {
    completed,  ///< the spooler took the whole job and ended with status 0
    abandoned,  ///< the job failed and the hook answered abandon
    stopped,    ///< the writer stopped the job itself; nothing was printed
  };
  /// Writes one job from its first byte to its last through the job given;
  /// answers false to stop (the job is then cancelled).
  using JobWriter = std::function<bool(PrintJob&)>;

  /// `hook` must outlive the printer.
  explicit Printer(DeviceErrorHook& hook, SpoolerCommand command = {});
  Printer(const Printer&) = delete;
  Printer& operator=(const Printer&) = delete;

  /// Prints one job. When the spooler refuses it the hook is asked; retry
  /// starts a new job and calls `writeJob` again, so the whole job is sent
  /// again from its first byte.
  Outcome print(const JobWriter& writeJob);

 private:
  DeviceErrorHook& hook_;
  SpoolerCommand command_;
};

}  // namespace qiv::platform
