// SPDX-License-Identifier: GPL-2.0-or-later
// What a user sees of a window on an X display, for the window tests:
//   window_probe shot FILE.ppm           the whole screen as a picture (binary PPM)
//   window_probe inside WINDOW           "X Y W H": the window's inside, on the screen
//   window_probe pixels X Y [X Y ...]    the screen's colours there, "RRGGBB" a line
//   window_probe maximise WINDOW         asks the window manager to maximise it
// WINDOW is an X window id, as xdotool prints it.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static Display* display;

static int Usage(void) {
  fprintf(stderr,
          "usage: window_probe shot FILE | inside WINDOW | pixels X Y ... | maximise WINDOW\n");
  return 2;
}

static XImage* WholeScreen(void) {
  const Window root = DefaultRootWindow(display);
  XWindowAttributes attributes;
  XGetWindowAttributes(display, root, &attributes);
  return XGetImage(display, root, 0, 0, (unsigned)attributes.width, (unsigned)attributes.height,
                   AllPlanes, ZPixmap);
}

static int Shot(const char* file) {
  XImage* image = WholeScreen();
  FILE* out = fopen(file, "wb");
  if (!image || !out) return 1;
  fprintf(out, "P6\n%d %d\n255\n", image->width, image->height);
  for (int y = 0; y < image->height; ++y) {
    for (int x = 0; x < image->width; ++x) {
      const unsigned long pixel = XGetPixel(image, x, y);
      const unsigned char rgb[3] = {(unsigned char)(pixel >> 16), (unsigned char)(pixel >> 8),
                                    (unsigned char)pixel};
      fwrite(rgb, 1, 3, out);
    }
  }
  XDestroyImage(image);
  return fclose(out) == 0 ? 0 : 1;
}

static int Inside(Window window) {
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display, window, &attributes)) return 1;
  int x = 0, y = 0;
  Window child;
  XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child);
  printf("%d %d %d %d\n", x, y, attributes.width, attributes.height);
  return 0;
}

static int Pixels(int count, char** coordinates) {
  XImage* image = WholeScreen();
  if (!image || count % 2 != 0) return Usage();
  for (int i = 0; i < count; i += 2) {
    const int x = atoi(coordinates[i]), y = atoi(coordinates[i + 1]);
    if (x < 0 || y < 0 || x >= image->width || y >= image->height) {
      printf("outside\n");
      continue;
    }
    printf("%06lx\n", XGetPixel(image, x, y) & 0xFFFFFF);
  }
  XDestroyImage(image);
  return 0;
}

// As a pager does it: a _NET_WM_STATE message to the root window.
static int Maximise(Window window) {
  XEvent event;
  memset(&event, 0, sizeof event);
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display, "_NET_WM_STATE", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = 1;  // add
  event.xclient.data.l[1] = (long)XInternAtom(display, "_NET_WM_STATE_MAXIMIZED_VERT", False);
  event.xclient.data.l[2] = (long)XInternAtom(display, "_NET_WM_STATE_MAXIMIZED_HORZ", False);
  event.xclient.data.l[3] = 1;  // from a normal application
  XSendEvent(display, DefaultRootWindow(display), False,
             SubstructureRedirectMask | SubstructureNotifyMask, &event);
  XSync(display, False);
  return 0;
}

int main(int argc, char** argv) {
  if (argc < 3) return Usage();
  display = XOpenDisplay(NULL);
  if (!display) {
    fprintf(stderr, "window_probe: no X display\n");
    return 1;
  }
  const Window window = (Window)strtoul(argv[2], NULL, 0);
  int status;
  if (strcmp(argv[1], "shot") == 0) {
    status = Shot(argv[2]);
  } else if (strcmp(argv[1], "inside") == 0) {
    status = Inside(window);
  } else if (strcmp(argv[1], "pixels") == 0) {
    status = Pixels(argc - 2, argv + 2);
  } else if (strcmp(argv[1], "maximise") == 0) {
    status = Maximise(window);
  } else {
    status = Usage();
  }
  XCloseDisplay(display);
  return status;
}
