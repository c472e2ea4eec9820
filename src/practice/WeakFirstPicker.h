#pragma once

#include <span>
#include <string_view>

namespace lunvexa {

class RandomSource;

// Chooses the question of a draw in the order "薄弱优先", the weakest first.
class WeakFirstPicker
{
public:
    virtual ~WeakFirstPicker() = default;

    // The index of the question to draw among the candidates (the question texts of the rows
    // still in the draw pool, in the pool's order), or -1 to draw none. Called on the drawing
    // thread without the state's lock, while the bank list's rows are read under their shared
    // lock: it may wait for what it reads, but never for the window's thread.
    virtual int pickWeakest(std::span<const std::string_view> questions, RandomSource& random) = 0;
};

} // namespace lunvexa
