// ScreenCapture: saves the next drawn frame as a PNG file.
//
// The request is served right after the director has drawn its next frame
// (its after-draw callback); the callback then runs on the main thread with
// whether the file was written and its full path. A relative file name lands
// in FileUtils' writable folder.
#pragma once

#include <functional>
#include <string>

namespace e2d {

class Renderer;

class ScreenCapture {
public:
    using Callback = std::function<void(bool succeeded, const std::string& fullPath)>;

    static void captureScreen(const Callback& callback, const std::string& fileName);
    // Where a capture named `fileName` is written.
    static std::string fullPathFor(const std::string& fileName);
    // Writes the renderer's last ended frame (see Renderer::keepNextFrame).
    [[nodiscard]] static bool saveLastFrame(Renderer& renderer, const std::string& fullPath);
};

} // namespace e2d
