#pragma once
// PNG pictures decoded on two helper threads, in the order they were asked for, so a scene being
// built does not wait for its pictures. A job nobody wants any more before it starts is skipped;
// a thread that needs a picture before its turn decodes it itself rather than wait in line. The
// helper threads live as long as the process, so their memory is reused from job to job.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/Image.h"

namespace mz {

class PngDecoder {
public:
    struct Result {
        Image image;        // premultiplied; empty on failure
        std::string error;  // why it failed ("is corrupt ...")
    };
    class Job;

    // Queues the decoding of a PNG file's bytes.
    static std::shared_ptr<Job> decode(std::vector<std::uint8_t> png);
    // The job's result: waits for a running job, decodes one still queued on the calling thread.
    static Result take(const std::shared_ptr<Job>& job);
    // Whether the job has finished (its result can be taken without waiting) or was cancelled.
    static bool isFinished(const std::shared_ptr<Job>& job);
    // False in the browser build without threads: there take() decodes on the calling thread.
    static bool hasHelperThreads();
    // Skips a job that has not started (one running finishes and its result is dropped).
    static void cancel(const std::shared_ptr<Job>& job);
    // Waits until no job is queued or running (for benchmarks that measure memory).
    static void waitUntilIdle();
};

}  // namespace mz
