/*
 * Declares settings holders, contracts and an event helper for notifications, ads and attribution.
 * The behaviours override no lifecycle method, so enabling or disabling one runs no code of its
 * own. The contracts only declare commands and values; behaviour would have to come from whatever
 * subscribes to them. No member links a contract to the settings class beside it, so changing a
 * setting here does not alter a contract's values.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "common/modules/contract.h"
#include "engine/core/behaviour.h"
#include "engine/rx/command.h"
#include "engine/rx/disposable_group.h"
#include "engine/rx/observable_value.h"

// Modules of outside services the desktop game does not call (notifications, an ad network, an
// attribution service). They hold their settings for a scene to fill in and do nothing else.
// No key, token or secret is shipped: every such field stays empty.

class MobileNotification final : public engine::Behaviour {
public:
    int hours = 0;
    bool isCyclic = false;
    int minutesDev = 0;
    std::string ANDROID_PREFS_KEY;
    std::string TITLE_TEXT;
    std::string BODY_TEXT;
    std::string IosIdentifier;
    std::string AndroidIdentifier;
    std::string AndroidNotificationChannelName;
    std::string AndroidNotificationChannelDescription;
    engine::rx::DisposableGroup _lifetimeDisposables;
    bool _canScheduleNotification = false;
};

// Numbered from 1, so a zero-initialised BannerPosition matches neither enumerator; the default
// has to be given explicitly, as AdsManager does.
enum class BannerPosition { Top = 1, Bottom = 2 };

class AdsManager final : public engine::Behaviour {
public:
    std::string _iOSAppKey;
    std::string _androidAppKey;
    BannerPosition _bannerPosition = BannerPosition::Bottom;
    int _bannerSizeX = 320;
    int _bannerSizeY = 50;
};

// The observable values start false, so code that checks CanShowRewarded or AdsEnabled before
// asking for an ad holds back until something sets them.
class CAds final : public Vessmark::Common::Contract<CAds> {
public:
    engine::rx::Command<std::string> TryShowInterstitial;
    engine::rx::Command<std::string> TryShowRewarded;
    // A command is declared with one payload type, so the text and the callback travel as a pair.
    // Calling an empty std::function throws, so a subscriber has to test the callback first.
    engine::rx::Command<std::pair<std::string, std::function<void(bool)>>>
        TryShowRewardedWithCallback;
    engine::rx::Command<> TryShowBanner;
    engine::rx::Command<> HideBanner;
    engine::rx::Command<> OnInterstitialAdShown;
    engine::rx::Command<> OnInterstitialAdClosed;
    engine::rx::Command<> OnRewardedAdShown;
    engine::rx::Command<bool> OnRewardedAdClosed;
    engine::rx::Command<> ForceLoadAds;
    engine::rx::ObservableValue<bool> CanShowInterstitial{false};
    engine::rx::ObservableValue<bool> CanShowRewarded{false};
    engine::rx::ObservableValue<bool> CanShowBanner{false};
    engine::rx::ObservableValue<bool> BannerIsShown{false};
    engine::rx::ObservableValue<bool> AdsEnabled{false};
};

// The integers have initialisers because a default-constructed object would otherwise hold
// indeterminate numbers; the strings start empty by themselves.
struct PlatformTokenData {
    std::string AppToken;
    std::string InAppToken;
    std::int64_t SecretId = 0;
    std::int64_t Info1 = 0;
    std::int64_t Info2 = 0;
    std::int64_t Info3 = 0;
    std::int64_t Info4 = 0;
};

enum class AttributionEnvironment { Sandbox = 0, Production = 1 };
// The values rise from Verbose to Suppress, so levels can be compared by number; 0 is not a level.
enum class AttributionLogLevel {
    Verbose = 1,
    Debug = 2,
    Info = 3,
    Warn = 4,
    Error = 5,
    Assert = 6,
    Suppress = 7
};

class AttributionManualController final : public engine::Behaviour {
public:
    PlatformTokenData _iosTokenData;
    PlatformTokenData _androidTokenData;
    bool _disableLogic = false;
    AttributionEnvironment _environment = AttributionEnvironment::Sandbox;
    AttributionLogLevel _logLevel = AttributionLogLevel::Verbose;
};

// Adds no command or value of its own: resolving it yields a distinct type to look up and nothing
// to execute.
class CAttributionManualController final
    : public Vessmark::Common::Contract<CAttributionManualController> {};

// The second analytics service's events; nothing is sent (progression goes through
// AnalyticsHelper).
struct EventAnalyticsHelper {
    struct EventNames {
        static constexpr const char* Level_start = "Level_start";
        static constexpr const char* Level_fail = "Level_fail";
    };
    // The bodies are empty, so these calls accept any level number, in any order, without effect.
    struct Track {
        static void PlayerLevel(int) {}
        static void LevelStart(int) {}
        static void LevelFail(int) {}
    };
    // An inline static is one variable shared by all translation units. The Track methods do not
    // read it.
    static inline bool LogToConsole = false;
};
