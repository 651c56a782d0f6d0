// Gold from wins and guest uploads, as an attacker would try for more: a win
// is paid once per play that fits in the server time since the last paid one,
// however it is re-signed, raced or spread over server processes; a guest
// upload brings no more than the campaign pays; every credit is in the ledger.
#include <gtest/gtest.h>

#include <atomic>
#include <ctime>
#include <thread>

#include "server/ServerFixture.h"
#include "server/api/ErrorCode.h"
#include "server/rules/EarningLimits.h"
#include "server/rules/GameContent.h"
#include "server/rules/ScoreJudge.h"
#include "server/store/AccountStore.h"
#include "server/store/Database.h"
#include "server/store/LedgerStore.h"

namespace skyrift::test {
namespace {

// Works out from the real game content one play time the server should believe and what it should
// pay, so the tests hold no fixed prices or times and follow changes to the content.
class ScoreClaims : public ServerFixture {
public:
    void SetUp() override {
        ServerFixture::SetUp();
        // The base class may have skipped this backend or failed to start, and ASSERT only leaves
        // the function it stands in, so its outcome has to be checked here before going on.
        if (IsSkipped() || HasFatalFailure()) return;
        content = server::GameContent::load(std::string(SKYRIFT_ASSETS_DIR) + "/data");
        ASSERT_TRUE(content);
        level = content->level(1, 1);
        ASSERT_TRUE(level);
        // The quickest clear thought possible with craft 1 and bullet type 1, both at level 1,
        // against this level's boss. It only applies to a player flying exactly those, which is
        // why the tests start from equipped().
        const int floor = server::ScoreJudge::fastestClearSeconds(
            *content->item(1, 1), 1, *content->item(2, 1), 1, content->bossHP(level->bossId));
        // Three seconds inside the second star time, but never below the fastest possible clear.
        // With a floor of 40 and a star time of 63 this gives 60; with a floor of 70 it gives 70.
        playTime = std::max(floor, level->timeStar[1] - 3);
        server::ScoreVerdict verdict = server::ScoreJudge::judge(*level, playTime);
        pay = verdict.gold + verdict.bonus;
    }

    // A new player flying craft 1 and bullet type 1.
    GameClient equipped(const std::string& name) {
        GameClient player = loggedIn(name);
        // Buys before equipping, for item type 1 and then type 2. Purchases may alter the balance,
        // so tests read their starting gold after this call.
        for (const char* type : {"1", "2"}) {
            EXPECT_EQ(errorOf(player.call("rift_buyitem", {{"itemType", type}, {"itemId", "1"}})), 0);
            EXPECT_EQ(errorOf(player.call("rift_equipitem", {{"itemType", type}, {"itemId", "1"}})), 0);
        }
        return player;
    }

    // A win of level 1-1 in `playTime`, signed afresh with the given device time.
    static Json::Value claim(const GameClient& player, int time, long sendTime) {
        // The device time is part of the signed pairs, so changing it alone turns the same win
        // into a new, correctly signed request.
        return player.call("rift_sendscore", {{"galaxyId", "1"},
                                              {"levelId", "1"},
                                              {"time", std::to_string(time)},
                                              {"send_time", std::to_string(sendTime)}});
    }

    // Takes over only the session, so the same player can speak to another server process without
    // logging in again.
    static GameClient on(const LocalServer& process, const GameClient& player) {
        GameClient moved(process.port());
        moved.session = player.session;
        return moved;
    }

    static long gold(const GameClient& player) {
        return player.call("rift_getuserinfo")["data"]["gold"].asInt64();
    }

    // Reads the database directly instead of asking a server, so the ledger is checked
    // independently of the code that answers requests.
    server::LedgerReport ledger() const {
        server::LedgerReport report;
        auto db = server::Database::open(databaseUrl, 1);
        if (db) db->read([&](server::SqlConnection& c) { report = server::LedgerStore::check(c); });
        return report;
    }

    // 32 claims of one win at the same instant, alternating between `ports`; the accepted count.
    static int raceClaims(const GameClient& player, const std::vector<int>& ports, int time, long sendTime) {
        std::atomic<int> paid{0}, misjudged{0};
        std::vector<std::thread> threads;
        // Holds the threads back until all 32 exist. Without it the first claims could be finished
        // before the last thread had started, and nothing would race.
        std::atomic<bool> go{false};
        for (int t = 0; t < 32; ++t) {
            // The index is captured by value because the loop goes on changing it. The rest is
            // captured by reference, which holds because the threads are joined before this
            // function returns.
            threads.emplace_back([&, t] {
                // Each thread has its own client and shares only the session. With two ports, even
                // indices go to the first and odd ones to the second, 16 claims each.
                GameClient mine(ports[static_cast<size_t>(t) % ports.size()]);
                mine.session = player.session;
                while (!go.load()) std::this_thread::yield();
                // Each claim re-signed with its own device time, as a forger would.
                int error = errorOf(claim(mine, time, sendTime - t));
                // Counts an error other than PLAY_DOES_NOT_FIT separately, so a claim that failed
                // on contention in the database cannot pass for a proper refusal.
                if (error == 0)
                    ++paid;
                else if (error != server::PLAY_DOES_NOT_FIT)
                    ++misjudged;
            });
        }
        go = true;
        for (std::thread& thread : threads)
            thread.join();
        EXPECT_EQ(misjudged.load(), 0) << "every claim is paid or refused as a play that does not fit";
        return paid.load();
    }

    // Owns the level that the pointer below refers to, so it must live as long as that pointer is
    // used.
    std::unique_ptr<server::GameContent> content;
    const server::LevelStats* level = nullptr;
    int playTime = 0;
    int pay = 0;
};

TEST_P(ScoreClaims, AWinIsPaidOncePerPlayThatFitsInTheServerTime) {
    GameClient player = equipped("pilot");
    const long now = static_cast<long>(std::time(nullptr));
    // Read after the purchases, so the differences below come from wins alone.
    const long start = gold(player);
    ASSERT_EQ(errorOf(claim(player, playTime, now)), 0) << "an account's first win";
    EXPECT_EQ(gold(player), start + pay);

    // The same win re-signed with another device time, at once and a little later.
    const std::string before = snapshot();
    for (long sendTime : {now + 1, now + 2, now - 60}) {
        Json::Value again = claim(player, playTime, sendTime);
        EXPECT_EQ(errorOf(again), server::PLAY_DOES_NOT_FIT) << again.toStyledString();
        EXPECT_FALSE(again["data"]["result"].asBool());
    }
    // Covers more than gold: a refused claim must not leave a trace that would count for or
    // against a later one.
    EXPECT_EQ(snapshot(), before) << "a refused claim changed the database";

    // Server time for a second play, but not for a longer one.
    const long later = playTime + 5;
    // The sibling's clock is ahead by one play and five seconds. With a play time of 60 that is 65
    // seconds: a claimed 80 does not fit, a claimed 60 does, and after that payment there is no
    // room for another. The claim that is too long goes first, which also shows that a refusal
    // does not use up the waiting time.
    auto process = startSibling(later);
    GameClient afterOnePlay = on(*process, player);
    EXPECT_EQ(errorOf(claim(afterOnePlay, playTime + 20, now + later)), server::PLAY_DOES_NOT_FIT);
    Json::Value replay = claim(afterOnePlay, playTime, now + later + 1);
    ASSERT_EQ(errorOf(replay), 0) << replay.toStyledString();
    EXPECT_EQ(replay["data"]["score"]["gold"].asInt() + replay["data"]["score"]["bonus"].asInt(), pay)
        << "a replay pays what a win of the level pays";
    // Asked of the first server although the second one paid, so the credit must have reached the
    // shared database.
    EXPECT_EQ(gold(player), start + 2 * pay);
    EXPECT_EQ(errorOf(claim(afterOnePlay, playTime, now + later + 2)), server::PLAY_DOES_NOT_FIT)
        << "one replay per play";
    EXPECT_EQ(gold(player), start + 2 * pay);
    EXPECT_TRUE(ledger().consistent());
}

TEST_P(ScoreClaims, ThirtyTwoClaimsAtOnceOnTwoProcessesPayOnce) {
    GameClient player = equipped("racer");
    // Same clock but a separate process, so a lock held inside one server would not be enough to
    // keep the payment single.
    auto twin = startSibling(0);
    const long now = static_cast<long>(std::time(nullptr));
    const long start = gold(player);
    EXPECT_EQ(raceClaims(player, {server->port(), twin->port()}, playTime, now), 1);
    EXPECT_EQ(gold(player), start + pay) << "paid once";

    // Later, two processes whose clocks both moved on: again one claim of 32.
    const long later = 10L * playTime;
    // The clocks leave room for ten plays, yet only one claim is paid: elapsed time is not saved
    // up as credit for several wins. The send times move by the same amount so that they agree
    // with the clocks of these servers.
    auto first = startSibling(later), second = startSibling(later);
    EXPECT_EQ(raceClaims(player, {first->port(), second->port()}, playTime, now + later), 1);
    EXPECT_EQ(gold(player), start + 2 * pay);
    server::LedgerReport report = ledger();
    EXPECT_TRUE(report.consistent()) << report.mismatchedAccounts << " accounts off their ledger";
}

TEST_P(ScoreClaims, AGuestUploadBringsAtMostWhatTheCampaignPays) {
    const long ceiling = server::AccountStore::STARTING_GOLD + server::EarningLimits(*content).campaignGold();
    // Keeps the table meaningful, since the modest upload of 340 has to lie well below the
    // ceiling.
    ASSERT_GT(ceiling, 1000);
    struct Case {
        const char* player;
        long uploaded, kept;
    };
    // Tries an upload far above the ceiling, one exactly on it and one below. The 340 ends as 340,
    // so the upload sets the balance and is not added to the starting gold.
    const Case cases[] = {
        {"rich", 1000000000, ceiling},
        {"edge", ceiling, ceiling},
        {"modest", 340, 340},
    };
    for (const Case& c : cases) {
        // A new guest for each row, so no upload meets what an earlier one left behind.
        GameClient guest = loggedIn(c.player);
        Json::Value synced = guest.call("rift_syncData", {{"firstLogin", "0"},
                                                           {"gold", std::to_string(c.uploaded)},
                                                           {"craftId", "0"},
                                                           {"bulletId", "0"},
                                                           {"galaxyId", "1"},
                                                           {"galaxyLevels", "1:0"},
                                                           {"scores", ""},
                                                           {"craftLevels", ""},
                                                           {"bulletLevel", ""},
                                                           {"send_time", std::to_string(std::time(nullptr))}});
        ASSERT_EQ(errorOf(synced), 0) << synced.toStyledString();
        EXPECT_EQ(gold(guest), c.kept) << c.player;
    }
    EXPECT_TRUE(ledger().consistent());
}

TEST_P(ScoreClaims, GiftsSpinsWinsAndPurchasesAreAllInTheLedger) {
    GameClient player = equipped("keeper");
    // Counted after equipping, so rows written for the purchases are not mistaken for the credits
    // that follow.
    const int64_t rowsBefore = ledger().rows;
    const long goldBefore = gold(player);
    ASSERT_EQ(errorOf(player.call("rift_recievedailygift")), 0);
    ASSERT_EQ(errorOf(player.call("rift_receivewheelfortunegift")), 0);
    ASSERT_EQ(errorOf(claim(player, playTime, static_cast<long>(std::time(nullptr)))), 0);
    EXPECT_GT(gold(player), goldBefore) << "the daily gift here is gold, and so are the wheel's prizes";
    server::LedgerReport report = ledger();
    EXPECT_TRUE(report.consistent()) << report.mismatchedAccounts << " accounts off their ledger, "
                                     << report.brokenRows << " broken balances";
    // A gift, a spin and a win make three rows, so a win's gold and bonus are booked together as
    // one credit.
    EXPECT_EQ(report.rows, rowsBefore + 3) << "one ledger row for each credit";
}

SKYRIFT_ON_EVERY_BACKEND(ScoreClaims);

} // namespace
} // namespace skyrift::test
