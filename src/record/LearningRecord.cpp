#include "LearningRecord.h"

#include "RecordFiles.h"
#include "RecordStore.h"

#include <QDateTime>

#include <future>
#include <vector>

namespace lunvexa {

namespace {

// Writes queued together share a transaction, so a burst costs one synchronous commit; the
// bound keeps a read queued behind a long burst from waiting long.
constexpr size_t maxWritesPerTransaction = 256;

} // namespace

std::int64_t LearningRecord::systemClock()
{
    return QDateTime::currentMSecsSinceEpoch();
}

QString LearningRecord::databasePath(const QString& folder)
{
    return RecordFiles::databasePath(folder);
}

LearningRecord::LearningRecord(const QString& folder, NoticeListener noticeChanged, Clock clock)
    : m_folder(RecordFiles::resolvedFolder(folder))
    , m_clock(std::move(clock))
    , m_noticeChanged(std::move(noticeChanged))
    , m_store(std::make_unique<RecordStore>(
          m_folder,
          [this](const std::string& notice) {
              {
                  std::lock_guard lock(m_mutex);
                  m_notice = notice;
              }
              if (m_noticeChanged)
                  m_noticeChanged(notice);
          },
          m_clock))
    , m_thread([this] { serve(); })
{
}

LearningRecord::~LearningRecord()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_queued.notify_one();
    m_thread.join();
}

void LearningRecord::write(RecordWork work)
{
    post({std::move(work), Access::write});
}

void LearningRecord::flush()
{
    read(RecordWork());
}

void LearningRecord::read(const RecordWork& work)
{
    std::promise<void> done;
    post({work, Access::read, 0, &done});
    done.get_future().wait();
}

bool LearningRecord::isAvailable()
{
    flush();
    return m_store->isAvailable();
}

void LearningRecord::reopen()
{
    post({{}, Access::reopen});
}

std::string LearningRecord::faultNotice() const
{
    std::lock_guard lock(m_mutex);
    return m_notice;
}

void LearningRecord::post(Task task)
{
    task.queuedAtMs = m_clock();
    {
        std::lock_guard lock(m_mutex);
        m_tasks.push_back(std::move(task));
    }
    m_queued.notify_one();
}

void LearningRecord::serve()
{
    m_store->open();
    std::vector<RecordOperation> writes;
    for (;;) {
        Task task;
        {
            std::unique_lock lock(m_mutex);
            m_queued.wait(lock, [this] { return m_stopping || !m_tasks.empty(); });
            if (m_tasks.empty())
                return; // stopping, and every queued write is done
            while (!m_tasks.empty() && m_tasks.front().access == Access::write
                && writes.size() < maxWritesPerTransaction) {
                writes.push_back({std::move(m_tasks.front().work), m_tasks.front().queuedAtMs});
                m_tasks.pop_front();
            }
            if (writes.empty()) {
                task = std::move(m_tasks.front());
                m_tasks.pop_front();
            }
        }
        // Out of memory costs the writes of one transaction or a read, never the thread.
        try {
            if (!writes.empty())
                m_store->write(writes);
            else if (task.access == Access::reopen)
                m_store->reopen();
            else if (task.work)
                m_store->read({std::move(task.work), task.queuedAtMs});
        } catch (...) {
        }
        if (task.done)
            task.done->set_value();
        // What the writes keep alive (an exam's lock) is let go of once they are written.
        writes.clear();
    }
}

} // namespace lunvexa
