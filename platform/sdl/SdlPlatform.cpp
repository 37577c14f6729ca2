// SdlPlatform.cpp: window, context, events, time and dialogs on SDL2.
#include "platform/sdl/SdlPlatform.h"

#include <GL/gl.h>

#include <cstdio>
#include <cstdlib>
#include <strings.h>

#include "common/FlushWaits.h"
#ifdef QUORL_GLES
#include "gles/Layer.h"
#endif
#include "platform/TickWait.h"
#include "platform/audio/MusicPlayer.h"

namespace platform {

namespace {

// The windowed position that Platform's createWindow describes.
constexpr int WINDOWED_X = 200;
constexpr int WINDOWED_Y = 100;

// The return after the switch is reached only by a value outside the enum.
uint32_t messageFlags(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::Information: return SDL_MESSAGEBOX_INFORMATION;
    case MessageIcon::Exclamation: return SDL_MESSAGEBOX_WARNING;
    case MessageIcon::Stop: return SDL_MESSAGEBOX_ERROR;
    }
    return SDL_MESSAGEBOX_INFORMATION;
}

}  // namespace

// True when SDL picked a driver that shows nothing ("offscreen" or "dummy", in any case) that
// SDL_VIDEODRIVER did not name; a null `asked` means nothing was named. For "dummy", asked
// "x11,dummy" gives false and asked "x11" gives true.
bool unaskedInvisibleDriver(std::string_view driver, const char* asked)
{
    const auto same = [](std::string_view a, std::string_view b) {
        // The size check makes this a whole-string match, so "dummy" does not match "dummy2".
        return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
    };
    if (!same(driver, "offscreen") && !same(driver, "dummy")) return false;
    if (!asked) return true;
    // SDL_VIDEODRIVER may list several drivers, separated by commas.
    std::string_view list(asked);
    while (!list.empty()) {
        const size_t comma = list.find(',');
        // For the last item comma is npos, so substr takes the rest of the list; an empty item
        // between two commas matches no driver.
        if (same(list.substr(0, comma), driver)) return false;
        if (comma == std::string_view::npos) break;
        list.remove_prefix(comma + 1);
    }
    return true;
}

int virtualKeyOf(SDL_Keycode key)
{
    // Letters map to upper-case codes: SDLK_c gives 'A' + 2 = 67.
    if (key >= SDLK_a && key <= SDLK_z) return 'A' + (key - SDLK_a);
    if (key >= SDLK_0 && key <= SDLK_9) return '0' + (key - SDLK_0);
    if (key >= SDLK_F1 && key <= SDLK_F12) return vk::F1 + (key - SDLK_F1);
    // Keypad 1 to 9 map to 97 to 105; keypad 0 lies outside this range test and is mapped in the
    // switch.
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return vk::NUMPAD0 + 1 + (key - SDLK_KP_1);
    switch (key) {
    case SDLK_BACKSPACE: return vk::BACKSPACE;
    case SDLK_TAB: return vk::TAB;
    case SDLK_RETURN: case SDLK_KP_ENTER: return vk::RETURN;
    case SDLK_LSHIFT: case SDLK_RSHIFT: return vk::SHIFT;
    case SDLK_LCTRL: case SDLK_RCTRL: return vk::CONTROL;
    case SDLK_LALT: case SDLK_RALT: return vk::MENU;
    case SDLK_PAUSE: return vk::PAUSE;
    case SDLK_CAPSLOCK: return vk::CAPITAL;
    case SDLK_ESCAPE: return vk::ESCAPE;
    case SDLK_SPACE: return vk::SPACE;
    case SDLK_PAGEUP: return vk::PRIOR;
    case SDLK_PAGEDOWN: return vk::NEXT;
    case SDLK_END: return vk::END;
    case SDLK_HOME: return vk::HOME;
    case SDLK_LEFT: return vk::LEFT;
    case SDLK_UP: return vk::UP;
    case SDLK_RIGHT: return vk::RIGHT;
    case SDLK_DOWN: return vk::DOWN;
    case SDLK_INSERT: return vk::INSERT;
    case SDLK_DELETE: return vk::DELETE_KEY;
    case SDLK_KP_0: return vk::NUMPAD0;
    case SDLK_KP_MULTIPLY: return vk::MULTIPLY;
    case SDLK_KP_PLUS: return vk::ADD;
    case SDLK_KP_MINUS: return vk::SUBTRACT;
    case SDLK_KP_PERIOD: return vk::DECIMAL;
    case SDLK_KP_DIVIDE: return vk::DIVIDE;
    // Unmapped keys give 0, which pollEvent drops.
    default: return 0;
    }
}

// The platform owns the music player for its whole life.
SdlPlatform::SdlPlatform() : music(std::make_unique<MusicPlayer>()) {}

SdlPlatform::~SdlPlatform() = default;

bool SdlPlatform::initialiseVideo()
{
    // A second call while video is up does nothing.
    if (videoUp) return true;
    // A full-screen window stays up when focus moves to another monitor.
    // SDL keeps the screen saver and monitor power-down off while it runs,
    // as a show that nobody touches needs.
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "0");
    // SDL_InitSubSystem returns 0 on success.
    videoUp = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    if (!videoUp) std::fprintf(stderr, "SDL video: %s\n", SDL_GetError());
    return videoUp;
}

bool SdlPlatform::videoShowsNothing() const
{
    // False before video is up, since no driver has been chosen yet.
    if (!videoUp) return false;
    const char* driver = SDL_GetCurrentVideoDriver();
    // True when SDL fell back to an invisible driver that the environment did not ask for.
    return driver && unaskedInvisibleDriver(driver, std::getenv("SDL_VIDEODRIVER"));
}

bool SdlPlatform::shutdownVideo()
{
    // Always returns true; SDL reports no failure here.
    if (videoUp) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    videoUp = false;
    return true;
}

uint32_t SdlPlatform::windowFlags(bool fullScreen) const
{
    // Full screen takes the desktop's own mode, so the display mode never changes. High-DPI lets
    // the drawable be larger than the window, which is why drawable sizes are read wherever pixels
    // matter.
    if (fullScreen) return SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_BORDERLESS | SDL_WINDOW_ALLOW_HIGHDPI;
    return SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
}

WindowResult SdlPlatform::createWindow(const std::string& title, int width, int height, int bits,
                                       bool fullScreen)
{
    // Stored before the window is made: the drawing surface keeps the asked-for picture size even
    // when the window is desktop-sized.
    pictureWidth = width;
    pictureHeight = height;
    // Double buffer, a 16-bit depth buffer and 16-bit colour asked for; the
    // show's own drawing surface has at least that.
    const int channel = bits >= 24 ? 8 : 5;
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, channel);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, channel);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, channel);
    // The window needs no stencil: the show's stencil lives in the surface's renderbuffer.
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
#ifdef QUORL_GLES
    // The build that draws through the GL 1.x layer asks for OpenGL ES 3.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
#endif
    int x = WINDOWED_X;
    int y = WINDOWED_Y;
    int windowWidth = width;
    int windowHeight = height;
    SDL_Rect desktop;
    // When the bounds of display 0 cannot be read, the window keeps the windowed position and the
    // asked-for size.
    if (fullScreen && SDL_GetDisplayBounds(0, &desktop) == 0) {
        // Asked for at the desktop's own size too, so that the window covers
        // the screen even where no window manager applies the full-screen state.
        x = desktop.x;
        y = desktop.y;
        windowWidth = desktop.w;
        windowHeight = desktop.h;
    }
    window = SDL_CreateWindow(title.c_str(), x, y, windowWidth, windowHeight,
                              SDL_WINDOW_OPENGL | windowFlags(fullScreen));
    if (!window) {
        std::fprintf(stderr, "SDL window: %s\n", SDL_GetError());
        // FullScreenRefused lets the caller retry with a window.
        return fullScreen ? WindowResult::FullScreenRefused : WindowResult::Failed;
    }
    if (fullScreen) SDL_ShowCursor(SDL_DISABLE);
    return WindowResult::Ok;
}

ContextResult SdlPlatform::createContext()
{
    // The order matters: the context is made current before the surface is made, since the
    // framebuffer entry points and renderbuffers need a current context.
    context = SDL_GL_CreateContext(window);
    if (!context) {
        std::fprintf(stderr, "SDL GL context: %s\n", SDL_GetError());
        return ContextResult::NoRenderingContext;
    }
    if (SDL_GL_MakeCurrent(window, context) != 0) return ContextResult::CannotActivate;
    // No vertical sync: the show's own 20 ms tick paces it.
    SDL_GL_SetSwapInterval(0);
#ifdef QUORL_GLES
    glesContextCreated();
#endif
    // The surface takes the picture size stored by createWindow.
    if (!surface.create(pictureWidth, pictureHeight)) {
        std::fprintf(stderr, "GL: no framebuffer objects for the drawing surface\n");
        return ContextResult::NoPixelFormat;
    }
    SDL_RaiseWindow(window);
    return ContextResult::Ok;
}

bool SdlPlatform::resizeSurface(int width, int height)
{
    // The old surface is deleted before the new one is made, so only one set of renderbuffers
    // exists at a time; K = 2 asks for 1600 x 1200.
    surface.destroy();
    pictureWidth = width;
    pictureHeight = height;
    const bool made = surface.create(width, height);
    // Switching framebuffers sent the old surface's work off, and the new
    // one's clear is a batch of its own.
    finishFlushedWork();
    return made;
}

void SdlPlatform::pictureArea(int& width, int& height) const
{
    int drawableWidth = 0;
    int drawableHeight = 0;
    if (window) SDL_GL_GetDrawableSize(window, &drawableWidth, &drawableHeight);
    // With no window the drawable stays 0 x 0, so letterbox gives an empty area.
    const Letterbox box = letterbox(pictureWidth, pictureHeight, drawableWidth, drawableHeight);
    width = box.width;
    height = box.height;
}

ReleaseResult SdlPlatform::releaseContext()
{
    // The surface is deleted while the context is still current, before it is detached.
    surface.destroy();
    const bool detached = SDL_GL_MakeCurrent(window, nullptr) == 0;
    SDL_GL_DeleteContext(context);
    context = nullptr;
    return detached ? ReleaseResult::Ok : ReleaseResult::CannotDetach;
}

bool SdlPlatform::destroyWindow()
{
    // The cursor is shown again because createWindow hid it for full screen.
    SDL_ShowCursor(SDL_ENABLE);
    SDL_DestroyWindow(window);
    window = nullptr;
    return true;
}

bool SdlPlatform::pollEvent(Event& event)
{
    SDL_Event e;
    // Events the show does not use are consumed and the loop goes on; only the first event that
    // maps is returned.
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT:
            event = {Event::Type::Quit, 0, 0, 0};
            return true;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const int key = virtualKeyOf(e.key.keysym.sym);
            // An unmapped key is dropped, and polling continues.
            if (key == 0) break;
            event = {e.type == SDL_KEYDOWN ? Event::Type::KeyDown : Event::Type::KeyUp, key, 0, 0};
            return true;
        }
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
            case SDL_WINDOWEVENT_MINIMIZED: event = {Event::Type::Minimized, 0, 0, 0}; return true;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_SHOWN:
            case SDL_WINDOWEVENT_FOCUS_GAINED:
                // Like an activation message: active again unless minimised.
                if (SDL_GetWindowFlags(window) & SDL_WINDOW_MINIMIZED) break;
                event = {Event::Type::Restored, 0, 0, 0};
                return true;
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                // data1 and data2 carry the new width and height.
                event = {Event::Type::Resized, 0, e.window.data1, e.window.data2};
                return true;
            // Closing the window is reported as a quit too.
            case SDL_WINDOWEVENT_CLOSE:
                event = {Event::Type::Quit, 0, 0, 0};
                return true;
            default: break;
            }
            break;
        default: break;
        }
    }
    return false;
}

void SdlPlatform::swapBuffers()
{
    if (!window) return;
    int drawableWidth = 0;
    int drawableHeight = 0;
    // Drawable size, not window size: correct on HiDPI screens.
    SDL_GL_GetDrawableSize(window, &drawableWidth, &drawableHeight);
    // Presents into the window's framebuffer, swaps, then rebinds the surface so the next frame
    // draws there; skipping the rebind would send the show's drawing to the window.
    surface.present(drawableWidth, drawableHeight);
    SDL_GL_SwapWindow(window);
    surface.bind();
    // The present's blit went to the rasterizer as a batch of its own.
    finishFlushedWork();
}

void* SdlPlatform::glFunction(const char* name)
{
    // No context gives null, as Platform's glFunction promises.
    return context ? SDL_GL_GetProcAddress(name) : nullptr;
}

uint32_t SdlPlatform::ticks()
{
    return SDL_GetTicks();
}

void SdlPlatform::waitForTick(uint32_t target)
{
    // Hands SDL's millisecond clock and a 1 ms sleep to waitUntilTick.
    waitUntilTick(
        target, [] { return SDL_GetTicks(); }, [] { SDL_Delay(1); });
}

void SdlPlatform::setTitle(const std::string& title)
{
    // With no window the title is dropped.
    if (window) SDL_SetWindowTitle(window, title.c_str());
}

void SdlPlatform::showMessage(const std::string& text, const std::string& caption, MessageIcon icon)
{
    // When SDL cannot show the box the text goes to standard error instead, so no run waits on a
    // dialog.
    if (SDL_ShowSimpleMessageBox(messageFlags(icon), caption.c_str(), text.c_str(), nullptr) != 0) {
        std::fprintf(stderr, "[%s] %s\n", caption.c_str(), text.c_str());
    }
}

bool SdlPlatform::askYesNo(const std::string& text, const std::string& caption, MessageIcon icon)
{
    // Yes has id 1 and takes Return; No has id 0 and takes Escape.
    const SDL_MessageBoxButtonData buttons[] = {
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, "Yes"},
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "No"},
    };
    const SDL_MessageBoxData data = {messageFlags(icon), nullptr, caption.c_str(), text.c_str(), 2, buttons,
                                     nullptr};
    int pressed = 0;
    if (SDL_ShowMessageBox(&data, &pressed) != 0) {
        // No dialog could be shown: answer as if the window were accepted,
        // since nothing else can be asked.
        std::fprintf(stderr, "[%s] %s (answered Yes)\n", caption.c_str(), text.c_str());
        return true;
    }
    // Any id other than 1 is No, including SDL's -1 for a box closed without a button.
    return pressed == 1;
}

bool SdlPlatform::startMusic(const std::string& path, uint32_t positionMs)
{
    // The player decides whether an already playing track is left as it is.
    return music->start(path, positionMs);
}

int64_t SdlPlatform::musicPositionMs()
{
    return music->positionMs();
}

void SdlPlatform::pauseMusic(bool paused)
{
    music->pause(paused);
}

}  // namespace platform
