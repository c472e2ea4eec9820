#include "RegexObject.h"

#include "EcmaScriptPattern.h"
#include "RunBudget.h"

#include "common/GbkCodec.h"
#include "common/TextPrimitives.h"

#define PCRE2_CODE_UNIT_WIDTH 16
#include <pcre2.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <memory>

namespace lunvexa {

namespace {

using std::chrono::nanoseconds;

nanoseconds threadTime()
{
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return std::chrono::seconds(now.tv_sec) + nanoseconds(now.tv_nsec);
}

struct CodeDeleter
{
    void operator()(pcre2_code* code) const { pcre2_code_free(code); }
};
struct MatchDataDeleter
{
    void operator()(pcre2_match_data* data) const { pcre2_match_data_free(data); }
};
struct MatchContextDeleter
{
    void operator()(pcre2_match_context* context) const { pcre2_match_context_free(context); }
};
struct JitStackDeleter
{
    void operator()(pcre2_jit_stack* stack) const { pcre2_jit_stack_free(stack); }
};

// The compiled pattern's stack grows up to this (its memory is taken only as it is used); the
// 32 KB that PCRE2 takes by default fail patterns that repeat groups over a few hundred characters.
constexpr PCRE2_SIZE jitStackLimit = 16 << 20;

// The steps that one start position may take at first: PCRE2's default, some 25 ms of the
// capture pattern, as the budget is checked only between start positions. A start position that
// needs more is tried again alone, with as many steps as the budget left affords.
constexpr uint32_t firstStepLimit = 10'000'000;

// Shared by the run and the callout at each start position. The budget is processor time, not
// the clock, so that a busy machine does not cut off a page that is merely long.
struct RunState
{
    nanoseconds deadline {};
    PCRE2_SIZE start = 0; // the start position tried last
    nanoseconds startedAt {}; // the processor time when it was tried, read at most a millisecond before
    std::chrono::steady_clock::time_point readAt {}; // when processor time was read last
    bool startAlone = false; // the call tries only that start position
    bool outOfTime = false;
};

// Reading processor time is a system call, dear beside the start position of a plain block; the
// clock is cheap, and processor time never passes faster than it. So processor time is read
// again only once the clock has moved on by a millisecond.
void readProcessorTime(RunState& run)
{
    const auto now = std::chrono::steady_clock::now();
    if (now - run.readAt < std::chrono::milliseconds(1))
        return;
    run.readAt = now;
    run.startedAt = threadTime();
}

// Called before each start position is tried (the pattern begins with a callout). Ends the
// call once the budget is spent, and when a start position tried alone has failed, so that
// the next one goes back to the first step limit.
int atStartPosition(pcre2_callout_block* block, void* data)
{
    auto& run = *static_cast<RunState*>(data);
    const bool movedOn = run.startAlone && block->start_match != run.start;
    run.start = block->start_match;
    readProcessorTime(run);
    run.outOfTime = run.startedAt > run.deadline;
    return movedOn || run.outOfTime ? PCRE2_ERROR_CALLOUT : 0;
}

// The share of the budget left that a retry is given steps for: the engine's pace slows as an
// attempt backtracks deeper (measured, by up to a quarter), and the retry must end by the budget.
constexpr double retryShare = 0.75;

// The step limit for trying the start position that ran out of steps again: as many as the
// budget left affords at the pace of that attempt, less the margin above, so the last attempt
// ends about when the budget does. The same limit when the budget affords no more.
uint32_t stepLimitForRetry(uint32_t limit, const RunState& run)
{
    const nanoseconds now = threadTime();
    const double spent = static_cast<double>(std::max(now - run.startedAt, nanoseconds(1)).count());
    const double affordable
        = retryShare * static_cast<double>(limit) * static_cast<double>((run.deadline - now).count()) / spent;
    return affordable > limit ? static_cast<uint32_t>(std::min<double>(affordable, UINT32_MAX)) : limit;
}

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

struct GroupReference
{
    int group = 0; // 0: none
    int digits = 0;
};

// The group that "$n" or "$nn" at the position names: two digits when they name a group, else
// one, as ECMAScript reads them.
GroupReference groupReference(const QString& text, qsizetype at, int groups)
{
    if (at >= text.size() || !isAsciiDigit(text[at]))
        return {};
    const int one = text[at].digitValue();
    if (at + 1 < text.size() && isAsciiDigit(text[at + 1])) {
        const int two = one * 10 + text[at + 1].digitValue();
        if (two >= 1 && two <= groups)
            return {two, 2};
    }
    return one >= 1 && one <= groups ? GroupReference {one, 1} : GroupReference {};
}

PCRE2_SPTR16 units(const QString& text)
{
    return reinterpret_cast<PCRE2_SPTR16>(text.utf16());
}

// The first match from the offset on, as pcre2_match gives it, within the run's budget. A start
// position that runs out of steps is tried again alone with more, while the budget affords more.
int matchWithinBudget(const pcre2_code& code, const QString& subject, PCRE2_SIZE offset, pcre2_match_data& data,
    pcre2_match_context& context, RunState& run)
{
    uint32_t stepLimit = firstStepLimit;
    run.startAlone = false;
    for (;;) {
        pcre2_set_match_limit(&context, stepLimit);
        const int result = pcre2_match(&code, units(subject), static_cast<PCRE2_SIZE>(subject.size()), offset,
            PCRE2_NO_UTF_CHECK, &data, &context);
        // A start position tried alone failed, and the engine moved on to the next one.
        const bool movedOn = result == PCRE2_ERROR_CALLOUT && !run.outOfTime;
        const uint32_t larger = result == PCRE2_ERROR_MATCHLIMIT ? stepLimitForRetry(stepLimit, run) : 0;
        if (!movedOn && larger <= stepLimit)
            return result;
        run.startAlone = !movedOn;
        stepLimit = movedOn ? firstStepLimit : larger;
        offset = run.start;
    }
}

using Code = std::unique_ptr<pcre2_code, CodeDeleter>;

// The pattern as PCRE2 runs it, rewritten from ECMAScript and opened by a callout at each start
// position; none when it is rejected.
Code compiledPattern(const std::string& pattern, const RegexOptions& options)
{
    const QString translated
        = QStringLiteral(u"(?C)(?:") + ecmaScriptToPcre(fromGbk(pattern), options.multiline) + u')';
    uint32_t compileOptions = PCRE2_UTF | PCRE2_ALT_BSUX | PCRE2_ALLOW_EMPTY_CLASS | PCRE2_MATCH_UNSET_BACKREF;
    if (options.caseSensitivity == Qt::CaseInsensitive)
        compileOptions |= PCRE2_CASELESS;
    int error = 0;
    PCRE2_SIZE errorOffset = 0;
    Code code(pcre2_compile(
        units(translated), static_cast<PCRE2_SIZE>(translated.size()), compileOptions, &error, &errorOffset, nullptr));
    if (code)
        pcre2_jit_compile(code.get(), PCRE2_JIT_COMPLETE); // without JIT the interpreter runs
    return code;
}

int captureCount(const pcre2_code& code)
{
    uint32_t count = 0;
    pcre2_pattern_info(&code, PCRE2_INFO_CAPTURECOUNT, &count);
    return static_cast<int>(count);
}

// What a run needs beside the pattern: room for a match, the context with the run's limits and
// callout, the JIT's stack, and the run's own state, which the callout reads.
struct Matcher
{
    std::unique_ptr<pcre2_match_data, MatchDataDeleter> data;
    std::unique_ptr<pcre2_match_context, MatchContextDeleter> context;
    std::unique_ptr<pcre2_jit_stack, JitStackDeleter> jitStack;
    RunState run;
};

// None when the engine has no memory for it.
std::unique_ptr<Matcher> matcherFor(const pcre2_code& code, nanoseconds budget)
{
    auto matcher = std::make_unique<Matcher>(Matcher {
        std::unique_ptr<pcre2_match_data, MatchDataDeleter>(pcre2_match_data_create_from_pattern(&code, nullptr)),
        std::unique_ptr<pcre2_match_context, MatchContextDeleter>(pcre2_match_context_create(nullptr)),
        std::unique_ptr<pcre2_jit_stack, JitStackDeleter>(pcre2_jit_stack_create(32 << 10, jitStackLimit, nullptr)),
        RunState {threadTime() + budget},
    });
    if (!matcher->data || !matcher->context || !matcher->jitStack)
        return nullptr;
    pcre2_jit_stack_assign(matcher->context.get(), nullptr, matcher->jitStack.get());
    // The run's state stays where it is: the matcher is held by its pointer.
    pcre2_set_callout(matcher->context.get(), &atStartPosition, &matcher->run);
    return matcher;
}

// The spans of the whole match and of each group, as the last pcre2_match found them.
void appendSpans(std::vector<MatchSpan>& spans, pcre2_match_data& data, int result, int groups)
{
    const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(&data);
    for (int group = 0; group <= groups; ++group) {
        const PCRE2_SIZE start = ovector[2 * group];
        if (group >= result || start == PCRE2_UNSET)
            spans.push_back({});
        else
            spans.push_back({static_cast<qsizetype>(start), static_cast<qsizetype>(ovector[2 * group + 1] - start)});
    }
}

// The matches of a run, first to last, and whether the run was cut off before the subject's end.
struct Matches
{
    std::vector<MatchSpan> spans; // groups + 1 per match
    bool cutOff = false;
};

// Every match from left to right (or the first only), a search starting again where the last
// match ended and an empty match moving on by one character.
Matches matchesOf(const pcre2_code& code, const QString& subject, int groups, bool global, Matcher& matcher)
{
    Matches matches;
    const auto length = static_cast<PCRE2_SIZE>(subject.size());
    for (PCRE2_SIZE offset = 0; offset <= length;) {
        const int result = matchWithinBudget(code, subject, offset, *matcher.data, *matcher.context, matcher.run);
        if (result == PCRE2_ERROR_NOMATCH)
            break;
        if (result < 0) { // out of time, or of the engine's memory: the page is cut off here
            matches.cutOff = true;
            break;
        }
        appendSpans(matches.spans, *matcher.data, result, groups);
        if (!global)
            break;
        const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(matcher.data.get());
        offset = ovector[1] == ovector[0] ? ovector[1] + 1 : ovector[1];
    }
    return matches;
}

} // namespace

RegexObject::RegexObject() = default;
RegexObject::~RegexObject() = default;

bool RegexObject::execute(std::string_view pattern, std::string_view subject, const RegexOptions& options)
{
    m_ran = true;
    m_succeeded = false;
    m_cutOff = false;
    m_spans.clear();
    m_groups = 0;
    m_pattern = options.expandQuotePlaceholder ? replaceText(pattern, quotePlaceholder, "\"") : std::string(pattern);
    m_subject = fromGbk(subject);

    const Code code = compiledPattern(m_pattern, options);
    if (!code)
        return false;
    const std::unique_ptr<Matcher> matcher = matcherFor(*code, runBudget(m_subject));
    if (!matcher)
        return false;
    m_groups = captureCount(*code);
    Matches matches = matchesOf(*code, m_subject, m_groups, options.global, *matcher);
    m_spans = std::move(matches.spans);
    m_cutOff = matches.cutOff;
    m_succeeded = !m_cutOff;
    return m_succeeded;
}

bool RegexObject::wasCutOff() const
{
    return m_cutOff;
}

std::string RegexObject::patternText() const
{
    return m_ran ? m_pattern : std::string();
}

std::string RegexObject::replaceMatches(std::string_view replacement) const
{
    if (!m_succeeded)
        return {};
    const QString with = fromGbk(replacement);
    QString result;
    qsizetype copiedUpTo = 0;
    for (int match = 1; match <= matchCount(); ++match) {
        const MatchSpan& whole = *span(match, 0);
        result += QStringView(m_subject).mid(copiedUpTo, whole.start - copiedUpTo);
        for (qsizetype i = 0; i < with.size(); ++i) {
            const QChar next = i + 1 < with.size() ? with[i + 1] : QChar();
            if (with[i] != u'$' || next.isNull()) {
                result += with[i];
            } else if (next == u'$') {
                result += u'$';
                ++i;
            } else if (next == u'&') {
                result += QStringView(m_subject).mid(whole.start, whole.length);
                ++i;
            } else if (next == u'`') {
                result += QStringView(m_subject).left(whole.start);
                ++i;
            } else if (next == u'\'') {
                result += QStringView(m_subject).mid(whole.start + whole.length);
                ++i;
            } else if (const GroupReference reference = groupReference(with, i + 1, m_groups); reference.group > 0) {
                const MatchSpan& captured = *span(match, reference.group);
                if (captured.start >= 0)
                    result += QStringView(m_subject).mid(captured.start, captured.length);
                i += reference.digits;
            } else {
                result += u'$';
            }
        }
        copiedUpTo = whole.start + whole.length;
    }
    result += QStringView(m_subject).mid(copiedUpTo);
    return toGbk(result);
}

int RegexObject::matchCount() const
{
    return static_cast<int>(m_spans.size() / static_cast<size_t>(m_groups + 1));
}

std::string RegexObject::matchText(int match) const
{
    const MatchSpan* found = span(match, 0);
    return found ? spanText(*found) : std::string();
}

std::string RegexObject::groupText(int match, int group) const
{
    const MatchSpan* found = group >= 1 ? span(match, group) : nullptr;
    return found ? spanText(*found) : std::string();
}

int RegexObject::groupCount() const
{
    return matchCount() > 0 ? m_groups : 0;
}

const MatchSpan* RegexObject::span(int match, int group) const
{
    if (match < 1 || match > matchCount() || group < 0 || group > m_groups)
        return nullptr;
    return &m_spans[static_cast<size_t>(match - 1) * static_cast<size_t>(m_groups + 1) + static_cast<size_t>(group)];
}

std::string RegexObject::spanText(const MatchSpan& span) const
{
    if (span.start < 0)
        return {};
    return toGbk(m_subject.mid(span.start, span.length));
}

} // namespace lunvexa
