// The contract generator: a body of numbered clauses with a definitions
// clause, running text full of clause references, a table of contents before
// it and schedules after it.
#include "bench/backend_contract.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "bench/bench_random.h"
#include "bench/prose_text.h"
#include "shared/clause_format_presets.h"

namespace qiv::bench {

namespace {

// A fixed hash of a few numbers: the shape of a clause is known before it is
// written, so that a reference can name a subclause that will exist.
std::uint64_t mix(std::uint64_t a, std::uint64_t b, std::uint64_t c = 0) {
  // Spreads the inputs over 64 bits; unsigned arithmetic wraps, so equal inputs give equal
  // results. The shifts carry high bits down to the low ones, which the callers read with a
  // remainder.
  std::uint64_t h = a * 0xFF51AFD7ED558CCDull ^ (b + 0x9E3779B97F4A7C15ull) ^ (c << 32);
  h ^= h >> 33;
  h *= 0xC4CEB9FE1A85EC53ull;
  h ^= h >> 33;
  return h;
}

// How many subclauses, paragraphs and subparagraphs clause `top` has.
struct Shape {
  // The methods draw nothing from the random generator: they hash the seed with the clause's
  // place, so the same question gets the same answer before and after the clause is written.
  // target() and clause() both rely on this.
  std::uint32_t seed;
  // Subclauses lettered (a) to (g) at most where the second level is
  // lettered: an (i) after (h) reads as a roman number.
  int maxSubclauses;
  // Preset F's third level (a1) also reads (i) as a letter: no fourth level.
  bool fourLevels;
  // Gives 3 up to maxSubclauses: with 12 the remainder is 0 to 9, so 3 to 12 subclauses.
  // maxSubclauses must be above 2, or the divisor is zero.
  int subclauses(int top) const {
    return 3 + static_cast<int>(mix(seed, top) % (maxSubclauses - 2));
  }
  // 35 places in 100 get 2 to 5 paragraphs, the rest none. Multiplying by 64 keeps each top and
  // sub pair apart, since sub is at most 12. The last argument, 1 here and 2 for subparagraphs,
  // keeps the two levels from sharing a hash.
  int paragraphs(int top, int sub) const {
    const std::uint64_t h = mix(seed, top * 64 + sub, 1);
    return h % 100 < 35 ? 2 + static_cast<int>((h >> 8) % 4) : 0;
  }
  // 25 paragraphs in 100 get 2 to 4 subparagraphs. The chance is read from the whole hash and the
  // count from the hash moved down 8 bits, so that the count is not simply fixed by the chance.
  int subparagraphs(int top, int sub, int para) const {
    if (!fourLevels) return 0;
    const std::uint64_t h = mix(seed, (top * 64 + sub) * 16 + para, 2);
    return h % 100 < 25 ? 2 + static_cast<int>((h >> 8) % 3) : 0;
  }
};

// Counts from 1, so 1 is a and 26 is z; 27 starts again at a.
std::string lowerLetter(int n) { return std::string(1, static_cast<char>('a' + (n - 1) % 26)); }
std::string upperLetter(int n) { return std::string(1, static_cast<char>('A' + (n - 1) % 26)); }

// Built from an x for ten and a unit from the table: 14 gives x and iv. It covers 1 to 19, and the
// places made here need no more than 5.
std::string roman(int n, bool upper) {
  static constexpr std::array<std::string_view, 10> kUnits = {"",  "i",  "ii",  "iii",  "iv",
                                                              "v", "vi", "vii", "viii", "ix"};
  std::string out = n >= 10 ? "x" : "";
  out += kUnits[static_cast<std::size_t>(n % 10)];
  if (upper) {
    for (char& c : out) c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

// A clause's place: top-level number and, when deeper, subclause, paragraph
// and subparagraph numbers (0 = not that deep).
struct Place {
  // A deeper number may be set only when the ones above it are set, because depth() looks at the
  // deepest first: {7, 2, 3, 0} has depth 3.
  int top = 0;
  int sub = 0;
  int para = 0;
  int subpara = 0;
  int depth() const { return subpara ? 4 : para ? 3 : sub ? 2 : 1; }
};

// How a preset writes its numbers at the four depths the contract uses.
class Numbering {
 public:
  /// With preset D the top-level clauses come in lettered groups of
  /// `groupSize`, numbered afresh from 1 in each group.
  Numbering(char preset, int groupSize)
      : preset_(preset), groupSize_(preset == 'D' ? groupSize : 0) {}

  // Must hold before anything divides by groupSize_, which is 0 for presets without groups.
  bool grouped() const { return groupSize_ > 0; }
  /// The first and last top-level clause of the group of `top`.
  int groupFirst(int top) const { return grouped() ? (top - 1) / groupSize_ * groupSize_ + 1 : 1; }
  // With groups of 10, clause 23 lies in the group 21 to 30 and is written as 3. Without groups
  // the bound is larger than any clause number, so taking the minimum with it in lastTarget()
  // changes nothing.
  int groupLast(int top) const { return grouped() ? groupFirst(top) + groupSize_ - 1 : 1 << 30; }
  /// The letter that heads the group of `top`.
  std::string groupLetter(int top) const { return upperLetter((top - 1) / groupSize_ + 1); }
  /// The number a top-level clause is written with.
  int local(int top) const { return grouped() ? (top - 1) % groupSize_ + 1 : top; }

  /// The number that opens the heading paragraph of `at`.
  std::string heading(const Place& at) const {
    // Uses the number within the group, not the running one, so the written numbers start again at
    // 1 under each group letter.
    const std::string top = std::to_string(local(at.top));
    switch (at.depth()) {
      case 1:
        return top + ".";
      case 2:
        if (preset_ == 'C') return "(" + lowerLetter(at.sub) + ")";
        if (preset_ == 'F') return "(" + std::to_string(at.sub) + ")";
        return top + "." + std::to_string(at.sub);
      case 3:
        // Preset B repeats the whole path at every depth, as in 7.2.3. The other presets write
        // just the last level in brackets here, and a reader has to take the levels above from the
        // headings before it.
        if (preset_ == 'B')
          return top + "." + std::to_string(at.sub) + "." + std::to_string(at.para);
        if (preset_ == 'C') return "(" + roman(at.para, false) + ")";
        if (preset_ == 'F') return "(" + lowerLetter(at.para) + ")";
        return "(" + lowerLetter(at.para) + ")";
      default:
        if (preset_ == 'B') {
          return top + "." + std::to_string(at.sub) + "." + std::to_string(at.para) + "." +
                 std::to_string(at.subpara);
        }
        return "(" + fourth(at.subpara) + ")";
    }
  }

  /// The clause as a reference names it in full.
  std::string full(const Place& at) const {
    // The place {7, 2, 3, 0} becomes 7.2.3 with preset B, 7(b)(iii) with C, 7(2)(c) with F and
    // 7.2(c) with the others. The number forms must agree with heading(), or references would name
    // clauses that no heading carries.
    std::string out = std::to_string(local(at.top));
    if (at.sub == 0) return out;
    switch (preset_) {
      case 'B':
        out += "." + std::to_string(at.sub);
        if (at.para) out += "." + std::to_string(at.para);
        if (at.subpara) out += "." + std::to_string(at.subpara);
        return out;
      case 'C':
        out += "(" + lowerLetter(at.sub) + ")";
        if (at.para) out += "(" + roman(at.para, false) + ")";
        if (at.subpara) out += "(" + fourth(at.subpara) + ")";
        return out;
      case 'F':
        out += "(" + std::to_string(at.sub) + ")";
        if (at.para) out += "(" + lowerLetter(at.para) + ")";
        if (at.subpara) out += "(" + fourth(at.subpara) + ")";
        return out;
      default:
        out += "." + std::to_string(at.sub);
        if (at.para) out += "(" + lowerLetter(at.para) + ")";
        if (at.subpara) out += "(" + fourth(at.subpara) + ")";
        return out;
    }
  }

  /// The partial reference to a sibling at the first bracketed level, as in
  /// "paragraph (b)"; empty when the preset has none at `at`'s depth.
  std::string partial(const Place& at) const {
    // Brackets start at the second level with presets C and F and at the third with the others, so
    // partial references exist at just that depth. The caller must handle the empty result;
    // reference() then names a clause in full.
    if (preset_ == 'B') return {};
    if (preset_ == 'C' || preset_ == 'F') return at.depth() == 2 ? heading(at) : std::string();
    return at.depth() == 3 ? heading(at) : std::string();
  }

  /// The word a reference to `at` uses.
  std::string_view word(const Place& at, bool plural) const {
    // The change from clause to paragraph comes at the first bracketed level: 7(b) is a paragraph
    // with preset C, while 7.2 is a clause with preset A and 7.2(c) a paragraph.
    const bool paragraph = at.depth() >= (preset_ == 'C' || preset_ == 'F' ? 2 : 3);
    if (paragraph) return plural ? "paragraphs" : "paragraph";
    return plural ? "clauses" : "clause";
  }

 private:
  // The fourth level uses another style than the third so that the two can be told apart: preset A
  // puts (ii) under (b), and preset C puts (B) under (ii).
  std::string fourth(int n) const {
    switch (preset_) {
      case 'A':
      case 'F':
        return roman(n, false);
      case 'C':
        return upperLetter(n);
      default:
        return std::to_string(n);
    }
  }
  char preset_;
  int groupSize_;
};

// definitions() writes an entry for every term here, so a term picked for running text has a
// definition. The array size must match the list: a size too large would leave empty names, and
// these would be defined as well.
constexpr std::array<std::string_view, 40> kTerms = {"Agreement",
                                                     "Business Day",
                                                     "Buyer",
                                                     "Supplier",
                                                     "Goods",
                                                     "Services",
                                                     "Price",
                                                     "Order",
                                                     "Delivery Date",
                                                     "Premises",
                                                     "Term",
                                                     "Commencement Date",
                                                     "Confidential Information",
                                                     "Intellectual Property Rights",
                                                     "Loss",
                                                     "Claim",
                                                     "Change of Control",
                                                     "Force Majeure Event",
                                                     "Insolvency Event",
                                                     "Personnel",
                                                     "Statement of Work",
                                                     "Milestone",
                                                     "Invoice",
                                                     "GST",
                                                     "Authority",
                                                     "Law",
                                                     "Encumbrance",
                                                     "Related Body Corporate",
                                                     "Permitted Purpose",
                                                     "Security Interest",
                                                     "Deliverables",
                                                     "Acceptance Tests",
                                                     "Warranty Period",
                                                     "Liability Cap",
                                                     "Dispute",
                                                     "Expert",
                                                     "Notice",
                                                     "Site",
                                                     "Works",
                                                     "Variation"};

// Chosen by clause number modulo 24, so from clause 2 on the table of contents and the body agree:
// clause 30 takes entry 6, RISK, in both. Schedules add their own number first, which shifts the
// words from one schedule to the next.
constexpr std::array<std::string_view, 24> kHeadingWords = {"DEFINITIONS",
                                                            "SUPPLY",
                                                            "ORDERS",
                                                            "PRICE",
                                                            "PAYMENT",
                                                            "DELIVERY",
                                                            "RISK",
                                                            "TITLE",
                                                            "WARRANTIES",
                                                            "INDEMNITIES",
                                                            "LIABILITY",
                                                            "INSURANCE",
                                                            "CONFIDENTIALITY",
                                                            "INTELLECTUAL PROPERTY",
                                                            "TERMINATION",
                                                            "DISPUTES",
                                                            "NOTICES",
                                                            "ASSIGNMENT",
                                                            "FORCE MAJEURE",
                                                            "VARIATIONS",
                                                            "ACCEPTANCE",
                                                            "AUDIT",
                                                            "PERSONNEL",
                                                            "GENERAL"};

// Written as they stand inside a sentence; one that opens a sentence goes through capitalised().
constexpr std::array<std::string_view, 12> kParties = {"the Supplier",
                                                       "the Buyer",
                                                       "each party",
                                                       "the Supplier's Personnel",
                                                       "the Expert",
                                                       "either party",
                                                       "the Buyer's nominee",
                                                       "the Authority",
                                                       "the defaulting party",
                                                       "the other party",
                                                       "a Related Body Corporate",
                                                       "the Principal"};

constexpr std::array<std::string_view, 16> kVerbs = {
    "deliver", "supply",  "inspect", "test",   "insure", "store",  "maintain", "replace",
    "repair",  "invoice", "pay for", "accept", "reject", "return", "package",  "label"};

// None carries a clause number or a closing stop. The caller adds the punctuation, since the same
// text may end in a full stop, a semicolon or a lead-in to paragraphs.
constexpr std::array<std::string_view, 12> kFillers = {
    "The obligations in this clause continue for the duration of the Term and survive its expiry",
    "Time is of the essence in respect of every date for performance under this agreement",
    "A party must act reasonably and in good faith when it exercises a discretion under this "
    "agreement",
    "Any consent required from a party may be given or withheld at the absolute discretion of that "
    "party",
    "The parties acknowledge that they have each obtained independent advice on the effect of "
    "these terms",
    "No failure or delay in exercising a right operates as a waiver of that right or of any other "
    "right",
    "Each party must bear its own costs of negotiating, preparing and executing this agreement",
    "The rights and remedies provided in this agreement are in addition to those provided by law",
    "A notice is given when it is delivered by hand or five days after it is sent by prepaid post",
    "Each party must do anything reasonably required by the other to give full effect to this "
    "agreement",
    "Where a day for performance is not a Business Day, performance is due on the next Business "
    "Day",
    "The parties must meet at least once in each quarter to review the performance of the "
    "Services"};

// These hold section and clause numbers that belong to a statute. One begins with "clause 2 of
// Schedule 2", which reads like a reference to this contract until the name of the Act is reached.
constexpr std::array<std::string_view, 8> kActs = {
    "section 51 of the Corporations Act 2001",
    "section 9 of the Competition and Consumer Act 2010",
    "section 12 of the Privacy Act 1988",
    "regulation 4 of the Work Health and Safety Regulations",
    "section 7 of the Electronic Transactions Act 1999",
    "section 6 of the Personal Property Securities Act",
    "clause 2 of Schedule 2 to the Competition and Consumer Act 2010",
    "section 195 of the Goods and Services Tax Act"};

// Follow "clause N of" in reference(), giving a clause number that points outside this contract.
constexpr std::array<std::string_view, 6> kOtherDeeds = {
    "the Master Services Deed", "the Lease",
    "the Parent Guarantee",     "the Escrow Deed",
    "the Licence Agreement",    "the Shareholders Deed"};

// Builds one contract in out_, and is used once, since write() moves the text away. The clause
// being written is kept in current_, and each reference is chosen in relation to it; the estimate
// of the clause count bounds how far ahead a reference may point.
class Writer {
 public:
  // Both arguments are kept as references and must outlive the writer. Preset C allows 7
  // subclauses where the others allow 12, and preset F has no fourth level. The same seed feeds
  // the shape and the random choices, but drawing a random number does not change the shape.
  Writer(const ContractOptions& options, ContractFacts& facts)
      : options_(options),
        facts_(facts),
        numbering_(options.preset, groupSizeFor(options.textBytes)),
        shape_{options.seed, options.preset == 'C' ? 7 : 12, options.preset != 'F'},
        random_(options.seed) {}

  bool realistic() const { return options_.kind == ContractKind::Realistic; }

  std::string write() {
    // The spare 64 KiB takes in the overrun: sizes are checked between clauses, so the body and
    // each schedule can end somewhat past their mark.
    out_.reserve(options_.textBytes + 65536);
    // The body, with everything before it, gets eleven twelfths of the text and the schedules the
    // rest: of 1,200,000 bytes, 1,100,000 and 100,000.
    const std::uint64_t bodyBytes = options_.textBytes - options_.textBytes / 12;
    // The table of contents names the first clauses by their estimated count.
    const std::uint64_t perClause = kBytesPerClauseGuess * (realistic() ? 7 : 1);
    // The estimate has to be set before contents() and definitions() run, as both depend on it. A
    // body of 1,100,000 bytes gives 458 clauses in the stress contract and 65 in the realistic
    // one, whose clauses are taken to be seven times as long.
    estimatedTops_ = std::clamp<int>(static_cast<int>(bodyBytes / perClause), 8, maxTops_);
    title();
    contents();
    recitals();
    definitions();
    // Starts at 2 because definitions() has written clause 1. The size is tested before each
    // clause, so a clause once begun is completed.
    for (int top = 2; out_.size() < bodyBytes && top <= maxTops_; ++top) {
      clause(top);
      facts_.topClauses = top;
      lastTop_ = top;
      // Refine the guess so that forward references stay inside the body.
      if (top % 64 == 0) {
        // Scales the clauses written so far to the whole body: 64 clauses in 150,000 bytes of a
        // body of 1,100,000 give 469.
        estimatedTops_ =
            std::clamp<int>(static_cast<int>(bodyBytes * top / out_.size()), top + 1, maxTops_);
      }
    }
    // The sizes are unsigned, so a body that has overrun the whole text must give 0 here and not a
    // huge remainder.
    const std::uint64_t rest =
        options_.textBytes > out_.size() ? options_.textBytes - out_.size() : 0;
    // At least three, because references name Schedules 1 to 3 whatever the size. One more is
    // added for each full MiB left: 8.3 MiB makes 11.
    const int scheduleCount = 3 + static_cast<int>(rest / (1u << 20));
    const std::uint64_t each = rest / static_cast<std::uint64_t>(scheduleCount);
    // The end mark is worked out when each schedule starts, so an overrun in one does not shorten
    // the next. The minimum of 600 bytes is more than the two title lines take, so every schedule
    // gets at least one clause.
    for (int s = 1; s <= scheduleCount; ++s)
      schedule(s, out_.size() + std::max<std::uint64_t>(each, 600));
    facts_.textBytes = out_.size();
    return std::move(out_);
  }

 private:
  static constexpr std::uint64_t kBytesPerClauseGuess = 2400;

  // Preset D letters its groups A to Z: groups large enough that even clauses
  // of half the usual size need no more than 26 of them.
  static int groupSizeFor(std::uint64_t textBytes) {
    // A text of 10 MiB gives 8738 clauses of half the guessed size; divided by 26 and rounded up
    // past the remainder, that makes groups of 337. The minimum of 10 leaves room for
    // lastTarget(), which reaches two clauses past the first of a group.
    return std::max<int>(10, static_cast<int>(textBytes * 2 / kBytesPerClauseGuess / 26) + 1);
  }

  // Does nothing unless `top` opens a group, so it can be called before every clause. With groups
  // of 10, clause 21 is preceded by "C. PART C". The letter line counts as a heading.
  void groupHeading(int top) {
    if (!numbering_.grouped() || numbering_.groupFirst(top) != top) return;
    ++facts_.headings;
    line(numbering_.groupLetter(top) + ". PART " + numbering_.groupLetter(top));
  }

  void line(std::string_view text) {
    out_ += text;
    out_ += '\n';
  }

  void title() {
    line("MASTER SUPPLY AND SERVICES AGREEMENT");
    line("");
  }

  void contents() {
    line("TABLE OF CONTENTS");
    // The list stops at 300 entries, so it does not grow with a large contract. Its lines look
    // like clause headings but are not counted in facts_.headings, and the page number is simply
    // the clause number plus one.
    const int listed = std::min(estimatedTops_, 300);
    for (int top = 1; top <= listed; ++top) {
      line(std::to_string(top) + ". " +
           std::string(kHeadingWords[static_cast<std::size_t>(top) % kHeadingWords.size()]) + " " +
           std::to_string(top + 1));
    }
    line("SCHEDULE 1 Services");
    line("SCHEDULE 2 Pricing");
    line("");
  }

  void recitals() {
    line(
        "THIS AGREEMENT is made on the date set out in the Details between Northwind Mills Limited "
        "(the \"Supplier\") and Harbour Bakeries Limited (the \"Buyer\"), each of which is "
        "referred "
        "to below as a party.");
    line("BACKGROUND");
    line(
        "The Buyer wishes to acquire, and the Supplier has agreed to supply, the Goods and the "
        "Services on the terms of this agreement, as set out in the clauses below and in the "
        "Schedules, which form part of it.");
  }

  // The clause whose text is being made: references are chosen from it.
  void enter(const Place& at) { current_ = at; }

  // The text in `rest` has been made before this body runs, so setting current_ here is too late
  // for the references in it. Callers whose text holds references therefore call enter() first.
  void heading(const Place& at, std::string_view rest) {
    ++facts_.headings;
    current_ = at;
    out_ += numbering_.heading(at);
    out_ += ' ';
    line(rest);
  }

  void definitions() {
    current_ = {1, 0, 0, 0};
    groupHeading(1);
    heading({1, 0, 0, 0}, "DEFINITIONS AND INTERPRETATION");
    enter({1, 1, 0, 0});
    heading({1, 1, 0, 0}, "In this agreement, unless the context requires otherwise:");
    // Passes false to reference(), which rules out partial references: a definition has no
    // numbered siblings to point to. The references are chosen as from clause 1.1, and so look
    // ahead to clauses not yet written.
    for (std::size_t i = 0; i < kTerms.size(); ++i) {
      ++facts_.definitions;
      std::string d = std::string("\"").append(kTerms[i]).append("\" ");
      switch (random_.below(4)) {
        case 0:
          d += "means the " + std::string(random_.pick(kVerbs)) + " obligations described in ";
          d += reference(false);
          d += ";";
          break;
        case 1:
          d += "has the meaning given in " + reference(false) + ";";
          break;
        case 2:
          d += "includes every thing supplied under " + reference(false) + " and Schedule " +
               std::to_string(random_.between(1, 3)) + ";";
          break;
        default:
          d += "means any matter of that kind identified by " +
               std::string(random_.pick(kParties)) + " in a Notice given under this agreement;";
          break;
      }
      line(d);
    }
    enter({1, 2, 0, 0});
    heading({1, 2, 0, 0},
            "In this agreement a reference to a clause, paragraph or Schedule is a reference to a "
            "clause or paragraph of, or a Schedule to, this agreement, and headings are for "
            "convenience only (the \"Interpretation Rules\").");
    enter({1, 3, 0, 0});
    heading({1, 3, 0, 0}, "A reference to a law includes " + std::string(random_.pick(kActs)) +
                              " and any regulation made under it.");
  }

  void clause(int top) {
    groupHeading(top);
    heading({top, 0, 0, 0}, kHeadingWords[static_cast<std::size_t>(top) % kHeadingWords.size()]);
    const int subs = shape_.subclauses(top);
    for (int sub = 1; sub <= subs; ++sub) {
      // Asked before the heading is written, since the subclause ends in "as follows:" when
      // paragraphs come after it and in a full stop when none do.
      const int paras = shape_.paragraphs(top, sub);
      enter({top, sub, 0, 0});
      // The preset is tested first, so the other presets draw no random number here. The line is
      // written without heading(), because a Place cannot hold a number such as 2A, and therefore
      // has to be counted by hand.
      if (options_.preset == 'F' && sub > 1 && random_.percent(4)) {
        // An inserted subclause, as (2A) between (2) and (3).
        ++facts_.headings;
        line("(" + std::to_string(sub - 1) + "A) " + sentence() + ".");
      }
      heading(current_, prose(&Writer::sentence) + (paras ? " as follows:" : "."));
      for (int para = 1; para <= paras; ++para) {
        const int subparas = shape_.subparagraphs(top, sub, para);
        // Three paragraphs end in ";", "; and" and ".". A paragraph with subparagraphs ends in ",
        // including:" instead, and its last subparagraph closes with a full stop.
        const char* end = para == paras ? "." : para + 1 == paras ? "; and" : ";";
        enter({top, sub, para, 0});
        heading(current_, prose(&Writer::clauseText) + (subparas ? ", including:" : end));
        for (int sp = 1; sp <= subparas; ++sp) {
          enter({top, sub, para, sp});
          heading(current_, prose(&Writer::clauseText) + (sp == subparas ? "." : ";"));
        }
      }
    }
    // The inserted clause takes no number from the sequence and is not included in topClauses. Its
    // text is made as if it stood in the first subclause of `top`, the nearest place that can be
    // expressed.
    if (options_.preset == 'F' && random_.percent(3)) {
      // An inserted clause, as 12A between 12 and 13.
      ++facts_.headings;
      line(std::to_string(top) + "A. INSERTED PROVISIONS");
      enter({top, 1, 0, 0});
      ++facts_.headings;
      line("(1) " + sentence() + ".");
    }
  }

  // `until` is a position in the whole text, not the length of the schedule. Clause numbers start
  // again at 1, so they repeat numbers of the body; they count as headings but not as top-level
  // clauses of the body.
  void schedule(int number, std::uint64_t until) {
    ++facts_.schedules;
    line("SCHEDULE " + std::to_string(number));
    line(number % 2 ? "Services and Service Levels" : "Pricing and Payment");
    for (int top = 1; out_.size() < until; ++top) {
      heading({top, 0, 0, 0},
              kHeadingWords[static_cast<std::size_t>(top + number) % kHeadingWords.size()]);
      const int subs = 1 + random_.below(4);
      for (int sub = 1; sub <= subs; ++sub) {
        enter({top, sub, 0, 0});
        heading(current_, prose(&Writer::sentence) + ".");
      }
    }
  }

  // The text of one numbered paragraph made by `part` (sentence or
  // clauseText): one part in the stress contract; in the realistic one
  // several sentences of prose, most of them without a reference, with the
  // part itself among them.
  std::string prose(std::string (Writer::*part)()) {
    // The stress contract puts one part in each paragraph, which packs the references closely.
    if (!realistic()) return (this->*part)();
    std::string s;
    const int sentences = random_.between(5, 15);
    // Fixes the position of the part beforehand, so it appears once however the other sentences
    // fall. Of those, 20 in 100 come from sentence() and may hold references; the rest come from
    // termSentence(), which writes none.
    const int at = random_.below(sentences);
    for (int i = 0; i < sentences; ++i) {
      if (i > 0) s += ". ";
      if (i == at) {
        s += (this->*part)();
      } else if (random_.percent(20)) {
        s += sentence();
      } else {
        s += termSentence();
      }
    }
    return s;
  }

  // A sentence without a clause reference, naming defined terms and parties.
  std::string termSentence() {
    if (random_.percent(50)) return std::string(random_.pick(kFillers));
    std::string s = "Each person who is to ";
    s += random_.pick(kVerbs);
    s += " any ";
    s += random_.pick(kTerms);
    s += " must do so promptly and with due care and skill, and must keep records of it for as "
         "long as the law requires";
    return s;
  }

  // A sentence of running text, most of them with clause references.
  std::string sentence() {
    std::string s;
    // Draws 0 to 4 give a sentence with a reference, and 5 to 7 fall to the default, a filler. No
    // sentence has a closing stop, as the caller may need to add something else.
    switch (random_.below(8)) {
      case 0:
        s = "Subject to " + reference(true) + ", " + std::string(random_.pick(kParties)) +
            " must " + std::string(random_.pick(kVerbs)) +
            " the Goods in accordance with the Statement of Work";
        break;
      case 1:
        s = "Nothing in this clause limits the rights of " + std::string(random_.pick(kParties)) +
            " under " + reference(true);
        break;
      case 2:
        s = capitalised(random_.pick(kParties)) + " may " + std::string(random_.pick(kVerbs)) +
            " the Deliverables at any time before the Delivery Date, except as provided in " +
            reference(true);
        break;
      case 3:
        s = "Without limiting " + reference(true) + ", the Supplier must comply with " +
            std::string(random_.pick(kActs)) + " and with every direction of an Authority";
        break;
      case 4:
        s = "The Buyer must pay each Invoice within 30 days, and the provisions of " +
            reference(true) + " apply to any amount in dispute";
        break;
      default:
        s = std::string(random_.pick(kFillers));
        break;
    }
    return s;
  }

  // The text of a paragraph or subparagraph.
  std::string clauseText() {
    // Half the texts cite a clause. The others name a term and a party, with a number of days that
    // is no reference.
    if (random_.percent(50)) {
      return "the " + std::string(random_.pick(kVerbs)) + " of the Goods as required by " +
             reference(true);
    }
    return "any " + std::string(random_.pick(kTerms)) + " notified by " +
           std::string(random_.pick(kParties)) + " within 10 Business Days";
  }

  static std::string capitalised(std::string_view s) {
    std::string out(s);
    if (!out.empty() && out[0] >= 'a' && out[0] <= 'z')
      out[0] = static_cast<char>(out[0] - 'a' + 'A');
    return out;
  }

  // A clause that exists or will exist: near the current one most of the time.
  Place target() {
    Place p;
    const int first = numbering_.groupFirst(current_.top);
    const int last = lastTarget();
    // With clause 40 current, the nearer choice falls between 35 and 45, cut to the limits. The
    // limits keep to the current group, because written numbers repeat from group to group and a
    // reference gives no group letter.
    p.top = random_.percent(60) ? std::clamp(current_.top + random_.between(-5, 5), first, last)
                                : random_.between(first, last);
    if (p.top == 1) return p;  // the definitions clause has its own shape
    // Of ten draws, three stop at the top level, four at the subclause, two at the paragraph and
    // one at the subparagraph. Where the shape has no such level, the reference stops at the level
    // above it, so every number given exists in the shape.
    const int depth = random_.below(10);
    if (depth < 3) return p;
    p.sub = random_.between(1, shape_.subclauses(p.top));
    const int paras = shape_.paragraphs(p.top, p.sub);
    if (depth < 7 || paras == 0) return p;
    p.para = random_.between(1, paras);
    const int subparas = shape_.subparagraphs(p.top, p.sub, p.para);
    if (depth < 9 || subparas == 0) return p;
    p.subpara = random_.between(1, subparas);
    return p;
  }

  // The last top-level clause a reference may name: one that the body will
  // have, in the current group.
  int lastTarget() const {
    // Stays a tenth below the estimate, which may be too high, and within 15 clauses of the last
    // one finished: an estimate of 458 allows 412, but after clause 40 the limit is 55. While the
    // definitions are written it is at most 17.
    const int last = std::min(estimatedTops_ * 9 / 10, std::max(lastTop_, 2) + 15);
    // Being at least two above the first clause of the group keeps the spans in target() and in
    // the range form from being empty or reversed.
    return std::max(numbering_.groupFirst(current_.top) + 2,
                    std::min(last, numbering_.groupLast(current_.top)));
  }

  // A top-level number above every clause of the body, below the largest
  // clause number of the settings.
  int missingClause() { return estimatedTops_ + estimatedTops_ / 4 + 100 + random_.below(50); }

  std::string single(const Place& p) {
    return std::string(numbering_.word(p, false)) + " " + numbering_.full(p);
  }

  // One reference phrase of a form chosen by its frequency in real contracts.
  std::string reference(bool inBody) {
    // Counts phrases, not the clauses they name: a list of four or a range adds one.
    ++facts_.references;
    // The tests below are cumulative bands of one draw, so their order matters. Outside the body,
    // draws 38 to 47 miss the sibling form and fall through to the list.
    const int form = random_.below(100);
    if (form < 38) return single(target());
    if (form < 48 && inBody) {
      // A partial reference to a sibling of the current clause.
      Place sibling = current_;
      std::string text;
      // Clause 1 is left out because its subclauses do not follow the shape. The text also stays
      // empty when the preset has no partial form at this depth, and a full reference is then
      // given instead.
      if (sibling.top > 1) {
        if (current_.para) {
          sibling.para = random_.between(1, shape_.paragraphs(current_.top, current_.sub));
          // Cleared so that the sibling has the depth of a paragraph; partial() would return
          // nothing for a place still carrying a subparagraph.
          sibling.subpara = 0;
          text = numbering_.partial(sibling);
        } else if (current_.sub) {
          sibling.sub = random_.between(1, shape_.subclauses(current_.top));
          text = numbering_.partial(sibling);
        }
      }
      if (!text.empty()) return std::string(numbering_.word(sibling, false)) + " " + text;
      return single(target());
    }
    if (form < 60) {
      // A list of two to four references.
      const int n = random_.between(2, 4);
      Place first = target();
      // The plural word is chosen by the first reference, while the later ones may be of another
      // depth, as in "clauses 4.2, 7.1(a) and 9".
      std::string s = std::string(numbering_.word(first, true)) + " " + numbering_.full(first);
      for (int i = 1; i < n; ++i) {
        s += i + 1 == n ? " and " : ", ";
        s += numbering_.full(target());
      }
      return s;
    }
    // Real texts write a range in about one reference of 50, over two or
    // three clauses.
    if (form < 72 && realistic() && form >= 62) return single(target());
    if (form < 72) {
      // A range over several top-level clauses, or over the subclauses of one.
      ++facts_.ranges;
      // Ranges leave out clause 1, the definitions.
      const int first = std::max(2, numbering_.groupFirst(current_.top));
      const int last = lastTarget();
      if (random_.percent(60)) {
        // Stopping one short of the last leaves room for a higher end. With a limit of 55, a low
        // end of 50 and a step of 8, the range is cut to "clauses 50 to 55".
        const int low = random_.between(first, last - 1);
        const int high = std::min(last, low + random_.between(1, realistic() ? 2 : 8));
        return "clauses " + std::to_string(numbering_.local(low)) + " to " +
               std::to_string(numbering_.local(high));
      }
      Place low{random_.between(first, last), 1, 0, 0};
      const int subs = shape_.subclauses(low.top);
      // A clause has at least three subclauses, so there is always one above the low end: with 5,
      // low is 1 to 4 and high runs from the next one to 5.
      low.sub = random_.between(1, subs - 1);
      Place high = low;
      high.sub = random_.between(low.sub + 1, subs);
      return std::string(numbering_.word(low, true)) + " " + numbering_.full(low) + " to " +
             numbering_.full(high);
    }
    if (form < 80) {
      // Qualified: "paragraph (b) of clause 7".
      Place p = target();
      if (p.top > 1 && options_.preset != 'B') {
        // The phrase needs a subclause to stand in, and every clause from 2 on has one, so a
        // target that stopped at the top level is moved to its first.
        p.sub = std::max(p.sub, 1);
        Place within = p;
        if (options_.preset == 'C' || options_.preset == 'F') {
          within = {p.top, p.sub, 0, 0};
          return "paragraph " + numbering_.heading(within) + " of clause " +
                 std::to_string(numbering_.local(p.top));
        }
        // Presets whose brackets start at the third level need a paragraph, giving "paragraph (c)
        // of clause 7.2". Without one, the subclause is named by an ordinary reference.
        const int paras = shape_.paragraphs(p.top, p.sub);
        if (paras > 0) {
          within = {p.top, p.sub, random_.between(1, paras), 0};
          return "paragraph " + numbering_.heading(within) + " of clause " +
                 numbering_.full({p.top, p.sub, 0, 0});
        }
      }
      return single(p);
    }
    if (form < 88) {
      // Counts the statutes chosen here; those that sentence() and clause 1.3 put in directly are
      // not added.
      ++facts_.legislation;
      return std::string(random_.pick(kActs));
    }
    if (form < 92) {
      return "clause " + std::to_string(random_.between(1, 30)) + " of " +
             std::string(random_.pick(kOtherDeeds));
    }
    if (form < 99) return "Schedule " + std::to_string(random_.between(1, 3));
    // A clause that does not exist, as a real draft has now and then.
    return "clause " + std::to_string(missingClause());
  }

  const ContractOptions& options_;
  ContractFacts& facts_;
  // An ArabicLetter top level keys 12 as 1200, so it holds at most 327
  // clauses; the rest of such a contract goes into its schedules.
  const int maxTops_ = options_.preset == 'F' ? 320 : 30000;
  Numbering numbering_;
  Shape shape_;
  Random random_;
  std::string out_;
  // Set by enter() and heading(), and read by target(), lastTarget() and reference().
  Place current_;
  int estimatedTops_ = 8;
  // Set once a clause is complete, so while clause 40 is being written it is still 39.
  int lastTop_ = 1;
};

}  // namespace

std::string makeContractText(const ContractOptions& options, ContractFacts& facts) {
  // Prose is made elsewhere and receives `facts` as the caller passed it; the other kinds start
  // from cleared facts, because the writer adds to the counts.
  if (options.kind == ContractKind::Prose) return makeProseText(options, facts);
  facts = {};
  return Writer(options, facts).write();
}

shared::ControlPanel contractControlPanel(const ContractOptions& options,
                                          const ContractFacts& facts) {
  shared::ControlPanel panel;
  shared::applyClauseFormatPreset(panel.clauseFormat, options.preset);
  // The margin leaves room for the clause numbers that reference() makes up beyond the end of the
  // body: 458 clauses give a limit of 1687, where an estimate of 458 puts such numbers near 700.
  const int needed = facts.topClauses * 3 / 2 + 1000;
  // The limit is cut to 32767 before the conversion, as a larger value would not fit in 16 bits:
  // 30000 clauses would ask for 46000.
  panel.maxClauseNumber = static_cast<std::int16_t>(std::min(needed, 32767));
  // Preset D's top level is a letter: the definitions are in group A.
  if (options.preset == 'D') panel.definitionSection = 'A';
  panel.quoteType = 0;
  return panel;
}

}  // namespace qiv::bench
