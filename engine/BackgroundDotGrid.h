#pragma once
// The catalogue dots' grid of the last picture (engine/HitTest.h), built on
// the worker pool by a thread of its own, so that the interface thread never
// waits for it: a question about the picture gets the grid when it is ready
// and starts its build when it is not; the questions until it is ready are
// answered without the dots, and `ready` says when they can be asked again.
// A new picture makes the grid stale; the engine stops a build before it
// computes or paints again, so a build never slows a frame and never reads
// positions that are changing.

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/HitTest.h"

namespace kestrane {

class TBackgroundDotGrid {
public:
    // Runs `build` on another thread.
    using TStarter = std::function<void(std::function<void()> build)>;

    // Registers itself as the reader of engine's catalogue list. `ready` is
    // called on the build's thread when a grid is ready; `start` runs a build
    // (on a thread of this object when not given), `pool` the workers it
    // shares out to (the program's pool when not given).
    explicit TBackgroundDotGrid(TSolarSystem& engine, std::function<void()> ready = {}, TStarter start = {},
                                TWorkerPool* pool = nullptr);
    ~TBackgroundDotGrid();
    TBackgroundDotGrid(const TBackgroundDotGrid&) = delete;
    TBackgroundDotGrid& operator=(const TBackgroundDotGrid&) = delete;

    // A new picture was painted: the grid of the previous one is dropped.
    void PictureChanged();
    // The grid of the last picture when it is built; otherwise nullptr, and
    // its build is started unless running (or the picture has no dots).
    const TCatalogueDotGrid* Grid();
    // Ends the running build and returns once it has stopped reading; a grid
    // already built is kept.
    void Stop();

private:
    struct TBuild {
        TCatalogueDotGrid Grid;
        std::atomic<bool> Cancelled{false};
        std::mutex Mutex;
        std::condition_variable Ended;
        bool Reading = false;  // guarded by Mutex
        bool Done = false;     // guarded by Mutex
    };

    TSolarSystem& engine_;
    std::function<void()> ready_;
    TStarter start_;
    TWorkerPool& pool_;
    std::thread thread_;  // the builds of the default starter
    // The build for the last picture, running, cancelled or done; none after a new picture.
    std::shared_ptr<TBuild> build_;
};

}  // namespace kestrane
