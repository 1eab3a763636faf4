#include "platform/render/PngDecoder.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace mz {

namespace {

constexpr int kWorkers = 2;
// The browser build has no threads: there a job stays with its texture until take() decodes it
// on the caller's thread, at the first use of the pixels.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool kHelperThreads = false;
#else
constexpr bool kHelperThreads = true;
#endif

}  // namespace

class PngDecoder::Job {
public:
    enum class State { Queued, Running, Done, Cancelled };
    std::mutex mutex;
    std::condition_variable done;
    State state = State::Queued;
    std::vector<std::uint8_t> png;
    Result result;

    // Decodes on the calling thread; the job must have been switched to Running by the caller.
    void run() {
        Result r;
        if (!r.image.decodePng(png.data(), png.size(), true, r.error)) r.image = Image();
        std::lock_guard<std::mutex> lock(mutex);
        png = {};
        result = std::move(r);
        state = State::Done;
        done.notify_all();
    }
    // Queued -> Running; false when someone else took it or it was cancelled.
    bool claim() {
        std::lock_guard<std::mutex> lock(mutex);
        if (state != State::Queued) return false;
        state = State::Running;
        return true;
    }
};

namespace {

struct Queue {
    std::mutex mutex;
    std::condition_variable ready;
    std::deque<std::shared_ptr<PngDecoder::Job>> jobs;
    int running = 0;
    std::condition_variable idle;
    bool started = false;
};

Queue& queue() {
    // Never destroyed: the helper threads wait on it until the process ends.
    static Queue* q = new Queue();
    return *q;
}

void work() {
    Queue& q = queue();
    while (true) {
        std::shared_ptr<PngDecoder::Job> job;
        {
            std::unique_lock<std::mutex> lock(q.mutex);
            q.ready.wait(lock, [&q] { return !q.jobs.empty(); });
            job = std::move(q.jobs.front());
            q.jobs.pop_front();
            ++q.running;
        }
        if (job->claim()) job->run();
        std::lock_guard<std::mutex> lock(q.mutex);
        if (--q.running == 0 && q.jobs.empty()) q.idle.notify_all();
    }
}

}  // namespace

std::shared_ptr<PngDecoder::Job> PngDecoder::decode(std::vector<std::uint8_t> png) {
    auto job = std::make_shared<Job>();
    job->png = std::move(png);
    if (!kHelperThreads) return job;
    Queue& q = queue();
    {
        std::lock_guard<std::mutex> lock(q.mutex);
        if (!q.started) {
            for (int i = 0; i < kWorkers; ++i) std::thread(work).detach();
            q.started = true;
        }
        q.jobs.push_back(job);
    }
    q.ready.notify_one();
    return job;
}

PngDecoder::Result PngDecoder::take(const std::shared_ptr<Job>& job) {
    if (job->claim()) job->run();
    std::unique_lock<std::mutex> lock(job->mutex);
    job->done.wait(lock,
                   [&job] { return job->state == Job::State::Done || job->state == Job::State::Cancelled; });
    return std::move(job->result);
}

bool PngDecoder::isFinished(const std::shared_ptr<Job>& job) {
    std::lock_guard<std::mutex> lock(job->mutex);
    return job->state == Job::State::Done || job->state == Job::State::Cancelled;
}

bool PngDecoder::hasHelperThreads() {
    return kHelperThreads;
}

void PngDecoder::cancel(const std::shared_ptr<Job>& job) {
    std::lock_guard<std::mutex> lock(job->mutex);
    if (job->state == Job::State::Queued) {
        job->state = Job::State::Cancelled;
        job->png = {};
    }
}

void PngDecoder::waitUntilIdle() {
    Queue& q = queue();
    std::unique_lock<std::mutex> lock(q.mutex);
    q.idle.wait(lock, [&q] { return q.jobs.empty() && q.running == 0; });
}

}  // namespace mz
