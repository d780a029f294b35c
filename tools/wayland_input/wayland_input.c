// drommel-wayland-input: a keyboard and a mouse on a Wayland desktop, for the Wayland run of
// the game. Keys are XKB keycodes (those `xdotool key 41` takes), sent through the compositor's
// virtual keyboard with a standard "us" keymap, so a program that reads physical keys (the
// game does) sees the keys named, not ones made up for the letters. One command a line on
// standard input, each answered "ok" (or "error ...") once the compositor has taken it:
//   key CODE [HOLD_MS]   press, hold (default 60 ms), release
//   down CODE | up CODE
//   click X Y            left button at (X, Y) of the desktop
//   move X Y             the pointer to (X, Y), out of the way of a screenshot
//   size W H             the desktop's size for click (default 1024 768)
// The devices live as long as the program, so the seat keeps its keyboard and pointer.
#define _GNU_SOURCE
#include "virtual-keyboard-unstable-v1-client-protocol.h"
#include "virtual-pointer-unstable-v1-client-protocol.h"

#include <errno.h>
#include <linux/input-event-codes.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/mman.h>
#include <time.h>
#include <unistd.h>
#include <wayland-client.h>
#include <xkbcommon/xkbcommon.h>

static struct wl_seat* seat;
static struct zwp_virtual_keyboard_manager_v1* manager;
static struct zwlr_virtual_pointer_manager_v1* pointers;

static void global(void* data, struct wl_registry* registry, uint32_t name, const char* iface,
                   uint32_t version) {
    (void)data;
    (void)version;
    if (!seat && strcmp(iface, wl_seat_interface.name) == 0)
        seat = wl_registry_bind(registry, name, &wl_seat_interface, 1);
    else if (strcmp(iface, zwp_virtual_keyboard_manager_v1_interface.name) == 0)
        manager = wl_registry_bind(registry, name, &zwp_virtual_keyboard_manager_v1_interface, 1);
    else if (strcmp(iface, zwlr_virtual_pointer_manager_v1_interface.name) == 0)
        pointers = wl_registry_bind(registry, name, &zwlr_virtual_pointer_manager_v1_interface, 1);
}

static void global_remove(void* data, struct wl_registry* registry, uint32_t name) {
    (void)data;
    (void)registry;
    (void)name;
}

static const struct wl_registry_listener registry_listener = {global, global_remove};

static void pause_ms(long ms) {
    struct timespec t = {ms / 1000, (ms % 1000) * 1000000L};
    while (nanosleep(&t, &t) != 0 && errno == EINTR) {
    }
}

static uint32_t now_ms(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (uint32_t)(t.tv_sec * 1000 + t.tv_nsec / 1000000);
}

// The keymap as the compositor wants it: text in a file it can map.
static int send_keymap(struct zwp_virtual_keyboard_v1* keyboard) {
    struct xkb_context* context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    const struct xkb_rule_names names = {"evdev", "pc105", "us", "", ""};
    struct xkb_keymap* keymap =
        context ? xkb_keymap_new_from_names(context, &names, XKB_KEYMAP_COMPILE_NO_FLAGS) : NULL;
    char* text = keymap ? xkb_keymap_get_as_string(keymap, XKB_KEYMAP_FORMAT_TEXT_V1) : NULL;
    int ok = 0;
    if (text) {
        const size_t size = strlen(text) + 1;
        const int fd = memfd_create("keymap", MFD_CLOEXEC);
        if (fd >= 0 && write(fd, text, size) == (ssize_t)size) {
            zwp_virtual_keyboard_v1_keymap(keyboard, WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1, fd,
                                           (uint32_t)size);
            ok = 1;
        }
        if (fd >= 0)
            close(fd);
    }
    free(text);
    xkb_keymap_unref(keymap);
    xkb_context_unref(context);
    return ok;
}

int main(int argc, char** argv) {
    (void)argc;
    struct wl_display* display = wl_display_connect(NULL);
    if (!display) {
        fprintf(stderr, "%s: no Wayland display\n", argv[0]);
        return 1;
    }
    struct wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &registry_listener, NULL);
    wl_display_roundtrip(display);
    if (!seat || !manager || !pointers) {
        fprintf(stderr, "%s: the compositor offers no %s\n", argv[0],
                !seat      ? "seat"
                : !manager ? "virtual keyboard"
                           : "virtual pointer");
        return 1;
    }
    struct zwp_virtual_keyboard_v1* keyboard =
        zwp_virtual_keyboard_manager_v1_create_virtual_keyboard(manager, seat);
    struct zwlr_virtual_pointer_v1* pointer =
        zwlr_virtual_pointer_manager_v1_create_virtual_pointer(pointers, seat);
    if (!send_keymap(keyboard)) {
        fprintf(stderr, "%s: no us keymap could be made\n", argv[0]);
        return 1;
    }
    wl_display_roundtrip(display);
    setvbuf(stdout, NULL, _IOLBF, 0);
    unsigned width = 1024, height = 768;
    char line[128];
    while (fgets(line, sizeof line, stdin)) {
        char verb[16] = "";
        long a = 0, b = -1;
        const int n = sscanf(line, "%15s %ld %ld", verb, &a, &b);
        const int keyed =
            strcmp(verb, "key") == 0 || strcmp(verb, "down") == 0 || strcmp(verb, "up") == 0;
        if (n < 1) {
            continue;
        } else if (keyed && (n < 2 || a < 9 || a > 255)) {
            printf("error: no XKB keycode in: %s", line);
            continue;
        } else if (keyed) {
            const uint32_t evdev = (uint32_t)a - 8; // XKB keycodes are the kernel's plus 8
            if (strcmp(verb, "up") != 0) {
                zwp_virtual_keyboard_v1_key(keyboard, now_ms(), evdev,
                                            WL_KEYBOARD_KEY_STATE_PRESSED);
                wl_display_roundtrip(display);
            }
            if (strcmp(verb, "key") == 0)
                pause_ms(n > 2 ? b : 60);
            if (strcmp(verb, "down") != 0)
                zwp_virtual_keyboard_v1_key(keyboard, now_ms(), evdev,
                                            WL_KEYBOARD_KEY_STATE_RELEASED);
        } else if (strcmp(verb, "size") == 0 && n == 3 && a > 0 && b > 0) {
            width = (unsigned)a;
            height = (unsigned)b;
        } else if ((strcmp(verb, "click") == 0 || strcmp(verb, "move") == 0) && n == 3 && a >= 0 &&
                   b >= 0) {
            zwlr_virtual_pointer_v1_motion_absolute(pointer, now_ms(), (uint32_t)a, (uint32_t)b,
                                                    width, height);
            zwlr_virtual_pointer_v1_frame(pointer);
            if (strcmp(verb, "move") == 0) {
                wl_display_roundtrip(display);
                printf("ok\n");
                continue;
            }
            wl_display_roundtrip(display);
            pause_ms(30);
            zwlr_virtual_pointer_v1_button(pointer, now_ms(), BTN_LEFT,
                                           WL_POINTER_BUTTON_STATE_PRESSED);
            zwlr_virtual_pointer_v1_frame(pointer);
            wl_display_roundtrip(display);
            pause_ms(30);
            zwlr_virtual_pointer_v1_button(pointer, now_ms(), BTN_LEFT,
                                           WL_POINTER_BUTTON_STATE_RELEASED);
            zwlr_virtual_pointer_v1_frame(pointer);
        } else {
            printf("error: not understood: %s", line);
            continue;
        }
        wl_display_roundtrip(display);
        printf("ok\n");
    }
    zwlr_virtual_pointer_v1_destroy(pointer);
    zwp_virtual_keyboard_v1_destroy(keyboard);
    wl_display_roundtrip(display);
    wl_display_disconnect(display);
    return 0;
}
