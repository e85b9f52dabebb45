// SPDX-License-Identifier: GPL-2.0-or-later
// Measures one window program under an X server, as its user feels it:
// exec to the first frame it draws, idle CPU and wakeups, click to damage
// and CPU while the pointer moves. Used by bench/window_harness.
//
// Usage: xprobe CLICK_X1 CLICK_Y1 CLICK_X2 CLICK_Y2 -- PROGRAM [ARGS...]
// Prints one line: first_ms idle_cpu_percent idle_wakeups_per_second
//                  click_ms (median of the clicks) motion_cpu_percent threads
#define _GNU_SOURCE
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <dirent.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

// Runs a child program under X and times it from outside, through root-window damage events and
// the child's /proc counters. main subscribes before it forks, takes the first mapped window's
// rectangle as the target, then measures idle, clicks and pointer motion in turn. Drain runs
// between the phases and throws queued events away, so that damage caused by one step isn't
// credited to the next. Usage gives running totals, so each load figure is the difference of two
// calls.
enum { kClicks = 10, kSettleMs = 1500, kIdleMs = 3000, kMotionMs = 3000, kMovesPerSecond = 100 };

static double Now(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec + t.tv_nsec / 1e9;
}

// CPU nanoseconds and context switches (each a wakeup) of all threads of `pid`.
static void Usage(pid_t pid, double* cpuNs, double* switches, int* threads) {
  char path[256];
  snprintf(path, sizeof path, "/proc/%d/task", pid);
  *cpuNs = *switches = 0;
  *threads = 0;
  // A process that is already gone leaves all three results at zero.
  DIR* tasks = opendir(path);
  if (!tasks) return;
  struct dirent* task;
  while ((task = readdir(tasks))) {
    if (task->d_name[0] == '.') continue;
    ++*threads;
    char file[600], line[256];
    snprintf(file, sizeof file, "%s/%s/schedstat", path, task->d_name);
    FILE* in = fopen(file, "r");
    if (in) {
      double ns = 0;
      // The first schedstat field is the thread's time on the CPU in nanoseconds.
      if (fscanf(in, "%lf", &ns) == 1) *cpuNs += ns;
      fclose(in);
    }
    snprintf(file, sizeof file, "%s/%s/status", path, task->d_name);
    in = fopen(file, "r");
    if (!in) continue;
    while (fgets(line, sizeof line, in)) {
      double n;
      // sscanf matches from the start of the line, so the "nonvoluntary" line can't match this
      // pattern and be counted twice.
      if (sscanf(line, "voluntary_ctxt_switches: %lf", &n) == 1) *switches += n;
      if (sscanf(line, "nonvoluntary_ctxt_switches: %lf", &n) == 1) *switches += n;
    }
    fclose(in);
  }
  closedir(tasks);
}

// Base event number that the server assigns to the Damage extension. XDamageQueryExtension fills
// it in, so that call must come before any event is compared with it.
static int damageEvent;

// Waits up to `seconds` for damage inside the rectangle; the time it came, or -1.
static double WaitForDamage(Display* display, double seconds, int x, int y, int w, int h) {
  const double end = Now() + seconds;
  while (Now() < end) {
    while (XPending(display)) {
      XEvent event;
      XNextEvent(display, &event);
      if (event.type != damageEvent + XDamageNotify) continue;
      const XDamageNotifyEvent* d = (const XDamageNotifyEvent*)&event;
      const XRectangle* a = &d->area;
      // Overlap of half-open rectangles: with x = 0 and w = 1280, damage starting at 1280 doesn't
      // count. The time is read when the event is taken from the queue, which is polled about
      // every 100 microseconds.
      if (a->x + a->width > x && a->x < x + w && a->y + a->height > y && a->y < y + h) return Now();
    }
    usleep(100);
  }
  return -1;
}

static void Drain(Display* display, double seconds) {
  const double end = Now() + seconds;
  while (Now() < end) {
    while (XPending(display)) {
      XEvent event;
      XNextEvent(display, &event);
    }
    usleep(1000);
  }
}

static int Compare(const void* a, const void* b) {
  const double x = *(const double*)a, y = *(const double*)b;
  // Subtracting the doubles and returning an int would make times 0.3 ms apart compare as equal.
  return (x > y) - (x < y);
}

int main(int argc, char** argv) {
  if (argc < 7 || strcmp(argv[5], "--") != 0) {
    fprintf(stderr, "usage: xprobe X1 Y1 X2 Y2 -- PROGRAM [ARGS...]\n");
    return 2;
  }
  // Click points are relative to the window's top left corner; wx and wy are added when they are
  // sent.
  const int clickX[2] = {atoi(argv[1]), atoi(argv[3])}, clickY[2] = {atoi(argv[2]), atoi(argv[4])};
  Display* display = XOpenDisplay(NULL);
  if (!display) return 2;
  int damageError;
  if (!XDamageQueryExtension(display, &damageEvent, &damageError)) return 2;
  const Window root = DefaultRootWindow(display);
  const int screenW = DisplayWidth(display, 0), screenH = DisplayHeight(display, 0);
  // Reports the mapping of the root's direct children, whose positions are in the same root
  // coordinates as the damage areas.
  XSelectInput(display, root, SubstructureNotifyMask);
  XDamageCreate(display, root, XDamageReportRawRectangles);
  // The server must have handled both requests before the child starts, or its first window could
  // appear unseen.
  XSync(display, False);
  Drain(display, 0.05);

  const double start = Now();
  const pid_t child = fork();
  if (child == 0) {
    execvp(argv[6], argv + 6);
    // After a failed exec, _exit leaves without running the exit handlers copied from the parent.
    _exit(127);
  }
  // The first frame: the first damage inside the first window mapped.
  double first = -1;
  // The whole screen stands in if the window's attributes can't be read.
  int wx = 0, wy = 0, ww = screenW, wh = screenH;
  // Damage before the first MapNotify is ignored; after 10 seconds without a frame, first stays
  // -1.
  for (int mapped = 0; first < 0 && Now() < start + 10;) {
    XEvent event;
    if (!XPending(display)) {
      usleep(100);
      continue;
    }
    XNextEvent(display, &event);
    if (event.type == MapNotify && !mapped) {
      XWindowAttributes attributes;
      if (XGetWindowAttributes(display, event.xmap.window, &attributes)) {
        wx = attributes.x, wy = attributes.y, ww = attributes.width, wh = attributes.height;
      }
      mapped = 1;
    } else if (mapped && event.type == damageEvent + XDamageNotify) {
      const XRectangle* a = &((const XDamageNotifyEvent*)&event)->area;
      if (a->x + a->width > wx && a->x < wx + ww && a->y + a->height > wy && a->y < wy + wh) {
        first = Now();
      }
    }
  }
  if (getenv("XPROBE_FIRST_FRAME_ONLY")) {  // for quick comparisons of start-up alone
    kill(child, SIGTERM);
    waitpid(child, NULL, 0);
    printf("%.3f\n", first > 0 ? (first - start) * 1000 : -1);
    return 0;
  }
  Drain(display, kSettleMs / 1000.0);

  double cpu0, sw0, cpu1, sw1;
  int threads;
  // Parks the pointer near the bottom right corner and lets the reaction to that move pass before
  // the idle baseline is taken.
  XTestFakeMotionEvent(display, 0, wx + ww - 40, wy + wh - 40, CurrentTime);
  XFlush(display);
  Drain(display, 0.3);
  Usage(child, &cpu0, &sw0, &threads);
  Drain(display, kIdleMs / 1000.0);
  Usage(child, &cpu1, &sw1, &threads);
  // Percent of one core, summed over threads: 30 ms of CPU in 3000 ms is 30e6 / 3e9 * 100 = 1.
  const double idleCpu = (cpu1 - cpu0) / (kIdleMs * 1e6) * 100;
  const double idleWakeups = (sw1 - sw0) / (kIdleMs / 1000.0);

  double clicks[kClicks];
  int got = 0;
  for (int i = 0; i < kClicks; ++i) {
    XTestFakeMotionEvent(display, 0, wx + clickX[i % 2], wy + clickY[i % 2], CurrentTime);
    XFlush(display);
    // Lets damage from the pointer's arrival pass, so that the wait below sees the click's own.
    Drain(display, 0.25);
    const double pressed = Now();
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
    XFlush(display);
    const double damaged = WaitForDamage(display, 1.0, wx, wy, ww, wh);
    // A click without damage within a second is left out, so got may be less than kClicks.
    if (damaged > 0) clicks[got++] = (damaged - pressed) * 1000;
    Drain(display, 0.15);
  }
  qsort(clicks, got, sizeof clicks[0], Compare);

  Usage(child, &cpu0, &sw0, &threads);
  const double motionStart = Now();
  for (int i = 0; Now() < motionStart + kMotionMs / 1000.0; ++i) {
    // Steps run 0 to 99, then 99 back to 0: i = 150 gives 99 - 50 = 49.
    const int step = i % 200 < 100 ? i % 100 : 99 - i % 100;  // back and forth
    XTestFakeMotionEvent(display, 0, wx + ww / 4 + step * ww / 200, wy + wh / 2 + step,
                         CurrentTime);
    XFlush(display);
    // Each deadline counts from motionStart, so a late pass shortens the next sleep and delays
    // don't add up.
    const double next = motionStart + (i + 1.0) / kMovesPerSecond;
    while (XPending(display)) {
      XEvent event;
      XNextEvent(display, &event);
    }
    const double wait = next - Now();
    if (wait > 0) usleep((useconds_t)(wait * 1e6));
  }
  Usage(child, &cpu1, &sw1, &threads);
  // Divides by the measured time, as the last pass can run past kMotionMs.
  const double motionCpu = (cpu1 - cpu0) / ((Now() - motionStart) * 1e9) * 100;

  kill(child, SIGTERM);
  waitpid(child, NULL, 0);
  // With 10 clicks the median is element 5 of the sorted times, the upper of the middle two.
  printf("%.3f %.4f %.2f %.3f %.3f %d\n", first > 0 ? (first - start) * 1000 : -1, idleCpu,
         idleWakeups, got ? clicks[got / 2] : -1, motionCpu, threads);
  return 0;
}
