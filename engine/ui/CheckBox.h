// CheckBox: a box picture with a check mark that a tap toggles.
//
// A release on the box flips the selected state and reports it to the
// event listener (SELECTED or UNSELECTED); setSelected changes the state
// quietly. While pressed, the box shows its pressed picture if it has one;
// when not bright, its disabled box and mark if it has them.
#pragma once

#include <functional>
#include <string>

#include "engine/ui/Widget.h"

namespace e2d::ui {

class CheckBox : public Widget {
public:
    enum class EventType { SELECTED, UNSELECTED };
    using ccCheckBoxCallback = std::function<void(Ref*, EventType)>;

    [[nodiscard]] static CheckBox* create();
    [[nodiscard]] static CheckBox* create(const std::string& backGround, const std::string& cross,
                                          TextureResType type = TextureResType::LOCAL);
    // Empty names mean "no such picture".
    [[nodiscard]] static CheckBox* create(const std::string& backGround,
                                          const std::string& backGroundSelected, const std::string& cross,
                                          const std::string& backGroundDisabled,
                                          const std::string& frontCrossDisabled,
                                          TextureResType type = TextureResType::LOCAL);
    bool init() override;

    void loadTextures(const std::string& backGround, const std::string& backGroundSelected,
                      const std::string& cross, const std::string& backGroundDisabled,
                      const std::string& frontCrossDisabled, TextureResType type = TextureResType::LOCAL);

    void setSelected(bool selected);
    bool isSelected() const { return selected_; }
    void addEventListener(const ccCheckBoxCallback& callback) { checkBoxCallback_ = callback; }

    // The check mark currently drawn (nullptr when none shows).
    Node* getVisibleCross() const;
    Node* getVisibleBox() const;

protected:
    template <typename T, typename... Args> friend T* e2d::createWithInit(Args&&... args);
    CheckBox() = default;
    Size getVirtualRendererSize() const override { return pictures_[BOX].size; }
    void onSizeChanged() override;
    void releaseUpEvent() override;
    void onPressStateChangedToNormal() override { updateLook(); }
    void onPressStateChangedToPressed() override { updateLook(); }
    void onPressStateChangedToDisabled() override { updateLook(); }

private:
    enum PictureIndex { BOX = 0, BOX_PRESSED, CROSS, BOX_DISABLED, CROSS_DISABLED, PICTURE_COUNT };
    struct Picture {
        Node* node = nullptr; // protected child
        Size size;
    };

    void loadPicture(PictureIndex index, const std::string& name, TextureResType type);
    void updateLook();

    Picture pictures_[PICTURE_COUNT];
    bool selected_ = false;
    ccCheckBoxCallback checkBoxCallback_;
};

} // namespace e2d::ui
