// DecodeQueue: pictures decoded on one worker thread in the order they are
// handed in, so that their pixels are ready by the time a frame first draws
// them.
//
// Whoever needs a picture the worker has not reached yet decodes it on the
// spot, so nobody waits behind other pictures; one the worker is decoding is
// waited for. The worker logs nothing: the outcome and its reason come back
// with the picture, to be logged where it is taken. The thread starts with the
// first picture handed in and lives for the rest of the process; a picture
// that nobody holds any more by the worker's turn is skipped.
#pragma once

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "engine/render/Image.h"
#include "engine/render/ImageHeader.h"

namespace e2d {

class DecodeQueue {
public:
    struct Outcome {
        Image image;
        // Empty when the picture decoded.
        std::string error;
    };
    class Ticket;

    static DecodeQueue& getInstance();
    DecodeQueue(const DecodeQueue&) = delete;
    DecodeQueue& operator=(const DecodeQueue&) = delete;

    // Bytes whose header Image::readDecodableHeader accepted.
    std::shared_ptr<Ticket> submit(std::string bytes, const ImageHeader& header);
    // A content file (see AssetReader) whose header was accepted from its first
    // bytes: the worker reads it, or the taker does if it comes first.
    std::shared_ptr<Ticket> submitFile(const std::string& path, const ImageHeader& header);
    // The decoded picture, decoding it here if the worker has not begun it.
    static Outcome take(Ticket& ticket);
    // Decodes on the calling thread, logging nothing; what the worker runs.
    static Outcome decode(const std::string& bytes, const ImageHeader& header);
    // Reads the content file, then decodes it; a file that cannot be read is an error outcome.
    static Outcome decodeFile(const std::string& path, const ImageHeader& header);

private:
    DecodeQueue() = default;
    ~DecodeQueue() = default;
    void work();
    std::shared_ptr<Ticket> enqueue(std::shared_ptr<Ticket> ticket);

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::shared_ptr<Ticket>> waiting_;
    bool started_ = false;
};

} // namespace e2d
