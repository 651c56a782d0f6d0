// Values of the constant table and the texture-name helpers.
#include "data/AppConst.h"

#include "data/DeploymentSettings.h"
#include "data/ResultRules.h"
#include "data/UserInfo.h"

namespace kt_game_skyrift {

// Gives the shared constants and flags their starting values and builds the few names that depend
// on an id or a level. The string constants point to fixed text, while the flags and the bonus
// table are live state that other code can read and change. The icon helpers work in two layers:
// craftImageByLevel and bulletImageByLevel take the level from the UserInfo profile and hand it to
// the two functions that assemble the file name. The score id is plain arithmetic and uses none of
// the shared state.
int AppConst::NUM_OF_GALAXY = 1;
// Has to stay below 100, because getScoreID leaves two digits for the level; beyond that, the
// score ids of neighbouring galaxies would meet.
int AppConst::MAX_LEVEL_OF_GALAXY = 10;
// Copies the range out of ResultRules, so changing this vector leaves the defaults there as they
// are. With the stars - 1 index, one star reads entry 0; zero stars has no entry, so a caller must
// deal with that case before indexing.
std::vector<float> AppConst::BONUS_RATE(ResultRules::DEFAULT_BONUS_RATE.begin(),
                                        ResultRules::DEFAULT_BONUS_RATE.end());
// This flag and the ones below live in memory only, so each launch begins again from these values
// until other code sets them.
bool AppConst::IS_COMPLETE_ALL_LEVELS = false;
bool AppConst::showInvite = true;
// A galaxy id and not a vector index: it starts at 1, which together with level 1 gives the score
// id 101.
int AppConst::showingGalaxyId = 1;
// Music and sound are separate switches, both on at the start, so turning one off leaves the other
// as it was.
bool AppConst::hasMusic = true;
bool AppConst::hasSound = true;
bool AppConst::isGetWheelFortune = false;
bool AppConst::isGetDailyGift = false;
int AppConst::tutorStep = 0;
// Starts equal to tutorStep, but nothing ties the two together: code that moves one must also set
// the other where they need to agree.
int AppConst::tutorNextStep = 0;

// Content files
const char* AppConst::CRAFT_DATA = "Craft.json";
// BulletData hands this text unchanged to the JSON reader, so the file must be reachable under
// exactly this name, extension included.
const char* AppConst::BULLET_DATA = "Bullet.json";
const char* AppConst::BOSS_DATA = "Boss.json";

// Custom event names
const char* AppConst::EVENT_NO_CLICKED = "event_no_clicked";
// Sender and listener must use the same text, so both sides should go through the constant and not
// repeat the literal. Two constants with equal text would name one and the same event, so a new
// name has to differ from the ones in this group.
const char* AppConst::EVENT_OK_CLICKED = "event_ok_clicked";
const char* AppConst::EVENT_PLAY_AS_GUEST = "event_play_as_guest";
const char* AppConst::EVENT_RECONNECT = "event_reconnect";
const char* AppConst::EVENT_SKIP_TUTORIAL = "event_skip_tutorial";
const char* AppConst::EVENT_COMPLETE_TUTORIAL = "event_complete_tutorial";
// The text is shorter than the constant's name suggests, so a search for the event in logs has to
// look for event_showdialog.
const char* AppConst::EVENT_SHOW_BUY_DIALOG = "event_showdialog";
const char* AppConst::EVENT_NEXT_GAME = "event_next_game";
const char* AppConst::EVENT_REPLAY_GAME = "event_replay_game";
const char* AppConst::EVENT_EXIT_GAME = "event_exit_game";
const char* AppConst::EVENT_RESUME_GAME = "event_resume_game";
const char* AppConst::EVENT_PAUSE_GAME = "event_pause_game";
// Does not begin with event_ as the names above do, so a filter on that prefix would miss it.
const char* AppConst::SHOP_CELL_EVENT_NAME = "shop_cell_event";

// Sounds
const char* AppConst::SOUND_BGM = "bgm_boss.ogg";
// The effects are mp3 files while the background tracks are ogg. The extension is part of the
// value, so converting an asset to another format also means a change here.
const char* AppConst::SOUND_BUTTON_CLICK = "button_click.mp3";
const char* AppConst::SOUND_BEAM_START = "beam_start.mp3";
const char* AppConst::SOUND_SHOT_CANNON = "shot_cannon.mp3";
const char* AppConst::SOUND_SHOT_RICOCHET = "shot_ricochet.mp3";
const char* AppConst::SOUND_MISSILE_EXPLOSION = "missile_explosion.mp3";
const char* AppConst::SOUND_BOSS_EXPLOSION = "boss_explosion.mp3";
const char* AppConst::SOUND_CRAFT_EXPLOSION = "craft_explosion.mp3";
const char* AppConst::SOUND_DAILY_BONUS = "dailybonus.mp3";
const char* AppConst::SOUND_COINS_DROP = "coin.mp3";
const char* AppConst::SOUND_SPIN_WHEEL = "wheel.mp3";
const char* AppConst::SOUND_CRAFT_HIT = "craft_hit.mp3";
const char* AppConst::SOUND_BOSS_WARNING = "boss_warning.mp3";
const char* AppConst::SOUND_JINGLE_WIN = "jingle_win.mp3";
const char* AppConst::SOUND_JINGLE_LOSE = "jingle_lose.mp3";
// A printf-style pattern that takes one int: galaxy 1 gives "bgm_galaxy_1.ogg". It has to be
// formatted before use, since the raw text still holds the %d.
const char* AppConst::SOUND_BGM_GALAXY = "bgm_galaxy_%d.ogg";
// This is the name of a frame in the bullet sheet, so it must match the name recorded in the sheet
// and not that of a file on disk.
const char* AppConst::FX_SPARK = "fx_spark.png";
const char* AppConst::FX_DEATH_RING = "fx_death_ring.png";
const char* AppConst::BOSS_WARNING = "boss_warning.png";
// Boss id 2 gives "boss_warning_2.png". The pattern cannot produce the general banner
// "boss_warning.png", which is why that one has its own constant.
const char* AppConst::BOSS_WARNING_FORMAT = "boss_warning_%d.png";

// Fonts
const char* AppConst::FONT_LIVEWIRED = "livewired.ttf";
// The two underscores before the extension belong to the file name.
const char* AppConst::FONT_BATMAN = "batmfa__.ttf";
const char* AppConst::FONT_ASPACE = "aspace_demo.otf";

// Messages
const char* AppConst::MESS_COMMING_SOON = "Comming soon !";
// The \n breaks the text into two lines, so whatever shows it needs room for both. Several
// messages below do the same, and a longer wording should keep a break.
const char* AppConst::MESS_NOT_LOGIN_DAIDLYGIFT = "You need login to receive\nyour daily gift !";
const char* AppConst::MESS_NOT_RECEIVE_DAIDLYGIFT = "Check the next time to receive\nyour daily gift !";
const char* AppConst::MESS_QUIT = "Do you want to quit ?";
const char* AppConst::MESS_SYNC_SUCC = "Sync data successfully !";
const char* AppConst::MESS_NOT_ENOUGH_MONEY = "Not enough money !";
const char* AppConst::MESS_LOGIN_FAILED = "Login failed !";
const char* AppConst::MESS_SYNC_DATA = "Do you want to synchronize data\nfrom this device to server ?";
const char* AppConst::MESS_LOST_CONNECTION = "Lost connection !\nCheck your internet!";
const char* AppConst::MESS_SAVE_FAILED = "Your progress could not be saved.\nFree some space on the device";
const char* AppConst::MESS_UNDEFINED_ERROR = "Opps, something happens !\nRetry later";
// Written in capitals and kept to one short line because it labels a button, unlike the sentences
// above.
const char* AppConst::MESS_LOGIN_TO_SPIN = "LOGIN TO SPIN!";

// Server and links
const char* AppConst::SERVER_URL = DeploymentSettings::DEFAULT_SERVER_URL;
// This is the value until launch replaces it; code that copies the pointer earlier keeps the local
// default.
const char* AppConst::APP_LINK = DeploymentSettings::DEFAULT_APP_LINK;
const char* AppConst::PREVIEW_IMAGE_URL = DeploymentSettings::DEFAULT_PREVIEW_IMAGE_URL;

// Game screen
const char* AppConst::CRAFT_HP_BAR = "craft_hp_bar.png";
const char* AppConst::BOSS_HP_BAR = "boss_hp_bar.png";
const char* AppConst::GAME_PANEL = "game_panel.png";
const char* AppConst::CRAFT_ICON_BG = "craft_icon_bg.png";
const char* AppConst::GOLD_ICON = "gold.png";
const char* AppConst::PAUSE_IMG = "pause.png";
const char* AppConst::BTN_PAUSE_NORMAL = "btn_pause_normal.png";
const char* AppConst::BTN_PAUSE_CLICKED = "btn_pause_clicked.png";
const char* AppConst::BTN_RESUME_NORMAL = "btn_resume_normal.png";
const char* AppConst::BTN_RESUME_CLICKED = "btn_resume_clicked.png";
const char* AppConst::BTN_EXIT_NORMAL = "btn_exit_normal.png";
const char* AppConst::BTN_EXIT_CLICKED = "btn_exit_clicked.png";
// Equals CRAFT_TEXTURE_PREFIX + "1" + ".png", so a change of the naming scheme has to touch both
// constants.
const char* AppConst::CRAFT_1 = "craft_1.png";
const char* AppConst::CRAFT_ICON = "craft_1_lv1_1.png";
// The underscore is part of the prefix, so the id is appended directly: "craft_" and 2 make
// "craft_2". BOSS_TEXTURE_PREFIX works the same way, and boss_<textureId>.plist follows from it.
const char* AppConst::CRAFT_TEXTURE_PREFIX = "craft_";
const char* AppConst::BOSS_TEXTURE_PREFIX = "boss_";
const char* AppConst::BOSS_1 = "boss_1.png";
// The digit in the constant is not the digit in the file: ACTION_1 is boss bullet picture 2, and
// SIMPLE_1 is picture 1.
const char* AppConst::BULLET_TEXTURE_ACTION_1 = "boss_bullet_2.png";
const char* AppConst::BULLET_TEXTURE_SIMPLE_1 = "boss_bullet_1.png";

// Result popup
const char* AppConst::POPUP_RESULT_BG_WIN = "popup_win_bg.png";
const char* AppConst::POPUP_RESULT_BG_LOSE = "popup_lose_bg.png";
// The file name says win, but the table holds no losing counterpart for this picture, while the
// background above it comes in both forms.
const char* AppConst::POPUP_RESULT_INFO = "popup_win_info.png";
const char* AppConst::POPUP_RESULT_TEXT_COMPLETE = "text_complete.png";
const char* AppConst::POPUP_RESULT_TEXT_FAILED = "text_failed.png";
const char* AppConst::POPUP_RESULT_STAR_YELLOW = "star_yellow.png";
const char* AppConst::POPUP_RESULT_STAR_GRAY = "star_gray.png";
const char* AppConst::POPUP_RESULT_BTN_REPLAY_NORMAL = "btn_replay_normal.png";
const char* AppConst::POPUP_RESULT_BTN_REPLAY_PRESSED = "btn_replay_pressed.png";
const char* AppConst::POPUP_RESULT_BTN_NEXT_NORMAL = "btn_next_normal.png";
const char* AppConst::POPUP_RESULT_BTN_NEXT_PRESSED = "btn_next_pressed.png";
// Different pictures from BTN_EXIT_NORMAL and BTN_EXIT_CLICKED of the game screen; the 2 is part
// of the name and not a button state.
const char* AppConst::POPUP_RESULT_BTN_EXIT_2_NORMAL = "btn_exit_2_normal.png";
const char* AppConst::POPUP_RESULT_BTN_EXIT_2_PRESSED = "btn_exit_2_pressed.png";
const char* AppConst::TEXT_SHARE = "text_share.png";
const char* AppConst::BTN_SHARE_FB_NORMAL = "btn_share_fb_normal.png";
const char* AppConst::BTN_SHARE_FB_CLICKED = "btn_share_fb_clicked.png";
const char* AppConst::BTN_SHARE_GOOGLE_NORMAL = "btn_share_google_normal.png";
const char* AppConst::BTN_SHARE_GOOGLE_CLICKED = "btn_share_google_clicked.png";
const char* AppConst::BTN_SHARE_YAPPA_NORMAL = "btn_share_yappa_normal.png";
const char* AppConst::BTN_SHARE_YAPPA_CLICKED = "btn_share_yappa_clicked.png";

// Menu, login and common buttons
const char* AppConst::MENU_BG = "menu_bg.png";
const char* AppConst::BTN_START_NORMAL = "btn_start_normal.png";
const char* AppConst::BTN_START_CLICKED = "btn_start_clicked.png";
// The number stands at the end and the words are in another order than in BTN_START_NORMAL, so
// this name cannot be derived from that one.
const char* AppConst::BTN_START_2_NORMAL = "start_button_normal_2.png";
const char* AppConst::BTN_START_2_CLICKED = "start_button_clicked_2.png";
// The text is a lookup key and is spelled the way the picture is named here; it can change only
// together with the picture file.
const char* AppConst::BTN_LEADERBOARD_NORMAL = "btn_leaderboad_normal.png";
const char* AppConst::BTN_LEADERBOARD_CLICKED = "btn_leaderboad_clicked.png";
const char* AppConst::MUSIC_ON = "music_on.png";
const char* AppConst::MUSIC_OFF = "music_off.png";
const char* AppConst::SOUND_ON = "sound_on.png";
const char* AppConst::SOUND_OFF = "sound_off.png";
const char* AppConst::BTN_SETTING = "setting.png";
const char* AppConst::BTN_FB = "fb.png";
const char* AppConst::BTN_GOOGLE = "google.png";
const char* AppConst::BTN_YAPPA = "yappa.png";
const char* AppConst::BTN_PEXA = "pexa.png";
const char* AppConst::BTN_GUEST_NORMAL = "playasguest_normal.png";
const char* AppConst::BTN_GUEST_CLICKED = "playasguest_clicked.png";
const char* AppConst::TEXT_LOGINBY = "loginby.png";
const char* AppConst::TEXT_PLAYASGUEST = "playasguest.png";
const char* AppConst::BTN_RECONNECT_NORMAL = "reconnect_normal.png";
const char* AppConst::BTN_RECONNECT_CLICKED = "reconnect_click.png";
const char* AppConst::LOADING_BG = "loading_bg.png";
const char* AppConst::BTN_OK_NORMAL = "ok_normal.png";
// OK and No each use one picture for both states, so a distinct pressed look would need a new
// picture and a new value here.
const char* AppConst::BTN_OK_CLICKED = "ok_normal.png";
const char* AppConst::BTN_NO_NORMAL = "no_normal.png";
const char* AppConst::BTN_NO_CLICKED = "no_normal.png";
const char* AppConst::BTN_RETRY_NORMAL = "retry_normal.png";
const char* AppConst::BTN_RETRY_CLICKED = "retry_clicked.png";
const char* AppConst::BTN_CLOSE_NORMAL = "close_bt_normal.png";
const char* AppConst::BTN_CLOSE_PRESSED = "close_bt_pressed.png";
const char* AppConst::POPUP_BACKGROUND = "popup_bg.png";
const char* AppConst::INFO_ICON = "i_icon.png";
const char* AppConst::LOCK_ICON = "lock.png";
const char* AppConst::INVITE_TIP = "invite_tip.png";
const char* AppConst::INVITE_BUTTON = "invite_friends_button.png";
const char* AppConst::NO_AVATAR = "no_avatar.png";
const char* AppConst::AVATAR_MASK = "avatar_mask.png";
const char* AppConst::AVATAR_FRAME = "avatar_frame.png";

// Tutorial
const char* AppConst::GUIDE_1 = "guide1.png";
const char* AppConst::GUIDE_2 = "guide2.png";
const char* AppConst::TUTOR_ARROW = "red_arrow.png";
const char* AppConst::BTN_SKIP_NORMAL = "skip_button_normal.png";
const char* AppConst::BTN_SKIP_CLICKED = "skip_button_clicked.png";
const char* AppConst::BTN_QUIT_TUTOR_NORMAL = "quit_tutor_button_normal.png";
const char* AppConst::BTN_QUIT_TUTOR_CLICKED = "quit_tutor_button_normal.png";

// Settings popup
const char* AppConst::SETTING_POPUP_BG = "setting/setting_bg.png";
// The folder is part of the value. The settings pictures sit under setting/, the message ones
// under message/ and nearly all map ones under map/, so moving a folder means editing its whole
// group.
const char* AppConst::TEXT_MUSIC = "setting/music.png";
const char* AppConst::TEXT_SOUND = "setting/sound.png";
const char* AppConst::CHECK_BOX_CHECKED = "setting/checked.png";
const char* AppConst::CHECK_BOX_UNCHECKED = "setting/uncheck.png";
const char* AppConst::BTN_LOGOUT_NORMAL = "setting/btn_logout_normal.png";
const char* AppConst::BTN_LOGOUT_CLICKED = "setting/btn_logout_clicked.png";
// Takes one string: "fb" gives "setting/small_fb.png".
const char* AppConst::ICON_SOCIAL_SMALL = "setting/small_%s.png";

// Message
const char* AppConst::MESSAGE_POPUP_BG = "message/message_popup_bg.png";
const char* AppConst::MESSAGE_LINE_BG = "message/message_line_bg.png";
const char* AppConst::MESSAGE_BUTTON = "message/message_btn.png";
const char* AppConst::MESSAGE_NEW_ICON = "message/new_icon.png";
const char* AppConst::MESSAGE_CLOSE_BTN_NORMAL = "message/btn_close_normal.png";
// The constant says PRESSED while the file says clicked; both mean the second picture of the
// button.
const char* AppConst::MESSAGE_CLOSE_BTN_PRESSED = "message/btn_close_clicked.png";

// Map
const char* AppConst::MAP_MENU_BG = "map/menu_bg.png";
const char* AppConst::MAP_LV_WHITE = "map/lv_white.png";
const char* AppConst::MAP_LV_GREEN = "map/lv_green.png";
const char* AppConst::MAP_LV_YELLOW = "map/lv_yellow.png";
// The digit tells the state and not a number of stars: star1 is the yellow star and star2 the
// empty one.
const char* AppConst::MAP_STAR_YELLOW = "map/star1.png";
const char* AppConst::MAP_STAR_EMPTY = "map/star2.png";
const char* AppConst::MAP_CIRCLE_1 = "map/circle1.png";
const char* AppConst::MAP_CIRCLE_2 = "map/circle2.png";
// Has no map/ folder in front, unlike the other pictures of this group.
const char* AppConst::MAP_CLAIM = "claim.png";
const char* AppConst::MAP_BTN_GEAR = "map/gear.png";
const char* AppConst::MAP_BTN_BACK_NORMAL = "map/back_normal.png";
const char* AppConst::MAP_BTN_BACK_PRESSED = "map/back_pressed.png";
// Note the capital N: on a case-sensitive file system "btnnext_normal.png" would not be found.
const char* AppConst::MAP_BTN_NEXT_NORMAL = "map/btnNext_normal.png";
const char* AppConst::MAP_BTN_NEXT_PRESSED = "map/btnNext_pressed.png";
const char* AppConst::MAP_BTN_SHOP_NORMAL = "map/shop_normal.png";
const char* AppConst::MAP_BTN_SHOP_PRESSED = "map/shop_pressed.png";
const char* AppConst::MAP_BTN_INVENT_NORMAL = "map/inven_normal.png";
const char* AppConst::MAP_BTN_INVENT_PRESSED = "map/inven_pressed.png";

// Shop
const char* AppConst::SHOP_BACKGROUND = "bg_shop.png";
const char* AppConst::SHOP_FRAME = "frame.png";
// The same file as INVENTORY_CIRCLE, so replacing the picture changes both screens.
const char* AppConst::SHOP_CIRCLE = "circle.png";
const char* AppConst::SHOP_LOGO = "logo.png";
const char* AppConst::SHOP_MONEY = "ico_money.png";
const char* AppConst::SHOP_SHOPING = "ico_shop.png";
const char* AppConst::SHOP_INVENTORY = "ico_inventory.png";
const char* AppConst::SHOP_SHIP_NORMAL = "ico_ship_normal.png";
const char* AppConst::SHOP_SHIP_CLICK = "ico_ship_click.png";
// A third state, which the ship, bullet and buy buttons have. Equip, upgrade, previous, next and
// back come with two pictures only.
const char* AppConst::SHOP_SHIP_DISABLE = "ico_ship_disable.png";
const char* AppConst::SHOP_BULLET_NORMAL = "ico_bullet_normal.png";
const char* AppConst::SHOP_BULLET_CLICK = "ico_bullet_click.png";
const char* AppConst::SHOP_BULLET_DISABLE = "ico_bullet_disable.png";
const char* AppConst::SHOP_BUY_NORMAL = "ico_buy_normal.png";
const char* AppConst::SHOP_BUY_CLICK = "ico_buy_click.png";
const char* AppConst::SHOP_BUY_DISABLE = "ico_buy_disable.png";
const char* AppConst::SHOP_EQUIP_NORMAL = "ico_equip_normal.png";
const char* AppConst::SHOP_EQUIP_CLICK = "ico_equip_click.png";
const char* AppConst::SHOP_UPGRADE_NORMAL = "ico_upgrade_normal.png";
const char* AppConst::SHOP_UPGRADE_CLICK = "ico_upgrade_click.png";
const char* AppConst::SHOP_PREVIOUS_NORMAL = "ico_previous_normal.png";
const char* AppConst::SHOP_PREVIOUS_CLICK = "ico_previous_click.png";
const char* AppConst::SHOP_NEXT_NORMAL = "ico_next_normal.png";
const char* AppConst::SHOP_NEXT_CLICK = "ico_next_click.png";
const char* AppConst::SHOP_BACK_NORMAL = "ico_back_normal.png";
const char* AppConst::SHOP_BACK_CLICK = "ico_back_click.png";

// Inventory
const char* AppConst::INVENTORY_CIRCLE = "circle.png";
// The equip and upgrade names repeat the shop's values, so renaming one of these files means
// changing the shop constants too.
const char* AppConst::INVENTORY_EQUIP_NORMAL = "ico_equip_normal.png";
const char* AppConst::INVENTORY_EQUIP_CLICK = "ico_equip_click.png";
const char* AppConst::INVENTORY_UPGRADE_NORMAL = "ico_upgrade_normal.png";
const char* AppConst::INVENTORY_UPGRADE_CLICK = "ico_upgrade_click.png";
const char* AppConst::INVENTORY_UPGRADE_MONEY_ICON = "upgrade_money_icon.png";

// Daily gift and wheel
const char* AppConst::DAILYGIFT_BG = "back.png";
const char* AppConst::DAILYGIFT_TEXT = "daylygift.png";
// Takes the day number: day 3 gives "day3.png".
const char* AppConst::DAILYGIFT_DAY = "day%d.png";
const char* AppConst::DAILYGIFT_MARK = "sighv.png";
const char* AppConst::DAILYGIFT_ARROW = "arrow.png";
const char* AppConst::DAILYGIFT_BACKICON1 = "backicon1.png";
const char* AppConst::DAILYGIFT_BACKICON2 = "backicon2.png";
const char* AppConst::DAILYGIFT_BACKICON3 = "backicon3.png";
const char* AppConst::DAILYGIFT_RECEIVE_BTN = "receive.png";
const char* AppConst::DAILYGIFT_RECEIVE_BTN_CLICK = "receive1.png";
// The space is part of the file name. BUTTON_GIFT below holds the same text, and the two click
// constants also share one file, so a rename has to change each pair together.
const char* AppConst::DAILYGIFT_BTN = "button gift1.png";
const char* AppConst::BUTTON_GIFT = "button gift1.png";
const char* AppConst::DAILYGIFT_BTN_CLICK = "button gift2.png";
const char* AppConst::BUTTON_GIFT_CLICK = "button gift2.png";
const char* AppConst::BUTTON_WHEEL = "button wheel1.png";
const char* AppConst::BUTTON_WHEEL_CLICK = "button wheel2.png";
const char* AppConst::BUTTON_SPIN = "spinn.png";
// A trailing 1 has no fixed meaning in this group: here and in "receive1.png" it is the clicked
// picture, but in "button gift1.png" and "button wheel1.png" it is the normal one.
const char* AppConst::BUTTON_SPIN_CLICK = "spin1.png";
const char* AppConst::BG_WHEEL = "backgroundWheel.png";
const char* AppConst::WHEEL_TEXT = "wheeltext.png";
const char* AppConst::WHEELS = "wheels.png";
// The same file as GOLD_ICON of the game screen.
const char* AppConst::GOLD_ITEM = "gold.png";
// Text to display and not a picture name, although it ends a list of pictures.
const char* AppConst::TIME_SPIN_FULL = "1 SPIN";

// Craft 3 at level 2 gives "craft_icon_3_2.png". Neither number is checked, so an id or level
// without a picture still yields a well-formed name.
std::string AppConst::getCraftIconTextureName(int craftId, int level) {
    return "craft_icon_" + std::to_string(craftId) + "_" + std::to_string(level) + ".png";
}

// The level is accepted but left out of the name: bullet 4 gives "bullet_icon_4.png" at level 1
// and at level 5 alike.
std::string AppConst::getBulletIconTextureName(int bulletId, int /*level*/) {
    return "bullet_icon_" + std::to_string(bulletId) + ".png";
}

// Asks the profile for the level at each call and stores nothing, so a screen has to call it again
// after an upgrade to get the new icon.
std::string AppConst::craftImageByLevel(int craftId) {
    return getCraftIconTextureName(craftId, UserInfo::getInstance()->levelOfCraft(craftId));
}

// The level is looked up and passed on, yet the name depends on the id alone, so a bullet upgrade
// leaves the icon unchanged.
std::string AppConst::bulletImageByLevel(int bulletId) {
    return getBulletIconTextureName(bulletId, UserInfo::getInstance()->levelOfBullet(bulletId));
}

// Galaxy 1, level 10 gives 1 * 100 + 10 = 110. Ids stay distinct only while the level is between 0
// and 99: level 100 of galaxy 1 would give 200, the same as level 0 of galaxy 2. As the server
// keys scores by this number, changing the formula would cut existing scores off from their
// levels.
int AppConst::getScoreID(int galaxyId, int level) {
    return galaxyId * 100 + level;
}

} // namespace kt_game_skyrift
