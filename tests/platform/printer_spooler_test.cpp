// The printer device against the real spooler: a private cupsd on a temporary
// configuration (its own socket, spool and state folders) with one raw queue
// whose device writes into a file, chosen through CUPS_SERVER and PRINTER.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/printer.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_folder.h"

// POSIX leaves this declaration to the program. It stands outside the namespaces because it must
// name the C library's own variable, which is handed to posix_spawn below.
extern char** environ;

namespace qiv::platform {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Only the exact value "true" counts. It decides whether a missing cupsd is a failure or a skip.
bool underCi() {
  const char* ci = std::getenv("CI");
  return ci != nullptr && std::string(ci) == "true";
}

// Earlier candidates win, and an empty string means none was found. The error_code form makes a
// path that cannot be examined count as absent instead of throwing.
std::string firstExisting(const std::vector<std::string>& candidates) {
  for (const std::string& c : candidates) {
    std::error_code ec;
    if (fs::exists(c, ec)) return c;
  }
  return {};
}

bool onPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::istringstream folders(path != nullptr ? path : "");
  for (std::string folder; std::getline(folders, folder, ':');) {
    // Empty PATH entries are skipped; an unset PATH gives no folders at all and so false.
    if (!folder.empty() && ::access((folder + "/" + name).c_str(), X_OK) == 0) return true;
  }
  return false;
}

// A connection is tried because the socket's file alone would not prove that cupsd is listening on
// it.
bool canConnect(const std::string& socketPath) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // Copies at most one byte less than the field holds; the address was zeroed above, so the last
  // byte stays a terminator.
  std::strncpy(address.sun_path, socketPath.c_str(), sizeof address.sun_path - 1);
  const bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  ::close(fd);
  return ok;
}

/// The first error lines of cupsd's log, to say why it did not come up.
std::string errorsIn(const std::string& log) {
  std::istringstream in(test::readFile(log));
  std::string said;
  // The length is tested between lines, so the last line is taken whole and the text may run a
  // little past 400 characters.
  for (std::string line; std::getline(in, line) && said.size() < 400;) {
    if (line.rfind("E ", 0) == 0) said += line + "\n";
  }
  return said;
}

/// A cupsd of our own, in the foreground, on a temporary configuration.
class PrivateCupsd {
 public:
  // The body of a destructor runs before the members are destroyed, so cupsd has ended before
  // root_ goes, the folder it writes in.
  ~PrivateCupsd() { stop(); }

  /// Starts it; on failure returns false and says why.
  bool start(std::string& why) {
    const std::string cupsd = firstExisting({"/usr/sbin/cupsd", "/usr/local/sbin/cupsd"});
    const std::string serverBin = firstExisting({"/usr/lib/cups", "/usr/libexec/cups"});
    if (cupsd.empty()) return fail(why, "no cupsd (Debian package cups)");
    if (serverBin.empty()) return fail(why, "no CUPS program folder (/usr/lib/cups)");
    if (!onPath("lp")) return fail(why, "no lp on PATH (Debian package cups-client)");

    const std::string& d = root_.path();
    for (const char* sub : {"spool", "spool/tmp", "cache", "state", "log", "bin/backend"})
      fs::create_directories(d + "/" + sub);
    // The programs cupsd runs come from the system, except the backend: one
    // that appends each job to the file the device URI names.
    for (const auto& entry : fs::directory_iterator(serverBin)) {
      // A backend folder of our own already stands at that name, and making a link over it would
      // throw.
      if (entry.path().filename() == "backend") continue;
      fs::create_symlink(entry.path(), d + "/bin/" + entry.path().filename().string());
    }
    // The file name must equal the scheme of the DeviceURI in printers.conf below, since cupsd
    // picks the backend by that scheme.
    const std::string backend = d + "/bin/backend/qivfile";
    // Run without arguments, the script only describes its device, as cupsd asks when it lists
    // devices. For a job it cuts "qivfile:" off the URI to get the output path, then copies the
    // file named by the sixth argument, or standard input if there is none. It appends, so two
    // jobs end up one after the other, as the test expects.
    test::writeFile(
        backend,
        "#!/bin/sh\n"
        "[ $# -eq 0 ] && { echo 'direct qivfile \"Unknown\" \"Qiv test file\"'; exit 0; }\n"
        "out=\"${DEVICE_URI#qivfile:}\"\n"
        "if [ -n \"$6\" ]; then cat \"$6\" >> \"$out\"; else cat >> \"$out\"; fi\n");
    // Owner-only: cupsd runs such a backend as the user it runs as itself.
    ::chmod(backend.c_str(), 0700);

    socket_ = d + "/cups.sock";
    output_ = d + "/printed.prn";
    // The only Listen line is the socket in the temporary folder, so no network port is opened and
    // a cupsd already running on the machine is not disturbed.
    test::writeFile(d + "/cupsd.conf",
                    "Listen " + socket_ +
                        "\n"
                        "LogLevel warn\n"
                        "WebInterface No\n"
                        "Browsing No\n"
                        "<Location />\nOrder allow,deny\nAllow all\n</Location>\n");
    test::writeFile(d + "/cups-files.conf",
                    "ServerRoot " + d + "\nServerBin " + d + "/bin\n" + "RequestRoot " + d +
                        "/spool\nTempDir " + d + "/spool/tmp\nCacheDir " + d + "/cache\nStateDir " +
                        d + "/state\nErrorLog " + d + "/log/error_log\nAccessLog " + d +
                        "/log/access_log\nPageLog " + d + "/log/page_log\nPrintcap " + d +
                        "/printcap\n");
    // The queue name is the one the test puts into PRINTER. With no driver set, the queue is raw
    // and hands the bytes on unchanged.
    test::writeFile(d + "/printers.conf",
                    "<Printer qivtest>\nDeviceURI qivfile:" + output_ +
                        "\nState Idle\nAccepting Yes\nShared No\n</Printer>\n");

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const std::string out = d + "/log/cupsd.out";
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // Must come after the open of descriptor 1, since actions run in the order added. Errors then
    // go to the same file, which is quoted if cupsd ends early.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    const std::string conf = d + "/cupsd.conf";
    const std::string files = d + "/cups-files.conf";
    // With -f cupsd stays in the foreground, so pid_ remains its process. If it went to the
    // background, the waits and signals below would reach only the parent that had already ended.
    std::vector<std::string> args = {cupsd, "-f", "-c", conf, "-s", files};
    std::vector<char*> argv;
    // The pointers lead into the strings of args, so args must stay unchanged until the spawn is
    // done.
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const int rc = ::posix_spawn(&pid_, cupsd.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
      // posix_spawn returns the error number itself and leaves the pid undefined on failure; -1
      // tells stop() there is nothing to end.
      pid_ = -1;
      return fail(why, "cupsd could not be started: " + std::string(std::strerror(rc)));
    }
    const auto until = Clock::now() + std::chrono::seconds(20);
    while (!canConnect(socket_)) {
      int status = 0;
      // WNOHANG gives 0 while cupsd runs and its pid once it has ended. That call also reaps it,
      // so pid_ is cleared: the number may be given to another process, which stop() must not
      // signal.
      if (::waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = -1;
        return fail(why,
                    "cupsd ended at once: " + test::readFile(out) + errorsIn(d + "/log/error_log"));
      }
      // Here pid_ stays set, because cupsd still runs and the destructor has to end it.
      if (Clock::now() > until) return fail(why, "cupsd did not listen within 20 seconds");
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
  }

  void stop() {
    // Makes a second call harmless, and keeps -1 away from kill, where it would mean every process
    // this user may signal.
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    const auto until = Clock::now() + std::chrono::seconds(10);
    int status = 0;
    // Asks cupsd to end and polls for up to 10 seconds, then kills it. Either way it is waited
    // for, so no zombie is left.
    while (::waitpid(pid_, &status, WNOHANG) == 0) {
      if (Clock::now() > until) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, &status, 0);
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    pid_ = -1;
  }

  const std::string& socket() const { return socket_; }
  const std::string& output() const { return output_; }
  std::string errors() const { return errorsIn(root_.path() + "/log/error_log"); }

 private:
  static bool fail(std::string& why, std::string text) {
    why = std::move(text);
    return false;
  }
  test::TempFolder root_;
  pid_t pid_ = -1;
  std::string socket_;
  std::string output_;
};

// Answers each device error with abandon, so a failing print ends instead of waiting for a person.
// The details are copied into strings, because the view need not outlive the call.
struct AbandonHook : DeviceErrorHook {
  std::vector<std::string> details;
  DeviceErrorChoice deviceError(std::string_view detail) override {
    details.emplace_back(detail);
    return DeviceErrorChoice::abandon;
  }
};

/// Waits until `path` holds `size` bytes, up to a deadline.
std::string waitForBytes(const std::string& path, std::size_t size) {
  // The spooler prints after lp has returned, so the file may be absent or short at first. At the
  // deadline whatever is there is returned, and the size check in the test reports the shortfall.
  const auto until = Clock::now() + std::chrono::seconds(30);
  for (;;) {
    std::error_code ec;
    const auto have = fs::file_size(path, ec);
    if ((!ec && have >= size) || Clock::now() > until) return test::readFile(path);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

TEST(PrinterSpooler, PrivateCupsdPrintsTheReportByteForByte) {
  PrivateCupsd cupsd;
  std::string why;
  if (!cupsd.start(why)) {
    // Under CI a missing spooler is a failure, so that this test cannot drop out there unnoticed;
    // elsewhere it is skipped with the reason.
    if (underCi()) FAIL() << "the real spooler test must run under CI: " << why;
    GTEST_SKIP() << "no private cupsd here, so the real spooler is not tried: " << why;
  }
  test::ScopedEnv server("CUPS_SERVER", cupsd.socket());
  test::ScopedEnv printer("PRINTER", "qivtest");
  // The CUPS client commands look at LPDEST before PRINTER, so a value from the user's own
  // environment would send the job to another queue.
  test::ScopedEnv lpdest("LPDEST", std::nullopt);

  // A report as the back end writes it: the printer set-up line, CR LF line
  // ends, form feeds, and bytes of every value, NUL and 0xFF included.
  std::string report =
      "!Qv!\x1b"
      "E\r\n";
  for (int b = 0; b < 256; ++b) report += static_cast<char>(b);
  report += "\r\n";
  for (int i = 0; i < 2000; ++i)
    report += "  3.2  Clause 3.2 is referred to by clause " + std::to_string(i) + "\r\n";
  // The literal is split after \x1b because E is a hexadecimal digit and would otherwise be read
  // as part of the escape.
  report +=
      "\f!Qv!\x1b"
      "E\r\n";

  AbandonHook hook;
  Printer device(hook);
  const auto writeAll = [&report](PrintJob& job) {
    // The report has 97165 bytes, which makes 190 writes: 189 of 512 bytes and a last one of 397,
    // where substr stops at the end by itself. A refused write ends the job at once.
    for (std::size_t at = 0; at < report.size(); at += 512)
      if (!job.write(std::string_view(report).substr(at, 512))) return false;
    return true;
  };
  EXPECT_EQ(device.print(writeAll), Printer::Outcome::completed);
  EXPECT_EQ(device.print(writeAll), Printer::Outcome::completed);
  // The message is evaluated only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(hook.details.empty()) << hook.details.front();

  const std::string printed = waitForBytes(cupsd.output(), 2 * report.size());
  EXPECT_EQ(printed.size(), 2 * report.size()) << cupsd.errors();
  // Compared as a plain truth value, since EXPECT_EQ would print both texts, some 194000 bytes
  // each with control bytes among them.
  EXPECT_TRUE(printed == report + report) << "the printed bytes differ from the report";

  // A queue that does not exist is refused by the spooler in its own words.
  test::ScopedEnv nowhere("PRINTER", "no-such-queue");
  EXPECT_EQ(device.print(writeAll), Printer::Outcome::abandoned);
  // Fatal on purpose: the next line reads the first entry, which must exist. One entry also shows
  // that the two good jobs reported nothing and that the failure was reported once.
  ASSERT_EQ(hook.details.size(), 1u);
  EXPECT_NE(hook.details[0].find("lp: "), std::string::npos) << hook.details[0];
}

}  // namespace
}  // namespace qiv::platform
