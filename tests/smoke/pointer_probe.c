// SPDX-License-Identifier: GPL-2.0-or-later
// Checks the window's mouse arrow as a user sees it on an X display: the
// host pointer shows it while it stands on the PC's pointer, the frame draws
// it when keys move the PC's pointer away, and moving the host pointer hands
// it back. Used by tests/smoke/window_pointer.
//
// Usage: pointer_probe   (DISPLAY set, one "ZEB Menu" window of 1280 x 960)
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xfixes.h>
#include <X11/keysym.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

static Display* display;

static int Fail(const char* why) {
  fprintf(stderr, "window pointer test FAILED: %s\n", why);
  return 1;
}

static Window FindWindow(Window parent) {
  char* name = NULL;
  if (XFetchName(display, parent, &name) && name) {
    const int found = strcmp(name, "ZEB Menu") == 0;
    XFree(name);
    if (found) return parent;
  }
  Window root, up, *children = NULL;
  unsigned count = 0;
  Window hit = 0;
  if (XQueryTree(display, parent, &root, &up, &children, &count)) {
    for (unsigned i = 0; i < count && !hit; ++i) hit = FindWindow(children[i]);
    if (children) XFree(children);
  }
  return hit;
}

// Opaque pixels of the pointer image the X server shows now.
static int OpaquePointerPixels(int* width, int* height) {
  XFixesCursorImage* image = XFixesGetCursorImage(display);
  if (!image) return -1;
  int opaque = 0;
  for (int i = 0; i < image->width * image->height; ++i) opaque += (image->pixels[i] >> 24) != 0;
  *width = image->width;
  *height = image->height;
  XFree(image);
  return opaque;
}

static unsigned long Pixel(Window window, int x, int y) {
  XImage* image = XGetImage(display, window, x, y, 1, 1, AllPlanes, ZPixmap);
  if (!image) return 0xDEADBEEF;
  const unsigned long pixel = XGetPixel(image, 0, 0) & 0xFFFFFF;
  XDestroyImage(image);
  return pixel;
}

static void MoveTo(Window window, int x, int y) {
  int rx, ry;
  Window child;
  XTranslateCoordinates(display, window, DefaultRootWindow(display), x, y, &rx, &ry, &child);
  XTestFakeMotionEvent(display, -1, rx, ry, CurrentTime);
  XSync(display, False);
  usleep(400 * 1000);
}

int main(void) {
  display = XOpenDisplay(NULL);
  if (!display) return Fail("no display");
  Window window = 0;
  for (int i = 0; i < 200 && !window; ++i, usleep(100 * 1000))
    window = FindWindow(DefaultRootWindow(display));
  if (!window) return Fail("no ZEB Menu window appeared");
  sleep(1);  // the main screen is drawn

  // The host pointer at window (400, 300): page pixel (200, 109).
  MoveTo(window, 400, 300);
  int width = 0, height = 0;
  if (OpaquePointerPixels(&width, &height) <= 0 || width != 32 || height != 44)
    return Fail("the host pointer does not show the 32 x 44 arrow over the window");
  const unsigned long tip = Pixel(window, 416, 299), inside = Pixel(window, 418, 302);

  // Right Ctrl + Right moves the PC's pointer a cell (8 pixels) right: the
  // frame draws the arrow at page (208, 109), window (416, 299), and the host
  // pointer shows nothing.
  const KeyCode ctrl = XKeysymToKeycode(display, XK_Control_R);
  const KeyCode right = XKeysymToKeycode(display, XK_Right);
  XTestFakeKeyEvent(display, ctrl, True, CurrentTime);
  XTestFakeKeyEvent(display, right, True, CurrentTime);
  XTestFakeKeyEvent(display, right, False, CurrentTime);
  XTestFakeKeyEvent(display, ctrl, False, CurrentTime);
  XSync(display, False);
  usleep(400 * 1000);
  if (OpaquePointerPixels(&width, &height) != 0)
    return Fail("the host pointer still shows an arrow away from the PC's pointer");
  if (Pixel(window, 416, 299) != 0 || Pixel(window, 418, 302) != 0xFFFFFF)
    return Fail("the frame does not draw the arrow where keys moved the PC's pointer");

  // Moving the host pointer brings the PC's to it, and the host shows the arrow again.
  MoveTo(window, 402, 300);
  MoveTo(window, 400, 300);
  if (OpaquePointerPixels(&width, &height) <= 0)
    return Fail("the host pointer does not show the arrow again after moving");
  if (Pixel(window, 416, 299) != tip || Pixel(window, 418, 302) != inside)
    return Fail("the frame's arrow was not erased when the host took it back");
  printf("window pointer test passed\n");
  return 0;
}
