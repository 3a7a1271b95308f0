#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

namespace engine {
class Random;
}

// The battle's rules that need no scene: the order of the weapon hand-out, the choice of a
// target, the money a hit pays and the text that shows it.
namespace battle_rules {

// The hand-out order over the melee and the range queue (each strongest first): melee, range,
// melee, range, ... for `activeCount` steps; once the queue of a step is empty, the rest of the
// other queue follows and the order ends.
template <class T>
std::vector<T> AlternateHandOut(const std::vector<T>& melee, const std::vector<T>& range,
                                std::size_t activeCount) {
    std::vector<T> order;
    std::size_t nextMelee = 0;
    std::size_t nextRange = 0;
    for (std::size_t i = 0; i < activeCount; ++i) {
        const bool meleeTurn = i % 2 == 0;
        const std::vector<T>& queue = meleeTurn ? melee : range;
        std::size_t& next = meleeTurn ? nextMelee : nextRange;
        if (next >= queue.size()) {
            const std::vector<T>& other = meleeTurn ? range : melee;
            const std::size_t otherNext = meleeTurn ? nextRange : nextMelee;
            order.insert(order.end(), other.begin() + static_cast<std::ptrdiff_t>(otherNext),
                         other.end());
            break;
        }
        order.push_back(queue[next++]);
    }
    return order;
}

// A unit that could become a target: where it stands and whether it already fights.
struct Candidate {
    glm::vec3 position{0.0f};
    bool isFighting = false;
};

// The index of the target for a unit at `from`: the nearest candidate that does not fight yet
// (the earlier in the list at equal distance), else a uniformly random one. `candidates` must
// not be empty.
std::size_t ChooseTarget(const std::vector<Candidate>& candidates, glm::vec3 from,
                         engine::Random& random);

// The money one hit of `damage` pays on an enemy of `health` hit points that pays
// `moneyForKill` in total, with `paidSoFar` what its earlier hits paid (updated). The share is
// proportional to the damage; the hit that would pass the reward pays the rest, and every hit
// after it pays 0.
float HitMoneyShare(float damage, float health, float moneyForKill, float& paidSoFar);

// The hit text of an amount of money: rounded to the nearest integer (halves to the even one)
// and kept within 1 to 9999.
std::string HitMoneyText(float money);

}  // namespace battle_rules
