#pragma once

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

    void SetBackend(GraphicsBackend* backend) { backend_ = backend; }
    GraphicsBackend* Backend() const { return backend_; }

private:
    GraphicsBackend* backend_ = nullptr;
};

}  // namespace engine
