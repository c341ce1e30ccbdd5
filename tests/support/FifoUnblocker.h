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
        : Fifo(std::move(fifo)), Helper([this] {
              while (!Stop) {
                  const int fd = ::open(Fifo.c_str(), O_WRONLY | O_NONBLOCK);
                  if (fd >= 0) ::close(fd);
                  std::this_thread::sleep_for(std::chrono::milliseconds(5));
              }
          }) {}
    ~TFifoUnblocker() {
        Stop = true;
        Helper.join();
    }
    TFifoUnblocker(const TFifoUnblocker&) = delete;
    TFifoUnblocker& operator=(const TFifoUnblocker&) = delete;

private:
    std::filesystem::path Fifo;
    std::atomic<bool> Stop{false};
    std::thread Helper;
};

}  // namespace kestrane::testing
