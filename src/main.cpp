// The desktop entry point; replaced by the real launch once the app frame lands.
#include "engine/base/Log.h"

int main() {
    e2d::log("skyrift: engine not yet wired");
    return 0;
}
