#include "engine/BackgroundDotGrid.h"

#include "engine/WorkerPool.h"

namespace kestrane {

TBackgroundDotGrid::TBackgroundDotGrid(TSolarSystem& engine, std::function<void()> ready, TStarter start,
                                       TWorkerPool* pool)
    : engine_(engine), ready_(std::move(ready)), start_(std::move(start)), pool_(pool ? *pool : TWorkerPool::Shared()) {
    if (!start_) {
        start_ = [this](std::function<void()> build) {
            // The previous build was stopped or has ended.
            if (thread_.joinable()) thread_.join();
            thread_ = std::thread(std::move(build));
        };
    }
    engine_.SetCatalogueReader([this] { Stop(); });
}

TBackgroundDotGrid::~TBackgroundDotGrid() {
    engine_.SetCatalogueReader({});
    Stop();
    if (thread_.joinable()) thread_.join();
}

void TBackgroundDotGrid::PictureChanged() {
    Stop();
    build_.reset();
}

void TBackgroundDotGrid::Stop() {
    if (!build_) return;
    std::unique_lock lock(build_->Mutex);
    if (!build_->Done) build_->Cancelled = true;
    // A build that is done may still be telling `ready`.
    build_->Ended.wait(lock, [&] { return !build_->Reading; });
    const bool done = build_->Done;
    lock.unlock();
    // The next question starts it again.
    if (!done) build_.reset();
}

const TCatalogueDotGrid* TBackgroundDotGrid::Grid() {
    if (build_) {
        const std::lock_guard lock(build_->Mutex);
        return build_->Done ? &build_->Grid : nullptr;
    }
    const std::optional<TDotGridSource> source = LastPictureDots(engine_);
    if (!source) return nullptr;
    build_ = std::make_shared<TBuild>();
    start_([build = build_, source = *source, &pool = pool_, ready = ready_] {
        try {
            // The grid's memory before the reading, which a stop waits for.
            build->Grid.Prepare(source);
        } catch (...) {
            // Out of memory for the grid: the questions go on without the dots.
            return;
        }
        {
            const std::lock_guard lock(build->Mutex);
            if (build->Cancelled) return;
            build->Reading = true;
        }
        bool complete = false;
        try {
            complete = build->Grid.Fill(source, pool, build->Cancelled);
        } catch (...) {
            build->Grid.Clear();
        }
        std::unique_lock lock(build->Mutex);
        build->Done = complete;
        // Still reading for Stop: the owner of `ready` may be going away.
        if (complete && ready) {
            lock.unlock();
            ready();
            lock.lock();
        }
        build->Reading = false;
        build->Ended.notify_all();
    });
    return nullptr;
}

}  // namespace kestrane
