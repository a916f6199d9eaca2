#include "console/sdl/run_in_window.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>
#include <string>
#include <thread>

#include "console/sdl/game_window.h"
#include "console/sdl/keyboard_input.h"
#include "console/sdl/lost_display.h"
#include "console/sdl/window_console.h"
#include "console/sdl/window_gone.h"

namespace console::sdl {

namespace {

constexpr Uint32 auto_present_interval_ms = 32;
// With nothing to show the display sleeps until woken; this only bounds a lost wake-up.
constexpr int idle_wait_ms = 1000;
// How far ahead to look for the SDL_TEXTINPUT of a key press (a game-thread wake-up may
// come between the two).
constexpr int text_search_depth = 4;

// Keeps what libraries print on stderr while SDL looks for a display (libwayland complains
// when there is none), so that a failure says one line; on success it is printed after all.
// The messages wait in a pipe that never blocks its writer (a message beyond its capacity is
// lost, never waited for).
class StderrHold {
public:
    StderrHold() {
        std::fflush(stderr);
        if (pipe(pipe_) != 0) {
            pipe_[0] = pipe_[1] = -1;
            return;
        }
        fcntl(pipe_[0], F_SETFL, fcntl(pipe_[0], F_GETFL) | O_NONBLOCK);
        fcntl(pipe_[1], F_SETFL, fcntl(pipe_[1], F_GETFL) | O_NONBLOCK);
        saved_ = dup(STDERR_FILENO);
        if (saved_ < 0 || dup2(pipe_[1], STDERR_FILENO) < 0) close_all();
    }
    ~StderrHold() { release(false); }
    StderrHold(const StderrHold&) = delete;
    StderrHold& operator=(const StderrHold&) = delete;

    // Puts stderr back; with `replay`, prints what was held.
    void release(bool replay) {
        if (saved_ < 0) return;
        std::fflush(stderr);
        dup2(saved_, STDERR_FILENO);
        if (replay) {
            char buffer[512];
            for (ssize_t n; (n = read(pipe_[0], buffer, sizeof buffer)) > 0;) {
                std::fwrite(buffer, 1, static_cast<std::size_t>(n), stderr);
            }
        }
        close_all();
    }

private:
    void close_all() {
        for (int fd : {pipe_[0], pipe_[1], saved_}) {
            if (fd >= 0) close(fd);
        }
        pipe_[0] = pipe_[1] = saved_ = -1;
    }

    int pipe_[2] = {-1, -1};
    int saved_ = -1;
};

int refuse(const std::string& why) {
    std::fprintf(stderr, "marrowgloam: cannot open the window: %s\n", why.c_str());
    SDL_Quit();
    return 1;
}

void push_user_event(Uint32 type) {
    SDL_Event event{};
    event.type = type;
    SDL_PushEvent(&event);  // when the queue is full, the next presentation tick does the work
}

// The text SDL typed for the key press just taken from the queue: its SDL_TEXTINPUT, which SDL
// queues right behind it. Taken out of the queue; "" when the key typed nothing.
std::string take_text_of_key_press() {
    SDL_Event ahead[text_search_depth];
    const int count =
        SDL_PeepEvents(ahead, text_search_depth, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT);
    for (int i = 0; i < count; ++i) {
        if (ahead[i].type == SDL_TEXTINPUT) {
            SDL_Event text;
            SDL_PeepEvents(&text, 1, SDL_GETEVENT, SDL_TEXTINPUT, SDL_TEXTINPUT);
            return text.text.text;
        }
        if (ahead[i].type < SDL_USEREVENT) break;  // anything but a wake-up: no text of this key
    }
    return {};
}

class EventLoop {
public:
    EventLoop(GameWindow& window, WindowConsole& console, Uint32 wake_event,
              std::atomic<bool>& wake_pending, const std::atomic<bool>& game_done)
        : window_(window),
          console_(console),
          keyboard_(console),
          wake_event_(wake_event),
          wake_pending_(wake_pending),
          game_done_(game_done) {}

    // Runs until the window is closed or gone (or Break) or the game thread is done.
    void run() {
        // A change is shown at once when the last frame is 32 ms old, else when it is: frames
        // come about every 32 ms while the screen keeps changing, and a first screen without
        // waiting for a tick.
        Uint32 last_frame = SDL_GetTicks() - auto_present_interval_ms;
        while (keep_running()) {
            const Uint32 now = SDL_GetTicks();
            const Uint32 next_due = last_frame + auto_present_interval_ms;
            const int timeout = !console_.frame_pending() ? idle_wait_ms
                                : SDL_TICKS_PASSED(now, next_due)
                                    ? 0
                                    : static_cast<int>(next_due - now);
            SDL_Event event;
            if (SDL_WaitEventTimeout(&event, timeout)) {
                do {
                    handle(event);
                } while (keep_running() && SDL_PollEvent(&event));
            }
            if (game_done_) game_ended_ = true;
            if (!keep_running() || game_ended_) break;
            const Uint32 later = SDL_GetTicks();
            const bool auto_due = SDL_TICKS_PASSED(later, last_frame + auto_present_interval_ms);
            if (std::optional<WindowConsole::Frame> frame = console_.take_frame(auto_due)) {
                window_.show(frame->page);
                last_frame = later;
                if (frame->request != 0) console_.frame_shown(frame->request);
            }
        }
    }

    bool game_ended() const { return game_ended_; }

private:
    bool keep_running() const { return running_ && !watched_window_gone(); }

    void handle(const SDL_Event& event) {
        switch (event.type) {
            case SDL_QUIT:
                running_ = false;
                return;
            case SDL_WINDOWEVENT:
                if (event.window.event == SDL_WINDOWEVENT_CLOSE) running_ = false;
                if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) window_.surface_changed();
                if (event.window.event == SDL_WINDOWEVENT_EXPOSED) window_.exposed();
                return;
            case SDL_KEYDOWN: {
                const std::string text = take_text_of_key_press();
                switch (keyboard_.key_down(event.key, text)) {
                    case KeyboardInput::Command::EndProgram:
                        running_ = false;
                        break;
                    case KeyboardInput::Command::ToggleFullScreen:
                        window_.toggle_full_screen();
                        break;
                    case KeyboardInput::Command::None:
                        break;
                }
                return;
            }
            case SDL_KEYUP:
                keyboard_.key_up(event.key);
                return;
            case SDL_TEXTINPUT:
                keyboard_.text_alone(event.text.text);
                return;
            case SDL_SYSWMEVENT:
                // Destroyed by another program: no close event comes, the window is just gone.
                if (destroys_watched_window(*event.syswm.msg)) running_ = false;
                return;
            default:
                if (event.type == wake_event_) wake_pending_ = false;
                return;
        }
    }

    GameWindow& window_;
    WindowConsole& console_;
    KeyboardInput keyboard_;
    const Uint32 wake_event_;
    std::atomic<bool>& wake_pending_;
    const std::atomic<bool>& game_done_;
    bool running_ = true;
    bool game_ended_ = false;
};

}  // namespace

int run_in_window(GameEntry game) {
    // Without this hint SDL backs the window surface with GL on the software rasteriser.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    install_x_error_handler();
    install_lost_display_handler();
    StderrHold library_messages;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        library_messages.release(false);
        return refuse(SDL_GetError());
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr || std::strcmp(driver, "offscreen") == 0 ||
        std::strcmp(driver, "dummy") == 0) {
        library_messages.release(false);
        return refuse(std::string("no display found (SDL has only its \"") +
                      (driver ? driver : "none") + "\" video driver)");
    }
    library_messages.release(true);
    std::string error;
    std::unique_ptr<GameWindow> window = GameWindow::open(error);
    if (!window) return refuse(error);
    const Uint32 wake_event = SDL_RegisterEvents(1);
    if (wake_event == static_cast<Uint32>(-1)) {
        window.reset();
        return refuse(SDL_GetError());
    }
    SDL_StartTextInput();
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);

    std::atomic<bool> wake_pending{false};
    WindowConsole console([&] {
        if (!wake_pending.exchange(true)) push_user_event(wake_event);
    });
    window->show(console.visible_page());

    std::atomic<int> game_exit_code{0};
    std::atomic<bool> game_done{false};
    std::thread game_thread([&] {
        int exit_code = 0;
        try {
            game(console);
        } catch (const ProgramEnd& end) {
            exit_code = end.exit_code;
        } catch (const std::exception& failure) {
            std::fprintf(stderr, "marrowgloam: %s\n", failure.what());
            exit_code = 1;
        }
        game_exit_code = exit_code;
        game_done = true;
        push_user_event(wake_event);
    });

    EventLoop loop(*window, console, wake_event, wake_pending, game_done);
    loop.run();
    // Closed or Break: the game's waiting console call throws ProgramEnd{0} and its thread ends.
    if (!loop.game_ended()) console.shut_down();
    game_thread.join();
    const int exit_code = loop.game_ended() ? game_exit_code.load() : 0;
    window.reset();
    SDL_Quit();
    return exit_code;
}

}  // namespace console::sdl
