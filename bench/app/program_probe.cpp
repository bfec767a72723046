// The game on its real window, instrumented: the time from process start to the first frame
// shown, resident memory once the main screen is up, processor use while it idles, and
// processor time per move played by clicks. Prints one line per figure; run it through
// scripts/measure-program, which sets PROBE_START_NS to the time just before the process
// started and gives it a state folder whose options turn the music off.
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>
#include <vector>

#include "app/OMainWindow.h"
#include "game/Zarnik.h"
#include "platform/display_check.h"
#include "platform/platform_factory.h"
#include "screens/AMainWindow.h"
#include "screens/screens.h"

namespace rubello {
namespace {

// Wall-clock nanoseconds rather than a steady clock, because main subtracts PROBE_START_NS, a time
// taken outside this process, from firstFrameNs. Both values must be on this clock for the
// difference to mean anything.
long long RealtimeNs() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return now.tv_sec * 1000000000LL + now.tv_nsec;
}

// User plus system processor time of the whole process, all threads, in milliseconds. For example,
// 1 s 250000 µs of user time and 0 of system time gives 1250.
double CpuMs() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto ms = [](const timeval& t) { return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_usec) / 1000.0; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// Resident set size in kB, read from the VmRSS line of /proc/self/status. strtol skips the spaces
// after the six-character prefix. It returns -1 when the line is missing or the file cannot be
// read.
long ResidentKb() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

// Passes every call on to the real platform and notes when the first frame is shown.
class TimingPlatform : public Platform {
public:
    // Takes ownership of the real platform. Every override below forwards to it, so only the
    // timing hooks differ.
    explicit TimingPlatform(std::unique_ptr<Platform> real) : real(std::move(real)) {}

    // Stays 0 until the first ShowFrame that follows a Present, then it is set once and never
    // changed.
    long long firstFrameNs = 0;

    bool CreateWindow(const WindowOptions& o, std::string& e) override { return real->CreateWindow(o, e); }
    void DestroyWindow() override { real->DestroyWindow(); }
    void ShowWindow(int c) override { real->ShowWindow(c); }
    void PlaceWindow(int x, int y, int w, int h) override { real->PlaceWindow(x, y, w, h); }
    void Minimize() override { real->Minimize(); }
    void Restore() override { real->Restore(); }
    void SetWindowShape(const Rect& a, int w, int h) override { real->SetWindowShape(a, w, h); }
    void SetWindowScale(int s) override { real->SetWindowScale(s); }
    int WindowScale() const override { return real->WindowScale(); }
    void SetTitle(const std::string& t) override { real->SetTitle(t); }
    void SetIcon(int w, int h, const std::vector<uint8_t>& bgra) override { real->SetIcon(w, h, bgra); }
    Rect GetClientRect() override { return real->GetClientRect(); }
    void GetCursorPos(int& x, int& y) override { real->GetCursorPos(x, y); }
    void GetScreenSize(int& w, int& h) override { real->GetScreenSize(w, h); }
    int GetModifierState() override { return real->GetModifierState(); }
    bool GetClipboardText(std::string& t) override { return real->GetClipboardText(t); }
    bool PeekMessage(PlatformMessage& m) override { return real->PeekMessage(m); }
    void WaitForMessage(int ms) override { real->WaitForMessage(ms); }
    void PostMessage(const PlatformMessage& m) override { real->PostMessage(m); }
    void DefaultHandling(const PlatformMessage& m) override { real->DefaultHandling(m); }
    uint32_t NowMs() override { return real->NowMs(); }
    void Present(const PixelView& v, const Rect& s, int x, int y) override {
        presented = true;
        real->Present(v, s, x, y);
    }
    void FillFrame(const Rect& a, int c) override { real->FillFrame(a, c); }
    // The time is taken after the real ShowFrame returns. A ShowFrame that comes before any
    // Present, such as one after only FillFrame, does not count as the first frame.
    void ShowFrame() override {
        real->ShowFrame();
        if (presented && !firstFrameNs) firstFrameNs = RealtimeNs();
    }
    bool EnterFullScreen() override { return real->EnterFullScreen(); }
    void LeaveFullScreen() override { real->LeaveFullScreen(); }
    bool IsFullScreen() const override { return real->IsFullScreen(); }
    void ShowMessageBox(const std::string& t, const std::string& x) override { real->ShowMessageBox(t, x); }
    bool OpenAddress(const std::string& a) override { return real->OpenAddress(a); }
    AudioSystem& Audio() override { return real->Audio(); }

private:
    std::unique_ptr<Platform> real;
    bool presented = false;
};

// Drives the game from its own ticks: passes the intro, idles, plays moves, then closes.
class ProbeWindow : public OMainWindow {
public:
    ProbeWindow(int idleMs, int moves) : idleMs(idleMs), movesWanted(moves) {}

    // The base tick runs first, so the phase checks below see the screens and game as this tick
    // left them.
    void OnTick(int elapsedMs) override {
        OMainWindow::OnTick(elapsedMs);
        const double now = Seconds();
        switch (phase) {
            case Phase::Intro:
                // While a screen other than the main one is current, a space key goes out at most
                // every half second to step through the intro. If no screen is current yet, Ready
                // is false and nothing happens.
                if (currentEngine && currentEngine != mainScreen) {
                    if (now - lastKey > 0.5) {
                        PostKey(' ');
                        lastKey = now;
                    }
                } else if (Ready()) {
                    // Sampled once, on the first tick where the main screen waits for a click.
                    // mark and cpuMark then open the idle window.
                    residentKb = ResidentKb();
                    phase = Phase::Idle;
                    mark = now;
                    cpuMark = CpuMs();
                }
                break;
            case Phase::Idle:
                // The idle percentage divides by the time that actually passed, which can overrun
                // idleMs by up to a tick. For example, 150 ms of processor time over 10000 ms
                // gives 1.5 %.
                if ((now - mark) * 1000 >= idleMs) {
                    idleCpuPercent = (CpuMs() - cpuMark) / ((now - mark) * 1000) * 100;
                    phase = Phase::Moves;
                }
                break;
            case Phase::Moves:
                // A move's cost runs from the cpuMark set in ClickPair until the game next waits
                // for a click on the main screen. moveStarted keeps the first pass, before any
                // click, from recording anything.
                if (!Ready()) break;
                if (moveStarted) moveCpu.push_back(CpuMs() - cpuMark);
                moveStarted = false;
                // The probe also ends early when the board has no pair left. With movesWanted 0 it
                // ends on the first Moves tick and records no moves.
                if (static_cast<int>(moveCpu.size()) >= movesWanted || !ClickPair()) {
                    phase = Phase::Done;
                    closing = true;
                    RequestClose();
                }
                break;
            case Phase::Done:
                break;
        }
    }

    long residentKb = -1;
    double idleCpuPercent = -1;
    std::vector<double> moveCpu;

private:
    enum class Phase { Intro, Idle, Moves, Done };

    static double Seconds() {
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    }
    // Ready is true only when the main screen is current, has a game, and that game is waiting for
    // a click.
    bool Ready() const {
        return currentEngine == mainScreen && mainScreen && mainScreen->game &&
               mainScreen->game->State() == GameState::awaitingClick;
    }
    void PostKey(int key) {
        GetPlatform()->PostMessage({.type = MessageType::KeyDown, .key = key});
        GetPlatform()->PostMessage({.type = MessageType::KeyUp, .key = key});
    }
    // Clicks the last pair of the board, as a player would; false when there is none.
    bool ClickPair() {
        const Zarnik& game = *mainScreen->game;
        const std::vector<int>& cells = game.Field()->Cells();
        // The scan runs from the last cell backwards, so the lowest and rightmost cell with a
        // matching neighbour is chosen.
        for (int i = BoardCells - 1; i >= 0; --i) {
            const int column = i % BoardColumns, row = i / BoardColumns;
            // The column and row bounds keep the neighbour index on the board. This stops a cell
            // in the last column from being matched with the first cell of the next row.
            const bool right = column + 1 < BoardColumns && cells[i + 1] == cells[i];
            const bool below = row + 1 < BoardRows && cells[i + BoardColumns] == cells[i];
            // A negative cell is never clicked, even when its neighbour holds the same value.
            if (cells[i] < 0 || !(right || below)) continue;
            // These are the cell's centre in window coordinates. For column 2 that is BoardOriginX
            // + 2·CellSize + CellSize/2.
            const int x = BoardOriginX + column * CellSize + CellSize / 2;
            const int y = BoardOriginY + row * CellSize + CellSize / 2;
            // The mark is taken before the messages are posted. A move's figure therefore includes
            // handling the click and every tick until the board settles.
            cpuMark = CpuMs();
            GetPlatform()->PostMessage({.type = MessageType::MouseMove, .x = x, .y = y});
            GetPlatform()->PostMessage({.type = MessageType::LButtonDown, .x = x, .y = y});
            GetPlatform()->PostMessage({.type = MessageType::LButtonUp, .x = x, .y = y});
            moveStarted = true;
            return true;
        }
        return false;
    }

    int idleMs;
    int movesWanted;
    Phase phase = Phase::Intro;
    // lastKey paces the intro key presses. mark and cpuMark are shared by the idle window and the
    // move timing.
    double lastKey = 0;
    double mark = 0;
    double cpuMark = 0;
    bool moveStarted = false;
};

}  // namespace
}  // namespace rubello

int main(int argc, char** argv) {
    using namespace rubello;
    const char* start = std::getenv("PROBE_START_NS");
    // Without PROBE_START_NS the first-frame figure counts only from this line, not from the
    // process start.
    const long long startNs = start ? std::atoll(start) : RealtimeNs();
    // Defaults are 10 s of idling and 20 moves. A non-numeric argument gives 0.
    const int idleMs = argc > 1 ? std::atoi(argv[1]) : 10000;
    const int moves = argc > 2 ? std::atoi(argv[2]) : 20;
    if (!RequireDisplay()) return 1;
    ProbeWindow window(idleMs, moves);
    auto timing = std::make_unique<TimingPlatform>(CreatePlatform());
    // The raw pointer is taken before the unique pointer is handed over, so firstFrameNs can be
    // read after the loop.
    TimingPlatform* probe = timing.get();
    window.AttachPlatform(std::move(timing));
    if (!window.Start(ShowNormal)) return 1;
    window.ShowAndUpdate();
    window.RunMessageLoop();

    std::printf("first frame: %.1f ms after process start\n", static_cast<double>(probe->firstFrameNs - startNs) / 1e6);
    std::printf("resident memory with the main screen up: %.1f MB\n", static_cast<double>(window.residentKb) / 1024.0);
    std::printf("idle on the main screen (10 ms tick, music off): %.2f %% of a core\n", window.idleCpuPercent);
    double total = 0, most = 0;
    for (double ms : window.moveCpu) {
        total += ms;
        most = std::max(most, ms);
    }
    // This line is skipped when no move was timed, which avoids dividing by zero.
    if (!window.moveCpu.empty())
        std::printf("processor time per move: %.1f ms on average, %.1f ms at most, over %zu moves\n",
                    total / static_cast<double>(window.moveCpu.size()), most, window.moveCpu.size());
    return 0;
}
