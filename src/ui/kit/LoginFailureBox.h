// LoginFailureBox: how a screen shows that a social login failed: the loading
// panel goes and the "Login failed !" box comes, on the screen layer the
// answering node belongs to (a popup answers on the screen it is open over),
// else straight on that node.
// Depends on: the screen kit, the loading panel and the message box.
#pragma once

namespace e2d {
class Node;
}

namespace kt_game_skyrift {

class LoginFailureBox {
public:
    LoginFailureBox() = delete;

    static void show(e2d::Node* answerTo);
    // Makes show() the social logins' failure handler.
    static void install();
};

} // namespace kt_game_skyrift
