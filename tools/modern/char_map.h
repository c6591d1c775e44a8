// UTF-8 text into the single-byte character set of the documents Qiv reads
// (the Windows ANSI set of Word for Windows), with a fallback for every
// character outside it.
#pragma once

#include <string>
#include <string_view>

namespace qiv::tools::modern {

struct CharMapOptions {
  /// Curly quotes as the bytes of quote types 2 (0xD2 0xD3) and 3 (0xD4
  /// 0xD5); otherwise as straight quotes, which quote type 0 reads.
  bool typographicQuotes = false;
};

/// The bytes of `utf8` in the target set:
/// - ASCII as it is; C0 controls other than tab, line feed, carriage return
///   and form feed, and DEL, are left out;
/// - curly double quotes become '"' and curly single quotes '\'' (or the
///   bytes above with `typographicQuotes`; the letters with those byte
///   values, O with grave, acute, circumflex or tilde, then become 'O');
/// - dashes and the minus sign become '-', the ellipsis "...", the wide and
///   narrow spaces a space, line and paragraph separators a line end;
/// - the soft hyphen, zero-width spaces and joiners and the byte order mark
///   are left out;
/// - other characters of the Windows ANSI set become their byte, letters of
///   Latin Extended-A their base letter, and anything else '?'; so does each
///   byte that is not part of well-formed UTF-8.
std::string toTargetBytes(std::string_view utf8, CharMapOptions options = {});

/// True when `bytes` are well-formed UTF-8.
bool isWellFormedUtf8(std::string_view bytes);

}  // namespace qiv::tools::modern
