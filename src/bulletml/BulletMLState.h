// BulletMLState: what a fired bullet with actions needs to start running them: the
// document, the nodes to run in order and the parameters of the reference that fired
// it. The runner built for the bullet takes it over.
#pragma once

#include <memory>
#include <utility>
#include <vector>

class BulletMLNode;
class BulletMLParser;

class BulletMLState {
public:
    using Parameters = std::shared_ptr<std::vector<double>>;

    BulletMLState(BulletMLParser* parser, std::vector<BulletMLNode*> nodes, Parameters parameters)
        : parser_(parser), nodes_(std::move(nodes)), parameters_(std::move(parameters)) {}

    BulletMLParser* getBulletML() const { return parser_; }
    const std::vector<BulletMLNode*>& getNode() const { return nodes_; }
    const Parameters& getParameter() const { return parameters_; }

private:
    BulletMLParser* parser_;
    std::vector<BulletMLNode*> nodes_;
    Parameters parameters_;
};
