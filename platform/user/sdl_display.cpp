// The SDL2 backend. One display thread owns SDL: it initialises the video subsystem, creates a
// real window per top-level window, copies presented frames into each window's own pixels and pumps
// SDL's events, turning them into window messages for the windows' own threads (input.h).
// Other threads never call SDL's video functions; they queue commands and wake the display
// thread (on X11 through its own wait, x11_wait.h; elsewhere with an SDL user event). Message
// boxes run on the caller's helper thread: SDL shows them out of process on X11 and Wayland.
#include "user/display.h"
#include "user/icons.h"
#include "user/input.h"
#include "user/sdl_keys.h"
#include "user/text.h"
#include "user/x11_wait.h"
#include "user/x_errors.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <new>
#include <thread>
#include <unordered_map>

namespace layer::user {

void display_moved(HWND hwnd, POINT client_origin);

namespace {

struct Shown {
    SDL_Window* window = nullptr;
    std::shared_ptr<const Frame> frame;
};

class SdlDisplay final : public Display {
public:
    // Starts the display thread; false when SDL's video cannot start.
    bool start() {
        std::promise<bool> started;
        auto ready = started.get_future();
        thread_ = std::thread([this, &started] { run(started); });
        if (!ready.get()) {
            thread_.join();
            return false;
        }
        thread_.detach(); // runs until the process ends
        return true;
    }

    bool is_headless() const override { return false; }
    SIZE screen_size() override { return screen_; }

    void create(HWND hwnd, const std::u16string& title, RECT client, const IconImage* icon) override {
        std::shared_ptr<IconImage> icon_copy;
        if (icon != nullptr) icon_copy = std::make_shared<IconImage>(*icon);
        post([this, hwnd, name = to_utf8(title), client, icon_copy] {
            Shown shown;
            shown.window = SDL_CreateWindow(name.c_str(), client.left, client.top,
                                            std::max<int>(1, client.right - client.left),
                                            std::max<int>(1, client.bottom - client.top), SDL_WINDOW_HIDDEN);
            if (shown.window == nullptr) return;
            if (icon_copy) set_icon(shown.window, *icon_copy);
            by_id_[SDL_GetWindowID(shown.window)] = hwnd;
            windows_[hwnd] = shown;
        });
    }

    void destroy(HWND hwnd) override {
        post([this, hwnd] {
            auto it = windows_.find(hwnd);
            if (it == windows_.end()) return;
            by_id_.erase(SDL_GetWindowID(it->second.window));
            std::lock_guard lock(wake_mutex_);
            SDL_DestroyWindow(it->second.window);
            windows_.erase(it);
        });
    }

    void show(HWND hwnd, bool visible) override {
        post([this, hwnd, visible] {
            auto it = windows_.find(hwnd);
            if (it == windows_.end()) return;
            if (visible) {
                SDL_ShowWindow(it->second.window);
                draw(it->second);
            } else {
                SDL_HideWindow(it->second.window);
            }
        });
    }

    void place(HWND hwnd, RECT client) override {
        post([this, hwnd, client] {
            auto it = windows_.find(hwnd);
            if (it == windows_.end()) return;
            SDL_SetWindowPosition(it->second.window, client.left, client.top);
            SDL_SetWindowSize(it->second.window, std::max<int>(1, client.right - client.left),
                              std::max<int>(1, client.bottom - client.top));
        });
    }

    void retitle(HWND hwnd, const std::u16string& title) override {
        post([this, hwnd, name = to_utf8(title)] {
            auto it = windows_.find(hwnd);
            if (it != windows_.end()) SDL_SetWindowTitle(it->second.window, name.c_str());
        });
    }

    void present(HWND hwnd, std::shared_ptr<const Frame> frame) override {
        // Frames that arrive faster than the display thread draws them replace each other: only
        // the newest is drawn, and the ones passed over go back to their window at once.
        bool on_its_way;
        {
            std::lock_guard lock(mutex_);
            auto& slot = pending_[hwnd];
            on_its_way = slot != nullptr;
            slot = std::move(frame);
        }
        if (on_its_way) return;
        post([this, hwnd] {
            std::shared_ptr<const Frame> newest;
            {
                std::lock_guard lock(mutex_);
                auto pending = pending_.find(hwnd);
                if (pending == pending_.end()) return;
                newest = std::move(pending->second);
                pending_.erase(pending);
            }
            auto it = windows_.find(hwnd);
            if (it == windows_.end()) return;
            it->second.frame = std::move(newest);
            draw(it->second);
        });
    }

    std::shared_ptr<const Frame> read_back(HWND hwnd) override {
        if (stopping_) return nullptr;
        auto result = std::make_shared<std::promise<std::shared_ptr<const Frame>>>();
        auto answer = result->get_future();
        post([this, hwnd, result] {
            auto it = windows_.find(hwnd);
            if (it == windows_.end() || !it->second.frame) {
                result->set_value(nullptr);
                return;
            }
            // What the window's own pixels hold, where the last frame was copied.
            SDL_Surface* surface = SDL_GetWindowSurface(it->second.window);
            auto out = std::make_shared<Frame>();
            out->width = std::min(it->second.frame->width, surface != nullptr ? surface->w : 0);
            out->height = std::min(it->second.frame->height, surface != nullptr ? surface->h : 0);
            out->pixels.assign(static_cast<std::size_t>(out->width) * out->height, 0);
            if (out->width > 0 && out->height > 0 &&
                SDL_ConvertPixels(out->width, out->height, surface->format->format, surface->pixels, surface->pitch,
                                  SDL_PIXELFORMAT_RGB888, out->pixels.data(), out->width * 4) != 0)
                out.reset();
            result->set_value(out);
        });
        return answer.get();
    }

    int message_box(const std::string& caption, const std::string& text, int icon_kind,
                    const std::vector<std::string>& labels, int default_button) override {
        std::vector<SDL_MessageBoxButtonData> buttons;
        for (std::size_t i = 0; i < labels.size(); ++i) {
            Uint32 flags = 0;
            if (static_cast<int>(i) == default_button) flags |= SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
            if (i + 1 == labels.size()) flags |= SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
            buttons.push_back(SDL_MessageBoxButtonData{flags, static_cast<int>(i), labels[i].c_str()});
        }
        static constexpr Uint32 kinds[] = {0, SDL_MESSAGEBOX_ERROR, SDL_MESSAGEBOX_WARNING, SDL_MESSAGEBOX_INFORMATION};
        const SDL_MessageBoxData data{kinds[icon_kind & 3] | SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT,
                                      nullptr,
                                      caption.c_str(),
                                      text.c_str(),
                                      static_cast<int>(buttons.size()),
                                      buttons.data(),
                                      nullptr};
        int chosen = -1;
        if (SDL_ShowMessageBox(&data, &chosen) != 0) return -1;
        // Closing the box without a button counts as its escape button.
        return chosen < 0 ? static_cast<int>(labels.size()) - 1 : chosen;
    }

private:
    void run(std::promise<bool>& started) {
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
        // The window's pixels go straight to the display server (X11 shared memory), not
        // through a GL context.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        // Before SDL's video: on X11 SDL puts its own error handler in front of the one it finds
        // and passes every error on to it.
        install_x_error_handler();
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            started.set_value(false);
            return;
        }
        wake_event_ = SDL_RegisterEvents(1);
        SDL_DisplayMode mode{};
        if (SDL_GetDesktopDisplayMode(0, &mode) == 0) screen_ = SIZE{mode.w, mode.h};
        else screen_ = SIZE{1024, 768};
        x11_wait_ = X11Wait::make();
        running_instance() = this;
        std::atexit([] { running_instance()->stop(); });
        started.set_value(true); // `started` is gone from here on
        while (!stopping_) {
            try {
                handle_events();
                run_commands();
            } catch (const std::bad_alloc&) {
                // Nothing may leave the display thread: what ran out of memory (a frame's copy, an
                // event) is dropped, and the next ones are handled.
            }
        }
        {
            std::lock_guard lock(wake_mutex_);
            for (auto& [hwnd, shown] : windows_) {
                SDL_DestroyWindow(shown.window);
            }
            windows_.clear();
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            video_quit_ = true;
        }
        stopped_.set_value();
    }

    static SdlDisplay*& running_instance() {
        static SdlDisplay* instance = nullptr;
        return instance;
    }

    // At process exit, before the display libraries' own teardown: the display thread lets go of
    // SDL so that nothing of it runs while those libraries are torn down. Bounded: a display
    // thread stuck in the display server does not hold the exit up for long.
    void stop() {
        stopping_ = true;
        // Without waiting for a wake pushed into SDL: a thread that ends the process from inside
        // one (through an X error handler of the program's own) holds wake_mutex_. The display
        // thread sees stopping_ when its wait is over in any case.
        wake(false);
        stopped_.get_future().wait_for(std::chrono::seconds(2));
    }

    void post(std::function<void()> command) {
        if (stopping_) return;
        {
            std::lock_guard lock(mutex_);
            commands_.push_back(std::move(command));
        }
        wake();
    }

    // On X11 through the display thread's own wait (x11_wait.h). Elsewhere through SDL's, whose
    // wake may name one of the display thread's windows: windows are destroyed, and SDL let go
    // of, only while no wake is being pushed.
    void wake(bool wait_for_lock = true) {
        if (x11_wait_) {
            x11_wait_->wake();
            return;
        }
        std::unique_lock lock(wake_mutex_, std::defer_lock);
        if (wait_for_lock) lock.lock();
        else if (!lock.try_lock()) return;
        if (video_quit_) return;
        SDL_Event wake{};
        wake.type = wake_event_;
        SDL_PushEvent(&wake);
    }

    // Handles the events SDL has, after waiting up to 100 ms for one when there are none.
    void handle_events() {
        SDL_Event event;
        if (x11_wait_) {
            if (!SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) x11_wait_->wait(100);
            while (SDL_PollEvent(&event)) handle(event);
            return;
        }
        if (SDL_WaitEventTimeout(&event, 100)) {
            handle(event);
            while (SDL_PollEvent(&event)) handle(event);
        }
    }

    void run_commands() {
        for (;;) {
            std::function<void()> command;
            {
                std::lock_guard lock(mutex_);
                if (commands_.empty()) return;
                command = std::move(commands_.front());
                commands_.pop_front();
            }
            command();
        }
    }

    static void set_icon(SDL_Window* window, const IconImage& icon) {
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
            const_cast<std::uint32_t*>(icon.argb.data()), icon.width, icon.height, 32, icon.width * 4,
            SDL_PIXELFORMAT_ARGB8888);
        if (surface == nullptr) return;
        SDL_SetWindowIcon(window, surface);
        SDL_FreeSurface(surface);
    }

    // Copies the frame into the window's own pixels (a shared-memory image on X11) and hands them
    // to the display server: one pass over the pixels, no texture or renderer between.
    static void draw(Shown& shown) {
        if (!shown.frame) return;
        const Frame& frame = *shown.frame;
        if (frame.width <= 0 || frame.height <= 0) return;
        SDL_Surface* surface = SDL_GetWindowSurface(shown.window);
        if (surface == nullptr) return;
        // A window whose new size is still on its way may differ from the frame for a moment.
        const int width = std::min(frame.width, surface->w);
        const int height = std::min(frame.height, surface->h);
        if (width < surface->w || height < surface->h) SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
        // 0x00RRGGBB in memory order of a 32-bit word: SDL's RGB888; the same layout is a plain copy.
        SDL_ConvertPixels(width, height, SDL_PIXELFORMAT_RGB888, frame.pixels.data(), frame.width * 4,
                          surface->format->format, surface->pixels, surface->pitch);
        SDL_UpdateWindowSurface(shown.window);
    }

    HWND window_of(Uint32 id) const {
        auto it = by_id_.find(id);
        return it == by_id_.end() ? nullptr : it->second;
    }

    static WPARAM key_flags(Uint32 buttons) {
        WPARAM keys = 0;
        const SDL_Keymod mod = SDL_GetModState();
        if (mod & KMOD_CTRL) keys |= MK_CONTROL;
        if (mod & KMOD_SHIFT) keys |= MK_SHIFT;
        if (buttons & SDL_BUTTON_LMASK) keys |= MK_LBUTTON;
        if (buttons & SDL_BUTTON_RMASK) keys |= MK_RBUTTON;
        if (buttons & SDL_BUTTON_MMASK) keys |= MK_MBUTTON;
        return keys;
    }

    void handle(const SDL_Event& event) {
        switch (event.type) {
        case SDL_WINDOWEVENT: {
            const HWND hwnd = window_of(event.window.windowID);
            if (hwnd == nullptr) return;
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) deliver_close(hwnd);
            // A window of a new size has new pixels of its own: the frame is copied again.
            else if (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                draw(windows_[hwnd]);
            else if (event.window.event == SDL_WINDOWEVENT_MOVED)
                display_moved(hwnd, POINT{event.window.data1, event.window.data2});
            return;
        }
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) return;
            if (HWND hwnd = window_of(event.motion.windowID))
                deliver_mouse_move(hwnd, POINT{event.motion.x, event.motion.y}, key_flags(event.motion.state));
            return;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const HWND hwnd = window_of(event.button.windowID);
            if (hwnd == nullptr) return;
            MouseButton button;
            if (event.button.button == SDL_BUTTON_LEFT) button = MouseButton::left;
            else if (event.button.button == SDL_BUTTON_RIGHT) button = MouseButton::right;
            else if (event.button.button == SDL_BUTTON_MIDDLE) button = MouseButton::middle;
            else return;
            const bool down = event.type == SDL_MOUSEBUTTONDOWN;
            // Every second click of a run is a double-click, as the platform counts them.
            const int clicks = (down && event.button.clicks >= 2 && event.button.clicks % 2 == 0) ? 2 : 1;
            deliver_mouse_button(hwnd, button, down, clicks, POINT{event.button.x, event.button.y},
                                 key_flags(SDL_GetMouseState(nullptr, nullptr)));
            return;
        }
        case SDL_MOUSEWHEEL: {
            const HWND hwnd = window_of(event.wheel.windowID);
            if (hwnd == nullptr || event.wheel.y == 0) return;
            int x = 0, y = 0;
            const Uint32 buttons = SDL_GetMouseState(&x, &y);
            int notches = event.wheel.y;
            if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
            deliver_mouse_wheel(hwnd, POINT{x, y}, notches * WHEEL_DELTA, key_flags(buttons));
            return;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const HWND hwnd = window_of(event.key.windowID);
            const UINT vk = virtual_key(event.key.keysym.sym);
            if (hwnd == nullptr || vk == 0) return;
            deliver_key(hwnd, vk, event.type == SDL_KEYDOWN, event.key.repeat != 0,
                        static_cast<UINT>(event.key.keysym.scancode));
            return;
        }
        default: return;
        }
    }

    std::thread thread_;
    std::atomic<bool> stopping_{false};
    std::promise<void> stopped_;
    // Set before other threads can wake the display thread, never changed: wakes on X11.
    std::unique_ptr<X11Wait> x11_wait_;
    // Without x11_wait_: held while a wake is pushed into SDL, while an SDL window is destroyed
    // and while SDL's video quits.
    std::mutex wake_mutex_;
    bool video_quit_ = false; // wake_mutex_
    Uint32 wake_event_ = 0;
    SIZE screen_{};
    std::mutex mutex_;
    std::deque<std::function<void()>> commands_;
    // The newest frame of each window not yet taken by the display thread (mutex_).
    std::unordered_map<HWND, std::shared_ptr<const Frame>> pending_;
    // Display thread only.
    std::unordered_map<HWND, Shown> windows_;
    std::unordered_map<Uint32, HWND> by_id_;
};

} // namespace

std::unique_ptr<Display> make_sdl_display() {
    auto sdl = std::make_unique<SdlDisplay>();
    if (!sdl->start()) return nullptr;
    return sdl;
}

} // namespace layer::user
