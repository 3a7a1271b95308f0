#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/modules/container.h"
#include "engine/core/scene_object.h"
#include "tests/support/runtime_fixture.h"

namespace modules_test {

using Vessmark::Common::Container;
using Vessmark::Common::Contract;
using Vessmark::Common::Modules;

class CFirst : public Contract<CFirst> {
public:
    void Initialize() override { ++initializations; }
    int initializations = 0;
};
class CSecond : public Contract<CSecond> {};
// Is a CFirst for ResolveAsync, though registered under its own class.
class CFirstDerived : public CFirst {};

namespace {

using ContainerTest = testing_support::RuntimeFixture;

template <class T>
std::vector<T*> Collect(const engine::rx::Observable<std::shared_ptr<T>>& stream, bool* completed) {
    auto seen = std::make_shared<std::vector<T*>>();
    stream.Subscribe([seen](const std::shared_ptr<T>& value) { seen->push_back(value.get()); }, {},
                     [completed] { *completed = true; });
    return *seen;
}

TEST_F(ContainerTest, ResolutionBeforeAndAfterRegistration) {
    Container container;
    engine::SceneObject& object = Rt().CreateObject("Module");
    auto contract = Contract<CFirst>::Get(&object);

    std::vector<CFirst*> early;
    bool earlyDone = false;
    container.ResolveAsync<CFirst>().Subscribe([&](const auto& c) { early.push_back(c.get()); }, {},
                                               [&] { earlyDone = true; });
    std::vector<CFirst*> followed;
    container.ResolveStream<CFirst>().Subscribe(
        [&](const auto& c) { followed.push_back(c.get()); });
    EXPECT_EQ(container.Resolve<CFirst>(), nullptr);
    EXPECT_TRUE(early.empty());

    engine::rx::Disposable registration = container.Register(contract);
    EXPECT_EQ(container.Resolve<CFirst>(), contract);
    EXPECT_EQ(early, std::vector<CFirst*>{contract.get()});
    EXPECT_TRUE(earlyDone);

    bool lateDone = false;
    EXPECT_EQ(Collect(container.ResolveAsync<CFirst>(), &lateDone),
              std::vector<CFirst*>{contract.get()});
    EXPECT_TRUE(lateDone);

    // A derived class registers under its own class, yet it is a CFirst to the streams.
    auto derived = std::make_shared<CFirstDerived>();
    container.Register(derived);
    EXPECT_EQ(container.Resolve<CFirst>(), contract) << "Resolve matches the exact class";
    EXPECT_EQ(followed, (std::vector<CFirst*>{contract.get(), derived.get()}));
    EXPECT_EQ(early.size(), 1u) << "a completed wait hears nothing more";

    registration.Dispose();
    EXPECT_EQ(container.Resolve<CFirst>(), nullptr);
    container.Dispose();
    EXPECT_EQ(container.Resolve<CFirstDerived>(), nullptr);
}

TEST_F(ContainerTest, RefusedRegistrations) {
    Container container;
    engine::SceneObject& object = Rt().CreateObject("Module");
    auto first = Contract<CFirst>::Get(&object);
    container.Register(first);

    struct Case {
        const char* name;
        std::shared_ptr<Contract<>> contract;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"null", nullptr, "Value cannot be null. (Parameter 'contract')"},
        {"same contract again", first,
         "Current type modules_test.CFirst of contract is exists in container"},
        {"another contract of a registered class", Contract<CFirst>::Get(&object, "other"),
         "Current type modules_test.CFirst of contract is exists in container"},
    };
    for (const Case& c : cases) {
        try {
            container.Register(c.contract);
            ADD_FAILURE() << c.name << ": registered";
        } catch (const std::exception& error) {
            EXPECT_EQ(error.what(), c.message) << c.name;
        }
    }
    EXPECT_EQ(container.Resolve<CFirst>(), first) << "a refusal replaces nothing";
}

TEST_F(ContainerTest, AStaleRegistrationHandleLeavesTheNewerContract) {
    Container container;
    engine::SceneObject& object = Rt().CreateObject("Module");
    auto older = Contract<CFirst>::Get(&object);
    auto newer = Contract<CFirst>::Get(&object, "newer");
    engine::rx::Disposable stale = container.Register(older);
    // The container's Dispose ends the registration without the handle knowing.
    container.Dispose();
    container.Register(newer);

    stale.Dispose();
    EXPECT_EQ(container.Resolve<CFirst>(), newer);
}

TEST_F(ContainerTest, GetBindsOneContractPerObjectAndIdentifier) {
    engine::SceneObject& object = Rt().CreateObject("Module");
    engine::SceneObject& other = Rt().CreateObject("Other");

    auto contract = Contract<CFirst>::Get(&object);
    EXPECT_EQ(contract->Target(), &object);
    EXPECT_EQ(contract->initializations, 1);
    EXPECT_EQ(Contract<CFirst>::Get(&object), contract);
    EXPECT_EQ(Vessmark::Common::Get<CFirst>(object), contract);
    EXPECT_NE(Contract<CFirst>::Get(&object, "second"), contract);
    EXPECT_NE(Contract<CFirst>::Get(&other), contract);
    EXPECT_EQ(Contract<CFirst>::TryGet(&object, "third"), nullptr);
    EXPECT_EQ(Contract<CSecond>::TryGet(&object), nullptr) << "each class keeps its own list";
    EXPECT_EQ(Contract<CFirst>::Contracts().size(), 3u);

    contract->Dispose();
    EXPECT_EQ(Contract<CFirst>::TryGet(&object), nullptr);
    EXPECT_EQ(Contract<CFirst>::Contracts().size(), 2u);

    EXPECT_THROW(Contract<CFirst>::Get(static_cast<const engine::SceneObject*>(nullptr)),
                 std::invalid_argument);
    EXPECT_THROW(Contract<CFirst>::TryGet(static_cast<const engine::Component*>(nullptr)),
                 std::invalid_argument);
}

TEST_F(ContainerTest, AnObjectMadeAfterAnotherIsDestroyedGetsAContractOfItsOwn) {
    engine::SceneObject* dead = &Rt().CreateObject("Module");
    auto old = Contract<CFirst>::Get(dead);
    Rt().Destroy(*dead);
    Step();
    EXPECT_EQ(old->Target(), nullptr);

    engine::SceneObject& fresh = Rt().CreateObject("Module");
    EXPECT_NE(Contract<CFirst>::Get(&fresh), old);
}

TEST_F(ContainerTest, ModulesAllBelongsToTheRuntime) {
    EXPECT_EQ(&Modules::All(), &Rt().Service<Container>());
}

}  // namespace
}  // namespace modules_test
