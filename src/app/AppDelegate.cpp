// Launch and the application's lifecycle.
#include "app/AppDelegate.h"

#include "app/SceneManager.h"
#include "data/AppConst.h"
#include "data/BulletData.h"
#include "data/CraftData.h"
#include "data/DeploymentSettings.h"
#include "data/LevelData.h"
#include "data/UserInfo.h"
#include "engine/app/Director.h"
#include "engine/app/Scheduler.h"
#include "engine/app/View.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/event/EventDispatcher.h"
#include "engine/io/FileUtils.h"
#include "engine/io/UserDefault.h"
#include "engine/render/TextureCache.h"
#include "game/GameScene.h"
#include "ui/MessagePopup.h"
#include "ui/loading/LoadingScene.h"
#include "ui/loading/ResourceLoader.h"

namespace kt_game_skyrift {

namespace {

// A level opened straight from launch skips the map, which is where a player
// without equipment is sent to the shop. Such a run flies the first craft and
// bullet type of the catalogues; the choice is not written to the store.
void equipForDirectStart(UserInfo& user) {
    if (!CraftData::list.count(user.craftId) && !CraftData::list.empty()) {
        user.craftId = CraftData::list.begin()->first;
        e2d::logTagged("app", "no craft equipped: craft %d flies this run", user.craftId);
    }
    if (!BulletData::list.count(user.bulletId) && !BulletData::list.empty()) {
        user.bulletId = BulletData::list.begin()->first;
        e2d::logTagged("app", "no bullet type equipped: bullet %d fires this run", user.bulletId);
    }
}

// Above every screen's own popups.
constexpr int SAVE_FAILURE_Z = 1000;

// The box about a failed save stays until the player has answered it: one put
// up while the loading screen makes way for the menu would go with its scene.
struct SaveFailureNotice {
    bool pending = false;
    // Retained while it is up.
    MessagePopup* box = nullptr;
};

SaveFailureNotice& saveFailureNotice() {
    static SaveFailureNotice notice;
    return notice;
}

void tellPlayerSaveFailed() {
    saveFailureNotice().pending = true;
}

// Every frame: puts the box over the running scene, and again over the next
// scene when a scene change took it away before it was answered.
void keepSaveFailureShown(float) {
    SaveFailureNotice& notice = saveFailureNotice();
    if (!notice.pending) return;
    e2d::Scene* scene = e2d::Director::getInstance()->getRunningScene();
    if (!scene || (notice.box && notice.box->getParent() == scene)) return;
    if (notice.box) notice.box->release();
    notice.box = MessagePopup::create(AppConst::MESS_SAVE_FAILED, OK);
    if (!notice.box) return;
    notice.box->retain();
    notice.box->setOKCallback([](e2d::Ref*, void*) { saveFailureNotice().pending = false; });
    scene->addChild(notice.box, SAVE_FAILURE_Z);
}

} // namespace

AppDelegate::AppDelegate(LaunchRequest request) : request_(std::move(request)) {}

e2d::ContextAttributes AppDelegate::contextAttributes() {
    e2d::ContextAttributes attributes;
    attributes.redBits = 5;
    attributes.greenBits = 6;
    attributes.blueBits = 5;
    attributes.alphaBits = 0;
    attributes.depthBits = 16;
    attributes.stencilBits = 8;
    return attributes;
}

const std::vector<std::string>& AppDelegate::searchPaths() {
    static const std::vector<std::string> paths = {
        "fonts",           "gfx",
        "gfx/bg",          "gfx/loading",
        "gfx/ui",          "gfx/boss",
        "gfx/craft",       "gfx/bullets",
        "sounds",          "data",
        "data/level",      "xml",
        "particles",       "particles/dust",
        "particles/flare", "particles/glow",
        "particles/smoke", "particles/temp",
    };
    return paths;
}

void AppDelegate::initGLContextAttrs() {
    e2d::View::setContextAttributes(contextAttributes());
}

bool AppDelegate::applicationDidFinishLaunching() {
    // Before anything reads the store: its log lines must not show the session in profile keys.
    e2d::UserDefault::setLoggableKey(UserInfo::loggableKey);
    UserInfo::setSaveFailureListener(tellPlayerSaveFailed);
    e2d::Director* director = e2d::Director::getInstance();
    director->getScheduler()->schedule(keepSaveFailureShown, this, 0.0f, false, "save_failure_notice");
    if (!director->getView()) director->setView(e2d::View::create(VIEW_TITLE));
    e2d::View* view = director->getView();
    const e2d::Size win = director->getWinSize();
    const e2d::Size frame = view->getFrameSize();
    e2d::log("=========== WinSize=%f, %f ::: screenSize=%f, %f", win.width, win.height, frame.width,
             frame.height);

    view->setDesignResolutionSize(DESIGN_WIDTH, DESIGN_HEIGHT, e2d::ResolutionPolicy::EXACT_FIT);
    e2d::FileUtils::getInstance().setSearchPaths(searchPaths());
    director->setDisplayStats(false);
    director->setAnimationInterval(FRAME_INTERVAL);
    DeploymentSettings::install(DeploymentSettings::load());
    if (!runFirstScene()) return false;
    // After the first scene, whose loading restored the saved switches; the
    // first frame has not run yet, so nothing has sounded.
    if (request_.mute) {
        AppConst::hasSound = false;
        AppConst::hasMusic = false;
    }
    return true;
}

// The loading screen is the first scene. A level named on the command line
// is a developer's shortcut past loading screen, menu and map: its loading
// runs here and the level opens at once.
bool AppDelegate::runFirstScene() {
    SceneManager::getInstance(); // the navigator every screen asks from now on
    if (!request_.levelGiven) {
        LoadingScene* loading = LoadingScene::create();
        if (!loading) {
            e2d::logTagged("app", "the loading scene could not be built");
            return false;
        }
        e2d::Director::getInstance()->runWithScene(loading);
        return true;
    }
    ResourceLoader::loadAll();
    const std::string levelFile = LevelData::fileName(request_.galaxyId, request_.level);
    if (!e2d::FileUtils::getInstance().isFileExist(levelFile)) {
        e2d::logTagged("app", "level %d-%d has no file %s; nothing to open", request_.galaxyId,
                       request_.level, levelFile.c_str());
        return false;
    }
    LevelInfo level;
    if (!LevelData::readLevelInfo(level, request_.galaxyId, request_.level)) {
        e2d::logTagged("app", "level %d-%d cannot be played; nothing to open", request_.galaxyId,
                       request_.level);
        return false;
    }
    equipForDirectStart(*UserInfo::getInstance());
    GameScene* scene = GameScene::create(level);
    if (!scene) {
        e2d::logTagged("app", "the scene of level %d-%d could not be built", request_.galaxyId,
                       request_.level);
        return false;
    }
    e2d::Director::getInstance()->runWithScene(scene);
    return true;
}

// Everything the player did is in the store already (each change writes its
// key); the flush puts it on disk before the system may end the process.
void AppDelegate::applicationDidEnterBackground() {
    e2d::Director* director = e2d::Director::getInstance();
    e2d::AudioEngine& audio = e2d::AudioEngine::getInstance();
    // A level in play pauses as its pause button would, popup and all.
    director->getEventDispatcher()->dispatchCustomEvent(AppConst::EVENT_PAUSE_GAME);
    musicToResume_ = audio.isBackgroundMusicPlaying();
    director->stopAnimation();
    audio.pauseBackgroundMusic();
    audio.pauseAllEffects();
    UserInfo::getInstance()->flushData();
    e2d::logTagged("app", "in the background: frames and sound stopped, profile written");
}

// Music paused by the game before the app left (a level's pause popup) stays
// paused: the popup's Resume brings it back with the level.
void AppDelegate::applicationWillEnterForeground() {
    e2d::AudioEngine& audio = e2d::AudioEngine::getInstance();
    e2d::Director::getInstance()->startAnimation();
    if (musicToResume_) audio.resumeBackgroundMusic();
    musicToResume_ = false;
    audio.resumeAllEffects();
    e2d::logTagged("app", "back in front");
}

// Sheets stay: their sprite frames hold their pictures, and every screen draws from them.
void AppDelegate::applicationDidReceiveMemoryWarning() {
    e2d::TextureCache& textures = e2d::TextureCache::getInstance();
    const size_t texturesBefore = textures.getTextureCount();
    textures.removeUnusedTextures();
    const size_t sounds = e2d::AudioEngine::getInstance().releaseUnusedSounds();
    e2d::logTagged("app", "low memory: %zu pictures and %zu sounds let go",
                   texturesBefore - textures.getTextureCount(), sounds);
}

void AppDelegate::applicationWillTerminate() {
    UserInfo::getInstance()->flushData();
}

} // namespace kt_game_skyrift
