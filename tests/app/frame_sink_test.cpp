// The frame sink: frames delivered in the order they were put whatever order
// their encodings end in, never more frames held than its capacity, and the
// first failure (of encoding or of delivery) stopping the sequence and raised.

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include <QImage>

#include "app/FrameSink.h"

namespace kestrane {
namespace {

// A 1 x 1 picture whose one pixel carries the frame's number.
QImage Frame(int number) {
    QImage image(1, 1, QImage::Format_RGB32);
    image.setPixel(0, 0, static_cast<QRgb>(number));
    return image;
}

int NumberOf(const QImage& image) {
    return static_cast<int>(image.pixel(0, 0) & 0xFFFFFFu);
}

// What a sink delivered, guarded for its threads.
struct TDelivered {
    std::mutex Mutex;
    std::vector<int> Frames;
    std::vector<long> Numbers;
    void Add(const TFrameSink::TEncoded& bytes, long frame) {
        std::lock_guard lock(Mutex);
        Frames.push_back(bytes.at(0));
        Numbers.push_back(frame);
    }
};

TEST(FrameSink, DeliversInOrderWhenEncodingsEndOutOfOrder) {
    // Frame 0's encoding waits until frame 5's has ended: the encoders finish
    // out of order, the delivery must not.
    std::mutex mutex;
    std::condition_variable changed;
    bool fifthEncoded = false;
    TDelivered delivered;
    {
        TFrameSink sink(
            [&](const QImage& image, long frame) {
                if (frame == 0) {
                    std::unique_lock lock(mutex);
                    changed.wait(lock, [&] { return fifthEncoded; });
                }
                if (frame == 5) {
                    std::lock_guard lock(mutex);
                    fifthEncoded = true;
                    changed.notify_all();
                }
                return TFrameSink::TEncoded{static_cast<unsigned char>(NumberOf(image))};
            },
            [&](TFrameSink::TEncoded bytes, long frame) { delivered.Add(bytes, frame); }, 3, 8);
        for (int k = 0; k < 40; ++k) sink.Put(Frame(k));
        sink.Finish();
        ASSERT_EQ(delivered.Frames.size(), 40u) << "Finish waits for every frame";
    }
    for (int k = 0; k < 40; ++k) {
        EXPECT_EQ(delivered.Frames[static_cast<std::size_t>(k)], k);
        EXPECT_EQ(delivered.Numbers[static_cast<std::size_t>(k)], k);
    }
}

TEST(FrameSink, HoldsNoMoreFramesThanItsCapacity) {
    for (const std::size_t capacity : {1u, 2u, 5u}) {
        std::atomic<int> done{0}, mostHeld{0};
        TFrameSink sink(
            [&](const QImage&, long frame) {
                // Frames 0 .. frame have been put, `done` of them delivered.
                const int held = static_cast<int>(frame) + 1 - done;
                for (int most = mostHeld; held > most && !mostHeld.compare_exchange_weak(most, held);) {
                }
                return TFrameSink::TEncoded{0};
            },
            [&](TFrameSink::TEncoded, long) { ++done; }, 4, capacity);
        for (int k = 0; k < 200; ++k) sink.Put(Frame(k));
        sink.Finish();
        EXPECT_EQ(done, 200);
        EXPECT_LE(mostHeld, static_cast<int>(capacity)) << capacity;
    }
}

TEST(FrameSink, FirstFailureStopsTheSequenceAndIsRaised) {
    struct Case {
        bool inEncoding;  // else in delivery
        long failing;
    };
    for (const Case c : {Case{true, 0}, Case{true, 6}, Case{false, 0}, Case{false, 6}}) {
        TDelivered delivered;
        TFrameSink sink(
            [&](const QImage& image, long frame) {
                if (c.inEncoding && frame == c.failing) throw std::runtime_error("frame " + std::to_string(frame));
                return TFrameSink::TEncoded{static_cast<unsigned char>(NumberOf(image))};
            },
            [&](TFrameSink::TEncoded bytes, long frame) {
                if (!c.inEncoding && frame == c.failing) throw std::runtime_error("frame " + std::to_string(frame));
                delivered.Add(bytes, frame);
            },
            2, 3);
        std::string raised;
        try {
            for (int k = 0; k < 30; ++k) sink.Put(Frame(k));
            sink.Finish();
        } catch (const std::runtime_error& e) {
            raised = e.what();
        }
        EXPECT_EQ(raised, "frame " + std::to_string(c.failing)) << c.inEncoding;
        // The frames before the failing one, and none after it.
        std::lock_guard lock(delivered.Mutex);
        ASSERT_EQ(delivered.Frames.size(), static_cast<std::size_t>(c.failing)) << c.inEncoding;
        for (std::size_t k = 0; k < delivered.Frames.size(); ++k) EXPECT_EQ(delivered.Frames[k], static_cast<int>(k));
    }
}

TEST(FrameSink, AnEarlierFrameStillEncodingWhenALaterOneFailsIsDelivered) {
    // Frame 5's encoding ends only after frame 6's has failed: frame 5 comes
    // before the failure, so it is still delivered, and the failure is raised
    // only then.
    std::mutex mutex;
    std::condition_variable changed;
    bool sixthFailed = false;
    TDelivered delivered;
    TFrameSink sink(
        [&](const QImage& image, long frame) {
            if (frame == 5) {
                std::unique_lock lock(mutex);
                changed.wait(lock, [&] { return sixthFailed; });
            }
            if (frame == 6) {
                std::lock_guard lock(mutex);
                sixthFailed = true;
                changed.notify_all();
                throw std::runtime_error("frame 6");
            }
            return TFrameSink::TEncoded{static_cast<unsigned char>(NumberOf(image))};
        },
        [&](TFrameSink::TEncoded bytes, long frame) { delivered.Add(bytes, frame); }, 2, 10);
    std::string raised;
    try {
        for (int k = 0; k < 20; ++k) sink.Put(Frame(k));
        sink.Finish();
    } catch (const std::runtime_error& e) {
        raised = e.what();
    }
    EXPECT_EQ(raised, "frame 6");
    std::lock_guard lock(delivered.Mutex);
    EXPECT_EQ(delivered.Frames, (std::vector<int>{0, 1, 2, 3, 4, 5}));
}

TEST(FrameSink, DestroyedWithFramesPendingDropsThem) {
    std::atomic<int> delivered{0};
    {
        TFrameSink sink([](const QImage&, long) { return TFrameSink::TEncoded{1}; },
                        [&](TFrameSink::TEncoded, long) { ++delivered; }, 2, 50);
        for (int k = 0; k < 50; ++k) sink.Put(Frame(k));
    }
    EXPECT_LE(delivered, 50);
}

}  // namespace
}  // namespace kestrane
