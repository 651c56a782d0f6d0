// BulletMLError: the one exception type of the pattern library. Malformed documents and
// missing definitions are reported by throwing it; callers outside the library catch it.
#pragma once

#include <stdexcept>
#include <string>

class BulletMLError : public std::runtime_error {
public:
    explicit BulletMLError(const std::string& message) : std::runtime_error(message) {}

    // Throws with the message when the condition does not hold. The message
    // becomes a string only when thrown: the runner checks every fire and
    // repeat it runs.
    static void doAssert(bool condition, const char* message) {
        if (!condition) throw BulletMLError(message);
    }
    [[noreturn]] static void doAssert(const std::string& message) { throw BulletMLError(message); }
};
