#include <gtest/gtest.h>

#include <cstdio>

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "app/config/economy_config.h"
#include "app/config/m_config.h"
#include "app/data/grid_data_json.h"
#include "apps/script/script.h"
#include "apps/script/script_runner.h"
#include "engine/prefs/preferences.h"
#include "tests/content/in_process_game.h"
#include "tests/e2e/grid_script.h"
#include "tests/engine/prefs/prefs_test_support.h"

namespace content_test {
namespace {

namespace fs = std::filesystem;

constexpr std::uint32_t kSeed = 17;
constexpr int kSettleFrames = 5;

// The stored state as one text: every row, in key order.
std::string StoredState(const fs::path& dataDir) {
    engine::prefs_test::RawDatabase database(dataDir / "prefs.sqlite3");
    return database.QueryText(
        "SELECT group_concat(key || '=' || type || ':' || quote(value), ';') FROM "
        "(SELECT * FROM prefs ORDER BY key)");
}

// What the invariants are computed from: the stored money, the price counters and each type's
// grid worth (the sum of 2^(level-1) over its items).
struct Progress {
    double money = 0;
    int counters[2] = {0, 0};
    long long worth[2] = {0, 0};
};

Progress ReadProgress(const fs::path& dataDir) {
    engine::Logger logger;
    logger.SetOutputEnabled(false);
    engine::PreferenceStore store(dataDir / "prefs.sqlite3", logger);
    Progress progress;
    progress.money = store.GetFloat("Money");
    std::string error;
    std::vector<std::string> dropped;
    const std::optional<GridData> grid = ReadGridData(store.GetString("gridData"), error, dropped);
    if (grid) {
        progress.counters[0] = grid->genPriceId;
        progress.counters[1] = grid->chemPriceId;
        for (const CellData& cell : grid->cellData) {
            progress.worth[static_cast<int>(cell.type)] += 1LL << (cell.lvl - 1);
        }
    }
    return progress;
}

struct ActionCase {
    const char* name;
    // Brings the saved state to where the action starts; run once for the base folder.
    std::function<void(InProcessGame&)> prepare;
    // Lines of a script that play the action, and frames to run after it.
    std::string script;
    std::function<void(InProcessGame&)> start;
    int framesAfter = kSettleFrames;
};

class SavedProgressTest : public GameTest {
protected:
    fs::path BaseDir() const {
        return DataDir().parent_path() / (DataDir().filename().string() + ".base");
    }

    void CopyBaseToDataDir() {
        fs::remove_all(DataDir());
        fs::copy(BaseDir(), DataDir(), fs::copy_options::recursive);
    }

    InProcessGame& StartRun() {
        InProcessGame& game = NewRun();
        game.Rt().Rand().Seed(kSeed);
        EXPECT_TRUE(game.RunToFirstRound());
        // The restored items settle in their cells first.
        game.RunSeconds(0.5);
        // Start-up's own writes (the start money of a first level, say) are the state before the
        // action.
        engine::Preferences(game.Rt()).Commit();
        return game;
    }

    // Plays the action; `afterFrame` runs after each frame.
    void Play(InProcessGame& game, const ActionCase& action, const std::function<void()>& afterFrame) {
        if (action.start) {
            action.start(game);
        }
        if (!action.script.empty()) {
            script::ParsedScript parsed = script::ParseScriptText(action.script);
            ASSERT_TRUE(parsed.script.has_value()) << parsed.error;
            script::ScriptRunner runner(game.Rt(), std::move(*parsed.script));
            while (!runner.Finished()) {
                runner.BeforeFrame();
                game.Step(script::ScriptRunner::kHeadlessFrameSeconds);
                afterFrame();
            }
            ASSERT_EQ(runner.ExitCode(), 0) << runner.Message();
        }
        for (int frame = 0; frame < action.framesAfter; ++frame) {
            game.Step(script::ScriptRunner::kHeadlessFrameSeconds);
            afterFrame();
        }
    }

    ~SavedProgressTest() override {
        std::error_code ignored;
        fs::remove_all(BaseDir(), ignored);
    }
};

// A kill at any statement of a player action leaves the store in a state the game reached (the
// state after one of the frames of the clean run), and the invariants hold: each type's grid worth
// grew by what was bought, and the money fell by the prices of the counters raised.
TEST_F(SavedProgressTest, AKillAtAnyStatementOfAnActionLeavesAStateTheGameReached) {
    const std::vector<ActionCase> actions = {
        {"purchase", [](InProcessGame& game) { game.Data().Money = 100.0f; }, "",
         [](InProcessGame& game) { game.Game().MeleeButtonClicked.Execute(); }},
        {"move", [](InProcessGame&) {},
         "drag \"GameScreen/SafeArea/Grid/Cell 2/Container/Melee 1\" \"GameScreen/SafeArea/Grid/Cell 9\"\n", nullptr},
        {"merge",
         [](InProcessGame& game) {
             game.Data().Money = 100.0f;
             game.Game().MeleeButtonClicked.Execute();
             game.RunSeconds(0.5);
         },
         e2e::DragEveryCellOnto(2), nullptr},
        {"won round", [](InProcessGame& game) { game.Data().Money = 30.0f; }, "",
         [](InProcessGame& game) { game.Game().GameplayEnded.Execute(true); }, 400},
    };
    int pointsTried = 0;
    int pointsBroken = 0;
    for (const ActionCase& action : actions) {
        SCOPED_TRACE(action.name);
        fs::remove_all(DataDir());
        fs::create_directories(DataDir());
        {
            InProcessGame& game = StartRun();
            action.prepare(game);
            game.RunSeconds(0.2);
            run.reset();
        }
        fs::remove_all(BaseDir());
        fs::copy(DataDir(), BaseDir(), fs::copy_options::recursive);

        // The clean run: every state it commits, and the statements the action takes.
        CopyBaseToDataDir();
        Progress before;
        std::set<std::string> reached;
        int prices[2][2] = {};
        std::uint64_t statements = 0;
        {
            InProcessGame& game = StartRun();
            before = ReadProgress(DataDir());
            reached.insert(StoredState(DataDir()));
            const EconomyConfig& economy = *game.Manager<MConfig>()->Economy();
            prices[0][0] = economy.meleePriceBase;
            prices[0][1] = economy.meleePriceDelta;
            prices[1][0] = economy.rangePriceBase;
            prices[1][1] = economy.rangePriceDelta;
            engine::PreferenceStore& store = engine::Preferences(game.Rt());
            const std::uint64_t first = store.StatementsRun();
            Play(game, action, [&] { reached.insert(StoredState(DataDir())); });
            statements = store.StatementsRun() - first;
            run.reset();
            reached.insert(StoredState(DataDir()));
        }
        EXPECT_GT(reached.size(), 1u) << "the action stored nothing";

        const int brokenBefore = pointsBroken;
        for (std::uint64_t kill = 1; kill <= statements; ++kill) {
            SCOPED_TRACE(::testing::Message()
                         << "killed at statement " << kill << " of " << statements);
            CopyBaseToDataDir();
            {
                InProcessGame& game = StartRun();
                engine::Preferences(game.Rt()).FailAsKillAtStatement(kill);
                Play(game, action, [] {});
                EXPECT_TRUE(engine::Preferences(game.Rt()).Killed());
                run.reset();
            }
            ++pointsTried;
            const std::string state = StoredState(DataDir());
            const Progress after = ReadProgress(DataDir());
            bool sound = reached.count(state) == 1;
            double paid = 0;
            for (int type = 0; type < 2; ++type) {
                for (int i = before.counters[type]; i < after.counters[type]; ++i) {
                    paid += prices[type][0] + i * prices[type][1];
                }
                sound = sound && after.worth[type] - before.worth[type] ==
                                     after.counters[type] - before.counters[type];
            }
            sound = sound && after.money == before.money - paid;
            EXPECT_TRUE(sound) << "stored: " << state;
            pointsBroken += sound ? 0 : 1;
        }
        std::printf("%-10s kill points %llu, broken %d, states reached %zu\n", action.name,
                    static_cast<unsigned long long>(statements), pointsBroken - brokenBefore,
                    reached.size());
    }
    std::printf("all actions: kill points %d, broken %d\n", pointsTried, pointsBroken);
    EXPECT_GT(pointsTried, 10);
}

// Before the fix a streak that could not be read counted as 0, and a first level paid the start
// money again over the saved money.
TEST_F(SavedProgressTest, AnUnreadableStreakKeepsTheSavedMoney) {
    {
        engine::Logger logger;
        logger.SetOutputEnabled(false);
        engine::PreferenceStore store(DataDir() / "prefs.sqlite3", logger);
        store.SetFloat("Money", 7.5f);
        store.SetString("LosesInARow", "three");
    }
    InProcessGame& game = NewRun();
    ASSERT_TRUE(game.RunToFirstRound());
    EXPECT_EQ(game.Data().Money.Value(), 7.5f);
    EXPECT_EQ(game.CountLogged(engine::LogType::Error, "\"LosesInARow\""), 1);
}

}  // namespace
}  // namespace content_test
