// Damaged documents: a small document is made, then cut, lied about in its
// text-end field, or has bytes flipped; each outcome and message is checked.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "tests/input/input_test_util.h"
#include "tests/support/temp_folder.h"
#include "tools/document_maker.h"

namespace qiv::input::test {
namespace {

using qiv::test::TempFolder;
using qiv::test::writeFile;
using tools::DocumentKind;

class DamageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const tools::MadeDocument made =
        tools::makeDocument("1. Definitions\n\"Agreement\" means this deed (clause 2.1).\n",
                            DocumentKind::Win2, tools::ParagraphMark::CrLf);
    ASSERT_TRUE(made.ok());
    document_ = made.bytes;
    path_ = folder_.file("damaged.doc");
  }

  // Opens `bytes` as a file and reads every word; the status text when the
  // run ends instead.
  std::optional<std::string> read(const std::string& bytes, std::vector<Word>* words) {
    writeFile(path_, bytes);
    TestReader r;
    return endStatus([&] {
      r.reader.open(path_);
      *words = deliveredWords(r.reader);
      r.reader.restart();
      EXPECT_EQ(deliveredWords(r.reader), *words) << "pass 2 differs";
    });
  }

  void setTextEnd(std::string& bytes, std::uint32_t textEnd) {
    for (int i = 0; i < 4; ++i) bytes[28 + i] = static_cast<char>((textEnd >> (8 * i)) & 0xFF);
  }

  static constexpr std::size_t kTextStart = 383;
  static constexpr std::size_t kWords = 8;
  TempFolder folder_;
  std::string document_;
  std::string path_;
};

TEST_F(DamageTest, CutAtEveryLength) {
  for (std::size_t length = 0; length <= document_.size(); ++length) {
    SCOPED_TRACE("cut to " + std::to_string(length) + " bytes");
    std::vector<Word> words;
    const auto status = read(document_.substr(0, length), &words);
    if (length < kTextStart) {
      ASSERT_TRUE(status.has_value());
      EXPECT_EQ(*status, path_ + " is empty\n");
      continue;
    }
    ASSERT_FALSE(status.has_value()) << *status;
    // The text ends at the cut: the bytes up to it are examined, and a word
    // reaching the cut is not delivered.
    const std::size_t examinedEnd = std::min(length, document_.size() - 1);
    EXPECT_EQ(words, referenceWords(document_.substr(kTextStart, examinedEnd - kTextStart),
                                    settingsFor(0)));
  }
}

TEST_F(DamageTest, LyingTextEnd) {
  const std::vector<Word> whole = referenceWords(
      document_.substr(kTextStart, document_.size() - 1 - kTextStart), settingsFor(0));
  ASSERT_EQ(whole.size(), kWords);
  struct Lie {
    const char* name;
    std::uint32_t textEnd;
    std::size_t words;  // the first so many words of the whole text
  };
  const Lie kLies[] = {
      {"1, far below the text start", 1, 0},
      {"the text start", kTextStart, 0},
      {"one byte, never examined", kTextStart + 1, 0},
      {"just after the first word's separator", kTextStart + 4, 1},
      {"beyond the end of the file", static_cast<std::uint32_t>(document_.size() + 1000), kWords},
      {"largest value", 0xFFFFFFFFu, kWords},
  };
  for (const Lie& lie : kLies) {
    SCOPED_TRACE(lie.name);
    std::string bytes = document_;
    setTextEnd(bytes, lie.textEnd);
    std::vector<Word> words;
    const auto status = read(bytes, &words);
    ASSERT_FALSE(status.has_value()) << *status;
    EXPECT_EQ(words, std::vector<Word>(whole.begin(), whole.begin() + lie.words));
  }
  std::string bytes = document_;
  setTextEnd(bytes, 0);
  std::vector<Word> words;
  EXPECT_EQ(read(bytes, &words), path_ + " is empty\n");
}

TEST_F(DamageTest, FlippedSignatureBits) {
  // Each flipped bit of the signature gives an unknown file, except the one
  // that turns DB A5 into the other 28 kind, 9B A5.
  for (int byte = 0; byte < 2; ++byte) {
    for (int bit = 0; bit < 8; ++bit) {
      SCOPED_TRACE("byte " + std::to_string(byte) + " bit " + std::to_string(bit));
      std::string bytes = document_;
      bytes[byte] = static_cast<char>(bytes[byte] ^ (1 << bit));
      std::vector<Word> words;
      const auto status = read(bytes, &words);
      if (byte == 0 && bit == 6) {
        EXPECT_FALSE(status.has_value());
        EXPECT_EQ(words.size(), kWords);
      } else {
        EXPECT_EQ(status, "Not a recognised MS Word document");
      }
    }
  }
}

TEST_F(DamageTest, FlippedTextBytes) {
  // Damage in the text changes the words, never the outcome.
  std::mt19937 random(99);
  for (int round = 0; round < 200; ++round) {
    std::string bytes = document_;
    for (int i = 0; i < 3; ++i) {
      const std::size_t at = kTextStart + random() % (bytes.size() - kTextStart);
      bytes[at] = static_cast<char>(random() & 0xFF);
    }
    SCOPED_TRACE("round " + std::to_string(round));
    std::vector<Word> words;
    const auto status = read(bytes, &words);
    ASSERT_FALSE(status.has_value()) << *status;
    EXPECT_EQ(words, referenceWords(bytes.substr(kTextStart, bytes.size() - 1 - kTextStart),
                                    settingsFor(0)));
  }
}

TEST_F(DamageTest, FlippedHeaderPaddingIsIgnored) {
  std::string bytes = document_;
  for (std::size_t at = 2; at < kTextStart; ++at) {
    if (at >= 28 && at < 32) continue;  // the text-end field
    bytes[at] = static_cast<char>(0xA5);
  }
  std::vector<Word> words;
  ASSERT_FALSE(read(bytes, &words).has_value());
  EXPECT_EQ(words.size(), kWords);
}

}  // namespace
}  // namespace qiv::input::test
