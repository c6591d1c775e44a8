#!/usr/bin/env python3
"""Counts the uses of defined terms in a source text as a drafter would and
sets the counts beside the definitions listings of two reports.

Usage: bench/modern_rules_terms.py SOURCE FAITHFUL.lst MODERN.lst TERM...

A use is a whole word or words in the term's own letter case, in its singular
or plural ("Mark" for "Marks", "Parties" for "Party") or possessive; words
taken by a longer term are not uses of a shorter one, and the quoted
definition is no use. Run bench/modern_rules_corpus.sh first for the reports.
"""
import re
import sys


def listing(path):
    counts = {}
    with open(path, encoding="latin-1") as report:
        for line in report:
            m = re.search(r"Definition '([^']*)' has (\d+) reference|"
                          r"Definition '([^']*)' has no references", line)
            if m:
                counts[m.group(1) or m.group(3)] = int(m.group(2) or 0)
    return counts


def forms(term):
    if term.endswith("s"):
        return {term, term[:-1]}
    if term.endswith("y"):
        return {term, term[:-1] + "ies"}
    return {term, term + "s"}


def main():
    source, faithful, modern, *terms = sys.argv[1:]
    text = open(source, encoding="utf-8").read()
    lists = {"faithful": listing(faithful), "modern": listing(modern)}
    every = set(terms) | set(lists["faithful"]) | set(lists["modern"])
    taken = []
    counts = {}
    for term in sorted(every, key=len, reverse=True):
        n = 0
        for form in sorted(forms(term), key=len, reverse=True):
            pattern = r"(?<![\w])" + re.escape(form) + r"(’s|'s)?(?![\w])"
            for m in re.finditer(pattern, text):
                if any(a <= m.start() < b for a, b in taken):
                    continue
                taken.append((m.start(), m.end()))
                if text[m.start() - 1:m.start()] not in "\"“":
                    n += 1
        counts[term] = n
    within = {"faithful": 0, "modern": 0}
    print(f"{'term':32s} {'count':>5s} {'faithful':>8s} {'modern':>6s}")
    for term in terms:
        row = f"{term:32s} {counts[term]:5d}"
        for reading in ("faithful", "modern"):
            listed = lists[reading].get(term, 0)
            within[reading] += abs(listed - counts[term]) <= 1
            row += f" {listed:8d}" if reading == "faithful" else f" {listed:6d}"
        print(row)
    print(f"within one of the count: faithful {within['faithful']}, "
          f"modern {within['modern']} of {len(terms)}")


if __name__ == "__main__":
    main()
