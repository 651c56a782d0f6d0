// RecordingRunner: a test runner that plays a scripted object (direction, speed, aim,
// turn) and writes every command the pattern gives it into a readable trace, one line
// per call, prefixed with the turn it happened at.
#pragma once

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "bulletml/BulletMLParserTinyXML.h"
#include "bulletml/BulletMLRunner.h"
#include "bulletml/BulletMLState.h"

struct FiredBullet {
    std::unique_ptr<BulletMLState> state;
    double direction;
    double speed;
    std::string texture;
};

class RecordingRunner : public BulletMLRunner {
public:
    using BulletMLRunner::BulletMLRunner;

    double direction = 0.0;
    double speed = 0.0;
    double aim = 180.0;
    double defaultSpeed = 1.0;
    double rank = 0.0;
    double rand = 0.5;
    double speedX = 0.0;
    double speedY = 0.0;
    int turn = 0;
    std::vector<std::string> trace;
    std::vector<FiredBullet> fired;
    // The runner's firing element at each shot, in order.
    std::vector<const BulletMLNode*> firedBy;

    double getBulletDirection() override { return direction; }
    double getAimDirection() override { return aim; }
    double getBulletSpeed() override { return speed; }
    double getDefaultSpeed() override { return defaultSpeed; }
    double getRank() override { return rank; }
    double getRand() override { return rand; }
    int getTurn() override { return turn; }
    double getBulletSpeedX() override { return speedX; }
    double getBulletSpeedY() override { return speedY; }

    void createSimpleBullet(double dir, double spd, const std::string& texture) override {
        record("simple(" + fmt(dir) + "," + fmt(spd) + ",'" + texture + "')");
        firedBy.push_back(firingElement());
    }
    void createBullet(BulletMLState* state, double dir, double spd, const std::string& texture) override {
        record("bullet(" + fmt(dir) + "," + fmt(spd) + ",'" + texture + "')");
        firedBy.push_back(firingElement());
        fired.push_back(FiredBullet{std::unique_ptr<BulletMLState>(state), dir, spd, texture});
    }
    void doVanish() override { record("vanish"); }
    void doChangeDirection(double dir) override {
        direction = dir;
        record("dir(" + fmt(dir) + ")");
    }
    void doChangeSpeed(double spd) override {
        speed = spd;
        record("speed(" + fmt(spd) + ")");
    }
    void doAccelX(double vx) override {
        speedX = vx;
        record("accelX(" + fmt(vx) + ")");
    }
    void doAccelY(double vy) override {
        speedY = vy;
        record("accelY(" + fmt(vy) + ")");
    }

    // Runs once per turn from the current turn through lastTurn inclusive.
    void runThrough(int lastTurn) {
        for (; turn <= lastTurn; ++turn)
            run();
    }

    static std::string fmt(double value) {
        std::ostringstream out;
        out << value;
        return out.str();
    }

private:
    void record(const std::string& call) { trace.push_back(std::to_string(turn) + ": " + call); }
};

// Builds a document from text; the text is copied so callers can pass temporaries.
inline std::unique_ptr<BulletMLParserTinyXML> buildDocument(const std::string& xml) {
    auto parser = std::make_unique<BulletMLParserTinyXML>(xml.c_str());
    parser->build();
    return parser;
}

// Wraps action steps in a document with a single top action.
inline std::string topAction(const std::string& steps, const std::string& rootAttributes = "") {
    return "<bulletml" + rootAttributes + "><action label=\"top\">" + steps + "</action></bulletml>";
}
