#pragma once
// Where the pictures of a frame sequence go, so that painting the next frame
// never waits for the last one to be written: each frame is encoded (for
// image files, into the file's bytes) on one of the sink's own threads while
// the caller paints on, and the encoded frames are delivered one at a time
// in the order they were put (for image files, written; for a video, its
// stream appended). At most `capacity` frames are in the sink at once; Put
// waits beyond that, so memory stays bounded however fast the caller paints.
//
// The first failure (of the lowest frame) stops the sink: the frames before
// it are still delivered, no later frame is, and Put or Finish raises it once
// those earlier frames are through (so the caller sees exactly the frames
// before the failing one written).

#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include <QImage>

namespace kestrane {

class TFrameSink {
public:
    using TEncoded = std::vector<unsigned char>;
    // Frame numbers count from 0 in the order of Put.
    using TEncode = std::function<TEncoded(const QImage& image, long frame)>;
    using TDeliver = std::function<void(TEncoded encoded, long frame)>;

    TFrameSink(TEncode encode, TDeliver deliver, std::size_t encoders, std::size_t capacity);
    // Stops at once: frames not delivered yet are dropped.
    ~TFrameSink();
    TFrameSink(const TFrameSink&) = delete;
    TFrameSink& operator=(const TFrameSink&) = delete;

    // Hands on the next frame (the sink shares the image; the caller paints
    // into a new one).
    void Put(QImage image);
    // Returns when every frame put has been delivered.
    void Finish();

    // Encoder threads for a sink beside a painter that uses every core: half
    // the cores, at least one.
    static std::size_t DefaultEncoders();

private:
    void EncoderLoop();
    // Delivers the frames that are next in order, unless another thread is at it; called with the lock held.
    void DeliverReady(std::unique_lock<std::mutex>& lock);
    void Fail(long frame, std::exception_ptr error);
    // After a failure: every frame before the failing one has been delivered
    // (or a failure came first); called with the lock held.
    bool FailureSettled() const;
    void RaiseFailure();

    TEncode encode_;
    TDeliver deliver_;
    std::size_t capacity_;

    std::mutex mutex_;
    std::condition_variable work_;  // a frame to encode, or stopping
    std::condition_variable room_;  // a frame delivered, or a failure
    std::map<long, QImage> waiting_;
    std::map<long, TEncoded> encoded_;
    long nextFrame_ = 0;    // the number of the next Put
    long nextDeliver_ = 0;  // the frame delivered next
    bool delivering_ = false;
    bool stopping_ = false;
    std::exception_ptr error_;
    long errorFrame_ = 0;

    std::vector<std::thread> encoders_;
};

}  // namespace kestrane
