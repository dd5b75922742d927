/*
 * Runs queued jobs, oldest first, on a fixed set of threads that sleep on _wake; _mutex guards the
 * queue and the stop flag, and is not held while a job runs.
 */
#include "server/HashPool.h"

namespace server {

HashPool::HashPool(unsigned threads, size_t queueLimit) : _queueLimit(queueLimit ? queueLimit : 1) {
    for (unsigned i = 0; i < (threads ? threads : 1); ++i) _threads.emplace_back([this] { run(); });
}

HashPool::~HashPool() { stop(); }

bool HashPool::submit(std::function<void()> job) {
    {
        std::lock_guard<std::mutex> lock(_mutex);
        // The limit counts waiting jobs only: 2 busy threads and a limit of 3 allow 5 unfinished
        // jobs.
        if (_stopping || _jobs.size() >= _queueLimit) return false;
        _jobs.push_back(std::move(job));
    }
    _wake.notify_one();
    return true;
}

void HashPool::stop() {
    // Outlives the lock, so whatever the dropped jobs captured is destroyed without _mutex held.
    std::deque<std::function<void()>> dropped;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        if (_stopping && _threads.empty()) return;
        _stopping = true;
        dropped.swap(_jobs);
    }
    _wake.notify_all();
    for (std::thread& t : _threads) t.join();
    _threads.clear();
}

void HashPool::run() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock<std::mutex> lock(_mutex);
            _wake.wait(lock, [this] { return _stopping || !_jobs.empty(); });
            if (_stopping) return;
            job = std::move(_jobs.front());
            _jobs.pop_front();
        }
        job();
    }
}

}  // namespace server
