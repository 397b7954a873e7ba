#include "platform/render/resample_batch.h"

#include <cstdint>

#include "platform/gfx/image.h"

namespace engine {

namespace {

// A surface of the image's size in `format` whose pixels are set only while it is resampled
// (made and freed on the calling thread, not a worker's: SDL's surfaces share their formats).
SDL_Surface* SourceFor(const Image& image, Uint32 format) {
    return SDL_CreateRGBSurfaceWithFormatFrom(nullptr, image.width, image.height, 32,
                                              image.width * 4, format);
}

// Straight alpha, as a whole-image texture has it, so both sample alike.
bool ResampleThrough(const Image& image, SDL_Rect src, SDL_Surface* from, SDL_Surface* to) {
    std::vector<std::uint32_t> pixels = ToStraightArgb(image);
    from->pixels = pixels.data();
    bool made = SDL_SoftStretchLinear(from, &src, to, nullptr) == 0;
    from->pixels = nullptr;
    return made;
}

}  // namespace

bool ResampleBatch::Resample(const Image& image, SDL_Rect src, SDL_Surface* to) {
    SDL_Surface* from = SourceFor(image, to->format->format);
    bool made = from && ResampleThrough(image, src, from, to);
    SDL_FreeSurface(from);
    return made;
}

ResampleBatch::~ResampleBatch() {
    Finish();
    for (Job& j : jobs_) SDL_FreeSurface(j.from);
}

void ResampleBatch::Add(std::shared_ptr<const Image> image, SDL_Rect src, SDL_Surface* to) {
    SDL_Surface* from = SourceFor(*image, to->format->format);
    {
        std::lock_guard<std::mutex> lock(mutex_);
        jobs_.push_back({std::move(image), src, from, to});
        made_.push_back(0);
        queued_.push_back(jobs_.size() - 1);
    }
    if (int(workers_.size()) + 1 < threads_) {
        SDL_HasSSE2();  // SDL learns the CPU's features once, here, before a worker asks
        workers_.emplace_back([this] { Work(); });
    } else {
        wake_.notify_one();
    }
}

void ResampleBatch::Work() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return closed_ || !queued_.empty(); });
        if (queued_.empty()) return;
        std::size_t i = queued_.front();
        queued_.pop_front();
        const Job job = jobs_[i];  // jobs_ may grow (and move) while this one is made
        lock.unlock();
        bool made = job.from && ResampleThrough(*job.image, job.src, job.from, job.to);
        lock.lock();
        made_[i] = made;
    }
}

std::vector<bool> ResampleBatch::Finish() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        closed_ = true;
    }
    wake_.notify_all();
    Work();
    for (std::thread& t : workers_) t.join();
    workers_.clear();
    return std::vector<bool>(made_.begin(), made_.end());
}

}  // namespace engine
