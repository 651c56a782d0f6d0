// Small node types that record what happens to them, shared by the node tests.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Node.h"

namespace e2d::test {

// Every RecordingNode appends "<name>.<event>" here.
inline std::vector<std::string>& nodeLog() {
    static std::vector<std::string> log;
    return log;
}

class RecordingNode : public Node {
public:
    static RecordingNode* create(const std::string& name) {
        auto* node = new RecordingNode();
        node->setName(name);
        node->autorelease();
        return node;
    }
    ~RecordingNode() override { nodeLog().push_back(getName() + ".destroyed"); }

    void onEnter() override {
        nodeLog().push_back(getName() + ".enter");
        Node::onEnter();
    }
    void onExit() override {
        nodeLog().push_back(getName() + ".exit");
        Node::onExit();
    }
    void cleanup() override {
        nodeLog().push_back(getName() + ".cleanup");
        Node::cleanup();
    }
    void draw(Renderer&, const AffineTransform&) override { nodeLog().push_back(getName() + ".draw"); }
};

} // namespace e2d::test
