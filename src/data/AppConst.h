// The game-wide constant table: content file names, custom event names,
// sounds, fonts, picture names and message texts, the numeric limits, and the
// few process-wide flags that screens flip at run time.
//
// Every member is a plain mutable global so that screens and tests can set
// the flags directly. The three server and link addresses start at their
// local defaults and are replaced from the deployment settings at launch.
#pragma once

#include <string>
#include <vector>

namespace kt_game_skyrift {

// Acts as a shared table that other code reads by name, with a few functions that turn ids and
// levels into picture names or score keys. The const in the string members protects the text but
// not the pointer, so any code can point a member at other text, and all later readers see it.
// There is no locking or change notice, so use from several threads needs its own synchronisation.
// The string members are set from constants, whereas BONUS_RATE is a vector filled during start-up
// and should not be read by the initialiser of a global in another source file.
class AppConst {
public:
    // The members are all static, so an object would carry nothing; deleting the constructor turns
    // an attempt to create one into a compile error.
    AppConst() = delete;

    // Limits and flags
    static int NUM_OF_GALAXY;
    // A mutable int and not a compile-time constant, so it cannot serve as an array size or a case
    // label, and a loop bound sees the value of the moment.
    static int MAX_LEVEL_OF_GALAXY;
    // Time-bonus rate indexed by stars - 1.
    static std::vector<float> BONUS_RATE;
    // A bare bool with no setter: a screen that has already drawn itself is not told of a change
    // and has to read the flag again.
    static bool IS_COMPLETE_ALL_LEVELS;
    static bool showInvite;
    // Nothing here keeps the value between 1 and NUM_OF_GALAXY, so the code that sets it has to.
    static int showingGalaxyId;
    static bool hasMusic;
    // Setting this to false does not itself stop a sound that is already playing; the code that
    // flips it must also act on the audio.
    static bool hasSound;
    static bool isGetWheelFortune;
    // Independent of isGetWheelFortune: setting one says nothing about the other.
    static bool isGetDailyGift;
    static int tutorStep;
    static int tutorNextStep;

    // Content files
    static const char* CRAFT_DATA;
    // Read when BulletData::loadData runs, so a test that wants another file has to change the
    // pointer before that call. BOSS_DATA and BossData::loadData work the same way.
    static const char* BULLET_DATA;
    static const char* BOSS_DATA;

    // Custom event names
    static const char* EVENT_NO_CLICKED;
    // Compare a received name by its text, with strcmp or std::string. Using == on two const char*
    // values compares addresses, which can differ for equal text.
    static const char* EVENT_OK_CLICKED;
    static const char* EVENT_PLAY_AS_GUEST;
    static const char* EVENT_RECONNECT;
    static const char* EVENT_SKIP_TUTORIAL;
    static const char* EVENT_COMPLETE_TUTORIAL;
    static const char* EVENT_SHOW_BUY_DIALOG;
    static const char* EVENT_NEXT_GAME;
    static const char* EVENT_REPLAY_GAME;
    static const char* EVENT_EXIT_GAME;
    static const char* EVENT_RESUME_GAME;
    static const char* EVENT_PAUSE_GAME;
    static const char* SHOP_CELL_EVENT_NAME;

    // Sounds
    static const char* SOUND_BGM;
    // A new entry needs a declaration here and exactly one definition in AppConst.cpp; using it
    // without the definition fails at link time.
    static const char* SOUND_BUTTON_CLICK;
    static const char* SOUND_BEAM_START;
    static const char* SOUND_SHOT_CANNON;
    static const char* SOUND_SHOT_RICOCHET;
    static const char* SOUND_MISSILE_EXPLOSION;
    static const char* SOUND_BOSS_EXPLOSION;
    static const char* SOUND_CRAFT_EXPLOSION;
    static const char* SOUND_DAILY_BONUS;
    static const char* SOUND_COINS_DROP;
    static const char* SOUND_SPIN_WHEEL;
    static const char* SOUND_CRAFT_HIT;
    static const char* SOUND_BOSS_WARNING;
    static const char* SOUND_JINGLE_WIN;
    static const char* SOUND_JINGLE_LOSE;
    // The battle track of a galaxy, %d its id; SOUND_BGM where a galaxy has none.
    static const char* SOUND_BGM_GALAXY;

    // Battle feedback: frames of the bullet sheet, and the boss's entry banner as a
    // loose picture by boss id (%d), BOSS_WARNING where a boss has none of its own.
    static const char* FX_SPARK;
    // The spark and the ring are frames inside a sheet while the banners below are loose files, so
    // the two kinds are not interchangeable in a lookup.
    static const char* FX_DEATH_RING;
    static const char* BOSS_WARNING;
    // The fallback to BOSS_WARNING is not built into the constant: the code that formats the name
    // has to find out whether the picture exists and choose.
    static const char* BOSS_WARNING_FORMAT;

    // Fonts
    static const char* FONT_LIVEWIRED;
    // These are names of font files, extension included, and not the family names stored inside
    // the fonts.
    static const char* FONT_BATMAN;
    static const char* FONT_ASPACE;

    // Messages
    static const char* MESS_COMMING_SOON;
    // The message texts hold no format specifiers and can be shown as they are, unlike the
    // patterns for sounds and pictures.
    static const char* MESS_NOT_LOGIN_DAIDLYGIFT;
    static const char* MESS_NOT_RECEIVE_DAIDLYGIFT;
    static const char* MESS_QUIT;
    static const char* MESS_SYNC_SUCC;
    static const char* MESS_NOT_ENOUGH_MONEY;
    static const char* MESS_LOGIN_FAILED;
    static const char* MESS_SYNC_DATA;
    static const char* MESS_LOST_CONNECTION;
    static const char* MESS_UNDEFINED_ERROR;
    // Declared after MESS_UNDEFINED_ERROR but defined before it; the order has no effect, because
    // each is set from its own literal.
    static const char* MESS_SAVE_FAILED;
    // The map's wheel button for a guest.
    static const char* MESS_LOGIN_TO_SPIN;

    // Server and links
    static const char* SERVER_URL;        // deployment setting
    // Only a pointer is kept, so the text assigned at launch has to outlive all its readers.
    // Assigning the c_str() of a local string would leave the member dangling once that string is
    // destroyed.
    static const char* APP_LINK;          // deployment setting
    static const char* PREVIEW_IMAGE_URL; // deployment setting

    // Game screen
    static const char* CRAFT_HP_BAR;
    static const char* BOSS_HP_BAR;
    static const char* GAME_PANEL;
    static const char* CRAFT_ICON_BG;
    static const char* GOLD_ICON;
    static const char* PAUSE_IMG;
    static const char* BTN_PAUSE_NORMAL;
    static const char* BTN_PAUSE_CLICKED;
    static const char* BTN_RESUME_NORMAL;
    static const char* BTN_RESUME_CLICKED;
    static const char* BTN_EXIT_NORMAL;
    static const char* BTN_EXIT_CLICKED;
    static const char* CRAFT_1;
    static const char* CRAFT_ICON;
    static const char* CRAFT_TEXTURE_PREFIX;
    static const char* BOSS_TEXTURE_PREFIX;
    static const char* BOSS_1;
    // Action means the pattern-driven bullet and simple the straight-line one, the same split as
    // the two texture fields of BossInfo.
    static const char* BULLET_TEXTURE_ACTION_1;
    static const char* BULLET_TEXTURE_SIMPLE_1;

    // Result popup
    static const char* POPUP_RESULT_BG_WIN;
    static const char* POPUP_RESULT_BG_LOSE;
    static const char* POPUP_RESULT_INFO;
    static const char* POPUP_RESULT_TEXT_COMPLETE;
    static const char* POPUP_RESULT_TEXT_FAILED;
    static const char* POPUP_RESULT_STAR_YELLOW;
    static const char* POPUP_RESULT_STAR_GRAY;
    static const char* POPUP_RESULT_BTN_REPLAY_NORMAL;
    // PRESSED in this group and CLICKED in others both stand for the second picture of a button;
    // the choice of word carries no other meaning.
    static const char* POPUP_RESULT_BTN_REPLAY_PRESSED;
    static const char* POPUP_RESULT_BTN_NEXT_NORMAL;
    static const char* POPUP_RESULT_BTN_NEXT_PRESSED;
    static const char* POPUP_RESULT_BTN_EXIT_2_NORMAL;
    static const char* POPUP_RESULT_BTN_EXIT_2_PRESSED;
    static const char* TEXT_SHARE;
    static const char* BTN_SHARE_FB_NORMAL;
    static const char* BTN_SHARE_FB_CLICKED;
    static const char* BTN_SHARE_GOOGLE_NORMAL;
    static const char* BTN_SHARE_GOOGLE_CLICKED;
    static const char* BTN_SHARE_YAPPA_NORMAL;
    static const char* BTN_SHARE_YAPPA_CLICKED;

    // Menu, login and common buttons
    static const char* MENU_BG;
    static const char* BTN_START_NORMAL;
    static const char* BTN_START_CLICKED;
    static const char* BTN_START_2_NORMAL;
    static const char* BTN_START_2_CLICKED;
    static const char* BTN_LEADERBOARD_NORMAL;
    static const char* BTN_LEADERBOARD_CLICKED;
    // On and off are pictures for the two states of a switch, not the normal and clicked looks of
    // one button.
    static const char* MUSIC_ON;
    static const char* MUSIC_OFF;
    static const char* SOUND_ON;
    static const char* SOUND_OFF;
    static const char* BTN_SETTING;
    static const char* BTN_FB;
    static const char* BTN_GOOGLE;
    static const char* BTN_YAPPA;
    static const char* BTN_PEXA;
    static const char* BTN_GUEST_NORMAL;
    static const char* BTN_GUEST_CLICKED;
    static const char* TEXT_LOGINBY;
    static const char* TEXT_PLAYASGUEST;
    static const char* BTN_RECONNECT_NORMAL;
    static const char* BTN_RECONNECT_CLICKED;
    static const char* LOADING_BG;
    static const char* BTN_OK_NORMAL;
    static const char* BTN_OK_CLICKED;
    static const char* BTN_NO_NORMAL;
    static const char* BTN_NO_CLICKED;
    static const char* BTN_RETRY_NORMAL;
    static const char* BTN_RETRY_CLICKED;
    static const char* BTN_CLOSE_NORMAL;
    static const char* BTN_CLOSE_PRESSED;
    static const char* POPUP_BACKGROUND;
    static const char* INFO_ICON;
    static const char* LOCK_ICON;
    static const char* INVITE_TIP;
    static const char* INVITE_BUTTON;
    static const char* NO_AVATAR;
    static const char* AVATAR_MASK;
    static const char* AVATAR_FRAME;

    // Tutorial
    static const char* GUIDE_1;
    static const char* GUIDE_2;
    static const char* TUTOR_ARROW;
    static const char* BTN_SKIP_NORMAL;
    static const char* BTN_SKIP_CLICKED;
    static const char* BTN_QUIT_TUTOR_NORMAL;
    static const char* BTN_QUIT_TUTOR_CLICKED;

    // Settings popup
    static const char* SETTING_POPUP_BG;
    // Names a picture although it begins with TEXT, so giving it to a text label would show the
    // path itself. The wording is part of the image, and another language would need another file.
    static const char* TEXT_MUSIC;
    static const char* TEXT_SOUND;
    static const char* CHECK_BOX_CHECKED;
    static const char* CHECK_BOX_UNCHECKED;
    static const char* BTN_LOGOUT_NORMAL;
    static const char* BTN_LOGOUT_CLICKED;
    // The %s expects a C string; a std::string must be passed through c_str(), as printf-style
    // formatting cannot take the object.
    static const char* ICON_SOCIAL_SMALL;

    // Message
    static const char* MESSAGE_POPUP_BG;
    static const char* MESSAGE_LINE_BG;
    static const char* MESSAGE_BUTTON;
    static const char* MESSAGE_NEW_ICON;
    static const char* MESSAGE_CLOSE_BTN_NORMAL;
    static const char* MESSAGE_CLOSE_BTN_PRESSED;

    // Map
    static const char* MAP_MENU_BG;
    static const char* MAP_LV_WHITE;
    static const char* MAP_LV_GREEN;
    static const char* MAP_LV_YELLOW;
    static const char* MAP_STAR_YELLOW;
    static const char* MAP_STAR_EMPTY;
    static const char* MAP_CIRCLE_1;
    static const char* MAP_CIRCLE_2;
    static const char* MAP_CLAIM;
    static const char* MAP_BTN_GEAR;
    static const char* MAP_BTN_BACK_NORMAL;
    static const char* MAP_BTN_BACK_PRESSED;
    static const char* MAP_BTN_NEXT_NORMAL;
    static const char* MAP_BTN_NEXT_PRESSED;
    static const char* MAP_BTN_SHOP_NORMAL;
    static const char* MAP_BTN_SHOP_PRESSED;
    static const char* MAP_BTN_INVENT_NORMAL;
    static const char* MAP_BTN_INVENT_PRESSED;

    // Shop
    static const char* SHOP_BACKGROUND;
    static const char* SHOP_FRAME;
    static const char* SHOP_CIRCLE;
    static const char* SHOP_LOGO;
    static const char* SHOP_MONEY;
    static const char* SHOP_SHOPING;
    static const char* SHOP_INVENTORY;
    static const char* SHOP_SHIP_NORMAL;
    static const char* SHOP_SHIP_CLICK;
    static const char* SHOP_SHIP_DISABLE;
    static const char* SHOP_BULLET_NORMAL;
    static const char* SHOP_BULLET_CLICK;
    static const char* SHOP_BULLET_DISABLE;
    static const char* SHOP_BUY_NORMAL;
    static const char* SHOP_BUY_CLICK;
    static const char* SHOP_BUY_DISABLE;
    static const char* SHOP_EQUIP_NORMAL;
    static const char* SHOP_EQUIP_CLICK;
    static const char* SHOP_UPGRADE_NORMAL;
    static const char* SHOP_UPGRADE_CLICK;
    static const char* SHOP_PREVIOUS_NORMAL;
    static const char* SHOP_PREVIOUS_CLICK;
    static const char* SHOP_NEXT_NORMAL;
    static const char* SHOP_NEXT_CLICK;
    static const char* SHOP_BACK_NORMAL;
    static const char* SHOP_BACK_CLICK;

    // Inventory
    static const char* INVENTORY_CIRCLE;
    // The inventory has its own names even where the value equals the shop's, so its pictures can
    // be changed without touching the shop screen.
    static const char* INVENTORY_EQUIP_NORMAL;
    static const char* INVENTORY_EQUIP_CLICK;
    static const char* INVENTORY_UPGRADE_NORMAL;
    static const char* INVENTORY_UPGRADE_CLICK;
    static const char* INVENTORY_UPGRADE_MONEY_ICON;

    // Daily gift and wheel
    static const char* DAILYGIFT_BG;
    static const char* DAILYGIFT_TEXT;
    // A pattern and not a finished name: it has to be formatted with the day before it can be
    // looked up.
    static const char* DAILYGIFT_DAY;
    static const char* DAILYGIFT_MARK;
    static const char* DAILYGIFT_ARROW;
    static const char* DAILYGIFT_BACKICON1;
    static const char* DAILYGIFT_BACKICON2;
    static const char* DAILYGIFT_BACKICON3;
    static const char* DAILYGIFT_RECEIVE_BTN;
    static const char* DAILYGIFT_RECEIVE_BTN_CLICK;
    static const char* DAILYGIFT_BTN;
    // A second name for the picture of DAILYGIFT_BTN. The two are separate pointers, so
    // reassigning one at run time leaves the other as it was.
    static const char* BUTTON_GIFT;
    static const char* DAILYGIFT_BTN_CLICK;
    static const char* BUTTON_GIFT_CLICK;
    static const char* BUTTON_WHEEL;
    static const char* BUTTON_WHEEL_CLICK;
    static const char* BUTTON_SPIN;
    static const char* BUTTON_SPIN_CLICK;
    static const char* BG_WHEEL;
    static const char* WHEEL_TEXT;
    static const char* WHEELS;
    static const char* GOLD_ITEM;
    static const char* TIME_SPIN_FULL;

    // "craft_icon_<id>_<level>.png": every craft level has its own icon.
    static std::string getCraftIconTextureName(int craftId, int level);
    // "bullet_icon_<id>.png": one icon for all levels of a bullet type.
    static std::string getBulletIconTextureName(int bulletId, int level);
    // The icons at the level the player's profile holds.
    static std::string craftImageByLevel(int craftId);
    // Returns a new string by value. Where a const char* has to be kept, store the string first,
    // because the c_str() of the temporary is invalid after the statement ends.
    static std::string bulletImageByLevel(int bulletId);
    // The server's score key of one level.
    static int getScoreID(int galaxyId, int level);
};

} // namespace kt_game_skyrift
