// 200 rounds in a row in one Runtime, as a player would play them: between rounds the grid is
// shown again with its saved items, items are bought and merged, Fight is pressed and the battle
// runs until it decides the round; every round loads a level, so every round's level, units and
// their timers go. Won rounds (a strong grid on the early levels) alternate with lost ones (an
// empty grid on the hardest level). Hits show their money and effects, and units their health
// bars. Between rounds, with no level in the scene, the live objects, running observers and
// active tweens are counted: after the first rounds they must not change. The effect pool's
// kept instances are counted apart: an effect under a unit or level that goes first goes with
// it, and the pool makes a new one when it is next needed, so their number moves a little from
// round to round; it must stay within a bound. Run by scripts/test --soak under the sanitizers;
// it prints the counts and the time.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "content/units/unit_templates.h"
#include "engine/rx/running_observers.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/pointer_event.h"
#include "gameplay/grid/c_cell.h"
#include "tests/gameplay/battle/battle_fixture.h"

namespace gameplay_test {
namespace {

constexpr int kRounds = 200;
constexpr float kSoakTick = 0.04f;
// By then every level template the soak plays has been made (each is kept once made).
constexpr int kSettledRound = 11;
// More effects than a round ever has out at once.
constexpr std::size_t kMostKeptEffects = 64;
// What a won round starts from: two level-6 items and a level-5 one; the shop adds to it.
constexpr const char* kStrongGrid =
    R"({"id":0,"lvl":6,"type":0},{"id":3,"lvl":6,"type":1},{"id":7,"lvl":5,"type":0})";

struct Counts {
    std::size_t objects = 0;
    long observers = 0;
    std::size_t tweens = 0;

    friend bool operator==(const Counts&, const Counts&) = default;
};

class BattleSoak : public BattleFixture {
protected:
    // Everything but the effect pool's kept instances.
    Counts Count() {
        return {Rt().Objects().LiveCount() - KeptEffectObjects(),
                engine::rx::RunningObserverCount(),
                Rt().Service<engine::tween::TweenManager>().ActiveCount()};
    }
    engine::SceneObject& EffectPool() { return world->pool->SpawnPool()->Owner(); }
    // Scene objects and their components (the transform among them) under the pool's object.
    std::size_t KeptEffectObjects() {
        std::size_t count = 0;
        for (engine::SceneObject* kept : EffectPool().Children()) {
            kept->VisitSubtree(
                [&count](const engine::SceneObject& o) { count += 1 + o.ComponentCount(); });
        }
        return count;
    }

    // Empties every cell and saves the empty grid.
    void ClearGrid() {
        for (const engine::Ref<CCell>& cell : world->grid->cells) {
            cell->type = EWeaponType::none;
            cell->Level = 0;
        }
        world->gridHelper->SaveGrid();
    }

    // Two cells of the same type and level, merged by a drag from one onto the other.
    bool MergeOnePair() {
        const auto& cells = world->grid->cells;
        for (std::size_t a = 0; a < cells.size(); ++a) {
            for (std::size_t b = a + 1; b < cells.size(); ++b) {
                CCell& from = *cells[a];
                CCell& to = *cells[b];
                if (from.Level.Value() > 0 && from.Level.Value() < content::kHighestWeaponLevel &&
                    from.Level.Value() == to.Level.Value() && from.type == to.type) {
                    from.BeginDrag.Execute({});
                    to.OnDrop.Execute(engine::ui::PointerEventData{});
                    from.EndDrag.Execute({});
                    return true;
                }
            }
        }
        return false;
    }

    void Shop() {
        world->data->Money = 1000.0f;
        for (int i = 0; i < 2; ++i) {
            world->game->MeleeButtonClicked.Execute({});
            world->game->RangeButtonClicked.Execute({});
        }
        Step(kSoakTick);
        while (MergeOnePair()) {
            Step(kSoakTick);
        }
    }
};

TEST_F(BattleSoak, TwoHundredRoundsLeaveNothingBehind) {
    const auto start = std::chrono::steady_clock::now();
    const int hardest = static_cast<int>(content::LevelLayouts(Rt().Assets()).size()) - 1;
    Counts settled;
    int wins = 0;
    for (int round = 0; round < kRounds; ++round) {
        const bool strong = round % 2 == 0;
        if (!strong) {
            // Emptied while shown, so the item views go too.
            ClearGrid();
            RunFrames(2, kSoakTick);
        }
        world->HideGrid();
        world->world->ClearLevel();
        RunFrames(2, kSoakTick);
        if (!strong) {
            const Counts counts = Count();
            if (round == kSettledRound) {
                settled = counts;
            } else if (round > kSettledRound) {
                EXPECT_EQ(counts, settled) << "round " << round;
            }
            EXPECT_LE(EffectPool().ChildCount(), kMostKeptEffects) << "round " << round;
            if (round % 20 == 1) {
                std::printf(
                    "round %3d: %zu live objects, %ld running observers, %zu active tweens, "
                    "%zu kept effects\n",
                    round, counts.objects, counts.observers, counts.tweens,
                    EffectPool().ChildCount());
            }
        } else {
            world->StoreGrid(kStrongGrid);
        }

        world->LoadLevel(strong ? (round / 2) % 4 : hardest);
        RunFrames(2, kSoakTick);
        world->ShowGrid();
        RunFrames(3, kSoakTick);
        if (strong) {
            Shop();
        }
        const std::size_t results = world->results.size();
        world->Fight();
        ASSERT_TRUE(RunUntil([&] { return world->results.size() > results; }, 20000, kSoakTick))
            << "round " << round << " never ended";
        RunFrames(5, kSoakTick);
        ASSERT_EQ(world->results.size(), results + 1) << "round " << round << " ended twice";
        wins += world->results.back() ? 1 : 0;
        if (strong) {
            EXPECT_TRUE(world->results.back()) << "round " << round;
        } else {
            EXPECT_FALSE(world->results.back()) << "round " << round;
        }
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const Counts last = Count();
    std::printf(
        "after %d rounds (%d won): %zu live objects, %ld running observers, %zu active "
        "tweens; %.1f s\n",
        kRounds, wins, last.objects, last.observers, last.tweens, seconds);
    for (const auto& message : Logged()) {
        if (message.type == engine::LogType::Error || message.type == engine::LogType::Exception) {
            ADD_FAILURE() << message.text;
            break;
        }
    }
    EXPECT_EQ(CountLogged(engine::LogType::Error, ""), 0);
    EXPECT_EQ(CountLogged(engine::LogType::Exception, ""), 0);
}

}  // namespace
}  // namespace gameplay_test
