/*
 * Encodes frames on several threads and hands the results on one at a time in frame order. Put
 * numbers a frame and queues it in waiting_, an EncoderLoop thread moves its bytes to encoded_,
 * and DeliverReady passes on whatever is next. One mutex guards the queues, counters and error,
 * and is released while the encode_ and deliver_ callbacks run.
 */
#include "app/FrameSink.h"

#include <algorithm>
#include <utility>

namespace kestrane {

namespace {

// Runs f; its error, or none.
template <typename F>
std::exception_ptr ErrorOf(F&& f) {
    try {
        f();
    } catch (...) {
        return std::current_exception();
    }
    return nullptr;
}

}  // namespace

TFrameSink::TFrameSink(TEncode encode, TDeliver deliver, std::size_t encoders, std::size_t capacity)
    : encode_(std::move(encode)), deliver_(std::move(deliver)), capacity_(std::max<std::size_t>(capacity, 1)) {
    encoders = std::max<std::size_t>(encoders, 1);
    encoders_.reserve(encoders);
    for (std::size_t k = 0; k < encoders; ++k) encoders_.emplace_back([this] { EncoderLoop(); });
}

TFrameSink::~TFrameSink() {
    {
        std::lock_guard lock(mutex_);
        // Set under the lock, so an encoder cannot miss the change between testing its condition
        // and going to sleep.
        stopping_ = true;
    }
    work_.notify_all();
    for (auto& encoder : encoders_) encoder.join();
}

std::size_t TFrameSink::DefaultEncoders() {
    // hardware_concurrency may return 0 when the count is unknown; max then gives one thread.
    return std::max(1u, std::thread::hardware_concurrency() / 2);
}

void TFrameSink::Put(QImage image) {
    std::unique_lock lock(mutex_);
    room_.wait(lock, [&] {
        return error_ ? FailureSettled() : static_cast<std::size_t>(nextFrame_ - nextDeliver_) < capacity_;
    });
    RaiseFailure();
    waiting_.emplace(nextFrame_++, std::move(image));
    lock.unlock();
    work_.notify_one();
}

void TFrameSink::Finish() {
    std::unique_lock lock(mutex_);
    room_.wait(lock, [&] { return error_ ? FailureSettled() : nextDeliver_ == nextFrame_; });
    RaiseFailure();
}

bool TFrameSink::FailureSettled() const {
    return nextDeliver_ >= errorFrame_;
}

void TFrameSink::RaiseFailure() {
    // error_ is never cleared, so each later Put or Finish raises it again.
    if (error_) std::rethrow_exception(error_);
}

void TFrameSink::Fail(long frame, std::exception_ptr error) {
    // Frames can fail out of order: if 7 fails and then 5, the error of 5 replaces that of 7.
    if (!error_ || frame < errorFrame_) {
        error_ = std::move(error);
        errorFrame_ = frame;
    }
    room_.notify_all();
}

void TFrameSink::EncoderLoop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        work_.wait(lock, [&] { return stopping_ || !waiting_.empty(); });
        if (stopping_) return;
        // The map is sorted by frame number, so the lowest waiting frame is taken first.
        auto first = waiting_.begin();
        const long frame = first->first;
        const QImage image = std::move(first->second);
        waiting_.erase(first);
        if (error_ && frame > errorFrame_) continue;  // the sequence is broken here: nothing later is encoded
        lock.unlock();
        TEncoded bytes;
        std::exception_ptr error = ErrorOf([&] { bytes = encode_(image, frame); });
        lock.lock();
        if (error) {
            Fail(frame, std::move(error));
            continue;
        }
        encoded_.emplace(frame, std::move(bytes));
        DeliverReady(lock);
    }
}

void TFrameSink::DeliverReady(std::unique_lock<std::mutex>& lock) {
    // Without this flag two threads could run deliver_ at once, because the lock is released
    // around the call.
    if (delivering_) return;  // that thread takes this frame too when it is next
    delivering_ = true;
    // The frames before a failing one are still delivered, those after it never.
    for (auto next = encoded_.find(nextDeliver_);
         next != encoded_.end() && (!error_ || nextDeliver_ < errorFrame_) && !stopping_;
         next = encoded_.find(nextDeliver_)) {
        TEncoded bytes = std::move(next->second);
        encoded_.erase(next);
        const long frame = nextDeliver_;
        lock.unlock();
        std::exception_ptr error = ErrorOf([&] { deliver_(std::move(bytes), frame); });
        lock.lock();
        if (error) {
            Fail(frame, std::move(error));
            break;
        }
        // Raised only after delivery, so a frame still being written keeps its place in the
        // capacity.
        ++nextDeliver_;
        room_.notify_all();
    }
    delivering_ = false;
}

}  // namespace kestrane
