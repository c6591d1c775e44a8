// Reading speed of the document reader and tokenizer: a generated 20 MB
// contract wrapped as a document, both passes of the token window to the end,
// timed against `wc -w` on the same text. Runs alternate; medians are compared
// as a ratio, so a busy machine slows both sides alike.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "backend/input/document_reader.h"
#include "shared/run_ended.h"
#include "tools/document_maker.h"

// Writes one generated text twice, as plain text and wrapped as a document, then times the reader
// on the document inside this process and wc on the plain text as a child. The child's time
// therefore includes starting and ending a process. The output of wc goes to a file that each run
// overwrites, and the last count is read back to stand beside the tokenizer's. If the reader
// throws RunEnded, its status is printed and the program returns 1 without figures.
extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// Contract-like prose: clause headings, references, defined terms, brackets.
std::string generateText(std::size_t bytes) {
  static const char* const kWords[] = {"the",
                                       "Purchaser",
                                       "shall",
                                       "pay",
                                       "to",
                                       "Vendor",
                                       "in",
                                       "accordance",
                                       "with",
                                       "clause",
                                       "subject",
                                       "provisions",
                                       "of",
                                       "this",
                                       "Agreement",
                                       "and",
                                       "any",
                                       "amount",
                                       "payable",
                                       "under",
                                       "Schedule",
                                       "notwithstanding",
                                       "party's",
                                       "obligations",
                                       "including",
                                       "without",
                                       "limitation",
                                       "(a)",
                                       "(b)",
                                       "(iii)",
                                       "\"Completion\"",
                                       "means",
                                       "date",
                                       "on",
                                       "which"};
  // A fixed seed and plain remainders give the same text everywhere: the standard fixes the output
  // of mt19937, but not that of its distributions.
  std::mt19937 random(1);
  std::string text;
  // The size is tested only between clauses, so the text can run past bytes by part of a clause.
  // The extra 200 covers a short overrun, and the string grows by itself beyond that.
  text.reserve(bytes + 200);
  int clause = 1;
  while (text.size() < bytes) {
    text += std::to_string(clause);
    text += '.';
    // The second part is 1 to 9, so a clause opens like "12.7" and a tab.
    text += std::to_string(random() % 9 + 1);
    text += '\t';
    // 20 to 99 words.
    const int words = 20 + static_cast<int>(random() % 80);
    for (int i = 0; i < words; ++i) {
      text += kWords[random() % (sizeof kWords / sizeof kWords[0])];
      // About one word in 23 is followed by a number such as "14.3", so digits and dots also turn
      // up in mid-sentence.
      if (random() % 23 == 0) {
        text += ' ';
        text += std::to_string(random() % 40 + 1);
        text += '.';
        text += std::to_string(random() % 9 + 1);
      }
      text += random() % 17 == 0 ? ", " : " ";
    }
    text += "end.\n";
    if (random() % 5 == 0) text += "\n";
    ++clause;
  }
  return text;
}

// Binary mode keeps the bytes as they are, so line ends are not translated on the way out.
void writeBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Runs `wc -w file` with its output to `out`; the seconds it took.
double timeWordCount(const std::string& file, const std::string& out) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Descriptor 1 of the child becomes the file. O_TRUNC leaves only the latest count in it.
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  std::vector<char*> argv = {const_cast<char*>("wc"), const_cast<char*>("-w"),
                             const_cast<char*>(file.c_str()), nullptr};
  const auto start = Clock::now();
  pid_t pid = 0;
  // posix_spawnp looks for wc on PATH and returns an error number directly, with 0 for success.
  if (posix_spawnp(&pid, "wc", &actions, nullptr, argv.data(), environ) != 0) {
    std::fprintf(stderr, "cannot run wc\n");
    std::exit(1);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  // Read after the wait, so the time runs until the child has ended.
  const auto end = Clock::now();
  posix_spawn_file_actions_destroy(&actions);
  return std::chrono::duration<double>(end - start).count();
}

// Both passes of the window to the end; the seconds it took and the words.
double timeTwoPasses(const std::string& doc, long* words) {
  // The clock starts before the reader is built, so building it and opening the document are part
  // of the time.
  const auto start = Clock::now();
  qiv::shared::FixedText<10> edition;
  qiv::input::DocumentReader reader(edition);
  long n = 0;
  reader.open(doc);
  while (reader.window().advance() != 0) ++n;
  // Goes back to the start for the second pass. n is not cleared, so it covers both passes and is
  // halved for the caller.
  reader.restart();
  while (reader.window().advance() != 0) ++n;
  const auto end = Clock::now();
  *words = n / 2;
  return std::chrono::duration<double>(end - start).count();
}

// With an even count this takes the upper of the two middle values: 1, 2, 3, 4 gives 3. v must not
// be empty.
double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  const std::string folder = argc > 1 ? argv[1] : "/tmp";
  const int rounds = argc > 2 ? std::atoi(argv[2]) : 5;
  const std::string textPath = folder + "/input_bench.txt";
  const std::string docPath = folder + "/input_bench.doc";
  const std::string countPath = folder + "/input_bench.wc";

  // 20u << 20 is 20,971,520 bytes, the least the text will hold.
  const std::string text = generateText(20u << 20);
  writeBytes(textPath, text);
  // The same text goes into both files, but the document has CR LF paragraph marks, so the two
  // files differ in size.
  const qiv::tools::MadeDocument doc = qiv::tools::makeDocument(
      text, qiv::tools::DocumentKind::Win2, qiv::tools::ParagraphMark::CrLf);
  writeBytes(docPath, doc.bytes);

  std::vector<double> ours, wc;
  long words = 0;
  try {
    // One warm-up of each, so that both read from the page cache.
    timeTwoPasses(docPath, &words);
    // The warm-up times are dropped; only words and the count file are kept, and the rounds write
    // both again.
    timeWordCount(textPath, countPath);
    // Each round runs both sides back to back, so a slow spell falls on both.
    for (int i = 0; i < rounds; ++i) {
      ours.push_back(timeTwoPasses(docPath, &words));
      wc.push_back(timeWordCount(textPath, countPath));
    }
  } catch (const qiv::shared::RunEnded& ended) {
    std::fprintf(stderr, "reader: %s\n", ended.status().c_str());
    return 1;
  }
  // wc prints the count before the file name, so reading one number is enough.
  std::ifstream counted(countPath);
  long wcWords = 0;
  counted >> wcWords;

  const double oursMedian = median(ours);
  const double wcMedian = median(wc);
  std::printf("text %zu bytes, document %zu bytes, %d alternated rounds\n", text.size(),
              doc.bytes.size(), rounds);
  std::printf("words: tokenizer %ld per pass, wc -w %ld\n", words, wcWords);
  // The text is read twice, hence the 2.0. Speeds on both sides use the size of the plain text,
  // not of the document, and a megabyte of 1e6 bytes: 20,971,520 bytes in 0.1 s for two passes is
  // 419 MB/s.
  std::printf("two passes of the token window: median %.3f s (%.0f MB/s over both passes)\n",
              oursMedian, 2.0 * static_cast<double>(text.size()) / oursMedian / 1e6);
  std::printf("wc -w, one pass:                median %.3f s (%.0f MB/s)\n", wcMedian,
              static_cast<double>(text.size()) / wcMedian / 1e6);
  // Sets two passes of the window against a single pass of wc, so equal speed per pass would show
  // as 2.
  std::printf("ratio two passes / wc -w: %.2f\n", oursMedian / wcMedian);
  std::remove(textPath.c_str());
  std::remove(docPath.c_str());
  std::remove(countPath.c_str());
  return 0;
}
