#pragma once
// The station's bounded waits for other programs (a journal's cut) on a clock of their own while it lives:
// every pause moves that clock on at once, so that a test sees how long a wait would have lasted without
// waiting, and may act at each pause, on the waiting thread, as another program would meanwhile.

#include "platform/db/Database.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>

namespace testsupport {

class AtteseVirtuali
{
public:
    AtteseVirtuali()
    {
        platform::Database::setWaitClock({[this] { return inizio_ + std::chrono::milliseconds(atteso_.load()); },
                                          [this](int ms) {
                                              std::function<void(int)> azione;
                                              {
                                                  const std::lock_guard<std::mutex> l(mutex_);
                                                  azione = aOgniPausa;
                                              }
                                              ++pause_;
                                              if (azione)
                                                  azione(ms);
                                              atteso_ += ms;
                                          }});
    }
    ~AtteseVirtuali() { platform::Database::setWaitClock({}); }
    AtteseVirtuali(const AtteseVirtuali&) = delete;
    AtteseVirtuali& operator=(const AtteseVirtuali&) = delete;

    // How long the waits would have lasted so far, and how many pauses they made.
    int attesoMs() const { return atteso_; }
    int pause() const { return pause_; }

    // Run at each pause before the clock moves on (its length in milliseconds).
    void allaPausa(std::function<void(int)> azione)
    {
        const std::lock_guard<std::mutex> l(mutex_);
        aOgniPausa = std::move(azione);
    }

private:
    const std::chrono::steady_clock::time_point inizio_ = std::chrono::steady_clock::now();
    std::atomic<int> atteso_ = 0;
    std::atomic<int> pause_ = 0;
    std::mutex mutex_;
    std::function<void(int)> aOgniPausa;
};

} // namespace testsupport
