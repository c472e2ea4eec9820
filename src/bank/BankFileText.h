#pragma once

// The text of a bank file, in both directions: one question a line,
// "question,options,answer\r\n", GBK bytes as they are, no header, no quoting, no number
// column (rows are numbered when read). A bank edited on Linux, in UTF-8 or with LF line ends,
// is read too (BankFormat.h, BankFileReader.h); saves write GBK and CR LF.

#include "QuestionRow.h"

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace lunvexa {

// The line end of every line the program writes.
inline constexpr std::string_view bankLineEnd = "\r\n";

// Called with the count of lines (or rows) done so far.
using ProgressCallback = std::function<void(long long count)>;

// The part of the content that counts as text: it ends before the first 0x00 or 0x1A met
// while stepping by characters, or before a lead byte that is followed by 0x00.
std::string_view bankText(std::string_view content);

// One row per line: fields at ",", the fourth and later fields dropped. Column 0 is the row's
// 1-based position in rows, written only for a line with at least one field, so an empty line
// gives a row of four empty cells.
void appendLineRows(std::span<const std::string_view> lines, std::vector<QuestionRow>& rows);

// Columns 1 to 3 of each row joined by "," and ended by "\r\n", the cells byte for byte except
// what would not read back in place: a "," at a character start is written as "，", a CR LF
// pair at a character start as a space, and a 0x00 or 0x1A at a character start or a lead byte without its second
// byte (which would swallow the "," or line end after it) as "?". Lone CR and LF stay.
std::string bankFileText(const std::vector<QuestionRow>& rows, const ProgressCallback& progress = {});

} // namespace lunvexa
