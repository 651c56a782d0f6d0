// ScreenCapture: the director's after-draw hook turns the renderer's kept
// frame into a PNG file.
#include "engine/app/ScreenCapture.h"

#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"

namespace e2d {

std::string ScreenCapture::fullPathFor(const std::string& fileName) {
    if (FileUtils::isAbsolutePath(fileName)) return fileName;
    return FileUtils::getInstance().getWritablePath() + fileName;
}

bool ScreenCapture::saveLastFrame(Renderer& renderer, const std::string& fullPath) {
    Image frame;
    if (!renderer.readPixels(frame)) {
        logTagged("capture", "no frame to capture");
        return false;
    }
    return frame.saveToFile(fullPath);
}

void ScreenCapture::captureScreen(const Callback& callback, const std::string& fileName) {
    std::string fullPath = fullPathFor(fileName);
    Director* director = Director::getInstance();
    Renderer* renderer = director->getRenderer();
    if (!renderer || fileName.empty()) {
        logTagged("capture", "cannot capture \"%s\": no renderer or no file name", fileName.c_str());
        if (callback) callback(false, fullPath);
        return;
    }
    // A window's back buffer is gone after present; the renderer copies the
    // next frame out before presenting it.
    renderer->keepNextFrame();
    director->addAfterDrawCallback([callback, fullPath]() {
        Renderer* drawn = Director::getInstance()->getRenderer();
        bool ok = drawn && saveLastFrame(*drawn, fullPath);
        if (!ok) logTagged("capture", "writing \"%s\" failed", fullPath.c_str());
        if (callback) callback(ok, fullPath);
    });
}

} // namespace e2d
