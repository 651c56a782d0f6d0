// Fuzzes pattern documents end to end: build any text, then run what was built for a
// while, with fired action bullets running runners of their own. Malformed documents
// may throw BulletMLError; anything else (a crash, a hang, a leak) is a finding.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bulletml/BulletMLError.h"
#include "bulletml/BulletMLParserTinyXML.h"
#include "bulletml/BulletMLRunner.h"
#include "bulletml/BulletMLState.h"

namespace {

constexpr int kTurns = 40;
constexpr std::size_t kMaxBullets = 32;

class FuzzRunner : public BulletMLRunner {
public:
    FuzzRunner(BulletMLParser* parser, std::vector<std::unique_ptr<FuzzRunner>>& bullets, const int& turn)
        : BulletMLRunner(parser), bullets_(bullets), turn_(turn) {}
    FuzzRunner(BulletMLState* state, std::vector<std::unique_ptr<FuzzRunner>>& bullets, const int& turn)
        : BulletMLRunner(state), bullets_(bullets), turn_(turn) {}

    double getBulletDirection() override { return direction_; }
    double getAimDirection() override { return 180.0; }
    double getBulletSpeed() override { return speed_; }
    double getDefaultSpeed() override { return 1.0; }
    double getRank() override { return 0.5; }
    double getRand() override { return 0.25; }
    int getTurn() override { return turn_; }
    void createSimpleBullet(double, double, const std::string&) override {}
    void createBullet(BulletMLState* state, double, double, const std::string&) override {
        if (bullets_.size() >= kMaxBullets) {
            delete state;
            return;
        }
        bullets_.push_back(std::make_unique<FuzzRunner>(state, bullets_, turn_));
    }
    void doVanish() override {}
    void doChangeDirection(double direction) override { direction_ = direction; }
    void doChangeSpeed(double speed) override { speed_ = speed; }

private:
    std::vector<std::unique_ptr<FuzzRunner>>& bullets_;
    const int& turn_;
    double direction_ = 0.0;
    double speed_ = 1.0;
};

void runFor(BulletMLParser& parser) {
    int turn = 0;
    std::vector<std::unique_ptr<FuzzRunner>> bullets;
    FuzzRunner boss(&parser, bullets, turn);
    for (; turn < kTurns; ++turn) {
        try {
            boss.run();
        } catch (const BulletMLError&) {
            return;
        }
        // Index loop: running a bullet may fire more bullets.
        for (std::size_t i = 0; i < bullets.size(); ++i) {
            try {
                bullets[i]->run();
            } catch (const BulletMLError&) {
            }
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    BulletMLParserTinyXML parser(text.c_str());
    try {
        parser.build();
    } catch (const BulletMLError&) {
        return 0;
    }
    runFor(parser);
    return 0;
}
