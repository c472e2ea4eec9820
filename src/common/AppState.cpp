/*
 * Empties the question texts and draw pool while holding the state's mutex.
 */
#include "AppState.h"

namespace lunvexa {

void releaseAppState(AppState& state)
{
    std::lock_guard lock(state.mutex);
    state.currentAnswer = {};
    state.currentNumber = {};
    state.currentQuestion = {};
    state.currentOptions = {};
    state.drawPool = {};
}

} // namespace lunvexa
