/* The floor of the Wayland benchmark: a bare wl_shm client that shows the time on the overlay layer
 * at the top right (93 x 19, as the clock), and does nothing but wake once a second (at the next
 * whole second) to draw it into one of two shared-memory buffers, damaging what changed. */
#define _GNU_SOURCE
#include <poll.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/mman.h>
#include <time.h>
#include <unistd.h>
#include <wayland-client.h>

#include "wlr-layer-shell-unstable-v1-client.h"

/* One pixel takes 4 bytes, so a row is 372 bytes and a whole buffer 7068. */
enum { W = 93, H = 19, STRIDE = W * 4, SIZE = STRIDE * H };

static struct wl_compositor *compositor;
static struct wl_shm *shm;
static struct zwlr_layer_shell_v1 *layers;
static int configured;

static void global(void *data, struct wl_registry *r, uint32_t name, const char *iface, uint32_t version)
{
    (void)data;
    (void)version;
    /* Runs during the roundtrip in main. An interface the compositor doesn't announce leaves its
       pointer null, which main checks for. Version 4 is the first that has
       wl_surface_damage_buffer, used for each frame. */
    if (!strcmp(iface, wl_compositor_interface.name)) compositor = wl_registry_bind(r, name, &wl_compositor_interface, 4);
    if (!strcmp(iface, wl_shm_interface.name)) shm = wl_registry_bind(r, name, &wl_shm_interface, 1);
    if (!strcmp(iface, zwlr_layer_shell_v1_interface.name)) layers = wl_registry_bind(r, name, &zwlr_layer_shell_v1_interface, 1);
}
static void global_remove(void *data, struct wl_registry *r, uint32_t name) { (void)data, (void)r, (void)name; }

static void configure(void *data, struct zwlr_layer_surface_v1 *l, uint32_t serial, uint32_t w, uint32_t h)
{
    (void)data, (void)w, (void)h;
    /* The protocol wants the first configure acknowledged before a buffer is attached, so main
       waits for the flag set here. */
    zwlr_layer_surface_v1_ack_configure(l, serial);
    configured = 1;
}
static void closed(void *data, struct zwlr_layer_surface_v1 *l) { (void)data, (void)l; exit(0); }

/* busy is set when the buffer is attached and cleared by release; while it is set the compositor
   may still be reading px. */
struct buffer { struct wl_buffer *b; uint32_t *px; int busy; };
static void release(void *data, struct wl_buffer *b) { (void)b; ((struct buffer *)data)->busy = 0; }

/* Digits as 3 x 5 blocks, each bit a 2 x 2 square. */
static const unsigned short glyphs[10] = {075557, 022222, 071747, 071717, 055711, 074717, 074757, 071111, 075757, 075717};

/* Repaints the whole buffer, so it doesn't matter which older second it still holds. Each
   character advances 9 pixels: a 6-pixel digit and a 3-pixel gap. In a six-digit text the last
   digit starts at x = 4 + 5 * 9 = 49. */
static void draw(uint32_t *px, const char *text)
{
    for (int i = 0; i < W * H; i++) px[i] = 0xFFFFFF;
    for (int c = 0; text[c]; c++) {
        if (text[c] < '0' || text[c] > '9') continue;
        unsigned g = glyphs[text[c] - '0'];
        /* Bit 14 is the top left block and bit 0 the bottom right. 022222 has the middle bit set
           in all five rows, which draws the 1. */
        for (int row = 0; row < 5; row++)
            for (int col = 0; col < 3; col++)
                if (g & (1u << (14 - row * 3 - col)))
                    for (int dy = 0; dy < 2; dy++)
                        for (int dx = 0; dx < 2; dx++) px[(4 + row * 2 + dy) * W + 4 + c * 9 + col * 2 + dx] = 0;
    }
}

static long long now_ms(void)
{
    struct timespec t;
    clock_gettime(CLOCK_REALTIME, &t);
    return (long long)t.tv_sec * 1000 + t.tv_nsec / 1000000;
}

int main(void)
{
    struct wl_display *d = wl_display_connect(NULL);
    if (!d) {
        fprintf(stderr, "bare_wl_clock: no compositor\n");
        return 1;
    }
    static const struct wl_registry_listener rl = {global, global_remove};
    wl_registry_add_listener(wl_display_get_registry(d), &rl, NULL);
    wl_display_roundtrip(d);
    if (!compositor || !shm || !layers) {
        fprintf(stderr, "bare_wl_clock: no layer shell\n");
        return 1;
    }
    struct wl_surface *s = wl_compositor_create_surface(compositor);
    struct zwlr_layer_surface_v1 *l = zwlr_layer_shell_v1_get_layer_surface(layers, s, NULL, 3, "bare");
    static const struct zwlr_layer_surface_v1_listener ll = {configure, closed};
    zwlr_layer_surface_v1_add_listener(l, &ll, NULL);
    zwlr_layer_surface_v1_set_size(l, W, H);
    zwlr_layer_surface_v1_set_anchor(l, 1 | 8);
    zwlr_layer_surface_v1_set_margin(l, 0, W, 0, 0);
    /* This commit carries no buffer; it asks the compositor for the configure event that the loop
       below waits for. */
    wl_surface_commit(s);
    while (!configured && wl_display_dispatch(d) >= 0) {
    }
    struct buffer bufs[2];
    int fd = memfd_create("bare", MFD_CLOEXEC);
    if (fd < 0 || ftruncate(fd, 2 * SIZE) != 0) return 1;
    uint32_t *mem = mmap(NULL, 2 * SIZE, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    struct wl_shm_pool *pool = wl_shm_create_pool(shm, fd, 2 * SIZE);
    static const struct wl_buffer_listener bl = {release};
    for (int i = 0; i < 2; i++) {
        bufs[i].b = wl_shm_pool_create_buffer(pool, i * SIZE, W, H, STRIDE, WL_SHM_FORMAT_XRGB8888);
        /* mem counts in pixels, not bytes, so the second buffer starts at 7068 / 4 = 1767. */
        bufs[i].px = mem + i * (SIZE / 4);
        bufs[i].busy = 0;
        wl_buffer_add_listener(bufs[i].b, &bl, &bufs[i]);
    }
    char last[16] = "";
    for (;;) {
        char text[16];
        time_t now = time(NULL);
        strftime(text, sizeof text, "%H%M%S", localtime(&now));
        /* Events can end the poll early, so a wake within the same second draws nothing. If both
           buffers are busy, last stays as it was and the next wake tries again. */
        if (strcmp(text, last) != 0) {
            struct buffer *b = !bufs[0].busy ? &bufs[0] : !bufs[1].busy ? &bufs[1] : NULL;
            if (b) {
                draw(b->px, text);
                b->busy = 1;
                wl_surface_attach(s, b->b, 0, 0);
                /* Digits cover only rows 4 to 13; the margins are white in every frame. */
                wl_surface_damage_buffer(s, 4, 4, W - 8, 10);
                wl_surface_commit(s);
                strcpy(last, text);
            }
        }
        while (wl_display_prepare_read(d) != 0) wl_display_dispatch_pending(d);
        /* Sends the queued commit before sleeping; otherwise it could sit in the client's buffer. */
        wl_display_flush(d);
        struct pollfd p = {wl_display_get_fd(d), POLLIN, 0};
        /* At 250 ms past the second this waits 750 ms. The result lies between 1 and 1000, so the
           timeout is never zero. */
        if (poll(&p, 1, (int)(1000 - now_ms() % 1000)) > 0) {
            if (wl_display_read_events(d) < 0) return 0;
        } else {
            /* Each successful prepare_read must be ended by either a read or a cancel. */
            wl_display_cancel_read(d);
        }
        /* Runs the handlers for what was just read, among them release, which frees a buffer for
           the next draw. */
        if (wl_display_dispatch_pending(d) < 0) return 0;
    }
}
