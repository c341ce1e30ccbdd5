#pragma once
// Opens the write end of a FIFO whenever a reader waits on it and closes it
// at once, so that code that blocks on opening the FIFO ends (reading no
// data) instead of hanging the test. It stops when it goes out of scope.

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>
#include <utility>

namespace kestrane::testing {

class TFifoUnblocker {
public:
    explicit TFifoUnblocker(std::filesystem::path fifo)
        : fifo_(std::move(fifo)), helper_([this] {
              while (!stop_) {
                  const int fd = ::open(fifo_.c_str(), O_WRONLY | O_NONBLOCK);
                  if (fd >= 0) ::close(fd);
                  std::this_thread::sleep_for(std::chrono::milliseconds(5));
              }
          }) {}
    ~TFifoUnblocker() {
        stop_ = true;
        helper_.join();
    }
    TFifoUnblocker(const TFifoUnblocker&) = delete;
    TFifoUnblocker& operator=(const TFifoUnblocker&) = delete;

private:
    std::filesystem::path fifo_;
    std::atomic<bool> stop_{false};
    std::thread helper_;
};

}  // namespace kestrane::testing
