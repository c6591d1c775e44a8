// Services of the operating system: local time in English, the Ctrl-C flag,
// the free-memory figure.
#include "platform/system.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

namespace qiv::platform {
namespace {

// Sets TZ for the test and puts the old value back.
class TimeZone {
 public:
  explicit TimeZone(const char* zone) {
    if (const char* old = std::getenv("TZ")) saved_ = old, hadOne_ = true;
    ::setenv("TZ", zone, 1);
    ::tzset();
  }
  ~TimeZone() {
    if (hadOne_) {
      ::setenv("TZ", saved_.c_str(), 1);
    } else {
      ::unsetenv("TZ");
    }
    ::tzset();
  }

 private:
  std::string saved_;
  bool hadOne_ = false;
};

TEST(FormatLocalTimeTest, UsesEnglishNamesWhateverTheLocale) {
  TimeZone utc("UTC");
  constexpr std::time_t kThursday = 1614863100;  // 2021-03-04 13:05:00 UTC
  const char* pattern = "%I:%M %p, %A %d %b '%y\n";
  EXPECT_EQ(formatLocalTime(pattern, kThursday), "01:05 PM, Thursday 04 Mar '21\n");
  // The program's own locale does not change the names.
  const std::string saved = std::setlocale(LC_ALL, nullptr);
  if (std::setlocale(LC_ALL, "C.UTF-8") != nullptr) {
    EXPECT_EQ(formatLocalTime(pattern, kThursday), "01:05 PM, Thursday 04 Mar '21\n");
  }
  std::setlocale(LC_ALL, saved.c_str());
  EXPECT_EQ(formatLocalTime("%A %d %B %Y", 0), "Thursday 01 January 1970");
}

TEST(FormatLocalTimeTest, FollowsTheLocalTimeZone) {
  TimeZone plusTen("AEST-10");
  EXPECT_EQ(formatLocalTime("%H:%M %a", 1614863100), "23:05 Thu");
}

TEST(BreakTest, SigintOnlyRaisesTheFlag) {
  installBreakHandler();
  clearBreak();
  EXPECT_FALSE(breakRequested());
  ASSERT_EQ(std::raise(SIGINT), 0);  // would end the test program without the handler
  EXPECT_TRUE(breakRequested());
  clearBreak();
  EXPECT_FALSE(breakRequested());
  requestBreak();
  EXPECT_TRUE(breakRequested());
  clearBreak();
}

TEST(FreeMemoryTest, IsPositiveAndWithinThe32BitRange) {
  const std::int32_t figure = freeMemory();
  EXPECT_GT(figure, 0);
  EXPECT_LE(figure, 2147483647);
}

TEST(FreeMemoryTest, AnAddressSpaceLimitCapsTheFigure) {
  // In a child, so that the limit does not outlive the test.
  const pid_t pid = ::fork();
  if (pid == 0) {
    long long used = 0;
    if (std::FILE* f = std::fopen("/proc/self/status", "r")) {
      char line[256];
      while (std::fgets(line, sizeof line, f) != nullptr) {
        if (std::sscanf(line, "VmSize: %lld", &used) == 1) break;
      }
      std::fclose(f);
    }
    constexpr long long kRoom = 64LL << 20;
    struct rlimit limit {};
    limit.rlim_cur = limit.rlim_max = static_cast<rlim_t>(used * 1024 + kRoom);
    if (used == 0 || ::setrlimit(RLIMIT_AS, &limit) != 0) ::_exit(2);
    const std::int32_t figure = freeMemory();
    ::_exit(figure > 0 && figure <= kRoom ? 0 : 1);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
}  // namespace qiv::platform
