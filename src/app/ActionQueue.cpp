#include "ActionQueue.h"

namespace lunvexa {

ActionQueue::ActionQueue()
{
    m_pool.setMaxThreadCount(1);
    m_pool.setExpiryTimeout(-1);
}

void ActionQueue::post(std::function<void()> action)
{
    m_pool.start([action = std::move(action)] {
        // The thread pool would end the program on an exception. The bank actions handle their
        // own failures; whatever else throws (out of memory, say) ends only its action.
        try {
            action();
        } catch (...) {
        }
    });
}

void ActionQueue::dropPending()
{
    m_pool.clear();
}

bool ActionQueue::waitUntilIdle(int milliseconds)
{
    return m_pool.waitForDone(milliseconds);
}

bool ActionQueue::isIdle() const
{
    return m_pool.activeThreadCount() == 0;
}

} // namespace lunvexa
