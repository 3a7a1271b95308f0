#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace engine {

class RenderTexture;

// What the drawing backend does on request of game code; the window's renderer implements it.
class GraphicsBackend {
public:
    virtual ~GraphicsBackend() = default;
    virtual void Blit(RenderTexture& source, RenderTexture* destination) = 0;
    // Builds every shader program the backend draws with, if not built yet; returns how many
    // it has.
    virtual int WarmUpPrograms() { return 0; }
};

// Called once a capture has ended: with an empty text when the file was written, else why not.
using CaptureDone = std::function<void(const std::string& failure)>;

// What saves the drawn frame to a file; the window's render system implements it.
class ScreenCapturer {
public:
    virtual ~ScreenCapturer() = default;
    virtual void Capture(std::filesystem::path path, CaptureDone done) = 0;
};

// Drawing requests from game code (Runtime::Service<Graphics>()). Without a backend (headless)
// they do nothing.
class Graphics {
public:
    // Copies `source` over the whole of `destination`, or of the screen when it is null,
    // stretched with the source's filter.
    void Blit(RenderTexture& source, RenderTexture* destination = nullptr) {
        if (backend_ != nullptr) {
            backend_->Blit(source, destination);
        }
    }

    // How many shader programs the backend has built; 0 headless.
    int WarmUpPrograms() { return backend_ != nullptr ? backend_->WarmUpPrograms() : 0; }

    // Saves the next drawn frame as a PNG at `path`; headless `done` hears at once that there is
    // nothing to capture.
    void CaptureScreenshot(std::filesystem::path path, CaptureDone done) {
        if (capturer_ != nullptr) {
            capturer_->Capture(std::move(path), std::move(done));
        } else if (done) {
            done("nothing is drawn headless");
        }
    }

    void SetBackend(GraphicsBackend* backend) { backend_ = backend; }
    void SetCapturer(ScreenCapturer* capturer) { capturer_ = capturer; }
    GraphicsBackend* Backend() const { return backend_; }

private:
    GraphicsBackend* backend_ = nullptr;
    ScreenCapturer* capturer_ = nullptr;
};

}  // namespace engine
