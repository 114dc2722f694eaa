// A value made on a worker thread, ready the moment the work returns. A future of std::async
// becomes ready only once its thread has ended, and a thread that used the crypto library
// spends a while more in that library's cleanup; the thread here is joined when the result is
// dropped instead. Work that takes a std::stop_token is asked to stop when the result is dropped
// untaken, so nobody waits for a value nobody wants. The work is plain C++: it touches no Qt
// object.
#pragma once

#include <chrono>
#include <exception>
#include <future>
#include <stop_token>
#include <thread>
#include <type_traits>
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
        thread_ = std::jthread([promise = std::move(promise), work = std::move(work)](std::stop_token stop) mutable {
            try {
                if constexpr (std::is_invocable_v<Work&, std::stop_token>)
                    promise.set_value(work(stop));
                else
                    promise.set_value(work());
            } catch (...) {
                promise.set_exception(std::current_exception());
            }
        });
    }
    WorkerResult(WorkerResult&&) noexcept = default;
    WorkerResult& operator=(WorkerResult&& other) noexcept {
        stop();
        result_ = std::move(other.result_);
        thread_ = std::move(other.thread_);
        return *this;
    }
    WorkerResult(const WorkerResult&) = delete;
    WorkerResult& operator=(const WorkerResult&) = delete;
    ~WorkerResult() { stop(); }

    // True until the value is taken.
    bool valid() const { return result_.valid(); }
    // True once the value can be taken without waiting.
    bool ready() const {
        return result_.valid() && result_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    }
    // Waits for the value (not for the thread's end) and takes it.
    T get() { return result_.get(); }

private:
    void stop() {
        if (thread_.joinable()) {
            if (result_.valid())
                thread_.request_stop();
            thread_.join();
        }
    }
    std::future<T> result_;
    std::jthread thread_;
};

} // namespace platform
