#pragma once

#include <QString>
#include <Qt>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace lunvexa {

// How RegexObject::execute runs its pattern. A call names only what differs from these:
// execute(pattern, text, {.caseSensitivity = Qt::CaseSensitive}).
struct RegexOptions
{
    Qt::CaseSensitivity caseSensitivity = Qt::CaseInsensitive;
    // "^" and "$" match at every line end, not only at the ends of the subject.
    bool multiline = true;
    // Every match from left to right, else the first match only.
    bool global = true;
    // "#引号" in the pattern stands for a double quote.
    bool expandQuotePlaceholder = false;
};

// Where a match (group 0) or one of its groups stands in the decoded subject; a start of -1 marks
// a group that took no part.
struct MatchSpan
{
    qsizetype start = -1;
    qsizetype length = 0;
};

// A regular expression in the ECMAScript dialect run once over a text, with its matches kept
// for reading. Texts go in and come out as GBK bytes; the engine works on the decoded
// characters, so a literal in the pattern never matches half of one character joined to half
// of the next. Match and group indexes are 1-based; an index out of range gives the empty text.
//
// The engine is PCRE2 on UTF-16, with the pattern rewritten where PCRE2's defaults differ from
// ECMAScript. A run is bounded by processor time (runBudget: about a second for a page of usual
// size, more for large pages and long lines): a text that makes the pattern backtrack without
// end is cut off, and the matches found before the cut are kept. One difference is left: a
// group inside a repeated group keeps its text from an earlier repetition, where ECMAScript
// clears it at each one.
//
// An object is used on the thread that made it; several threads may each hold their own.
class RegexObject final
{
public:
    RegexObject();
    ~RegexObject();
    RegexObject(const RegexObject&) = delete;
    RegexObject& operator=(const RegexObject&) = delete;

    // Runs the pattern over the subject. A global run searches again where the last match
    // ended, an empty match moving on by one character. True when the run went over the whole
    // subject, also when nothing matched. False when the pattern is rejected (no matches), or
    // when the run was cut off: then wasCutOff() is true and the matches found before the cut,
    // which are the first ones, stay readable.
    bool execute(std::string_view pattern, std::string_view subject, const RegexOptions& options = {});

    // True when the last execute ran out of its time budget (or of the engine's memory) before
    // the end of the subject.
    bool wasCutOff() const;

    // The pattern of the last execute, after the placeholder was expanded; empty before one.
    std::string patternText() const;
    // The subject of the last successful execute with its matches replaced. The replacement
    // may name the match ($&), a group ($1 to $99), the text before ($`) or after ($') the
    // match, and a dollar sign ($$). Empty when the last execute failed (also when it was cut off)
    // or there was none.
    std::string replaceMatches(std::string_view replacement) const;

    int matchCount() const;
    std::string matchText(int match) const;
    // Empty also for a group that took no part in the match.
    std::string groupText(int match, int group) const;
    // The capture groups of the pattern; 0 when nothing matched.
    int groupCount() const;

private:
    const MatchSpan* span(int match, int group) const;
    std::string spanText(const MatchSpan& span) const;

    bool m_ran = false;
    bool m_succeeded = false;
    bool m_cutOff = false;
    std::string m_pattern;
    QString m_subject;
    int m_groups = 0;
    std::vector<MatchSpan> m_spans; // (m_groups + 1) per match
};

} // namespace lunvexa
