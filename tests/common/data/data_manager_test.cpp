/*
 * Exercises DataManager, which ties observable values to keys of the preference store and also
 * reads and writes dates and JSON objects there. A test gives AddManager the bindings it wants;
 * they are made during initialization, when the object is activated, and take the stored value or
 * else the default. From then on a changed observable is written back until the manager is
 * disabled. The tests look at the observable and at the raw store entry, so they pin the stored
 * form as well as the value.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "common/data/data_manager.h"
#include "common/data/data_manager_json.h"
#include "engine/core/scene_object.h"
#include "engine/prefs/preferences.h"
#include "tests/support/runtime_fixture.h"

namespace data_manager_test {

using Vessmark::Common::DataManager;
using Vessmark::Common::DateTime;
using Vessmark::Common::DateTimeKind;

struct Profile {
    std::string name;
    int score = 0;
    friend bool operator==(const Profile&, const Profile&) = default;
};
// Generates the JSON conversions for Profile and must stand in its namespace, where the library
// finds them by argument-dependent lookup. The generated reader throws when a member is absent or
// has the wrong type.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Profile, name, score)

// Exposes the protected operations; what it binds is chosen by each test through `bind`.
class MTestData : public DataManager<MTestData> {
public:
    engine::rx::ObservableValue<int> Count;
    engine::rx::ObservableValue<float> Ratio;
    engine::rx::ObservableValue<bool> Flag;
    engine::rx::ObservableValue<std::string> Name;
    engine::rx::ObservableValue<DateTime> Stamp;
    // Used during initialization, so it has to be set before the object becomes active. It stays
    // empty in tests that call only the direct get and set helpers.
    std::function<void(MTestData&)> bind;

    using DataManager::BindBoolRP;
    using DataManager::BindDateTimeRP;
    using DataManager::BindFloatRP;
    using DataManager::BindIntRP;
    using DataManager::BindStringRP;
    using DataManager::GetDateTimeFromPrefs;
    using DataManager::GetSerializedFromPrefs;
    using DataManager::SetDateTimeToPrefs;
    using DataManager::SetSerializableToPrefs;

protected:
    // Binds synchronously and returns a finished task, so a test can check the results as soon as
    // activation returns.
    engine::Task<> ManagerInitialization() override {
        if (bind) {
            bind(*this);
        }
        return engine::CompletedTask();
    }
};

class DataManagerTest : public testing_support::RuntimeFixture {
protected:
    engine::PreferenceStore& Store() { return engine::Preferences(Rt()); }

    MTestData& AddManager(std::function<void(MTestData&)> bind) {
        engine::SceneObject& object = Rt().CreateObject("Data");
        // Initialization must not happen before `bind` is set. With the object off, adding the
        // component leaves it waiting, and the later SetActive(true) starts it with the bindings
        // in place.
        object.SetActive(false);
        MTestData& manager = object.AddComponent<MTestData>();
        manager.bind = std::move(bind);
        object.SetActive(true);
        return manager;
    }
};

TEST_F(DataManagerTest, BindingAnAbsentKeyTakesTheDefaultAndCreatesTheKey) {
    MTestData& data = AddManager([](MTestData& m) { m.BindIntRP(m.Count, "Count", 5); });
    EXPECT_EQ(data.Count.Value(), 5);
    ASSERT_TRUE(Store().HasKey("Count"));
    EXPECT_EQ(Store().GetInt("Count"), 5);
}

TEST_F(DataManagerTest, BindingReadsTheStoredValueAndNotifiesExistingSubscribers) {
    Store().SetFloat("Ratio", 2.5f);
    std::vector<float> seen;
    // AddManager does not fit here, because the subscription has to exist before the binding runs.
    engine::SceneObject& object = Rt().CreateObject("Data");
    object.SetActive(false);
    MTestData& data = object.AddComponent<MTestData>();
    auto subscription = data.Ratio.Subscribe([&](float v) { seen.push_back(v); });
    data.bind = [](MTestData& m) { m.BindFloatRP(m.Ratio, "Ratio", 1.0f); };
    object.SetActive(true);
    // Subscribing delivers the current 0 at once, then the binding delivers the stored 2.5. The
    // default of 1.0 does not appear, since the key exists.
    EXPECT_EQ(seen, (std::vector<float>{0.0f, 2.5f}));
    subscription.Dispose();
}

TEST_F(DataManagerTest, OnlyAChangedValueIsWritten) {
    MTestData& data = AddManager([](MTestData& m) { m.BindIntRP(m.Count, "Count", 3); });
    // Deleting the key makes a write visible: assigning 3 again, the current value, leaves it
    // absent, while 4 brings it back.
    Store().DeleteKey("Count");
    data.Count = 3;
    EXPECT_FALSE(Store().HasKey("Count"));
    data.Count = 4;
    EXPECT_EQ(Store().GetInt("Count", -1), 4);
}

TEST_F(DataManagerTest, BoolsAreStoredAsOneOrZeroAndAnyNonZeroReadsTrue) {
    // 2 is read as true, and binding writes that value back in its own form, so the stored 2
    // becomes 1.
    Store().SetInt("Flag", 2);
    MTestData& data = AddManager([](MTestData& m) { m.BindBoolRP(m.Flag, "Flag", false); });
    EXPECT_TRUE(data.Flag.Value());
    EXPECT_EQ(Store().GetInt("Flag"), 1);
    data.Flag = false;
    // The fallback of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(Store().GetInt("Flag", -1), 0);
}

TEST_F(DataManagerTest, StringsBindLikeTheOtherTypes) {
    MTestData& data = AddManager([](MTestData& m) { m.BindStringRP(m.Name, "Name", "anon"); });
    EXPECT_EQ(Store().GetString("Name"), "anon");
    data.Name = "Ada";
    EXPECT_EQ(Store().GetString("Name"), "Ada");
}

TEST_F(DataManagerTest, DisablingTheManagerEndsItsBindings) {
    MTestData& data = AddManager([](MTestData& m) { m.BindIntRP(m.Count, "Count", 1); });
    // The store keeps the 1 written at binding although the observable goes on to hold 9.
    data.Owner().SetActive(false);
    data.Count = 9;
    EXPECT_EQ(Store().GetInt("Count"), 1);
}

TEST_F(DataManagerTest, AfterResetABoundKeyReturnsOnlyWithTheNextChange) {
    // This key belongs to no binding, so its loss shows that ResetData clears more than the bound
    // keys.
    Store().SetInt("Other", 7);
    MTestData& data = AddManager([](MTestData& m) { m.BindIntRP(m.Count, "Count", 1); });
    data.ResetData();
    EXPECT_FALSE(Store().HasKey("Count"));
    EXPECT_FALSE(Store().HasKey("Other"));
    // The reset leaves the observable and its binding alone. The value is still 1, so it takes a
    // different one, 2, to write the key again.
    EXPECT_EQ(data.Count.Value(), 1);
    data.Count = 2;
    EXPECT_EQ(Store().GetInt("Count"), 2);
}

TEST_F(DataManagerTest, ABindingThatSavesOnChangeKeepsWorkingAcrossSaves) {
    MTestData& data = AddManager([](MTestData& m) { m.BindIntRP(m.Count, "Count", 0, true); });
    data.Count = 11;
    EXPECT_EQ(Store().GetInt("Count"), 11);
    EXPECT_EQ(CountLogged(engine::LogType::Error, ""), 0);
}

TEST_F(DataManagerTest, DatesKeepTheirTicksAndKindThroughTheStore) {
    MTestData& data = AddManager(nullptr);
    const DateTime utc{637'134'336'000'000'000, DateTimeKind::Utc};  // 2020-01-01 00:00 UTC
    data.SetDateTimeToPrefs("When", utc);
    // The kind is stored in the bits above the ticks. UTC adds 2^62, and 4611686018427387904 +
    // 637134336000000000 gives this text.
    EXPECT_EQ(Store().GetString("When"), "5248820354427387904");
    EXPECT_EQ(data.GetDateTimeFromPrefs("When", {}), utc);

    const DateTime plain{637'134'336'000'000'000, DateTimeKind::Unspecified};
    data.SetDateTimeToPrefs("When", plain);
    // An unspecified kind adds nothing, so the text is the tick count itself.
    EXPECT_EQ(Store().GetString("When"), "637134336000000000");
    EXPECT_EQ(data.GetDateTimeFromPrefs("When", {}), plain);

    const DateTime local{637'134'336'000'000'000, DateTimeKind::Local};
    data.SetDateTimeToPrefs("When", local);
    // For a local date only the round trip is checked, not the stored text.
    EXPECT_EQ(data.GetDateTimeFromPrefs("When", {}), local);
}

TEST_F(DataManagerTest, AnAbsentOrMinusOneDateReadsAsTheDefault) {
    MTestData& data = AddManager(nullptr);
    const DateTime fallback{42, DateTimeKind::Utc};
    EXPECT_EQ(data.GetDateTimeFromPrefs("When", fallback), fallback);
    Store().SetString("When", "-1");
    EXPECT_EQ(data.GetDateTimeFromPrefs("When", fallback), fallback);
    // Text that does not parse is handled like a missing key: the caller's fallback comes back
    // whole, ticks and kind.
    Store().SetString("When", "not a number");
    EXPECT_EQ(data.GetDateTimeFromPrefs("When", fallback), fallback);
}

TEST_F(DataManagerTest, ADateBindingWritesTheBinaryForm) {
    MTestData& data = AddManager([](MTestData& m) {
        m.BindDateTimeRP(m.Stamp, "Stamp", DateTime{10, DateTimeKind::Unspecified});
    });
    EXPECT_EQ(Store().GetString("Stamp"), "10");
    data.Stamp = DateTime{20, DateTimeKind::Unspecified};
    EXPECT_EQ(Store().GetString("Stamp"), "20");
}

TEST_F(DataManagerTest, ObjectsRoundTripAsJsonText) {
    MTestData& data = AddManager(nullptr);
    data.SetSerializableToPrefs("Profile", Profile{"Ada", 3});
    // The JSON library sorts object keys by name by default, so the order of the text does not
    // depend on the order of the fields.
    EXPECT_EQ(Store().GetString("Profile"), R"({"name":"Ada","score":3})");
    EXPECT_EQ(data.GetSerializedFromPrefs<Profile>("Profile"), (Profile{"Ada", 3}));
    // Without a default argument, a missing key gives an empty optional and not a default-made
    // Profile.
    EXPECT_EQ(data.GetSerializedFromPrefs<Profile>("Absent"), std::nullopt);
}

TEST_F(DataManagerTest, AnUnreadableObjectIsReportedAndGivesTheDefault) {
    MTestData& data = AddManager(nullptr);
    const Profile fallback{"fallback", 0};
    // The texts fail at different stages. The empty and the cut-off one are not valid JSON; the
    // other three parse, but null and an array have no named members, and the number 5 cannot
    // become the string `name`.
    for (const char* text : {"", "{\"name\":", "null", "[1,2]", "{\"name\":5,\"score\":1}"}) {
        // Clearing the log on each turn lets every text be checked for exactly one error of its
        // own.
        ClearLogged();
        Store().SetString("Profile", text);
        EXPECT_EQ(data.GetSerializedFromPrefs<Profile>("Profile", fallback), fallback) << text;
        EXPECT_EQ(CountLogged(engine::LogType::Error,
                              "[DataManager]: couldn't get correct data for serializable from "
                              "key \"Profile\""),
                  1)
            << text;
    }
}

}  // namespace data_manager_test
