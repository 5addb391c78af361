#include "engine/platform/Window.h"

#include <SDL.h>

#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/platform/PlatformEvents.h"

namespace engine {

namespace {

// The GL_RENDERER string of an OpenGL renderer's context, which SDL leaves current.
std::string GlRendererName(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0 || !info.name) return {};
    if (std::string(info.name).rfind("opengl", 0) != 0) return {};
    using GetString = const unsigned char* (*)(unsigned int);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned int GL_RENDERER_NAME = 0x1F01;
    const unsigned char* name = getString ? getString(GL_RENDERER_NAME) : nullptr;
    return name ? reinterpret_cast<const char*>(name) : std::string();
}

bool HasGpuDevice() {
#if defined(__linux__) && !defined(__ANDROID__)
    // Mesa falls back to its software rasteriser when the kernel offers no render node.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error))
        if (entry.path().filename().string().rfind("renderD", 0) == 0) return true;
    return false;
#else
    return true;
#endif
}

bool IsSoftwareRasteriser(const std::string& name) {
    for (const char* known : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast", "SWR"})
        if (name.find(known) != std::string::npos) return true;
    return false;
}

}  // namespace

struct Window::Impl {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::string rasteriser;
    bool fullscreen = false;
    bool videoInitialised = false;
    SDL_Rect windowed{0, 0, 0, 0};  // where the window was before it went fullscreen
    Window::FullscreenListener fullscreenListener;
};

Window::Window() : impl_(std::make_unique<Impl>()) {}

Window::~Window() {
    Close();
}

bool Window::Open(const std::string& title, int width, int height, std::string& error,
                  RendererChoice renderer) {
#if defined(__linux__) && !defined(__ANDROID__)
    // Probing for a desktop that is not there prints library noise; say it once, plainly, instead.
    if (SDL_getenv("DISPLAY") == nullptr && SDL_getenv("WAYLAND_DISPLAY") == nullptr &&
        SDL_getenv("SDL_VIDEODRIVER") == nullptr) {
        error = "cannot open a display (neither DISPLAY nor WAYLAND_DISPLAY is set)";
        return false;
    }
#endif
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("cannot open a display (") + SDL_GetError() + ")";
        return false;
    }
    impl_->videoInitialised = true;
    // Without a desktop SDL may settle on a console or dummy driver and show nothing anywhere;
    // only a driver the user asked for by name is trusted then.
    if (const char* driver = SDL_GetCurrentVideoDriver(); driver != nullptr && SDL_getenv("SDL_VIDEODRIVER") == nullptr) {
        const std::string name = driver;
        if (name == "offscreen" || name == "dummy" || name == "evdev" || name == "KMSDRM") {
            error = "cannot open a display (no desktop session found)";
            Close();
            return false;
        }
    }
    impl_->window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                     SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!impl_->window) {
        error = std::string("cannot create a window (") + SDL_GetError() + ")";
        Close();
        return false;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // Prefer the GPU; fall back to software so the game runs on any machine, Xvfb included.
    // Without a GPU device there is nothing to accelerate with: no need to start GL to find that out.
    if (renderer == RendererChoice::Automatic && !HasGpuDevice()) {
        Log::Info("no GPU device; drawing with SDL's software renderer");
        renderer = RendererChoice::Software;
    }
    if (renderer != RendererChoice::Software) {
        impl_->renderer =
            SDL_CreateRenderer(impl_->window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        impl_->rasteriser = GlRendererName(impl_->renderer);
        if (impl_->renderer && renderer == RendererChoice::Automatic &&
            IsSoftwareRasteriser(impl_->rasteriser)) {
            Log::Info("the accelerated renderer draws with '" + impl_->rasteriser +
                      "', a software rasteriser; SDL's software renderer is cheaper");
            SDL_DestroyRenderer(impl_->renderer);
            impl_->renderer = nullptr;
        }
    }
    if (!impl_->renderer) {
        // The software renderer's picture goes to the window as it is, not through a GL texture that
        // the software rasteriser would draw again.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        impl_->renderer = SDL_CreateRenderer(impl_->window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!impl_->renderer) {
        error = std::string("cannot create a renderer (") + SDL_GetError() + ")";
        Close();
        return false;
    }
    // Letterboxing: the virtual screen keeps its shape in any window, with black bars.
    SDL_RenderSetLogicalSize(impl_->renderer, VIRTUAL_WIDTH, VIRTUAL_HEIGHT);
    SDL_SetWindowMinimumSize(impl_->window, 320, 180);
    return true;
}

void Window::QuitPlatform() {
    SDL_Quit();
}

SDL_Renderer* Window::nativeRenderer() const {
    return impl_->renderer;
}

std::string Window::driverName() const {
    SDL_RendererInfo info{};
    if (impl_->renderer && SDL_GetRendererInfo(impl_->renderer, &info) == 0 && info.name) return info.name;
    return "none";
}

const std::string& Window::rasteriser() const {
    return impl_->rasteriser;
}

bool Window::IsOpen() const {
    return impl_->window != nullptr;
}

WindowEvents Window::PollEvents() {
    WindowEvents events;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        PlatformEvents::Default().Dispatch(e);
        if (e.type == SDL_QUIT) events.quitRequested = true;
        if (e.type == SDL_KEYDOWN && !e.key.repeat) {
            if (e.key.keysym.sym == SDLK_F11) {
                ToggleFullscreen();
                if (impl_->fullscreenListener) impl_->fullscreenListener(impl_->fullscreen);
            }
        }
    }
    return events;
}

// Without a window manager the fullscreen request is never carried out, yet SDL then takes the
// window for the size of the display and letterboxes for that, so the picture comes out cropped.
// Sizing the window to the display ourselves (and back) works with a window manager or without one.
void Window::SetTitle(const std::string& title) {
    if (impl_->window) SDL_SetWindowTitle(impl_->window, title.c_str());
}

void Window::ToggleFullscreen() {
    SetFullscreen(!impl_->fullscreen);
}

bool Window::fullscreen() const {
    return impl_->fullscreen;
}

void Window::SetFullscreenListener(FullscreenListener listener) {
    impl_->fullscreenListener = std::move(listener);
}

void Window::SetFullscreen(bool fullscreen) {
    if (!impl_->window || impl_->fullscreen == fullscreen) return;
    impl_->fullscreen = fullscreen;
    if (impl_->fullscreen) {
        SDL_Rect& w = impl_->windowed;
        SDL_GetWindowPosition(impl_->window, &w.x, &w.y);
        SDL_GetWindowSize(impl_->window, &w.w, &w.h);
        SDL_Rect display;
        if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(impl_->window), &display) == 0) {
            SDL_SetWindowPosition(impl_->window, display.x, display.y);
            SDL_SetWindowSize(impl_->window, display.w, display.h);
        }
        SDL_SetWindowFullscreen(impl_->window, SDL_WINDOW_FULLSCREEN_DESKTOP);
    } else {
        SDL_SetWindowFullscreen(impl_->window, 0);
        const SDL_Rect& w = impl_->windowed;
        if (w.w > 0 && w.h > 0) {
            SDL_SetWindowSize(impl_->window, w.w, w.h);
            SDL_SetWindowPosition(impl_->window, w.x, w.y);
        }
    }
    // The letterbox is worked out again for the window's new size.
    if (impl_->renderer) SDL_RenderSetLogicalSize(impl_->renderer, VIRTUAL_WIDTH, VIRTUAL_HEIGHT);
}

void Window::Clear(int r, int g, int b) {
    if (!impl_->renderer) return;
    // Black bars outside the virtual screen, the scene colour inside it.
    SDL_SetRenderDrawColor(impl_->renderer, 0, 0, 0, 255);
    SDL_RenderClear(impl_->renderer);
    SDL_SetRenderDrawColor(impl_->renderer, static_cast<Uint8>(r), static_cast<Uint8>(g),
                           static_cast<Uint8>(b), 255);
    SDL_Rect all{0, 0, VIRTUAL_WIDTH, VIRTUAL_HEIGHT};
    SDL_RenderFillRect(impl_->renderer, &all);
}

void Window::Present() {
    if (impl_->renderer) SDL_RenderPresent(impl_->renderer);
}

void Window::Close() {
    if (impl_->renderer) SDL_DestroyRenderer(impl_->renderer);
    if (impl_->window) SDL_DestroyWindow(impl_->window);
    impl_->renderer = nullptr;
    impl_->window = nullptr;
    if (impl_->videoInitialised) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    impl_->videoInitialised = false;
}

}  // namespace engine
