#!/bin/sh
# Prepares the legal texts of the corpus as a user would (qivdoc joins the
# hard-wrapped lines of plain text, reads Markdown and renders the numbering of
# a .docx; curly quotes become straight ones) and checks each with the
# faithful reading and with the modern drafting rules. Prints, per document,
# how many ERROR, NOTE and other observation lines each report has; keeps the
# reports and the lines (NAME.lines, NAME.others) in OUT so that they can be
# read one by one.
# Usage: bench/modern_rules_corpus.sh [BUILD_FOLDER] [CORPUS_FOLDER] [OUT]
set -e
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build}
corpus=${2:-$here/../shared/corpus/legal}
out=${3:-$(mktemp -d)}
cmake --build "$build" --target qivovl2 qivcheck qivdoc -j4 >/dev/null
bin=$build/bin
mkdir -p "$out/docs" "$out/faithful" "$out/modern"

# The UK Acts number their sections 1, 2, ... and below them (1), (a), (i):
# no preset has that numbering, so they get settings of their own.
printf '$a010.N\n$a11()0\n$a2a()0\n$a3i()0\n' >"$out/acts.pam"

# The LGPL numbers its sections 0., 1., ... and below them a), b), ...,
# which no preset has either: a user declares the two levels, the letters
# with no opening bracket and only with their closing one, so that a word such
# as "a" or "to" after "Section 1" is no sub-clause.
printf '$a010.N\n$a1a0)0\n' >"$out/lgpl.pam"

# The MPL numbers as preset A does, and its annexures are exhibits ("the
# notice in Exhibit A"): a user names Exhibit as the second annexure word.
printf '$a010.N\n$a11.(N\n$a2a()0\n$a3i()0\n$a4A()0\n$a5I()0\n$yExhibit\n' >"$out/mpl.pam"

# How each document numbers its clauses: a preset letter, or the settings
# file for the Acts, the LGPL and the MPL.
numbering() {
  case $1 in
    uk-*-act-*) echo "--settings $out/acts.pam" ;;
    LGPL-*) echo "--settings $out/lgpl.pam" ;;
    MPL-*) echo "--settings $out/mpl.pam" ;;
    *) echo "--preset $(preset "$1")" ;;
  esac
}
preset() {
  case $1 in
    accordproject-supplyagreement.tem.md | github-secret-scanning-*) echo A ;;
    uk-mutual-nda-precedent.*) echo B ;;
    github-corporate-terms-of-service.md) echo D ;;
    *) echo C ;;
  esac
}

printf '%-46s %6s %6s %6s %6s %6s %6s\n' document errors notes others errors notes others
printf '%-46s %20s %20s\n' "" "faithful" "modern"
for path in "$corpus"/*; do
  name=$(basename "$path")
  # The Accord Project templates are Markdown in name only: one paragraph a
  # line, which Markdown would run together, so they are read as plain text.
  input=$path
  case $name in
    accordproject-*.md) input=$out/docs/$name.txt && cp "$path" "$input" && options= ;;
    *.md) options=--markdown ;;
    *.txt) options=--join ;;
    *.docx) options= ;;
    *) continue ;;
  esac
  stem=$(echo "$name" | tr . -)
  doc=$out/docs/$stem.doc
  # shellcheck disable=SC2086
  "$bin/qivdoc" $options "$input" "$doc" >/dev/null
  line="$name"
  for reading in faithful modern; do
    flag=--faithful
    [ "$reading" = modern ] && flag=--modern-rules
    # shellcheck disable=SC2046
    "$bin/qivcheck" $(numbering "$name") $flag --list --out "$out/$reading" "$doc" \
      >"$out/$reading/$stem.lines" 2>&1 || true
    errors=$(grep -c ': \*\*\* ERROR' "$out/$reading/$stem.lines" || true)
    notes=$(grep -c ': \*\*\* NOTE\|: \*\*\* Invalid\|: \*\*\* (Above' "$out/$reading/$stem.lines" || true)
    # The observations after the listings: terms defined twice, circular
    # definitions, references to missing annexures.
    grep -a '^ \*\*\* ' "$out/$reading/$stem.lst" |
      grep -a -v 'ERROR\|NOTE\|Invalid clause reference\|(Above\|Last clause number' \
        >"$out/$reading/$stem.others" || true
    others=$(grep -c . "$out/$reading/$stem.others" || true)
    line=$(printf '%s %6s %6s %6s' "$line" "$errors" "$notes" "$others")
  done
  printf '%-46s%s\n' "$(echo "$line" | cut -d' ' -f1)" "$(echo "$line" | cut -d' ' -f2-)"
done
echo "reports and their lines: $out"
