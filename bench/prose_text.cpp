// The prose generator: a narrative of chapters, each a numbered heading and
// long paragraphs of ordinary sentences, with no definitions and no clause
// references, so that a run measures the cost of plain words.
#include "bench/prose_text.h"

#include <array>
#include <string_view>

#include "bench/bench_random.h"

namespace qiv::bench {

namespace {

// Some entries start with a small letter because dialogue() uses them in mid-sentence; subject()
// puts in the capital where one opens a sentence.
constexpr std::array<std::string_view, 16> kNames = {
    "Margaret", "Thomas",    "Eleanor", "Henry", "the old man", "the doctor",
    "Clara",    "her uncle", "Walter",  "Agnes", "the captain", "young Robert",
    "Mrs Hale", "the vicar", "Edith",   "Samuel"};

// nounPhrase() chooses the article by the first letter alone, so a new noun or adjective must
// sound as it is spelt: "hour" would get "a". Entries must be in small letters and not empty.
constexpr std::array<std::string_view, 40> kNouns = {
    "house",   "garden", "river",   "letter",  "window", "road",    "morning", "evening",
    "field",   "door",   "kitchen", "harbour", "ship",   "station", "village", "church",
    "market",  "bridge", "lamp",    "table",   "fire",   "book",    "hill",    "wind",
    "rain",    "horse",  "cart",    "shop",    "street", "room",    "stair",   "bell",
    "orchard", "meadow", "coat",    "basket",  "mill",   "lane",    "gate",    "sea"};

constexpr std::array<std::string_view, 28> kAdjectives = {
    "old",    "quiet",  "narrow", "grey",     "bright",  "cold",   "long",
    "empty",  "small",  "heavy",  "pale",     "distant", "warm",   "wet",
    "broken", "green",  "dark",   "familiar", "crooked", "silent", "steep",
    "low",    "wooden", "little", "patient",  "tired",   "sudden", "ancient"};

// Each entry must be able to take a noun phrase straight after it, so the verbs that need a
// preposition carry it with them.
constexpr std::array<std::string_view, 32> kVerbs = {
    "walked to", "looked at",   "opened",    "closed",      "remembered",   "crossed",
    "watched",   "carried",     "found",     "left",        "passed",       "reached",
    "followed",  "noticed",     "mended",    "painted",     "cleaned",      "sold",
    "bought",    "climbed",     "described", "visited",     "wrote about",  "thought of",
    "waited by", "listened to", "leaned on", "turned from", "hurried past", "stood near",
    "spoke of",  "returned to"};

constexpr std::array<std::string_view, 14> kPrepositions = {
    "beyond", "behind", "across", "along", "under", "over",    "beside",
    "near",   "past",   "around", "below", "above", "towards", "through"};

constexpr std::array<std::string_view, 12> kAdverbs = {
    "slowly",  "at last", "once more",  "without a word", "in silence", "again",
    "quickly", "at once", "that night", "before dawn",    "by chance",  "for a while"};

// No closing punctuation here, as dialogue() adds a comma or a question mark before the quotation
// mark.
constexpr std::array<std::string_view, 10> kSayings = {"I shall not be long",
                                                       "You had better come in",
                                                       "It looks like rain",
                                                       "Nobody has lived there for years",
                                                       "We must leave before the tide turns",
                                                       "I never thought to see you here",
                                                       "Where did you put the key",
                                                       "The road is worse than it was",
                                                       "Let us wait until morning",
                                                       "There is nothing more to be done"};

constexpr std::array<std::string_view, 18> kHeadingWords = {"THE HOUSE ON THE HILL",
                                                            "A LETTER",
                                                            "THE HARBOUR",
                                                            "MARKET DAY",
                                                            "THE LONG WINTER",
                                                            "THE BRIDGE",
                                                            "AN OLD FRIEND",
                                                            "THE MILL",
                                                            "NEWS FROM TOWN",
                                                            "THE STORM",
                                                            "A JOURNEY",
                                                            "THE ORCHARD",
                                                            "EVENING",
                                                            "THE RETURN",
                                                            "THE FAIR",
                                                            "A VISITOR",
                                                            "THE LAST SHIP",
                                                            "HOME"};

// Builds one text and is then spent: write() appends to out_ through the private methods and moves
// it out at the end. Each method draws from the one random_, so the order of the draws is part of
// the result. Adding, dropping or moving a single draw changes everything written after it for the
// same seed.
class Writer {
 public:
  Writer(const ContractOptions& options, ContractFacts& facts)
      : options_(options), facts_(facts), random_(options.seed) {}

  std::string write() {
    // The size is tested between paragraphs, so the text passes the target by up to one paragraph.
    // The spare 16384 bytes hold that overrun without another allocation.
    out_.reserve(options_.textBytes + 16384);
    line("THE HARBOUR YEARS");
    line("");
    int chapter = 1;
    while (out_.size() < options_.textBytes) {
      ++facts_.headings;
      // Overwritten by each chapter, so it ends as the number of the last one. The title line
      // counts neither here nor in headings.
      facts_.topClauses = chapter;
      line(std::to_string(chapter) + ". " + std::string(random_.pick(kHeadingWords)));
      // A chapter of about 20 to 60 kB, as in a book.
      const int paragraphs = random_.between(40, 120);
      // The size is tested here too, so the last chapter stops at the target instead of running to
      // its full 40 to 120 paragraphs. The text always ends with a whole paragraph.
      for (int p = 0; p < paragraphs && out_.size() < options_.textBytes; ++p) paragraph();
      ++chapter;
    }
    // Must be read before the move below, which leaves out_ with no dependable content.
    facts_.textBytes = out_.size();
    // out_ is a member, so a plain return would copy the whole text.
    return std::move(out_);
  }

 private:
  void line(std::string_view text) {
    out_ += text;
    out_ += '\n';
  }

  void paragraph() {
    // 3 to 9 sentences, joined by spaces on one line. Each opens with a name or a quotation mark,
    // so only chapter headings start a line with a number.
    const int sentences = random_.between(3, 9);
    for (int i = 0; i < sentences; ++i) {
      if (i > 0) out_ += ' ';
      if (random_.percent(8)) {
        dialogue();
      } else {
        sentence();
      }
    }
    out_ += '\n';
  }

  void nounPhrase() {
    const bool definite = random_.percent(60);
    // An empty adjective means none, and in that case no draw is made from the list.
    const std::string_view adjective = random_.percent(50) ? random_.pick(kAdjectives) : "";
    const std::string_view noun = random_.pick(kNouns);
    // The article agrees with the word that follows it, which is the adjective if there is one:
    // "an old house", but "a house".
    const char first = adjective.empty() ? noun[0] : adjective[0];
    const bool vowel = first == 'a' || first == 'e' || first == 'i' || first == 'o' || first == 'u';
    // The definite article wins whatever the first letter is; the vowel matters only for "a" and
    // "an".
    out_ += definite ? "the " : vowel ? "an " : "a ";
    if (!adjective.empty()) {
      out_ += adjective;
      out_ += ' ';
    }
    out_ += noun;
  }

  void subject() {
    const std::string_view name = random_.pick(kNames);
    // Raises only a small first letter: for "the captain", 't' - 'a' + 'A' is 'T'. "Margaret"
    // stays as it is.
    out_ += static_cast<char>(name[0] >= 'a' && name[0] <= 'z' ? name[0] - 'a' + 'A' : name[0]);
    out_ += name.substr(1);
  }

  // Leaves out the subject, so that sentence() can put a name before the first clause and a
  // pronoun before the second. A place follows in 55 of 100 cases and an adverb in 30.
  void clause() {
    out_ += random_.pick(kVerbs);
    out_ += ' ';
    nounPhrase();
    if (random_.percent(55)) {
      out_ += ' ';
      out_ += random_.pick(kPrepositions);
      out_ += ' ';
      nounPhrase();
    }
    if (random_.percent(30)) {
      out_ += ' ';
      out_ += random_.pick(kAdverbs);
    }
  }

  void sentence() {
    subject();
    out_ += ' ';
    clause();
    if (random_.percent(45)) {
      out_ += random_.percent(50) ? ", and then " : ", but ";
      out_ += random_.percent(50) ? "she " : "he ";
      clause();
    }
    // One sentence in ten gets a year from 1840 to 1910, so bare numbers also occur inside the
    // prose. It goes before the closing mark.
    if (random_.percent(10)) {
      out_ += " in ";
      out_ += std::to_string(random_.between(1840, 1910));
    }
    out_ += random_.percent(6) ? "?" : ".";
  }

  void dialogue() {
    out_ += '\'';
    out_ += random_.pick(kSayings);
    // The punctuation and the verb are drawn as a pair, which gives "'It looks like rain,' said
    // the vicar." or the same with "?' asked".
    out_ += random_.percent(70) ? ",' said " : "?' asked ";
    const std::string_view name = random_.pick(kNames);
    out_ += name;
    out_ += '.';
  }

  // Only references are held, so the options and facts must outlive the writer. In makeProseText
  // it lives for a single statement.
  const ContractOptions& options_;
  ContractFacts& facts_;
  // Seeded afresh for each writer, so no text depends on one made earlier.
  Random random_;
  std::string out_;
};

}  // namespace

std::string makeProseText(const ContractOptions& options, ContractFacts& facts) {
  // Clears whatever an earlier text left. The writer then sets only headings, topClauses and
  // textBytes, so the other facts keep their defaults.
  facts = {};
  return Writer(options, facts).write();
}

}  // namespace qiv::bench
