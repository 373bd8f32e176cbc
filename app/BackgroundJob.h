#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

// One piece of work at a time on a thread of its own, so that a frame never
// waits for it: the main thread starts a job and looks for its result in later
// frames. A newer job cancels the older one (its cancel flag turns true) and
// the older one's result is thrown away; a cancelled thread is joined once it
// has ended, never waited for. The work gets only what it captures, so it must
// capture copies (a snapshot of the board), never the board itself.
template <class Result> class BackgroundJob {
  public:
    using Work = std::function<Result(const std::atomic<bool>& cancel)>;

    BackgroundJob() = default;
    BackgroundJob(const BackgroundJob&) = delete;
    BackgroundJob& operator=(const BackgroundJob&) = delete;
    ~BackgroundJob() {
        cancel();
        for (Run& run : retired_)
            run.thread.join();
    }

    void start(Work work) {
        cancel();
        auto state = std::make_shared<State>();
        std::thread thread([state, work = std::move(work)] {
            state->result = work(state->cancel);
            state->done.store(true, std::memory_order_release);
        });
        current_ = Run{std::move(thread), std::move(state)};
    }

    // Cancels the running job, if any; its result will not be taken.
    void cancel() {
        if (current_) {
            current_->state->cancel.store(true);
            retired_.push_back(std::move(*current_));
            current_.reset();
        }
        joinEnded();
    }

    bool running() const { return current_.has_value(); }
    // The job started last has ended and its result waits to be taken.
    bool finished() const {
        return current_ && current_->state->done.load(std::memory_order_acquire);
    }

    // The result of the job started last, once, in the first call after it ended.
    std::optional<Result> take() {
        joinEnded();
        if (!current_ || !current_->state->done.load(std::memory_order_acquire))
            return std::nullopt;
        current_->thread.join();
        std::optional<Result> result = std::move(current_->state->result);
        current_.reset();
        return result;
    }

  private:
    struct State {
        std::atomic<bool> cancel{false};
        std::atomic<bool> done{false};
        std::optional<Result> result;
    };
    struct Run {
        std::thread thread;
        std::shared_ptr<State> state;
    };

    // Cancelled threads that have ended are joined; the others are left running.
    void joinEnded() {
        std::erase_if(retired_, [](Run& run) {
            if (!run.state->done.load(std::memory_order_acquire))
                return false;
            run.thread.join();
            return true;
        });
    }

    std::optional<Run> current_;
    std::vector<Run> retired_;
};
