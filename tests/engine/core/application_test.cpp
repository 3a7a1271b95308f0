/*
 * Checks the application services: the data folder, the opening of web addresses and the quit
 * sequence. Address tests swap in an opener that records, or run the desktop one with launching
 * off, so no browser starts. Quitting is split in two: Quit sets a flag, and Shutdown sends the
 * notification.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/runtime.h"
#include "tests/support/runtime_fixture.h"

namespace {

using ApplicationTest = testing_support::RuntimeFixture;

TEST_F(ApplicationTest, DataFolderComesFromTheOptions) {
    EXPECT_EQ(Rt().App().PersistentDataPath(), DataDir());
    EXPECT_EQ(Rt().App().Identifier(), "merge-battle");
}

TEST_F(ApplicationTest, DefaultDataFolderFollowsXdgDataHome) {
    const char* saved = std::getenv("XDG_DATA_HOME");
    // Copied at once, because the pointer from getenv may no longer be valid after setenv. The
    // variable belongs to the whole process, so it is put back, or removed if it was not set
    // before.
    const std::string restore = saved ? saved : "";
    setenv("XDG_DATA_HOME", "/tmp/xdg-test", 1);
    EXPECT_EQ(engine::Application::DefaultDataPath("game"), "/tmp/xdg-test/game");
    if (saved) {
        setenv("XDG_DATA_HOME", restore.c_str(), 1);
    } else {
        unsetenv("XDG_DATA_HOME");
    }
}

TEST_F(ApplicationTest, OnlyWebAddressesAreHandedToTheOpener) {
    auto opener = std::make_unique<engine::RecordingUrlOpener>();
    // Taken before the move. The object itself stays where it is, so the reference remains good
    // while the application owns the opener.
    engine::RecordingUrlOpener& recorded = *opener;
    Rt().App().SetUrlOpener(std::move(opener));
    Rt().App().OpenUrl("https://example.org/app");
    Rt().App().OpenUrl("file:///etc/passwd");
    Rt().App().OpenUrl("--help");
    EXPECT_EQ(recorded.opened, std::vector<std::string>{"https://example.org/app"});
    EXPECT_EQ(CountLogged(engine::LogType::Error, "Refused to open"), 2);
}

TEST_F(ApplicationTest, TheDesktopOpenerRecordsEachAddressInTheDataFolder) {
    engine::DesktopUrlOpener opener(DataDir(), /*launch=*/false);
    EXPECT_TRUE(opener.Open("https://store.example.com/apps/details?id=merge-battle"));
    EXPECT_FALSE(opener.Open("file:///etc/passwd"));
    EXPECT_TRUE(opener.Open("http://example.com/"));
    // Read while the opener is still alive, so each accepted address must have reached the file by
    // the time Open returns.
    std::ifstream record(DataDir() / engine::DesktopUrlOpener::kRecordFileName);
    const std::string text((std::istreambuf_iterator<char>(record)), {});
    EXPECT_EQ(text,
              "https://store.example.com/apps/details?id=merge-battle\nhttp://example.com/\n");
}

TEST_F(ApplicationTest, QuitIsARequestAndShutdownNotifiesOnce) {
    int quitting = 0;
    Rt().App().Quitting.Connect([&] { ++quitting; });
    Rt().App().Quit();
    EXPECT_TRUE(Rt().App().QuitRequested());
    EXPECT_EQ(quitting, 0);
    Rt().Shutdown();
    Rt().Shutdown();
    EXPECT_EQ(quitting, 1);
}

}  // namespace
