// The reward popups over a plain screen: the wheel's slot arithmetic, its
// countdown, a spin as the connection delivers it and the close rules; the
// daily gift's tiles and its receive path; the news pages and dates.
#include "../ScreenTestbed.h"
#include "data/DateTimeUtil.h"
#include "data/Gift.h"
#include "data/ItemInfo.h"
#include "effects/StepNumber.h"
#include "engine/base/Random.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/PageView.h"
#include "online/AppConnection.h"
#include "online/News.h"
#include "ui/kit/ScreenLayer.h"
#include "ui/kit/VisibleRect.h"
#include "ui/popups/DailygiftPopup.h"
#include "ui/popups/GoldDisplay.h"
#include "ui/popups/ItemGift.h"
#include "ui/popups/NewsItem.h"
#include "ui/popups/NewsPopup.h"
#include "ui/popups/WheelPopup.h"

namespace screen_test {
namespace {

// A screen that counts how often a popup asked it to refresh its gold; the
// back key reaches its popups by the kit's rule.
class CountingScreen : public ScreenLayer, public GoldDisplay {
public:
    // The back key is off by default on a screen layer, so it is switched on here; without it
    // pressBack would not reach the popups.
    static CountingScreen* create() {
        CountingScreen* screen = e2d::createWithInit<CountingScreen>();
        screen->setBackKeyEnabled(true);
        return screen;
    }
    void refreshGold() override { ++refreshes; }
    int refreshes = 0;

protected:
    // The constructor is protected, so the engine's factory template needs friendship to build the
    // screen.
    template <typename T, typename... Args> friend T* e2d::createWithInit(Args&&... args);
    CountingScreen() = default;
};

// Gives each test an empty running screen and empty reward data. Tests fill the shared ItemInfo,
// Gift and News objects themselves, then open a popup, which reads them as it is built.
class RewardPopupsTest : public ScreenTestbed {
protected:
    void SetUp() override {
        ScreenTestbed::SetUp();
        e2d::Scene* scene = e2d::Scene::create();
        screen = CountingScreen::create();
        scene->addChild(screen);
        show(scene);
        // These objects are shared by the whole process, so data from an earlier test would still
        // be there. The prize list is static and is not reset by assigning a new ItemInfo to the
        // instance, so it is cleared on its own.
        ItemInfo::list.clear();
        *ItemInfo::getInstance() = ItemInfo();
        Gift::getInstance()->gifts.clear();
        Gift::getInstance()->receivedGift.reset();
        News::clear();
    }
    void TearDown() override {
        AppConnection::destroyInstance();
        ScreenTestbed::TearDown();
    }
    // The popups compare times with the connection's clock, so the tests derive theirs from the
    // same one.
    static int serverTime() { return AppConnection::getInstance()->getServerTime(); }
    // Fills the wheel with prizes 1 to count, each worth ten times its id: prize 5 gives 50. Prize
    // 4 is the exception with 2000, large enough to stand out in the gold total and the coin
    // count.
    static void wheelPrizes(int count) {
        for (int id = 1; id <= count; ++id) {
            ItemInfo prize;
            prize.id = id;
            prize.num = id == 4 ? 2000 : 10 * id;
            ItemInfo::addItem(prize);
        }
    }
    // Adds the popup above the screen's content and runs one step, so it is on stage before a test
    // looks at it. Returns the same pointer with its own type.
    template <typename Popup> Popup* open(Popup* popup) {
        screen->addChild(popup, 10);
        app->advance(1);
        return popup;
    }
    // Sets up a week in which numDays gifts are already taken, so the gift of the moment is day
    // numDays + 1. With numDays 2, day 3 gets todayType and todayNum, while the others are of type
    // 0 and worth ten times the day. It adds to the list without clearing it, so a test that calls
    // it repeatedly empties the list first.
    static void dailyGifts(int numDays, bool received, int todayType = 0, int todayNum = 50) {
        Gift& gift = *Gift::getInstance();
        gift.numDays = numDays;
        gift.received = received;
        for (int day = 1; day <= 7; ++day) {
            GiftInfo info;
            info.id = day;
            info.type = day == numDays + 1 ? todayType : 0;
            info.num = day == numDays + 1 ? todayNum : 10 * day;
            gift.addGift(info);
        }
    }

    CountingScreen* screen = nullptr;
};

// ---- the wheel -------------------------------------------------------------------------------

TEST_F(RewardPopupsTest, WheelSlotArithmetic) {
    // The slot is start + 3, wrapped into 1 to 10: 7 gives 10, and 8 gives 11, which wraps to 1.
    const std::pair<int, int> slots[] = {{1, 4}, {7, 10}, {8, 1}, {9, 2}, {10, 3}};
    for (const auto& [start, slot] : slots) {
        EXPECT_EQ(WheelPopup::set_Current_Pos_Id(start), slot) << start;
        // The slot under the pointer agrees with the rotation it starts at.
        EXPECT_EQ(WheelPopup::slotUnderPointer(36.0f * static_cast<float>(start)), slot) << start;
    }
    struct Turn {
        int current, prize;
        float degrees;
    };
    // A turn is ten full rounds, 3600 degrees, plus 36 for each slot from the current one to the
    // prize. From 1 to 4 that is 3600 + 108 = 3708. From 10 to 1 the difference is -9 slots, so
    // 3600 - 324 = 3276, which is still a forward turn. The function takes the prize first, unlike
    // the fields of Turn.
    const Turn turns[] = {{1, 4, 3708}, {10, 1, 3276}, {4, 4, 3600}};
    for (const Turn& t : turns) {
        EXPECT_FLOAT_EQ(WheelPopup::turnDegrees(t.prize, t.current), t.degrees);
    }
    // The pairs sit on both sides of each limit: up to 10 gold gives 5 coins, up to 100 gives 30,
    // up to 1000 gives 70, and anything above gives 100.
    const std::pair<int, int> coins[] = {{1, 5},    {10, 5},    {11, 30},    {50, 30},   {100, 30},
                                         {101, 70}, {1000, 70}, {1001, 100}, {2000, 100}};
    for (const auto& [amount, count] : coins) {
        EXPECT_EQ(WheelPopup::coinCount(amount), count) << amount;
    }
}

TEST_F(RewardPopupsTest, ASpinIsAvailableExactlyAtTheNextTime) {
    wheelPrizes(10);
    // The limit itself counts: a next time equal to the present already allows a spin.
    ItemInfo::getInstance()->nextTime = serverTime();
    WheelPopup* ready = open(WheelPopup::create());
    EXPECT_TRUE(ready->canSpin);
    EXPECT_EQ(ready->timeLabel->getString(), "1 SPIN");
    EXPECT_TRUE(ready->spinButton->isEnabled());
    ready->closePopup();

    ItemInfo::getInstance()->nextTime = serverTime() + 2;
    WheelPopup* waiting = open(WheelPopup::create());
    EXPECT_FALSE(waiting->canSpin);
    EXPECT_EQ(waiting->timeLabel->getString(), "00:02");
    EXPECT_FALSE(waiting->spinButton->isEnabled());
    // A little more than the two seconds left, so the countdown has surely passed zero when the
    // label and button are read.
    app->advanceSeconds(3.1f);
    EXPECT_TRUE(waiting->canSpin);
    EXPECT_EQ(waiting->timeLabel->getString(), "1 SPIN");
    EXPECT_TRUE(waiting->spinButton->isEnabled());
}

TEST_F(RewardPopupsTest, ASpinTurnsForwardToThePrizeAndCountsTheGold) {
    wheelPrizes(10);
    user().gold = 100;
    // Seeded before the popup is created, because the popup picks its starting slot while it is
    // built; this keeps the slot the same on each run.
    e2d::Random::seed(7);
    WheelPopup* wheel = open(WheelPopup::create());
    const int start = wheel->startSlot;
    ASSERT_GE(start, 1);
    ASSERT_LE(start, 9);
    // The server chose prize 4 (2000 gold); the connection delivers the reply.
    ItemInfo::getInstance()->id = 4;
    ItemInfo::getInstance()->nextTime = serverTime() + 3600;
    // The second argument is the result code, and 0 means success. The prize is read from
    // ItemInfo, so its id has to be set before this call.
    wheel->onResponse("rift_receivewheelfortunegift", 0, "", {});
    // The user's gold is raised at once, 100 + 2000, and not when the wheel stops. Closing the
    // popup early can therefore not lose the prize; only the counter on the popup catches up
    // later.
    EXPECT_EQ(user().gold, 2100);
    EXPECT_EQ(screen->refreshes, 1);
    EXPECT_TRUE(wheel->isTurning());
    // Replies while it turns and the close button change nothing.
    wheel->onResponse("rift_receivewheelfortunegift", 0, "", {});
    tapNode(*wheel->getCloseButton());
    EXPECT_EQ(user().gold, 2100);
    EXPECT_EQ(wheel->getParent(), screen);

    // Longer than the whole turn, so the wheel has come to rest.
    app->advanceSeconds(5.2f);
    EXPECT_FALSE(wheel->isTurning());
    // With start 1 the wheel begins at 36 degrees on slot 4 and turns 3600, ending at 3636. With
    // start 8 it begins at 288 on slot 1 and turns 3708, ending at 3996. Both leave 36 degrees
    // after whole rounds, which is slot 4.
    const float expected =
        36.0f * static_cast<float>(start) + WheelPopup::turnDegrees(4, WheelPopup::set_Current_Pos_Id(start));
    EXPECT_NEAR(wheel->wheel->getRotation(), expected, 0.01);
    EXPECT_EQ(WheelPopup::slotUnderPointer(wheel->wheel->getRotation()), 4);
    EXPECT_EQ(wheel->currentSlot, 4);
    // The countdown runs on the server clock, which went on while the wheel turned.
    EXPECT_EQ(wheel->timeLabel->getString(),
              DateTimeUtil::convertTimeToString(ItemInfo::getInstance()->nextTime - serverTime()));
    EXPECT_FALSE(wheel->canSpin);
    // Gives the counter time to run up to the new total, which was already stored when the reply
    // came.
    app->advanceSeconds(3);
    EXPECT_EQ(wheel->goldCounter->getValue(), 2100);
    EXPECT_TRUE(app->saveFrame(picturePath("wheel_after_spin")));
    wheel->retain(); // held here to look at it once it has closed
    tapNode(*wheel->getCloseButton());
    EXPECT_EQ(wheel->getParent(), nullptr);
    wheel->release();
}

TEST_F(RewardPopupsTest, ARefusedOrUnknownSpinChangesNothing) {
    wheelPrizes(3);
    user().gold = 100;
    WheelPopup* wheel = open(WheelPopup::create());
    const float rotation = wheel->wheel->getRotation();
    // Prize 2 is on the wheel, so it is the result code 1 in the reply that stops this spin. The
    // second reply succeeds but names a prize outside the three that were loaded.
    ItemInfo::getInstance()->id = 2;
    wheel->onResponse("rift_receivewheelfortunegift", 1, "", {});
    ItemInfo::getInstance()->id = 9; // not on the wheel
    wheel->onResponse("rift_receivewheelfortunegift", 0, "", {});
    EXPECT_EQ(user().gold, 100);
    EXPECT_FALSE(wheel->isTurning());
    // An exact comparison of floats holds here, because a wheel that was never turned keeps the
    // very same value.
    EXPECT_EQ(wheel->wheel->getRotation(), rotation);
    EXPECT_TRUE(logged("the server's prize 9 is not on the wheel"));
}

// The back key differs from the close button, which is ignored during a turn. The close callback
// must still run, and only once.
TEST_F(RewardPopupsTest, TheBackKeyClosesTheWheelEvenWhileItTurns) {
    wheelPrizes(10);
    WheelPopup* wheel = open(WheelPopup::create());
    int closed = 0;
    wheel->setCloseCallback([&] { ++closed; });
    ItemInfo::getInstance()->id = 5;
    wheel->onResponse("rift_receivewheelfortunegift", 0, "", {});
    ASSERT_TRUE(wheel->isTurning());
    app->pressBack();
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(wheel->getParent(), nullptr);
}

// ---- the daily gift ---------------------------------------------------------------------------

TEST_F(RewardPopupsTest, DayTilesFollowTheStreak) {
    struct Case {
        bool received;
        // 0 is a day already taken, 1 the gift waiting today and 2 a day still to come. With two
        // days taken and today's gift open, day 3 is in state 1. Once received is set no tile is
        // waiting, and day 3 counts as one to come.
        std::vector<int> states; // days 1..7
        bool receiveEnabled;
    };
    const Case cases[] = {
        {false, {0, 0, 1, 2, 2, 2, 2}, true},
        {true, {0, 0, 2, 2, 2, 2, 2}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.received);
        Gift::getInstance()->gifts.clear();
        dailyGifts(2, c.received);
        DailygiftPopup* popup = open(DailygiftPopup::create());
        for (int day = 1; day <= 7; ++day) {
            ItemGift* tile = popup->tileOfDay(day);
            ASSERT_NE(tile, nullptr) << day;
            EXPECT_EQ(tile->getState(), c.states[static_cast<size_t>(day - 1)]) << day;
            // Only the waiting tile carries TODAY_TAG; when today's gift has been received no tile
            // has it.
            EXPECT_EQ(tile->getTag() == DailygiftPopup::TODAY_TAG,
                      c.states[static_cast<size_t>(day - 1)] == 1);
            EXPECT_EQ(tile->tickMark->isVisible(), day <= 2);
        }
        EXPECT_EQ(popup->receiveButton->isEnabled(), c.receiveEnabled);
        // The disabled button is also drawn at about half opacity, 128 of 255.
        EXPECT_EQ(popup->receiveButton->getOpacity(), c.receiveEnabled ? 255 : 128);
        if (!c.received) {
            EXPECT_TRUE(app->saveFrame(picturePath("dailygift_day3_waiting")));
        }
        // The popup is closed and a step is run before the next case opens its own on the same
        // screen.
        popup->closePopup();
        app->advance(1);
    }
}

// Each day's amount is whole inside its tile's frame and under the day's
// picture ("DAY n"), for one to four digits.
TEST_F(RewardPopupsTest, EveryDaysAmountLiesInsideItsTileUnderItsPicture) {
    for (int amount : {5, 20, 150, 2500}) {
        SCOPED_TRACE(amount);
        ItemGift* tile = ItemGift::createReceivedItemGift(3, 0, amount);
        ASSERT_NE(tile->amountLabel, nullptr);
        const e2d::Size back = tile->backPicture->getContentSize();
        // The frame is taken as 3 units wide on each side, so the usable area is 6 smaller in both
        // directions.
        const e2d::Rect frameInside(e2d::Vec2(3, 3), e2d::Size(back.width - 6, back.height - 6));
        const e2d::Rect amountBox = tile->amountLabel->getBoundingBox();
        // Two opposite corners are enough: if the lower left and the upper right lie inside an
        // upright rectangle, the whole box does.
        EXPECT_TRUE(frameInside.containsPoint(amountBox.origin) &&
                    frameInside.containsPoint(e2d::Vec2(amountBox.getMaxX(), amountBox.getMaxY())))
            << "amount at " << amountBox.getMinX() << "," << amountBox.getMinY() << " size "
            << amountBox.size.width << "x" << amountBox.size.height;
        EXPECT_FALSE(amountBox.intersectsRect(tile->iconPicture->getBoundingBox()));
        EXPECT_TRUE(frameInside.containsPoint(tile->iconPicture->getBoundingBox().origin));
    }
}

TEST_F(RewardPopupsTest, ReceivingAGoldGiftAddsItsGoldAndTicksTheTile) {
    // Type 0 is gold and adds its 50, from 100 to 150. Type 1 is taken just the same, but leaves
    // the gold at 100.
    const std::pair<int, int> cases[] = {{0, 150}, {1, 100}}; // gift type, gold after
    for (const auto& [type, goldAfter] : cases) {
        SCOPED_TRACE(type);
        user().gold = 100;
        Gift::getInstance()->gifts.clear();
        dailyGifts(2, false, type, 50);
        DailygiftPopup* popup = open(DailygiftPopup::create());
        GiftInfo today;
        today.id = 3;
        today.type = type;
        today.num = 50;
        // The handler reads the gift from here, as the reply's own value map is empty, so it has
        // to be stored before onResponse.
        Gift::getInstance()->setReceivedGift(today);
        popup->onResponse("rift_recievedailygift", 0, "", {});
        EXPECT_EQ(user().gold, goldAfter);
        EXPECT_EQ(popup->tileOfDay(3)->getState(), ItemGift::TAKEN);
        EXPECT_TRUE(Gift::getInstance()->received);
        // Taking the gift moves the streak on from 2 to 3, which makes day 3 one of the taken
        // days.
        EXPECT_EQ(Gift::getInstance()->numDays, 3);
        popup->closePopup();
        app->advance(1);
    }
    // Counted over both cases: only the gold gift asks the screen to refresh.
    EXPECT_EQ(screen->refreshes, 1);
}

TEST_F(RewardPopupsTest, TouchingReceiveWhenAlreadyReceivedSendsNothing) {
    dailyGifts(2, true);
    DailygiftPopup* popup = open(DailygiftPopup::create());
    // Calls the handler directly, since a tap on the disabled button would not reach it. This
    // shows that the handler itself refuses a second gift.
    popup->btnReceivetClicked(popup->receiveButton, e2d::ui::Widget::TouchEventType::ENDED);
    EXPECT_FALSE(popup->receiveButton->isEnabled());
    // A request would put up the loading panel and leave its event name in the log; neither may
    // appear.
    EXPECT_EQ(LoadingPopup::getInstance()->getParent(), nullptr);
    EXPECT_FALSE(logged("rift_recievedailygift"));
}

// ---- news ------------------------------------------------------------------------------------------

TEST_F(RewardPopupsTest, NewsComeFourToAPage) {
    struct Case {
        int count;
        int pages;
        std::vector<size_t> rows;
        const char* label; // nullptr: no label
    };
    // Five news make a full page of four and a second with one. Four fit exactly on one page, and
    // a single page has no page label.
    const Case cases[] = {{5, 2, {4, 1}, "1/2"}, {4, 1, {4}, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        News::list.clear();
        for (int i = 0; i < c.count; ++i)
            News::list.push_back({i, "News " + std::to_string(i), 1457136000 + i});
        NewsPopup* popup = open(NewsPopup::create());
        ASSERT_NE(popup->pageView, nullptr);
        ASSERT_EQ(popup->pageView->getPageCount(), c.pages);
        for (int p = 0; p < c.pages; ++p) {
            EXPECT_EQ(popup->pageView->getPage(p)->getChildrenCount(), c.rows[static_cast<size_t>(p)]);
        }
        // Has to be fatal, because the label is used right after this check.
        ASSERT_EQ(popup->pageLabel != nullptr, c.label != nullptr);
        if (c.label) {
            EXPECT_EQ(popup->pageLabel->getString(), c.label);
            EXPECT_TRUE(app->saveFrame(picturePath("news_page1")));
            // Drags to the left, from x = 380 to 150, which brings in the page on the right; the
            // half second after it lets the page come to rest.
            app->drag(e2d::Vec2(380, 300), e2d::Vec2(150, 300), 6);
            app->advanceSeconds(0.5f);
            EXPECT_EQ(popup->pageLabel->getString(), "2/2");
        }
        popup->closePopup();
        app->advance(1);
    }
}

TEST_F(RewardPopupsTest, NewsDatesAreUtcDays) {
    // 1457136000 is midnight at the start of 5 March 2016, and 1457222399 is 86399 seconds later,
    // the last second of that day. A local time zone would move one of them to another date. -1 is
    // the second before 1970 and must fall on the day before, not round to day zero. The rest
    // cover a leap day and the largest signed 32-bit time.
    const std::pair<int, const char*> dates[] = {{0, "01-01-1970"},          {1457136000, "05-03-2016"},
                                                 {1457222399, "05-03-2016"}, {-1, "31-12-1969"},
                                                 {951782400, "29-02-2000"},  {2147483647, "19-01-2038"}};
    for (const auto& [time, text] : dates) {
        EXPECT_EQ(NewsItem::formatDate(time), text) << time;
    }
}

// A row keeps its message above its date and inside itself: a short one
// whole, a long one (words or one unbroken run, plain or accented) cut with
// "..." after the lines that fit.
TEST_F(RewardPopupsTest, LongNewsStopAboveTheDate) {
    const std::string words = "Double gold this weekend for every pilot who clears a level of the second "
                              "galaxy before Sunday night, and a free spin of the wheel on Monday";
    const struct {
        std::string message;
        // Whether the text is too long for the row and has to end in "...". The run of 200 letters
        // has no space to break at, and the accented row begins with characters of two bytes each.
        bool shortened;
    } rows[] = {{"Double gold this weekend", false},
                {words, true},
                {std::string(200, 'W'), true},
                {"\xC3\xA9t\xC3\xA9 " + words, true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.message);
        NewsItem* item = NewsItem::create();
        item->setData({1, row.message, 1457136000});
        screen->addChild(item);
        const e2d::Label& message = *item->messageLabel;
        const e2d::Label& date = *item->dateLabel;
        EXPECT_EQ(date.getString(), "05-03-2016");
        const e2d::Rect box = message.getBoundingBox();
        // y grows upwards, so the message's lower edge must be at or above the date's upper edge.
        EXPECT_GE(box.getMinY(), date.getBoundingBox().getMaxY()) << "the date stays readable";
        EXPECT_LE(box.getMaxY(), NewsItem::HEIGHT - NewsItem::INSET) << "off the row's top line";
        EXPECT_GE(date.getBoundingBox().getMinY(), NewsItem::INSET) << "off the row's bottom line";
        if (row.shortened) {
            EXPECT_EQ(message.getStringNumLines(), 2) << "a long message keeps two lines";
        }
        EXPECT_LE(box.getMaxX(), NewsItem::WIDTH);
        const std::string& shown = message.getString();
        // The length is tested first: for a text under three bytes the unsigned subtraction would
        // wrap round, and compare would throw.
        const bool cut = shown.size() >= 3 && shown.compare(shown.size() - 3, 3, "...") == 0;
        EXPECT_EQ(cut, row.shortened);
        if (!row.shortened) {
            EXPECT_EQ(shown, row.message);
        }
        // Removes the row so that the next one is not laid over it on the same screen.
        item->removeFromParentAndCleanup(true);
    }
}

TEST_F(RewardPopupsTest, NoNewsSaysSoAndAPressCloses) {
    NewsPopup* popup = open(NewsPopup::create());
    EXPECT_TRUE(containsText(*popup, "No messsage"));
    // With no news there is no page view at all, so code that uses the pointer has to check it for
    // null.
    EXPECT_EQ(popup->pageView, nullptr);
    popup->retain(); // held here to look at it once it has closed
    // The press alone closes the popup, before the finger is lifted. The point lies 170 below the
    // centre, at (240, 230).
    app->touchBegan(VisibleRect::center() + e2d::Vec2(0, -170));
    app->advance(1);
    EXPECT_EQ(popup->getParent(), nullptr);
    popup->release();
    // Ends the touch begun above, now that the popup has gone, so no open touch is left behind.
    app->touchEnded(VisibleRect::center() + e2d::Vec2(0, -170));
}

} // namespace
} // namespace screen_test
