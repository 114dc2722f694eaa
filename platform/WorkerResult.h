// A value made on a worker thread, ready the moment the work returns. A future of std::async
// becomes ready only once its thread has ended, and a thread that used the crypto library
// spends a while more in that library's cleanup; the thread here is joined when the result is
// dropped instead.
#pragma once

#include <exception>
#include <future>
#include <thread>
#include <utility>

namespace platform {

template <class T>
class WorkerResult {
public:
    WorkerResult() = default;
    template <class Work>
    explicit WorkerResult(Work work) {
        std::promise<T> promise;
        result_ = promise.get_future();
        thread_ = std::thread([promise = std::move(promise), work = std::move(work)]() mutable {
            try {
                promise.set_value(work());
            } catch (...) {
                promise.set_exception(std::current_exception());
            }
        });
    }
    WorkerResult(WorkerResult&&) noexcept = default;
    WorkerResult& operator=(WorkerResult&& other) noexcept {
        join();
        result_ = std::move(other.result_);
        thread_ = std::move(other.thread_);
        return *this;
    }
    WorkerResult(const WorkerResult&) = delete;
    WorkerResult& operator=(const WorkerResult&) = delete;
    ~WorkerResult() { join(); }

    // True until the value is taken.
    bool valid() const { return result_.valid(); }
    // Waits for the value (not for the thread's end) and takes it.
    T get() { return result_.get(); }

private:
    void join() {
        if (thread_.joinable())
            thread_.join();
    }
    std::future<T> result_;
    std::thread thread_;
};

} // namespace platform
