/*
 * Shared helpers for the benches: a fixed run count, a status reporter that keeps only its last
 * stamped message, wall-clock timing of one step and the median of repeated runs, a seeded
 * generator that yields the same data on every run, a met or missed label, and reloading a
 * question table from a bank file.
 */
#pragma once

#include "bank/BankFileReader.h"
#include "bank/QuestionTable.h"
#include "common/StatusReporter.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace lunvexa {

inline constexpr int repetitions = 7;

class SilentStatus final : public StatusReporter
{
public:
    void showProgress(const std::string&) override { }
    // Only the last stamped message is kept, so a bench can check the final outcome text of a save
    // or capture.
    void showStamped(const std::string& message) override { last = message; }

    std::string last;
};

template <typename Step> double elapsedMs(Step step)
{
    const auto start = std::chrono::steady_clock::now();
    step();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The median of the runs; prepare() runs untimed before each.
template <typename Step, typename Prepare = void (*)()>
double medianMs(
    Step step, Prepare prepare = [] {})
{
    std::vector<double> times;
    for (int i = 0; i < repetitions; ++i) {
        prepare();
        times.push_back(elapsedMs(step));
    }
    std::sort(times.begin(), times.end());
    // With 7 runs this is times[3], the fourth fastest.
    return times[times.size() / 2];
}

// xorshift64*: the same generated data on every machine and library.
class Random final
{
public:
    int between(int low, int high)
    {
        // Needs high >= low; for example, between(0, 15) yields one of 16 values.
        return low + static_cast<int>(next() % static_cast<std::uint64_t>(high - low + 1));
    }

    // A number from [0, 1), of 53 random bits.
    double unit() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }

private:
    std::uint64_t next()
    {
        m_state ^= m_state >> 12;
        m_state ^= m_state << 25;
        m_state ^= m_state >> 27;
        return m_state * 0x2545F4914F6CDD1DULL;
    }

    // A fixed nonzero start, so every Random gives the same sequence; a zero state would stay
    // zero.
    std::uint64_t m_state = 0x9E3779B97F4A7C15ULL;
};

inline const char* verdict(bool met)
{
    return met ? "met" : "MISSED";
}

inline void loadInto(QuestionTable& bank, const QString& path)
{
    // Cleared first, so repeated loads replace the rows instead of adding to them.
    bank.deleteAllRows();
    bank.showRows(RowStore(loadBank(path).bank));
}

} // namespace lunvexa
