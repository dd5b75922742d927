// HashPool: the threads that make and check password hashes, which are slow
// on purpose, kept apart from the io threads so that every other request goes
// on answering while many clients set passwords. Its queue is bounded: a job
// beyond it is refused at once and the caller answers "server busy".
//
// stop() (and the destructor) lets the running jobs end and drops the queued
// ones; their requests then go unanswered, as on any stop of the server.
#pragma once
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace server {

class HashPool {
public:
    HashPool(unsigned threads, size_t queueLimit);
    ~HashPool();
    HashPool(const HashPool&) = delete;
    HashPool& operator=(const HashPool&) = delete;

    // Queues `job`; false when the queue is full or the pool has stopped.
    bool submit(std::function<void()> job);
    void stop();

private:
    void run();

    const size_t _queueLimit;
    std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<std::function<void()>> _jobs;
    bool _stopping = false;
    std::vector<std::thread> _threads;
};

}  // namespace server
