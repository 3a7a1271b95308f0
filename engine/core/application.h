#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/signal.h"

namespace engine {

class Logger;

// Opens a web address outside the game (the desktop's browser, a store page).
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // False when the address could not be handed on.
    virtual bool Open(const std::string& url) = 0;
};

// Appends each address as one line to a record file in the data folder (kept where a desktop
// shows no browser, as in a headless run), then, when launching, hands http and https addresses
// to the desktop's opener as a single argument, without a shell.
class DesktopUrlOpener final : public UrlOpener {
public:
    static constexpr const char* kRecordFileName = "opened-addresses.log";

    DesktopUrlOpener(std::filesystem::path dataFolder, bool launch);
    bool Open(const std::string& url) override;

private:
    std::filesystem::path recordFile_;
    bool launch_;
};

// Remembers the addresses it was asked to open; for tests.
class RecordingUrlOpener final : public UrlOpener {
public:
    bool Open(const std::string& url) override {
        opened.push_back(url);
        return true;
    }
    std::vector<std::string> opened;
};

// The kind of machine the game runs on. The game itself always runs on Desktop; the other kinds
// are for tests of code that acts differently on phones or inside a content editor.
enum class RuntimePlatform { Desktop, Editor, Android, Ios };

// Facts about the running application and the requests it can make of its host.
class Application {
public:
    Application(std::string identifier, std::filesystem::path persistentDataPath, bool debugBuild,
                Logger& log);

    const std::string& Identifier() const { return identifier_; }
    // Where stored data lives: the --data-dir folder, else $XDG_DATA_HOME/<identifier>, else
    // ~/.local/share/<identifier>.
    const std::filesystem::path& PersistentDataPath() const { return persistentDataPath_; }
    bool IsDebugBuild() const { return debugBuild_; }
    RuntimePlatform Platform() const { return platform_; }
    void SetPlatform(RuntimePlatform platform) { platform_ = platform; }
    bool IsEditor() const { return platform_ == RuntimePlatform::Editor; }

    // Asks the main loop to stop after the current frame; Quitting fires once, before teardown.
    void Quit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }
    Signal<> Quitting;

    void OpenUrl(const std::string& url);
    void SetUrlOpener(std::unique_ptr<UrlOpener> opener) { urlOpener_ = std::move(opener); }
    UrlOpener& Opener() const { return *urlOpener_; }

    static std::filesystem::path DefaultDataPath(const std::string& identifier);
    // The folder of the running executable; empty when the system does not say.
    static std::filesystem::path ExecutableDirectory();

private:
    std::string identifier_;
    std::filesystem::path persistentDataPath_;
    bool debugBuild_;
    RuntimePlatform platform_ = RuntimePlatform::Desktop;
    bool quitRequested_ = false;
    Logger& log_;
    std::unique_ptr<UrlOpener> urlOpener_;
};

}  // namespace engine
