#pragma once

#include <SDL.h>

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

struct Image;

// Pictures resampled to the sizes a frame shows them at, made side by side on worker threads:
// the first frame of a scene needs a dozen at once (backgrounds, panels, the field's edges), and
// one after another they would stall that frame. Each is the same pixels Resample gives alone.
class ResampleBatch {
public:
    // Up to `threads` threads resample, this one among them (in Finish).
    explicit ResampleBatch(int threads) : threads_(threads) {}
    ~ResampleBatch();
    ResampleBatch(const ResampleBatch&) = delete;
    ResampleBatch& operator=(const ResampleBatch&) = delete;

    // Resamples the part `src` of `image` (premultiplied) to `to`, a w x h surface in the
    // renderer's texture format, as straight alpha: what a software texture of that size holds.
    static bool Resample(const Image& image, SDL_Rect src, SDL_Surface* to);

    // Queues a picture to make, which a worker starts on at once (add the largest first).
    // `to` stays the caller's and must live until Finish returns.
    void Add(std::shared_ptr<const Image> image, SDL_Rect src, SDL_Surface* to);
    // Works on what is left, waits for the workers, and says for each picture, in the order
    // added, whether it was made.
    std::vector<bool> Finish();

private:
    struct Job {
        std::shared_ptr<const Image> image;
        SDL_Rect src;
        SDL_Surface* from;  // the image's size; its pixels are set while it is resampled
        SDL_Surface* to;
    };
    // Takes queued jobs until none is left and no more will come.
    void Work();

    int threads_;
    std::vector<Job> jobs_;  // every job added, in order (their surfaces freed here)
    std::deque<std::size_t> queued_;
    std::vector<char> made_;  // a byte a job, each written by the thread that made it
    bool closed_ = false;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::vector<std::thread> workers_;
};

}  // namespace engine
