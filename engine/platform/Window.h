#pragma once

#include <functional>
#include <memory>
#include <string>

struct SDL_Renderer;

namespace engine {

// How the window draws: SDL's software renderer, the accelerated one (the GPU's), or the cheaper of
// the two here: accelerated unless it is itself a software rasteriser (Mesa's llvmpipe on a machine
// without a GPU), which costs several cores for what the software renderer does on a fraction of one.
enum class RendererChoice { Automatic, Software, Accelerated };

struct WindowEvents {
    bool quitRequested = false;  // close button, Escape, or the system asked us to quit
};

// The desktop window showing the 1920x1080 virtual screen, letterboxed to any window shape.
class Window {
public:
    static constexpr int VIRTUAL_WIDTH = 1920;
    static constexpr int VIRTUAL_HEIGHT = 1080;

    Window();
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // False with a one-line reason when no display can be opened.
    bool Open(const std::string& title, int width, int height, std::string& error,
              RendererChoice renderer = RendererChoice::Automatic);
    bool IsOpen() const;
    WindowEvents PollEvents();
    // F11 toggles too; the listener hears every change the window made on its own (not SetFullscreen's).
    void ToggleFullscreen();
    void SetFullscreen(bool fullscreen);
    bool fullscreen() const;
    using FullscreenListener = std::function<void(bool fullscreen)>;
    void SetFullscreenListener(FullscreenListener listener);
    // The title bar's text: where the game tells the player what the picture cannot (progress unsaved).
    void SetTitle(const std::string& title);
    // Clears to the given colour (0..255) and shows the frame; drawing layers come in between.
    void Clear(int r, int g, int b);
    void Present();
    void Close();
    // Shuts the platform layer down at exit (SDL and its helpers such as D-Bus); windows must be closed.
    static void QuitPlatform();
    // The SDL renderer of the window, for the SDL render back end; null when closed.
    SDL_Renderer* nativeRenderer() const;
    // Name of the SDL driver in use ("opengl", "software", ...).
    std::string driverName() const;
    // What draws the accelerated renderer's pixels (the GL renderer string), empty when unknown.
    const std::string& rasteriser() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
