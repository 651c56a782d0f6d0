// WidgetPicture: making and fitting the pictures that make up a widget's look.
//
// A picture is a plain Sprite, or a Scale9Sprite when the widget draws it
// nine-sliced; it comes from an image file (LOCAL) or a frame of a loaded
// sheet (PLIST). Fitting a plain picture to a size scales it, fitting a
// nine-slice picture resizes it, so corners keep their pixels.
#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/ui/Widget.h"

namespace e2d {
class Node;
class SpriteFrame;
} // namespace e2d

namespace e2d::ui {

class WidgetPicture {
public:
    // An autoreleased picture, or nullptr (and a log line) when the name is
    // empty or names nothing loadable. `originalSize` gets the picture's own size.
    [[nodiscard]] static Node* create(const std::string& name, TextureResType type, bool scale9,
                                      const Rect& capInsets, Size& originalSize);
    // The frame behind a name: a cached sheet frame or a whole picture file.
    static SpriteFrame* frameFor(const std::string& name, TextureResType type);
    // Scales (plain) or resizes (nine-slice) the picture to cover `size`.
    static void fit(Node* picture, bool scale9, const Size& size, const Size& originalSize);
};

} // namespace e2d::ui
