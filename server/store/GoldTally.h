// The gold one transaction body hands out, by ledger reason, kept aside until
// the transaction is known to have committed: a body that is rolled back or
// run again must not count what it paid in a try that did not last.
// Depends on: nothing but the standard library.
#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace skyrift::server {

class GoldTally {
public:
    // Opens a tally for the body running on this thread; the earlier one
    // (none, usually) comes back when this one ends.
    GoldTally() : outer(current()) { current() = this; }
    ~GoldTally() { current() = outer; }
    GoldTally(const GoldTally&) = delete;
    GoldTally& operator=(const GoldTally&) = delete;

    // Noted by the ledger for the tally open on this thread, if any.
    static void note(const std::string& reason, int64_t delta) {
        if (current() && delta > 0) current()->paid[reason] += delta;
    }
    const std::map<std::string, int64_t>& byReason() const { return paid; }

private:
    static GoldTally*& current() {
        static thread_local GoldTally* open = nullptr;
        return open;
    }
    GoldTally* outer;
    std::map<std::string, int64_t> paid;
};

} // namespace skyrift::server
