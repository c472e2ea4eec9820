#pragma once

#include <string>

namespace lunvexa {

// Pieces of copied practice pages for the capture tests, as GBK text.

// A block as a page shows it: " 第n题 1分", the question, two options and the answer "甲",
// each on its line.
std::string pageBlock(int number, const std::string& question);

// Ordinary text of the given number of characters, Chinese and English with punctuation, for
// one long line; it holds no "分" and no "答案".
std::string ordinaryText(int characters);

// Three lines of 2,000 "分" that make the capture pattern backtrack. Each start position tries
// every split of the rest of its line, a few million steps at most, under any step limit;
// together they take some ten seconds, many times the time budget of a page that holds them.
std::string backtrackingLines();

} // namespace lunvexa
