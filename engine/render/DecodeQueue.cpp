// DecodeQueue: one worker, and tickets that whoever comes first decodes.
#include "engine/render/DecodeQueue.h"

#include <utility>

#include "engine/io/AssetReader.h"

namespace e2d {

// One picture on its way. Its state changes under its own lock: whoever moves
// it from waiting to decoding does the decoding; a taker that finds it being
// decoded waits for done.
class DecodeQueue::Ticket {
public:
    Ticket(std::string bytes, std::string path, const ImageHeader& header)
        : bytes_(std::move(bytes)), path_(std::move(path)), header_(header) {}

    // True when this caller is the one to decode it.
    bool claim() {
        std::lock_guard<std::mutex> lock(mutex_);
        if (state_ != State::WAITING) return false;
        state_ = State::DECODING;
        return true;
    }
    void decode() {
        Outcome outcome = path_.empty() ? DecodeQueue::decode(bytes_, header_) : DecodeQueue::decodeFile(path_, header_);
        std::lock_guard<std::mutex> lock(mutex_);
        outcome_ = std::move(outcome);
        bytes_ = std::string();
        state_ = State::DONE;
        done_.notify_all();
    }
    Outcome awaitOutcome() {
        std::unique_lock<std::mutex> lock(mutex_);
        done_.wait(lock, [this] { return state_ == State::DONE; });
        return std::move(outcome_);
    }

private:
    enum class State { WAITING, DECODING, DONE };

    std::mutex mutex_;
    std::condition_variable done_;
    State state_ = State::WAITING;
    std::string bytes_;
    // The file to read first, when the bytes are not at hand.
    std::string path_;
    ImageHeader header_;
    Outcome outcome_;
};

DecodeQueue& DecodeQueue::getInstance() {
    // Never destroyed: its worker may still be decoding when the process ends.
    static DecodeQueue* instance = new DecodeQueue();
    return *instance;
}

std::shared_ptr<DecodeQueue::Ticket> DecodeQueue::submit(std::string bytes, const ImageHeader& header) {
    return enqueue(std::make_shared<Ticket>(std::move(bytes), std::string(), header));
}

std::shared_ptr<DecodeQueue::Ticket> DecodeQueue::submitFile(const std::string& path, const ImageHeader& header) {
    return enqueue(std::make_shared<Ticket>(std::string(), path, header));
}

std::shared_ptr<DecodeQueue::Ticket> DecodeQueue::enqueue(std::shared_ptr<Ticket> ticket) {
    std::lock_guard<std::mutex> lock(mutex_);
    waiting_.push_back(ticket);
    if (!started_) {
        started_ = true;
        std::thread([this] { work(); }).detach();
    }
    wake_.notify_one();
    return ticket;
}

DecodeQueue::Outcome DecodeQueue::decode(const std::string& bytes, const ImageHeader& header) {
    Outcome outcome;
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
    (void)outcome.image.initWithCheckedData(data, bytes.size(), header, outcome.error);
    return outcome;
}

DecodeQueue::Outcome DecodeQueue::decodeFile(const std::string& path, const ImageHeader& header) {
    std::string bytes;
    std::string error;
    if (!AssetReader::readAll(path, bytes, error)) {
        Outcome outcome;
        outcome.error = "cannot read \"" + path + "\": " + error;
        return outcome;
    }
    return decode(bytes, header);
}

DecodeQueue::Outcome DecodeQueue::take(Ticket& ticket) {
    if (ticket.claim()) ticket.decode();
    return ticket.awaitOutcome();
}

void DecodeQueue::work() {
    for (;;) {
        std::shared_ptr<Ticket> next;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [this] { return !waiting_.empty(); });
            next = std::move(waiting_.front());
            waiting_.pop_front();
        }
        // Taken (and so decoded) already by the time the worker gets to it,
        // or given up by everyone: nothing to do.
        if (next.use_count() > 1 && next->claim()) next->decode();
    }
}

} // namespace e2d
