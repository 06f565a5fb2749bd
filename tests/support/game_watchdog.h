// SPDX-License-Identifier: Zlib
// Ends the test program if a game run never returns, so that a fault shows as a failure, not
// as a hang.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

namespace zelvik::test {

class GameWatchdog {
  public:
    explicit GameWatchdog(std::chrono::seconds limit)
        : thread([this, limit] {
              std::unique_lock<std::mutex> lock(mutex);
              if (!wake.wait_for(lock, limit, [this] { return done; })) {
                  std::fprintf(stderr, "the game run did not return in time\n");
                  std::_Exit(1);
              }
          }) {}
    ~GameWatchdog() {
        {
            std::lock_guard<std::mutex> lock(mutex);
            done = true;
        }
        wake.notify_one();
        thread.join();
    }

  private:
    std::mutex mutex;
    std::condition_variable wake;
    bool done = false;
    std::thread thread;
};

}  // namespace zelvik::test
